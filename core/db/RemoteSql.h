// Connections to database servers other than the program's own: the
// maker's central SQL Server (server look-up at login, support tickets,
// reference views) and the main MySQL server of replication.  Statements sent
// here never reach the statement journal.
#pragma once

#include "Database.h"

#include <memory>

class TClientDataSet;

// A remote server that answers selects.  Connection values are those of the
// program's own server: host "name" or "name:port", database, user, password
// and a connect timeout.
class TRemoteSqlConnection {
  public:
    virtual ~TRemoteSqlConnection() = default;
    // Closes, then connects; false on any error (LastError says which).
    virtual bool Connect(const TDBConnection::Params &params) = 0;
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    virtual QString LastError() const = 0;
    // Runs a select and replaces `target`'s definitions and rows by its first
    // result; EDatabaseError on failure.
    virtual void Query(const QString &sql, TClientDataSet &target) = 0;
};

// A MySQL or MariaDB server, through the program's own connection class.
class TMySqlRemoteConnection : public TRemoteSqlConnection {
  public:
    bool Connect(const TDBConnection::Params &params) override;
    void Close() override;
    bool Connected() const override;
    QString LastError() const override;
    void Query(const QString &sql, TClientDataSet &target) override;

  private:
    TDBConnection connection_;
};

// A Microsoft SQL Server, through FreeTDS (TDS 7.4, UTF-8 on the wire).
std::unique_ptr<TRemoteSqlConnection> NewSqlServerConnection();
