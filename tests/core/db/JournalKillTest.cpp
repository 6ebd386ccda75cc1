// The journal and the saves under kills: the test server's process, or the
// layer's connection from the server side, killed at random moments inside
// saves of several hundred rows and single X = X + 1 statements.  Every
// change must be applied exactly once and SQL_LOG must hold one row per
// executed statement.  This console program stands in for the failure form
// with a handler that does what the form does (wait its interval, then
// RepeatFailedOperation), so that the kill's timing is not at the mercy of a
// modal loop; the form itself only calls RepeatFailedOperation.
//
// The suite runs alone (RUN_SERIAL): a server kill would break the suites
// running beside it on the same server.
#include "KillRun.h"
#include "TestDatabase.h"

namespace {

class JournalUnderKill : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
    }

    static void expectClean(TKillKind kind, int runs)
    {
        const int work = WorkMilliseconds();
        for (int run = 0; run < runs; ++run) {
            // Kill moments spread over the first two thirds of the work.
            const int at = std::max(1, work * (run + 1) * 2 / (3 * (runs + 1)));
            const TKillRunResult r = RunKillRound(kind, at);
            SCOPED_TRACE("run " + std::to_string(run) + ", kill after " + std::to_string(at) + " ms of " +
                         std::to_string(work));
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            EXPECT_TRUE(r.killed) << "the kill came after the work";
            EXPECT_EQ(r.lost, 0);
            EXPECT_EQ(r.doubled, 0);
            EXPECT_EQ(r.orphanJournal, 0);
            EXPECT_EQ(r.missingJournal, 0);
            // How fast the server came back depends on the machine's load;
            // the kill loop (bench/JournalKillLoop) reports it.  Here only the
            // data counts: a slow restart makes the retry wait, never double.
        }
    }
};

} // namespace

TEST_F(JournalUnderKill, ServerKilledInsideSaves)
{
    const QString unavailable = ServerKillUnavailable();
    if (!unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    expectClean(TKillKind::Server, 3);
}

TEST_F(JournalUnderKill, ConnectionKilledInsideSaves)
{
    expectClean(TKillKind::Connection, 3);
}
