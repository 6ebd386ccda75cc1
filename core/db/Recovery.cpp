#include "Recovery.h"

#include "Database.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "SqlText.h"

bool RepeatFailedOperation(const QString &operation, const QString &statement)
{
    if (!ConnectDatabase())
        return false;
    try {
        if (operation == QLatin1String("SQLGonder"))
            ApplyFailedStatementAgain(statement);
        else
            OpenSharedQuery(statement);
        return true;
    } catch (const EDatabaseError &) {
        DBQuery->Close();
        return false;
    }
}

void RepairAllTables()
{
    TDBConnection repair;
    if (!repair.Connect({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword}))
        throw EDatabaseError(repair.LastError(), 0);
    TClientDataSet list;
    repair.Query(QStringLiteral("select table_name from information_schema.tables where table_schema=") +
                     QuotedSqlExact(ConnectionDatabase) + QStringLiteral(" order by table_name"),
                 list);
    // The names come from the server and may hold any character; one table
    // that cannot be repaired must not keep the others from their repair.
    for (list.First(); !list.Eof(); list.Next()) {
        try {
            repair.Execute(QStringLiteral("repair table ") + QuotedIdentifier(list.Fields(0)->AsString()));
        } catch (const EDatabaseError &e) {
            if (e.Code() >= 2000)  // the client's own errors: the connection is gone
                throw;
        }
    }
}

void WriteErrorLog(const QString &text)
{
    WritePrivateFile(ProgramPath(QStringLiteral("log.txt")), text.toUtf8() + '\n');
}
