// The kill loop: runs of saves of several hundred rows and single X = X + 1
// statements while the test server is killed (and restarted at once) or the
// connection is killed from the server side, at random moments; then the
// figures over all runs.  Needs the test server of scripts/test (TOVEK_DB_DIR,
// TOVEK_DB_PORT … as for the tests; it kills only the server of TOVEK_DB_DIR).
// Run: build/bench/JournalKillLoop [runs, default 20] [server|connection|both]
#include "Database.h"
#include "KillRun.h"
#include "BenchDatabase.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("both");
    const TBenchDatabase database("killloop", TBenchDatabase::WithJournal);
    if (!database.Ok())
        return 1;
    std::printf("work of one run without a kill: %d ms\n", WorkMilliseconds());
    bool clean = true;
    const auto loop = [&](TKillKind kind, const char *name) {
        const QString summary = RunKillLoop(kind, runs, [&](int run, const TKillRunResult &r) {
            clean = clean && r.Clean();
            std::printf("%s kill %2d: %s%d statements, lost %d, doubled %d, orphan %d, missing %d, failed retries %d"
                        "%s%s\n",
                        name, run + 1, r.killed ? "" : "(missed) ", r.statements, r.lost, r.doubled, r.orphanJournal,
                        r.missingJournal, r.waitingRetries,
                        kind == TKillKind::Server ? qPrintable(QStringLiteral(", server gone after %1 s, up after %2 s")
                                                                   .arg(r.endSeconds, 0, 'f', 2)
                                                                   .arg(r.restartSeconds, 0, 'f', 2))
                                                  : "",
                        r.error.isEmpty() ? "" : qPrintable(QStringLiteral(" ERROR ") + r.error));
            std::fflush(stdout);
        });
        std::printf("%s: %s\n", name, qPrintable(summary));
    };
    if (which != QLatin1String("connection")) {
        const QString why = ServerKillUnavailable();
        if (why.isEmpty())
            loop(TKillKind::Server, "server");
        else
            std::printf("server kills not made: %s\n", qPrintable(why));
    }
    if (which != QLatin1String("server"))
        loop(TKillKind::Connection, "connection");
    return clean ? 0 : 2;
}
