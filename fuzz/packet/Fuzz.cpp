// The client dataset's XML packet loader: any bytes either load or raise the
// dataset's error, and every cell of what loaded can be read and written back.
#include "DataSets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TClientDataSet ds;
    try {
        ds.SetXMLData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        for (ds.First(); !ds.Eof(); ds.Next())
            for (int i = 0; i < ds.FieldCount(); ++i)
                (void)ds.Fields(i)->AsString();
        for (int row = 0; row < ds.RecordCount(); ++row)
            for (int i = 0; i < ds.FieldCount(); ++i)
                (void)ds.CellText(row, i);
        (void)ds.XMLData();
    } catch (const EDataSetError &) { // EConvertError among them
    }
    return 0;
}
