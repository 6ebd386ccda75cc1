/*
 * Presents a report-data folder's band files as the report engine's data. The constructor loads
 * each XML file under "Tables" into a dataset and wraps it in a TDataSetTable. It registers the
 * table in an in-memory collection under its upper-cased base name and records unreadable files
 * instead of failing. Table lookups delegate to that collection, while TDataSetTable converts each
 * cell according to its field's kind.
 */
#include "ReportBandData.h"

#include "DataSets.h"
#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

TBandFolderData::TBandFolderData(const QString &reportDataFolder)
{
    const QDir folder(ResolvePath(reportDataFolder, QStringLiteral("Tables")));
    // Only plain files are read, in name order, so tables are registered in a stable order.
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        // The suffix is compared without case, so the ".XML" files that SaveReportBand writes are
        // included.
        if (file.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
            continue;
        auto dataSet = std::make_unique<TClientDataSet>();
        try {
            dataSet->LoadFromFile(file.filePath());
        } catch (const EDataSetError &) {
            // One bad file does not stop the rest: its name is kept for UnreadableFiles and
            // loading moves on.
            unreadable_ << file.fileName();
            continue;
        }
        // The table's name is the file name without its last suffix, upper-cased: "databand.xml"
        // becomes "DATABAND".
        tables_.Add(file.completeBaseName().toUpper(), std::make_unique<TDataSetTable>(std::move(dataSet)));
    }
}

TBandFolderData::~TBandFolderData() = default;

const report::Table *TBandFolderData::FindTable(const QString &name) const
{
    return tables_.FindTable(name);
}

QStringList TBandFolderData::TableNames() const
{
    return tables_.TableNames();
}

TDataSetTable::TDataSetTable(std::unique_ptr<TClientDataSet> dataSet) : dataSet_(std::move(dataSet)) {}

TDataSetTable::~TDataSetTable() = default;

QStringList TDataSetTable::Columns() const
{
    return dataSet_->FieldNames();
}

int TDataSetTable::RowCount() const
{
    return dataSet_->RecordCount();
}

QVariant TDataSetTable::Value(int row, int column) const
{
    // A null cell becomes an invalid QVariant, whatever the field type.
    if (dataSet_->CellIsNull(row, column))
        return {};
    const TRecordBuffer &record = dataSet_->RecordAt(row);
    const TFieldType type = dataSet_->FieldDefs[size_t(column)].DataType;
    switch (FieldKindOf(type)) {
    case TFieldKind::Number: {
        bool ok = false;
        // A number cell is parsed from its stored text. If parsing fails, the cell's display text
        // is returned instead of a wrong number.
        const double v = record.Cell(column).toDouble(&ok);
        return ok ? QVariant(v) : QVariant(dataSet_->CellText(row, column));
    }
    case TFieldKind::Date: {
        const QDateTime dt = ParseCanonicalDateTime(dataSet_->CellText(row, column));
        // A pure date field yields a QDate; date-time kinds keep the full QDateTime.
        if (type == TFieldType::Date)
            return dt.date();
        return dt;
    }
    case TFieldKind::Binary:
        // Binary cells, pictures among them, are handed over as their raw bytes.
        return record.Cell(column);
    case TFieldKind::Boolean:
    // Boolean and text cells fall through to the display text below.
    case TFieldKind::Text:
        break;
    }
    return dataSet_->CellText(row, column);
}
