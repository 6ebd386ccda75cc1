// The band files of a report-data folder as the report engine's data: each
// "Tables/<NAME>.XML" is the table NAME (HEADERBAND, DATABAND, ...).
#pragma once
#include "ReportData.h"

#include <QString>

class TClientDataSet;

class TBandFolderData : public report::Data {
  public:
    // Reads every band file of `reportDataFolder` + "Tables"; a file that is
    // not a data packet is left out and named in UnreadableFiles().
    explicit TBandFolderData(const QString &reportDataFolder);
    ~TBandFolderData() override;

    const report::Table *FindTable(const QString &name) const override;
    QStringList TableNames() const override;
    const QStringList &UnreadableFiles() const { return unreadable_; }

  private:
    report::MemoryData tables_; // of DataSetTable
    QStringList unreadable_;
};

// A dataset as an engine table: numbers as numbers, dates as dates, pictures as bytes.
class TDataSetTable : public report::Table {
  public:
    explicit TDataSetTable(std::unique_ptr<TClientDataSet> dataSet);
    ~TDataSetTable() override;
    QStringList Columns() const override;
    int RowCount() const override;
    QVariant Value(int row, int column) const override;

  private:
    std::unique_ptr<TClientDataSet> dataSet_;
};
