#include "SchemaUpdate.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Version.h"

#include <QRegularExpression>

TSchemaUpdateContext CurrentSchemaUpdateContext()
{
    const TIniFile ini(ProgramPath(QStringLiteral("Tovek.ini")));
    const QString section = QStringLiteral("DATABASE");
    return {ConnectionDatabase, ini.ReadString(section, QStringLiteral("UserReadPassword"), QString()),
            ini.ReadString(section, QStringLiteral("TechSignPassword"), QString()), QDate::currentDate()};
}

QString JournalPruneStatement(const QDate &today)
{
    // addYears keeps the day, or takes the last day of February in a shorter year.
    return QStringLiteral("DELETE FROM SQL_LOG WHERE SUBSTRING(ROWNO,1,8) <'") + DateToYMD(today.addYears(-1)) +
           QLatin1Char('\'');
}

namespace {

// A statement that changes a column's definition runs in strict mode: a
// stored value that the new type would cut makes it fail instead, and the
// column stays as it was.  The rest of the lists keeps the lenient session
// that their seed rows were written for.
QString withoutTruncation(const QString &statement)
{
    static const QRegularExpression columnChange(QStringLiteral("^\\s*ALTER\\s+TABLE\\b.*\\b(MODIFY|CHANGE)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption |
                                                     QRegularExpression::DotMatchesEverythingOption);
    if (!columnChange.match(statement).hasMatch())
        return statement;
    return QStringLiteral("SET STATEMENT sql_mode = CONCAT(@@sql_mode, ',STRICT_ALL_TABLES') FOR ") + statement;
}

} // namespace

void RunSchemaSteps(TDBConnection &connection, const std::vector<TSchemaStep> &steps)
{
    for (const TSchemaStep &step : steps) {
        try {
            if (!step.onlyIf.isEmpty()) {
                TClientDataSet probe;
                connection.Query(step.onlyIf, probe);
                if (probe.RecordCount() == 0)
                    continue;
            }
            for (const QString &statement : step.statements)
                connection.Execute(withoutTruncation(statement));
        } catch (const EDatabaseError &) {
            // The change is there already, or the server refused it: the rest
            // of the step is skipped and a later run tries it again.
        }
    }
}

void SchemaUpdatePart1(TDBConnection &query)
{
    RunSchemaSteps(query, SchemaUpdatePart1Steps(CurrentSchemaUpdateContext()));
}

void SchemaUpdatePart2(TDBConnection &query)
{
    RunSchemaSteps(query, SchemaUpdatePart2Steps(CurrentSchemaUpdateContext()));
}

void RunSchemaUpdate(std::unique_ptr<TDBConnection> query)
{
    try {
        // A GRANT must never create the account it names: on a server where an
        // account of the lists is missing it fails instead of making one
        // without a password.
        query->Execute(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_CREATE_USER')"));
    } catch (const EDatabaseError &) {
    }
    SchemaUpdatePart1(*query);
    SchemaUpdatePart2(*query);
    query->Close();
}

namespace {

// Edits A33 and saves the row: one journalled UPDATE.  Without a settings row
// the row "0" is made, so that the next start-up finds the stamp.
void StampSchemaVersion(TClientDataSet &dataSetAyar)
{
    if (dataSetAyar.RecordCount() > 0) {
        dataSetAyar.Edit();
    } else {
        dataSetAyar.Append();
        dataSetAyar.FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("0"));
    }
    dataSetAyar.FieldByName(QStringLiteral("A33"))->SetAsString(QString::fromLatin1(ProgramVersionText));
    dataSetAyar.Post();
    SaveDataSetQuiet(dataSetAyar);
}

} // namespace

bool UpgradeSchemaIfOutdated(TClientDataSet &dataSetAyar)
{
    DataSetOpen(dataSetAyar, QStringLiteral("Select * From AYAR Where ROWNO = '0'"));
    const TField *stamp = dataSetAyar.RecordCount() > 0 ? dataSetAyar.FindField(QStringLiteral("A33")) : nullptr;
    const QString stored = stamp ? stamp->AsString() : QString();
    if (!stored.isEmpty() && stored == QLatin1String(ProgramVersionText))
        return false;
    auto connection = std::make_unique<TDBConnection>();
    if (!connection->Connect({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword}))
        throw EDatabaseError(connection->LastError(), 0);
    RunSchemaUpdate(std::move(connection));
    StampSchemaVersion(dataSetAyar);
    return true;
}
