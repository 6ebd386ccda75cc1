#include "Recovery.h"

#include "Database.h"
#include "FileNames.h"
#include "SqlText.h"

#include <QFile>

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
    repair.Query(QStringLiteral("select concat('repair table ', table_name , ' ;') as s from information_schema.tables "
                                " where table_schema=")
                     + QuotedSql(ConnectionDatabase),
                 list);
    for (list.First(); !list.Eof(); list.Next())
        repair.Execute(list.Fields(0)->AsString());
}

void WriteErrorLog(const QString &text)
{
    QFile f(ProgramPath(QStringLiteral("log.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        f.write(text.toUtf8() + '\n');
}
