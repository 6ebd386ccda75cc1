/*
 * Backs the hand-built data: MemoryData files each table under its upper-cased name so lookups
 * ignore letter case, and keeps the names as first added, in order, for listing.
 */
#include "ReportData.h"

namespace report {

QVariant MemoryTable::Value(int row, int column) const
{
    // A row index out of range throws std::out_of_range from at(); a column past the end of a
    // short row reads as a null cell.
    const auto &cells = rows_.at(size_t(row));
    return column >= 0 && column < int(cells.size()) ? cells[size_t(column)] : QVariant();
}

void MemoryData::Add(const QString &name, std::unique_ptr<Table> table)
{
    // Adding a name again in another letter case replaces the table but keeps the first spelling
    // in the list.
    if (!tables_.count(name.toUpper()))
        names_ << name;
    tables_[name.toUpper()] = std::move(table);
}

const Table *MemoryData::FindTable(const QString &name) const
{
    const auto it = tables_.find(name.toUpper());
    return it == tables_.end() ? nullptr : it->second.get();
}

QStringList MemoryData::TableNames() const
{
    return names_;
}

} // namespace report
