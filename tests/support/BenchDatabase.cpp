/*
 * Creates a database named after the benchmark and process on the test server, makes it the
 * database layer's shared connection and, when asked, adds the journal table. A database error is
 * printed to standard error and leaves Ok false; the destructor drops the database over a separate
 * admin connection.
 */
#include "BenchDatabase.h"

#include "Database.h"
#include "TestDatabase.h"

#include <QCoreApplication>

#include <cstdio>

TBenchDatabase::TBenchDatabase(const char *name, TJournal journal)
    : name_(QStringLiteral("tovek_%1_%2").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid()))
{
    const auto params = TestServerParams();
    try {
        TDBConnection admin;
        if (!admin.Connect(params))
            throw EDatabaseError(admin.LastError(), 0);
        admin.Execute(QStringLiteral("CREATE DATABASE ") + name_);
        InitDBConnection(params.host, name_, params.user, params.password);
        if (!ConnectDatabase())
            throw EDatabaseError(QStringLiteral("no connection to ") + name_, 0);
        if (journal == WithJournal)
            DatabaseTest::CreateJournalTable();
        ok_ = true;
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "test server: %s\n", qPrintable(e.Message()));
    }
}

TBenchDatabase::~TBenchDatabase()
{
    TDBConnection admin;
    // The drop runs even after a failed setup, and IF EXISTS covers a database that was never
    // created.
    if (admin.Connect(TestServerParams()))
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name_);
}
