// The data a report is filled with: named tables of rows.  The engine reads
// them through this interface only, so any store (band files, a dataset in
// memory) can feed it.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace report {

class Table {
  public:
    virtual ~Table() = default;
    virtual QStringList Columns() const = 0;
    virtual int RowCount() const = 0;
    // A cell: QString for text, double for numbers, QDate or QDateTime for
    // dates, QByteArray for pictures (encoded image bytes); a null QVariant
    // for an empty cell.
    virtual QVariant Value(int row, int column) const = 0;
};

class Data {
  public:
    virtual ~Data() = default;
    // nullptr when there is no table of that name; names ignore letter case.
    virtual const Table *FindTable(const QString &name) const = 0;
    virtual QStringList TableNames() const = 0;
};

// Tables held in memory, for callers that build their data by hand.
class MemoryTable : public Table {
  public:
    explicit MemoryTable(QStringList columns) : columns_(std::move(columns)) {}
    void AddRow(std::vector<QVariant> row) { rows_.push_back(std::move(row)); }
    QStringList Columns() const override { return columns_; }
    int RowCount() const override { return int(rows_.size()); }
    QVariant Value(int row, int column) const override;

  private:
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
};

class MemoryData : public Data {
  public:
    void Add(const QString &name, std::unique_ptr<Table> table);
    const Table *FindTable(const QString &name) const override;
    QStringList TableNames() const override;

  private:
    std::map<QString, std::unique_ptr<Table>> tables_; // upper-case names
    QStringList names_;
};

} // namespace report
