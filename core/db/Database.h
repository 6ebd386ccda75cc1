// The database layer: one shared MariaDB connection through which every read
// and write of the program passes.  Reads copy a select's result into the
// caller's client dataset; writes send one SQL text, and every ordinary write
// is recorded in the statement journal SQL_LOG in the same transaction.  A
// failed read or write goes to the failure handler (in the program: the
// failure form, which retries; in a console program: the error is raised);
// only the quiet and try variants report failure by their result.
#pragma once

#include "DataSets.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

struct st_mysql;

// An error reported by the server or the client library.
class EDatabaseError : public std::runtime_error {
public:
    EDatabaseError(const QString &message, unsigned code)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
    const QString &Message() const { return message_; }
    unsigned Code() const { return code_; }

private:
    QString message_;
    unsigned code_;
};

// One connection to a MariaDB server.  The shared connection of the layer is
// one; the table repair, the schema upgrade and the backup open their own.
// Statements on a connection of this class are sent as they are: the journal
// is the business of the routines below, not of the connection.
class TDBConnection {
public:
    struct Params {
        QString host;       // name or address; "name:port" chooses a port
        QString database;   // empty: connect without choosing a database
        QString user;
        QString password;
        int connectTimeoutSeconds = 8;
    };

    TDBConnection() = default;
    ~TDBConnection();
    TDBConnection(const TDBConnection &) = delete;
    TDBConnection &operator=(const TDBConnection &) = delete;

    // Closes, then connects with `params`; false on any error (LastError says which).
    bool Connect(const Params &params);
    void Close();
    bool Connected() const { return mysql_ != nullptr; }
    const QString &LastError() const { return lastError_; }

    // Sends one statement; EDatabaseError on failure.  Returns affected rows.
    quint64 Execute(const QString &sql);
    // Runs a select and replaces `target`'s definitions and rows by its result
    // (command text, filter and index of `target` are left alone).  When
    // `release` is given, its rows are dropped as soon as the server has
    // accepted the select, so that a reload never holds the old rows and the
    // new ones at once; a select the server refuses leaves it as it was.
    void Query(const QString &sql, TClientDataSet &target, TClientDataSet *release = nullptr);

    // Transactions, counted: only the outermost begins and ends one (TDBTransaction).
    bool InTransaction() const { return transactionDepth_ > 0; }

  private:
    friend class TDBTransaction;
    [[noreturn]] void fail();
    st_mysql *mysql_ = nullptr;
    QString lastError_;
    int transactionDepth_ = 0;
};

// A unit of work on a connection: begins when made, commits at the end of its
// scope (or at Commit), and rolls back when an exception leaves the scope.  A
// unit made inside another joins it; only the outermost one commits.
class TDBTransaction {
  public:
    explicit TDBTransaction(TDBConnection &connection);
    ~TDBTransaction() noexcept(false);
    TDBTransaction(const TDBTransaction &) = delete;
    TDBTransaction &operator=(const TDBTransaction &) = delete;

    // Ends the unit now; EDatabaseError when the server does not take the commit.
    void Commit();

  private:
    void rollback() noexcept;
    TDBConnection &connection_;
    int exceptionsAtStart_;
    bool done_ = false;
};

// What becomes of a failed read or write of the shared connection.  The
// handler returns when the program goes on (the operation was repeated, or
// the user chose to go on); it may also raise.  Without a handler the error
// is raised to the caller.  `operation` is "SQLGonder", "DataSetOpen",
// "GetRecordIsExist" or "GetRecordCount".
using TDatabaseFailureHandler =
    std::function<void(const QString &operation, const QString &statement, const EDatabaseError &error)>;
void SetDatabaseFailureHandler(TDatabaseFailureHandler handler);
void ReportDatabaseFailure(const QString &operation, const QString &statement, const EDatabaseError &error);

// Connection values of the shared connection (set by InitDBConnection).
extern QString ConnectionHost;
extern QString ConnectionDatabase;
extern QString ConnectionUser;
extern QString ConnectionPassword;

// Shared objects, created by the first InitDBConnection and kept for the run.
extern TDBConnection *DBConnection;
extern TClientDataSet *DBQuery;       // DataSetOpen and the existence/count/lookup reads
extern TClientDataSet *DBQueryQuiet;  // DataSetOpenQuiet
extern TClientDataSet *DBDeltaSet;    // pending changes of a dataset being saved
extern TClientDataSet *DBScratchSet;  // rights checks, NextNumber, FirstFreeCode

// Connection.
void InitDBConnection(const QString &host, const QString &database, const QString &user, const QString &password);
bool ConnectDatabase();

// Reading.
void DataSetOpen(TClientDataSet &dataSet, const QString &select);
void DataSetOpenQuiet(TClientDataSet &dataSet, const QString &select);
bool GetRecordIsExist(const QString &select);
bool GetRecordIsExistQuiet(const QString &select);
int GetRecordCount(const QString &select);
QString LookupValue(const QString &select, const QString &fieldName);
QString LookupValueQuiet(const QString &select, const QString &fieldName);
QString GetFieldList(TClientDataSet &dataSet, const QString &select, const QString &fieldName);
QString GetFieldPairList(TClientDataSet &dataSet, const QString &select, const QString &fieldNames);

// Writing.  Every logged statement and its journal row are one transaction:
// a statement that fails leaves no journal row, one that ran leaves exactly one.
void ExecSQLLogged(const QString &statement);  // EDatabaseError to the caller
void SQLGonder(const QString &statement);
void SQLGonderWithCursor(const QString &statement);
bool TrySQLGonder(const QString &statement);
bool ExecSQLUnlogged(const QString &statement);

// Statements applied as one unit: one transaction over every statement and
// its journal row, each statement under a key drawn when the unit is made.
// A table that is not transactional (MyISAM or Aria, the kind the failure
// form repairs as crashed) keeps a statement's change although its unit rolls
// back; the statement still has one journal row at the most, since its retry
// goes under the same key, but a connection lost between the statement's end
// and the commit makes the retry apply it once more.
class TLoggedUnit {
  public:
    struct Entry {
        QString key;
        QString statement;
    };
    explicit TLoggedUnit(const QStringList &statements);

    // Applies the whole unit on the shared connection; EDatabaseError when it
    // failed, and then nothing of it stays (unless the answer to the commit
    // was lost: ApplyAgain finds out).
    void Apply();
    // After a lost connection, on the new one: a statement whose journal row
    // is there was committed and is not sent again; the others are sent
    // again, in one transaction, under their keys.
    void ApplyAgain();

    const std::vector<Entry> &Entries() const { return entries_; }
    // The statement the last failure hit (the last one when the commit failed).
    QString FailedStatement() const;

  private:
    void apply(bool skipJournalled);
    void insertJournalRow(size_t i);
    std::vector<Entry> entries_;
    std::vector<bool> done_;
    size_t failed_ = 0;
};

// Sends the statements as one logged unit.  A failure goes to the failure
// handler with operation "SQLGonder" and the statement it hit; the handler's
// retry (RepeatFailedOperation) repeats the unit as a whole.
void SQLGonderUnit(const QStringList &statements);

// The retry of a failed "SQLGonder" on the (re)connected shared connection:
// the unit whose failure is being handled when `statement` belongs to it,
// else `statement` as a unit of its own.  EDatabaseError when it failed again.
void ApplyFailedStatementAgain(const QString &statement);

// The shared query, as the failure form's retry reopens it: closes DBQuery and
// opens it with `select`; EDatabaseError on failure (DBQuery then stays closed).
// `release` as for TDBConnection::Query.
void OpenSharedQuery(const QString &select, TClientDataSet *release = nullptr);

// The journal insert that ExecSQLLogged sends before `statement`.
QString JournalInsert(const QString &key, const QString &userId, const QString &statement);
