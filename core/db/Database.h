// The database layer: one shared MariaDB connection through which every read
// and write of the program passes.  Reads copy a select's result into the
// caller's client dataset; writes send one SQL text, and every ordinary write
// is first recorded in the statement journal SQL_LOG.  A failed read or write
// goes to the failure handler (in the program: the failure form, which
// retries; in a console program: the error is raised); only the quiet and
// try variants report failure by their result.
#pragma once

#include "DataSets.h"

#include <QString>
#include <functional>
#include <stdexcept>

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
    // (command text, filter and index of `target` are left alone).
    void Query(const QString &sql, TClientDataSet &target);

private:
    [[noreturn]] void fail();
    st_mysql *mysql_ = nullptr;
    QString lastError_;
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

// Writing.
void ExecSQLLogged(const QString &statement);  // EDatabaseError to the caller
void SQLGonder(const QString &statement);
void SQLGonderWithCursor(const QString &statement);
bool TrySQLGonder(const QString &statement);
bool ExecSQLUnlogged(const QString &statement);

// The shared query, as the failure form's retry reopens it: closes DBQuery and
// opens it with `select`; EDatabaseError on failure (DBQuery then stays closed).
void OpenSharedQuery(const QString &select);

// The journal insert that ExecSQLLogged sends before `statement`.
QString JournalInsert(const QString &key, const QString &userId, const QString &statement);
