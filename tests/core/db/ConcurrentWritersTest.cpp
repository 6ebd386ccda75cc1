// Several workstations on one database: three processes (this test program
// started again as a writer) send logged statements at the same time.
#include "Database.h"
#include "Session.h"
#include "SqlText.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

constexpr int Writers = 3;
constexpr int StatementsEach = 3000;

class ConcurrentWriters : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        Exec("CREATE TABLE YAZI (ROWNO VARCHAR(40) NOT NULL PRIMARY KEY, W INT, N INT) DEFAULT CHARSET=latin5");
    }
};

} // namespace

// One writer: runs only when started by the test below (its database and
// number in the environment), and ends with the count of failed statements.
TEST(ConcurrentWriter, SendsItsStatements)
{
    const QString database = qEnvironmentVariable("TOVEK_WRITER_DATABASE");
    const QString writer = qEnvironmentVariable("TOVEK_WRITER_ID");
    if (database.isEmpty())
        GTEST_SKIP() << "started by ConcurrentWriters only";
    const auto params = TestServerParams();
    InitDBConnection(params.host, database, params.user, params.password);
    ASSERT_TRUE(ConnectDatabase());
    SessionUserId = writer;
    int failed = 0;
    SetDatabaseFailureHandler([&](const QString &, const QString &, const EDatabaseError &e) {
        if (failed++ < 3)
            std::fprintf(stderr, "writer %s: %s\n", qPrintable(writer), qPrintable(e.Message()));
    });
    for (int i = 0; i < StatementsEach; ++i)
        SQLGonder(QStringLiteral("INSERT INTO YAZI (ROWNO, W, N) VALUES (%1, %2, %3)")
                      .arg(QuotedSql(writer + QLatin1Char('-') + QString::number(i)), writer)
                      .arg(i));
    SetDatabaseFailureHandler({});
    EXPECT_EQ(failed, 0) << "writer " << writer.toStdString();
}

// Every statement ran once and has exactly one journal row; no writer saw a
// failure (which in the program would open the failure form).
TEST_F(ConcurrentWriters, ThreeProcessesJournalEveryStatementOnce)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 1; w <= Writers; ++w) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOVEK_WRITER_DATABASE", DatabaseName());
        env.insert("TOVEK_WRITER_ID", QString::number(w));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_brief=1", "--gtest_filter=ConcurrentWriter.SendsItsStatements"});
        writers.push_back(std::move(p));
    }
    QString output;
    for (auto &p : writers) {
        ASSERT_TRUE(p->waitForFinished(600000));
        output += QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0);
    }
    // The rows' own keys never collide ("writer-number"): a duplicate key is the journal's.
    EXPECT_FALSE(output.contains("writer "))
        << "a writer saw a failure"
        << (output.contains("Duplicate entry") ? " (DUPLICATE JOURNAL KEYS: two workstations made the same "
                                                 "SQL_LOG key)"
                                               : "")
        << ":\n"
        << output.toStdString();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM YAZI"), QString::number(Writers * StatementsEach));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SQL_LOG"), QString::number(Writers * StatementsEach));
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT SQL_STRING) FROM SQL_LOG"), QString::number(Writers * StatementsEach));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SQL_LOG L JOIN YAZI Y ON L.SQL_STRING = CONCAT('INSERT INTO YAZI (ROWNO, W, "
                     "N) VALUES (''', Y.ROWNO, ''', ', Y.W, ', ', Y.N, ')')"),
              QString::number(Writers * StatementsEach));
}
