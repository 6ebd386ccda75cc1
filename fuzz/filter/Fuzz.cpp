// The client dataset's filter language over a small dataset of every kind of
// field: any text either filters or raises the dataset's error.
#include "DataSets.h"

#include <cstddef>
#include <cstdint>

namespace {

TClientDataSet &sample()
{
    // The dataset is built once and reused for every input, so each run turns filtering off again
    // at the end.
    static TClientDataSet *ds = [] {
        auto *d = new TClientDataSet;
        d->FieldDefs = {{"ROWNO", TFieldType::String, 30},       {"ADI", TFieldType::String, 50},
                        {"TUTAR", TFieldType::FMTBcd, 0, 15, 2}, {"TARIH", TFieldType::Date},
                        {"ADET", TFieldType::Integer},           {"VAR", TFieldType::Boolean}};
        d->CreateDataSet();
        // The rows include a dotted capital İ, a lower-case ş, an apostrophe, empty date, integer
        // and boolean cells, a leap day and a negative amount.
        const char *rows[][6] = {{"1", "ALİ", "12.5", "2024-02-29", "3", "True"},
                                 {"2", "ayşe", "0", "", "", "False"},
                                 {"3", "O'Neil", "-1", "1999-12-31", "7", ""}};
        for (const auto &r : rows) {
            d->Append();
            for (int i = 0; i < 6; ++i)
                d->Fields(i)->SetAsString(QString::fromUtf8(r[i]));
            d->Post();
        }
        // Merging the change log makes the appended rows base data instead of pending inserts.
        d->MergeChangeLog();
        return d;
    }();
    return *ds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TClientDataSet &ds = sample();
    try {
        // Invalid UTF-8 in the input becomes replacement characters instead of being rejected.
        ds.SetFilter(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
        ds.SetFiltered(true);
        // Walking the rows forces the filter to be evaluated on each record.
        for (ds.First(); !ds.Eof(); ds.Next())
            (void)ds.Fields(0)->AsString();
    } catch (const EDataSetError &) {
    }
    // This runs after a dataset error too, so the next input starts from the unfiltered dataset.
    ds.SetFiltered(false);
    return 0;
}
