// Kill runs: saves and single statements sent through the database layer while
// the test server (or the layer's connection) is killed at a random moment,
// then a count of what reached the database and the journal.  Used by the
// kill test of the database layer and by bench/JournalKillLoop.
#pragma once

#include <QString>

#include <functional>

enum class TKillKind {
    Server,    // the test server's process, restarted at once
    Connection // KILL <id> of the layer's connection from the server side
};

struct TKillRunResult {
    bool killed = false;       // the kill hit the work (a failure was reported)
    int statements = 0;        // logged statements the run sent
    int lost = 0;              // changes missing from the tables
    int doubled = 0;           // changes applied more than once
    int orphanJournal = 0;     // journal rows beyond one per executed statement
    int missingJournal = 0;    // executed statements without a journal row
    int waitingRetries = 0;    // retries that failed: the failure form would wait for the user
    double endSeconds = 0;     // Server kills: from the kill to the process's end
    double restartSeconds = 0; // and to the server answering again
    QString error;             // why the run could not be made
    bool Clean() const
    {
        return error.isEmpty() && !lost && !doubled && !orphanJournal && !missingJournal && !waitingRetries;
    }
};

// The failure form's retry interval: the kill test restarts the server within
// it, counted from the moment the killed process has ended (when the
// connection breaks and the form would open).
constexpr int KillRetryIntervalMs = 4000;

// Whether server kills can be made: the test server's folder (TOVEK_DB_DIR)
// holds a running server of this checkout.  Empty when they can; else why not.
QString ServerKillUnavailable();

// One run on the layer's shared connection, which must point at a database
// of the test server holding SQL_LOG.  `killAfterMs`: when the kill comes,
// after the work started (the work takes about `WorkMilliseconds()`).  The
// run installs a failure handler that does what the failure form does
// (wait the retry interval, RepeatFailedOperation) and removes it again.
TKillRunResult RunKillRound(TKillKind kind, int killAfterMs);

// The length of one run's work without a kill, measured once per process.
int WorkMilliseconds();

// "N kills: L lost, D doubled, O orphan journal rows" over `runs` runs with
// kill moments spread at random over the work; `progress` gets each run's
// result.
QString RunKillLoop(TKillKind kind, int runs, const std::function<void(int, const TKillRunResult &)> &progress = {});
