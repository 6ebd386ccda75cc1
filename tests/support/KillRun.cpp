/*
 * Measures what a database kill costs the data layer. RunKillRound rebuilds two tables and starts
 * a thread that, after a given time, either kills and restarts the test MariaDB server or kills
 * the work's own connection. Meanwhile it runs rounds of counter statements around a dataset save,
 * then compares the tables and the SQL_LOG journal with what was sent. A failure handler installed
 * for the run repeats failed operations. WorkMilliseconds times an unkilled run to choose kill
 * moments, and RunKillLoop sums many randomly timed rounds into one line.
 */
#include "KillRun.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "Recovery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

namespace {

// With these numbers a full run expects 300 - 2*50 + 2*150 = 500 rows and a counter of 2*20 = 40.
constexpr int kRounds = 2;
constexpr int kRows = 300;                                   // rows before the first round
constexpr int kUpdates = 100, kDeletes = 50, kInserts = 150; // per save
constexpr int kCounterSteps = 20;                            // X = X + 1 statements per round
constexpr int kFailedRetriesAllowed = 5;                     // then the run gives up

using TRows = std::map<QString, QString>; // ROWNO -> ADI

QString serverDir()
{
    return qEnvironmentVariable("TOVEK_DB_DIR");
}

// The pid of the test server of TOVEK_DB_DIR, checked against its command
// line so that no other process is ever killed; 0 and `why` when there is none.
qint64 serverPid(QString *why)
{
    const QString dir = serverDir();
    if (dir.isEmpty()) {
        *why = QStringLiteral("TOVEK_DB_DIR is not set (scripts/test sets it)");
        return 0;
    }
    QFile pidFile(dir + QStringLiteral("/mysqld.pid"));
    if (!pidFile.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no server pid file in ") + dir;
        return 0;
    }
    // A non-numeric pid file gives 0, which the pid <= 0 test below rejects.
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !cmdline.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("the server of %1 is not running").arg(dir);
        return 0;
    }
    // /proc cmdline separates arguments with NUL bytes. Replacing them gives one searchable line,
    // which must name mariadbd and the absolute path of this directory's my.cnf.
    const QByteArray line = cmdline.readAll().replace('\0', ' ');
    if (!line.contains("mariadbd") || !line.contains(QDir(dir).absoluteFilePath(QStringLiteral("my.cnf")).toUtf8())) {
        *why = QStringLiteral("process %1 is not the server of %2").arg(pid).arg(dir);
        return 0;
    }
    return pid;
}

// Ended: gone, or a zombie that its parent has not reaped yet (its files and
// sockets are closed by then).
bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows ") " after the command name. Searching for the last ')' copes with
    // names that contain ')' or spaces. A missing stat file means the process is gone.
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

// Kills the test server and starts it again with scripts/db, bounded in time.
QString killAndRestartServer(double *endedSeconds, double *restartSeconds)
{
    QString why;
    const qint64 pid = serverPid(&why);
    if (!pid)
        return why;
    ::kill(pid_t(pid), SIGKILL);
    QElapsedTimer clock;
    clock.start();
    // Polls every 10 ms for up to 10 s. endedSeconds is the time from the kill to the end of the
    // process.
    while (!processGone(pid) && clock.elapsed() < 10000)
        QThread::msleep(10);
    if (!processGone(pid))
        return QStringLiteral("the server did not end");
    *endedSeconds = clock.elapsed() / 1000.0;
    QProcess db;
    db.setProcessChannelMode(QProcess::MergedChannels);
    db.start(QStringLiteral(TOVEK_SOURCE_DIR "/scripts/db"), {QStringLiteral("start")});
    // A hung script is killed so that the test thread cannot block. Its merged output becomes part
    // of the failure text.
    if (!db.waitForFinished(60000)) {
        db.kill();
        db.waitForFinished(5000);
        return QStringLiteral("scripts/db start did not finish within a minute");
    }
    *restartSeconds = clock.elapsed() / 1000.0;

    if (db.exitStatus() != QProcess::NormalExit || db.exitCode() != 0)
        return QStringLiteral("scripts/db start failed: ") + QString::fromUtf8(db.readAll());
    return {};
}

// A connection of its own to the database the layer uses.
bool connectAside(TDBConnection &c)
{
    // A separate TDBConnection with the layer's parameters. A kill of the work's connection does
    // not touch it.
    return c.Connect({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword});
}

// Each run drops and rebuilds both tables, so it starts from rows r000..r299 named 'ilk' and a
// counter of 0. SQL_LOG is emptied, so the journal only holds this run's statements.
void setUpTables()
{
    DBConnection->Execute(QStringLiteral("DROP TABLE IF EXISTS KILL_HAREKET, KILL_SAYAC"));
    DBConnection->Execute(QStringLiteral("CREATE TABLE KILL_HAREKET (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, "
                                         "ADI VARCHAR(60), TUTAR DECIMAL(15,2)) ENGINE=InnoDB"));
    DBConnection->Execute(QStringLiteral("CREATE TABLE KILL_SAYAC (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, X INT, "
                                         "SON VARCHAR(30)) ENGINE=InnoDB"));
    DBConnection->Execute(QStringLiteral("INSERT INTO KILL_SAYAC VALUES ('1', 0, '')"));
    QStringList values;
    for (int i = 0; i < kRows; ++i)
        values << QStringLiteral("('r%1', 'ilk', %2)").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    DBConnection->Execute(QStringLiteral("INSERT INTO KILL_HAREKET VALUES ") + values.join(QLatin1Char(',')));
    DBConnection->Execute(QStringLiteral("DELETE FROM SQL_LOG"));
}

// Must describe the same rows that setUpTables inserts.
TRows initialRows()
{
    TRows rows;
    for (int i = 0; i < kRows; ++i)
        rows[QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0'))] = QStringLiteral("ilk");
    return rows;
}

QString counterStatement(int round, int step)
{
    // SON carries round and step, so every counter statement text is distinct and the journal can
    // be counted per statement. Round 1, step 3 writes SON = '1-3'.
    return QStringLiteral("UPDATE KILL_SAYAC SET X = X + 1, SON = '%1-%2' WHERE ROWNO = '1'").arg(round).arg(step);
}

// One round: counter steps, a save of updates, deletes and inserts, counter
// steps.  `expected` follows the changes; `sent` gets every statement.
void workRound(int round, TRows &expected, QStringList &sent)
{
    // Half the steps come before the save and half after, so a kill can land before, during or
    // after it.
    for (int step = 0; step < kCounterSteps / 2; ++step) {
        sent << counterStatement(round, step);
        SQLGonder(sent.back());
    }
    TClientDataSet ds;
    DataSetOpen(ds, QStringLiteral("Select * From KILL_HAREKET"));
    int updates = 0, deletes = 0, index = 0;
    QStringList toDelete;
    // Walks the rows in key order. Indexes 0, 3, 6, ... are renamed until 100 updates, and indexes
    // 1, 4, 7, ... are deleted until 50. Deleted keys are erased only after the loop, because
    // erasing inside the range-for would invalidate its iterator.
    for (auto &[key, name] : expected) {
        if (index % 3 == 0 && updates < kUpdates) {
            ++updates;
            name = QStringLiteral("g%1-%2").arg(round).arg(index);
            ds.Locate(QStringLiteral("ROWNO"), key);
            ds.Edit();
            ds.FieldByName(QStringLiteral("ADI"))->SetAsString(name);
            ds.Post();
        } else if (index % 3 == 1 && deletes < kDeletes) {
            ++deletes;
            toDelete << key;
            ds.Locate(QStringLiteral("ROWNO"), key);
            ds.Delete();
        }
        ++index;
    }
    for (const QString &key : toDelete)
        expected.erase(key);
    for (int i = 0; i < kInserts; ++i) {
        const QString key = QStringLiteral("n%1-%2").arg(round).arg(i, 3, 10, QLatin1Char('0'));
        expected[key] = QStringLiteral("y%1-%2").arg(round).arg(i);
        ds.Append();
        ds.FieldByName(QStringLiteral("ROWNO"))->SetAsString(key);
        ds.FieldByName(QStringLiteral("ADI"))->SetAsString(expected[key]);
        ds.FieldByName(QStringLiteral("TUTAR"))->SetAsFloat(i * 1.5);
        ds.Post();
    }
    TClientDataSet delta;
    ds.GetDelta(delta);
    // The statements expected from the save are taken from the delta before SaveDataSetQuiet
    // applies it. They join `sent` for the journal comparison.
    sent << ChangeStatements(delta, TableNameOfSQL(ds.CommandText));
    SaveDataSetQuiet(ds);
    for (int step = kCounterSteps / 2; step < kCounterSteps; ++step) {
        sent << counterStatement(round, step);
        SQLGonder(sent.back());
    }
}

void compare(const TRows &expected, const QStringList &sent, TKillRunResult &result)
{
    TDBConnection check;
    if (!connectAside(check)) {
        result.error = QStringLiteral("no connection for the check: ") + check.LastError();
        return;
    }
    TClientDataSet rows;
    // Read through its own connection, after the work and any restart have ended.
    check.Query(QStringLiteral("SELECT ROWNO, ADI FROM KILL_HAREKET"), rows);
    TRows actual;
    for (rows.First(); !rows.Eof(); rows.Next())
        actual[rows.Fields(0)->AsString()] = rows.Fields(1)->AsString();
    for (const auto &[key, name] : expected) {
        const auto it = actual.find(key);
        // A row counts as lost if it is missing or has a different name. An unexpected row counts
        // as lost too.
        result.lost += it == actual.end() || it->second != name;
    }
    for (const auto &[key, name] : actual)
        result.lost += !expected.count(key); // a delete that did not happen
    TClientDataSet counter;
    check.Query(QStringLiteral("SELECT X FROM KILL_SAYAC"), counter);
    const int diff = counter.Fields(0)->AsInteger() - kRounds * kCounterSteps;
    (diff > 0 ? result.doubled : result.lost) += std::abs(diff);

    TClientDataSet journal;
    check.Query(QStringLiteral("SELECT SQL_STRING FROM SQL_LOG"), journal);
    // Compares the journal and the sent statements as multisets of text. Extra copies count as
    // orphans and missing copies as missing: a counter statement journalled twice but sent once
    // gives one orphan.
    QHash<QString, int> journalled;
    for (journal.First(); !journal.Eof(); journal.Next())
        ++journalled[journal.Fields(0)->AsString()];
    QHash<QString, int> wanted;
    for (const QString &s : sent)
        ++wanted[s];
    for (auto it = journalled.cbegin(); it != journalled.cend(); ++it)
        result.orphanJournal += std::max(0, it.value() - wanted.value(it.key()));
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        result.missingJournal += std::max(0, it.value() - journalled.value(it.key()));
    result.statements = int(sent.size());
}

} // namespace

QString ServerKillUnavailable()
{
    QString why;
    // Empty when a server kill is possible; otherwise the reason it is not.
    return serverPid(&why) ? QString() : why;
}

TKillRunResult RunKillRound(TKillKind kind, int killAfterMs)
{
    TKillRunResult result;
    try {
        setUpTables();
    } catch (const EDatabaseError &e) {
        result.error = e.Message();
        return result;
    }
    int failures = 0;
    // Runs on the work thread whenever an operation fails. `failures` counts these calls. Each
    // failed retry adds to waitingRetries, and the sixth failed retry (attempt 5) rethrows the
    // original error, which ends the work.
    SetDatabaseFailureHandler([&](const QString &operation, const QString &statement, const EDatabaseError &error) {
        ++failures;
        // What the failure form does: wait its interval and repeat; a retry
        // that fails would leave the form waiting for "Hatayı Düzelt".
        for (int attempt = 0;; ++attempt) {
            QThread::msleep(KillRetryIntervalMs);
            if (RepeatFailedOperation(operation, statement))
                return;
            ++result.waitingRetries;
            if (attempt >= kFailedRetriesAllowed)
                throw error;
        }
    });

    // The id of the work's connection, read before the work starts, so that KILL CONNECTION hits
    // it.
    QString connectionId;
    {
        TClientDataSet id;
        DBConnection->Query(QStringLiteral("SELECT CONNECTION_ID()"), id);
        connectionId = id.Fields(0)->AsString();
    }
    std::mutex mutex;
    std::condition_variable workEnded;
    bool done = false;
    QString killError;
    // Connected beforehand, so that the kill comes at its moment.
    TDBConnection admin;
    // The admin connection is needed only for a connection kill. On failure the handler is cleared
    // before returning.
    if (kind == TKillKind::Connection && !connectAside(admin)) {
        result.error = admin.LastError();
        SetDatabaseFailureHandler({});
        return result;
    }
    // Waits up to killAfterMs on the condition variable. If `done` is already set, the predicate
    // is true and no kill happens. Capturing by reference holds because the thread is joined
    // before the locals go.
    std::thread killer([&] {
        {
            std::unique_lock lock(mutex);
            if (workEnded.wait_for(lock, std::chrono::milliseconds(killAfterMs), [&] { return done; }))
                return; // the work ended before the kill was due
        }
        if (kind == TKillKind::Server) {
            killError = killAndRestartServer(&result.endSeconds, &result.restartSeconds);
        } else {
            try {
                admin.Execute(QStringLiteral("KILL CONNECTION ") + connectionId);
            } catch (const EDatabaseError &e) {
                killError = e.Message();
            }
        }
    });

    TRows expected = initialRows();
    QStringList sent;
    // A failure of the work is kept in `error`, and the killer is still stopped and joined below.
    try {
        for (int round = 0; round < kRounds; ++round)
            workRound(round, expected, sent);
    } catch (const std::exception &e) {
        result.error = QStringLiteral("the work failed: ") + QString::fromUtf8(e.what());
    }
    {
        // `done` is set under the mutex, so the killer cannot miss it between its predicate check
        // and its wait.
        std::lock_guard lock(mutex);
        done = true;
    }
    workEnded.notify_all();
    killer.join();
    SetDatabaseFailureHandler({});
    if (!killError.isEmpty() && result.error.isEmpty())
        result.error = QStringLiteral("the kill failed: ") + killError;
    // A kill that made no operation fail counts as not killed.
    result.killed = failures > 0;
    if (result.error.isEmpty())
        compare(expected, sent, result);
    return result;
}

int WorkMilliseconds()
{
    // The shorter of two runs: the first one also warms the server up.
    static const int ms = [] {
        int best = 0;
        for (int i = 0; i < 2; ++i) {
            QElapsedTimer clock;
            clock.start();
            const TKillRunResult dry = RunKillRound(TKillKind::Connection, 24 * 3600 * 1000);
            if (dry.error.isEmpty())
                best = best ? std::min(best, int(clock.elapsed())) : int(clock.elapsed());
        }
        return best ? best : 500;
    }();
    return ms;
}

QString RunKillLoop(TKillKind kind, int runs, const std::function<void(int, const TKillRunResult &)> &progress)
{
    const int work = WorkMilliseconds();
    int kills = 0, lost = 0, doubled = 0, orphan = 0, missing = 0, waiting = 0, misses = 0, errors = 0;
    for (int run = 0; run < runs; ++run) {
        // Picks a kill moment uniformly in 1..70% of the work time: with 1000 ms of work, between
        // 1 and 700 ms.
        const int at = int(QRandomGenerator::global()->bounded(work * 7 / 10) + 1);
        const TKillRunResult r = RunKillRound(kind, at);
        if (progress)
            progress(run, r);
        // Runs with an error, and runs the kill missed, are counted separately and left out of the
        // sums.
        if (!r.error.isEmpty()) {
            ++errors;
            continue;
        }
        if (!r.killed) {
            ++misses;
            continue;
        }
        ++kills;
        lost += r.lost;
        doubled += r.doubled;
        orphan += r.orphanJournal;
        missing += r.missingJournal;
        waiting += r.waitingRetries;
    }
    return QStringLiteral("%1 kills: %2 lost, %3 doubled, %4 orphan journal rows (%5 executed statements without a "
                          "journal row, %6 failed retries, %7 runs the kill missed, %8 runs that could not be made)")
        .arg(kills)
        .arg(lost)
        .arg(doubled)
        .arg(orphan)
        .arg(missing)
        .arg(waiting)
        .arg(misses)
        .arg(errors);
}
