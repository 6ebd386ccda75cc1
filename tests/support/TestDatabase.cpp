/*
 * Gives each test suite a throwaway database on the test server and points the layer's shared
 * connection at it. Connection values come from the TOVEK_DB_* variables; without a password
 * variable, the password is read from the program's ini file. Exec, Scalar, Journal and
 * CreateJournalTable use the shared DBConnection, so they need SetUpTestSuite to have run first.
 */
#include "TestDatabase.h"

#include "IniFiles.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {
// The current suite's database name, set in SetUpTestSuite and used again by TearDownTestSuite.
QString g_name;
}

TDBConnection::Params TestServerParams()
{
    const QString host = qEnvironmentVariable("TOVEK_DB_HOST", QStringLiteral("127.0.0.1"));
    const QString port = qEnvironmentVariable("TOVEK_DB_PORT", QStringLiteral("33062"));
    // Without TOVEK_DB_PASSWORD the server has the program's default password.
    const QString password = qEnvironmentVariableIsSet("TOVEK_DB_PASSWORD")
                               ? qEnvironmentVariable("TOVEK_DB_PASSWORD")
                               : TIniFile(QStringLiteral(TOVEK_SOURCE_DIR "/data/Tovek.ini"))
                                     .ReadString(QStringLiteral("DATABASE"), QStringLiteral("Password"), QString());
    // Host and port go together as the host text. The database part is empty because the admin
    // connection only creates and drops databases.
    return {host + QLatin1Char(':') + port, QString(), qEnvironmentVariable("TOVEK_DB_USER", QStringLiteral("root")),
            password};
}

QString DatabaseTest::ServerHost() { return TestServerParams().host; }

const QString &DatabaseTest::DatabaseName() { return g_name; }

void DatabaseTest::SetUpTestSuite()
{
    // The process id plus a random number below 1000000, as in tovek_t4321_57, keeps the suites of
    // test processes running side by side apart.
    g_name = QStringLiteral("tovek_t%1_%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->generate() % 1000000);
    TDBConnection admin;
    const auto params = TestServerParams();
    // When this assertion fails, the suite setup returns here, before any database is created or
    // the shared connection is set.
    ASSERT_TRUE(admin.Connect(params)) << "test server: " << admin.LastError().toStdString()
                                       << " (start it with scripts/db start and set TOVEK_DB_*)";
    admin.Execute(QStringLiteral("CREATE DATABASE ") + g_name);
    InitDBConnection(params.host, g_name, params.user, params.password);
    ASSERT_TRUE(ConnectDatabase());
}

void DatabaseTest::TearDownTestSuite()
{
    TDBConnection admin;
    // The drop is skipped when the server cannot be reached.
    if (admin.Connect(TestServerParams()))
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + g_name);
    // The shared connection is closed only when one was ever made.
    if (DBConnection)
        DBConnection->Close();
}

void DatabaseTest::Exec(const QString &sql)
{
    try {
        DBConnection->Execute(sql);
    } catch (const EDatabaseError &e) {
        // The statement is printed after the error so that the failing SQL shows in the test
        // output.
        ADD_FAILURE() << e.Message().toStdString() << "\n" << sql.toStdString();
    }
}

QString DatabaseTest::Scalar(const QString &sql)
{
    TClientDataSet ds;
    DBConnection->Query(sql, ds);
    // An empty result gives an empty string, which looks the same as an empty first value.
    return ds.RecordCount() ? ds.Fields(0)->AsString() : QString();
}

void DatabaseTest::CreateJournalTable()
{
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SQL_LOG (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, "
                        "ISLEMYAPAN VARCHAR(30), SQL_STRING LONGTEXT CHARACTER SET utf8mb4, EXECUTE VARCHAR(10))"));
}

QStringList DatabaseTest::Journal()
{
    TClientDataSet ds;
    DBConnection->Query(QStringLiteral("SELECT SQL_STRING FROM SQL_LOG ORDER BY ROWNO"), ds);
    QStringList out;
    // Walks the rows from the first to Eof, so the list follows the ROWNO order of the query.
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.Fields(0)->AsString();
    return out;
}
