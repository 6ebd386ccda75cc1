// The dump and the restore of the program's database through MariaDB's own
// tools: mariadb-dump writes one consistent snapshot while others go on
// writing, the mariadb client runs a dump back.  The tools get an argument
// list and the account through an option file only the user can read; the
// password never appears on a command line.
#pragma once
#include "Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

struct TMariaDbAccount {
    QString Host;
    int Port = 3306;
    QString User;
    QString Password;
    QString Database;
};
// "host:port" as the database layer writes it.
TMariaDbAccount AccountOf(const TDBConnection::Params &params);
// The shared connection's server, account and database.
TMariaDbAccount SharedConnectionAccount();
// The connection values of `account`'s server, choosing `database` (empty: none).
TDBConnection::Params ParamsOf(const TMariaDbAccount &account, const QString &database);

// A [client] option file of mode 0600 in a private temporary folder, removed
// with the object.
class TClientOptionFile {
  public:
    explicit TClientOptionFile(const TMariaDbAccount &account);
    bool Ok() const { return ok_; }
    // The argument that names the file; it must come first.
    QString Argument() const;

  private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
};

QStringList DumpArguments(const QString &optionArgument, const QString &database, const QStringList &tables,
                          const QString &resultFile);
QStringList ClientArguments(const QString &optionArgument, const QString &database);

// Every base table of `database` but the statement journal, in name order.
QStringList TablesToDump(TDBConnection &connection, const QString &database);

struct TToolResult {
    bool Ok = false;
    QString Message; // the Turkish message for the user when not Ok
};

// Done and total (tables of a dump, bytes of a restore).
using TToolProgress = std::function<void(qint64 done, qint64 total)>;

// Writes folder/name.sql.  The file appears only when the dump is whole:
// the tool writes a temporary file beside it, renamed at the end.
TToolResult DumpDatabase(const TMariaDbAccount &account, const QString &folder, const QString &name,
                         const TToolProgress &progress);

enum class TDumpFileState { Ok, Missing, NotADump, Truncated };
TDumpFileState CheckDumpFile(const QString &path);

// Runs the dump into a scratch database first and, only when the whole
// script went through, swaps its tables into `account.Database` in one
// atomic rename; on any failure the database stays as it was.  Tables the
// dump does not hold (the journal) are kept.
TToolResult RestoreDatabase(const TMariaDbAccount &account, const QString &dumpFile, const TToolProgress &progress);
// Runs the dump straight into `account.Database` (a new, empty database).
TToolResult LoadDump(const TMariaDbAccount &account, const QString &dumpFile, const TToolProgress &progress);
