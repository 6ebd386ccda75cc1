/*
 * Copies rows between client datasets by field position. The Append functions empty the target but
 * keep its field layout, then walk the source from its first row. Each row whose first field is
 * not empty goes through CopyFilteredRecord into CopyDataSetRecord.
 */
#include "RowCopy.h"

#include "DataSets.h"

namespace {

// Drops the rows and pending changes, keeps the field layout.
void emptyDataSet(TClientDataSet &dataSet)
{
    // A local copy, so the move into BeginLoad leaves the dataset's own FieldDefs intact.
    auto defs = dataSet.FieldDefs;
    dataSet.BeginLoad(std::move(defs));
    dataSet.EndLoad();
}

int copyRows(TClientDataSet &source, TClientDataSet &target)
{
    int count = 0;
    for (source.First(); !source.Eof(); source.Next())
        if (CopyFilteredRecord(source, target))
            ++count;
    return count;
}

} // namespace

void CopyDataSetRecord(TClientDataSet &source, TClientDataSet &target)
{
    if (target.FieldCount() < source.FieldCount())
        throw EDataSetError(QStringLiteral("Hedef veri kümesinde %1 alan var, kaynakta %2")
                                .arg(target.FieldCount())
                                .arg(source.FieldCount()));
    // Every source value is read before target.Insert(); then target field i gets value i.
    std::vector<QVariant> values;
    values.reserve(size_t(source.FieldCount()));
    for (int i = 0; i < source.FieldCount(); ++i)
        values.push_back(source.Fields(i)->Value());
    target.Insert();
    for (int i = 0; i < int(values.size()); ++i)
        target.Fields(i)->SetValue(values[size_t(i)]);
}

bool CopyFilteredRecord(TClientDataSet &source, TClientDataSet &target)
{
    if (source.FieldCount() == 0 || source.Fields(0)->AsString().isEmpty())
        return false;
    CopyDataSetRecord(source, target);
    return true;
}

int AppendAllRecords(TClientDataSet &source, TClientDataSet &target)
{
    emptyDataSet(target);
    return copyRows(source, target);
}

int AppendFilteredRecords(TClientDataSet &source, const QString &filter, bool removeFilter, TClientDataSet &target)
{
    emptyDataSet(target);
    source.SetFilter(filter);
    source.SetFiltered(true);
    // With the filter on, copyRows walks only the rows it lets through and leaves the source at
    // its end.
    const int count = copyRows(source, target);
    if (removeFilter)
        source.SetFiltered(false);
    return count;
}
