// A database of its own on the test server for each test suite, made before
// the suite's first test and dropped after its last.  The shared connection
// of the database layer points at it while the suite runs.
#pragma once

#include "Database.h"

#include <gtest/gtest.h>

// Connection values of the test server (TOVEK_DB_HOST, TOVEK_DB_PORT,
// TOVEK_DB_USER, TOVEK_DB_PASSWORD), without a database.
TDBConnection::Params TestServerParams();

class DatabaseTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static const QString &DatabaseName();
    // "host:port" of the test server, as the layer's host text.
    static QString ServerHost();
    // Runs statements on the suite's database through the shared connection
    // without journal; fails the test on an error.
    static void Exec(const QString &sql);
    // The first column of the first row of a select, as text.
    static QString Scalar(const QString &sql);
    // The journal table as the schema makes it, for tests that run before the schema.
    static void CreateJournalTable();
    // The statements of SQL_LOG in the order they were journalled.
    static QStringList Journal();
};
