/*
 * Wraps one MySQL client connection and the shared datasets built on it. InitDBConnection stores
 * the parameters and creates DBConnection and the shared datasets, and ConnectDatabase then
 * connects; the helpers dereference those pointers, so both must run first. Reads go through
 * TDBConnection::Query, which fills a staging dataset and moves its packet into the target, mostly
 * by way of DBQuery. Writes go through TLoggedUnit: inside one TDBTransaction, each statement
 * follows its own SQL_LOG row. A failed unit goes to the failure handler, which can retry it
 * through ApplyFailedStatementAgain while g_failedUnit points at it.
 */
#include "Database.h"

#include "DateUtils.h"
#include "Feedback.h"
#include "Session.h"
#include "SqlText.h"

#include <QRandomGenerator>

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <QHash>

#include <exception>

// Kept so that ConnectDatabase can connect again with the same parameters.
QString ConnectionHost;
QString ConnectionDatabase;
QString ConnectionUser;
QString ConnectionPassword;

TDBConnection *DBConnection = nullptr;
TClientDataSet *DBQuery = nullptr;
TClientDataSet *DBQueryQuiet = nullptr;
TClientDataSet *DBDeltaSet = nullptr;
TClientDataSet *DBScratchSet = nullptr;

// ---------------------------------------------------------------------------
// TDBConnection

namespace {

TFieldDef fieldDefOf(const MYSQL_FIELD &f)
{
    TFieldDef d;
    d.Name = QString::fromUtf8(f.name, int(f.name_length));
    // Character set number 63 is MySQL's binary set, so such columns become byte fields rather
    // than text.
    const bool binary = f.charsetnr == 63;
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
        d.DataType = TFieldType::Smallint;
        break;
    case MYSQL_TYPE_INT24:
        d.DataType = TFieldType::Integer;
        break;
    case MYSQL_TYPE_LONG:
        // An unsigned INT reaches 4294967295, beyond the signed 32-bit Integer, so it becomes
        // Largeint.
        d.DataType = isUnsigned ? TFieldType::Largeint : TFieldType::Integer;
        break;
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_BIT:
        d.DataType = TFieldType::Largeint;
        break;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        d.DataType = TFieldType::FMTBcd;
        d.Precision = int(f.length);
        d.Decimals = int(f.decimals);
        break;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        d.DataType = TFieldType::Float;
        d.Decimals = int(f.decimals);
        break;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        d.DataType = TFieldType::Date;
        break;
    case MYSQL_TYPE_DATETIME:
        d.DataType = TFieldType::DateTime;
        break;
    case MYSQL_TYPE_TIMESTAMP:
        d.DataType = TFieldType::TimeStamp;
        break;
    case MYSQL_TYPE_TIME:
        d.DataType = TFieldType::Time;
        break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_JSON:
        d.DataType = binary ? TFieldType::Blob : TFieldType::Memo;
        break;
    default: {  // VARCHAR, CHAR, ENUM, SET, NULL …
        d.DataType = binary ? TFieldType::VarBytes : TFieldType::String;
        // The length comes in bytes of the result's character set.
        const MARIADB_CHARSET_INFO *cs = binary ? nullptr : mariadb_get_charset_by_nr(f.charsetnr);
        // A VARCHAR(50) in utf8mb4 reports 200 bytes with char_maxlen 4, so Size is 50; an unknown
        // character set divides by 1.
        d.Size = int(f.length / (cs && cs->char_maxlen ? cs->char_maxlen : 1));
    }
    }
    return d;
}

QPair<QString, unsigned> hostAndPort(const QString &host)
{
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    // The port is split off only when the single colon is not the first character. "db:3307" gives
    // db and 3307, while "db:x", ":3307" and an IPv6 address stay whole with port 3306.
    if (colon > 0 && host.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const unsigned port = host.mid(colon + 1).toUInt(&ok);
        if (ok && port > 0 && port < 65536)
            return {host.left(colon), port};
    }
    return {host, 3306};
}

} // namespace

TDBConnection::~TDBConnection() { Close(); }

void TDBConnection::Close()
{
    // The depth drops to zero so that a TDBTransaction still alive sees the connection as gone.
    transactionDepth_ = 0; // the server rolls back what the connection left open
    if (mysql_) {
        mysql_close(mysql_);
        mysql_ = nullptr;
    }
}

bool TDBConnection::Connect(const Params &params)
{
    Close();
    lastError_.clear();
    MYSQL *m = mysql_init(nullptr);
    if (!m) {
        lastError_ = QStringLiteral("Bellek yetersiz");
        return false;
    }
    // Always TCP: "localhost" would otherwise mean the system's socket, not the server chosen.
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
    const unsigned timeout = unsigned(params.connectTimeoutSeconds);
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const my_bool noReconnect = 0;
    // With automatic reconnect off, a lost connection surfaces as an error rather than as a new
    // session that silently lacks the open transaction.
    mysql_options(m, MYSQL_OPT_RECONNECT, &noReconnect);
    const auto [host, port] = hostAndPort(params.host);
    const QByteArray h = host.toUtf8(), u = params.user.toUtf8(), p = params.password.toUtf8(),
                     db = params.database.toUtf8();
    if (!mysql_real_connect(m, h.constData(), u.constData(), p.constData(),
                            params.database.isEmpty() ? nullptr : db.constData(), port, nullptr, 0)) {
        lastError_ = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        return false;
    }
    mysql_ = m;
    return true;
}

void TDBConnection::fail()
{
    // Not being connected raises the same CR_SERVER_LOST code as a dropped connection, so handlers
    // treat both alike.
    if (!mysql_)
        throw EDatabaseError(QStringLiteral("Lost connection to server: not connected"), CR_SERVER_LOST);
    const unsigned code = mysql_errno(mysql_);
    lastError_ = QString::fromUtf8(mysql_error(mysql_));
    throw EDatabaseError(lastError_, code);
}

quint64 TDBConnection::Execute(const QString &sql)
{
    if (!mysql_)
        fail();
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(mysql_, q.constData(), (unsigned long)q.size()) != 0)
        fail();
    // A statement that returns rows (SHOW, CHECK TABLE…) leaves them to be read.
    if (MYSQL_RES *res = mysql_store_result(mysql_))
        mysql_free_result(res);
    else if (mysql_field_count(mysql_) != 0)
        fail();
    // Draining the result above keeps the connection ready for the next command. An affected-rows
    // value of -1 is reported as 0.
    const my_ulonglong n = mysql_affected_rows(mysql_);
    return n == (my_ulonglong)-1 ? 0 : quint64(n);
}

void TDBConnection::Query(const QString &sql, TClientDataSet &target, TClientDataSet *release)
{
    if (!mysql_)
        fail();
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(mysql_, q.constData(), (unsigned long)q.size()) != 0)
        fail();
    // Rows are streamed from the server. A statement that yields no result set is rejected, with
    // the first 200 characters of the select in the message.
    MYSQL_RES *res = mysql_use_result(mysql_);
    if (!res) {
        if (mysql_field_count(mysql_) != 0)
            fail();
        throw EDatabaseError(QStringLiteral("Sorgu satır döndürmeyen bir komut: %1").arg(sql.left(200)), 0);
    }
    // A reload mostly brings back as many rows as it drops.
    const size_t expectedRows = release ? size_t(release->RecordCount()) : 0;
    // The old rows go only after the server has accepted the select, so a select that fails leaves
    // them in place.
    if (release)
        release->Close();
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD *fields = mysql_fetch_fields(res);
    std::vector<TFieldDef> defs;
    defs.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        defs.push_back(fieldDefOf(fields[i]));
    TClientDataSet staging;
    staging.BeginLoad(std::move(defs));
    staging.ReserveRows(expectedRows);
    // Cells are taken with their lengths, so binary values that contain zero bytes stay whole.
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *lengths = mysql_fetch_lengths(res);
        staging.AppendLoadedRow(TRecordBuffer::FromCells(int(n), row, lengths));
    }
    // mysql_fetch_row returns null both at the end and on an error, so the error code is read
    // after the loop.
    const unsigned err = mysql_errno(mysql_);
    mysql_free_result(res);
    if (err)
        fail();
    // The target's packet is replaced only after every row has arrived; an error before this
    // leaves the target as it was, apart from the release closed above.
    staging.EndLoad();
    target.MovePacketFrom(staging);
}

// ---------------------------------------------------------------------------
// TDBTransaction

TDBTransaction::TDBTransaction(TDBConnection &connection)
    : connection_(connection), exceptionsAtStart_(std::uncaught_exceptions())
{
    // Only the outermost unit starts a server transaction; inner ones only raise the shared depth.
    if (connection_.transactionDepth_ == 0)
        connection_.Execute(QStringLiteral("START TRANSACTION"));
    ++connection_.transactionDepth_;
}

TDBTransaction::~TDBTransaction() noexcept(false)
{
    if (done_)
        return;
    // An exception that began during the unit's lifetime rolls it back. A normal end commits, and
    // a failing COMMIT throws from the destructor.
    if (std::uncaught_exceptions() > exceptionsAtStart_)
        rollback();
    else
        Commit();
}

void TDBTransaction::Commit()
{
    if (done_)
        return;
    done_ = true;
    // Close resets the depth to zero, so zero here means the connection went away under the unit.
    if (connection_.transactionDepth_ == 0) // the connection was closed under the unit
        throw EDatabaseError(QStringLiteral("Lost connection to server during the transaction"), CR_SERVER_LOST);
    // Only the outermost Commit sends COMMIT; an inner one just lowers the depth.
    if (--connection_.transactionDepth_ == 0)
        connection_.Execute(QStringLiteral("COMMIT"));
}

void TDBTransaction::rollback() noexcept
{
    done_ = true;
    if (connection_.transactionDepth_ == 0)
        return;
    // An inner unit leaves the rollback to the outermost one, which the exception reaches too.
    if (--connection_.transactionDepth_ == 0 && connection_.mysql_)
        mysql_rollback(connection_.mysql_); // on a lost connection the server rolls back by itself
}

// ---------------------------------------------------------------------------
// The shared connection

namespace {

TDatabaseFailureHandler &failureHandler()
{
    // Empty until SetDatabaseFailureHandler sets one.
    static TDatabaseFailureHandler h;
    return h;
}

} // namespace

void SetDatabaseFailureHandler(TDatabaseFailureHandler handler) { failureHandler() = std::move(handler); }

void ReportDatabaseFailure(const QString &operation, const QString &statement, const EDatabaseError &error)
{
    // Without a handler, the error reaches the caller as an exception.
    if (!failureHandler())
        throw error;
    failureHandler()(operation, statement, error);
}

void InitDBConnection(const QString &host, const QString &database, const QString &user, const QString &password)
{
    ConnectionHost = host;
    ConnectionDatabase = database;
    ConnectionUser = user;
    ConnectionPassword = password;
    if (!DBConnection)
        DBConnection = new TDBConnection;
    // Repeated calls keep the existing objects and only replace the parameters.
    for (TClientDataSet **ds : {&DBQuery, &DBQueryQuiet, &DBDeltaSet, &DBScratchSet})
        if (!*ds)
            *ds = new TClientDataSet;
}

bool ConnectDatabase()
{
    if (!DBConnection)
        return false;
    // False when InitDBConnection has not run.
    return DBConnection->Connect({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword});
}

void OpenSharedQuery(const QString &select, TClientDataSet *release)
{
    DBQuery->Close();
    DBQuery->CommandText = select;
    // DBQuery is already closed above, so as its own release it would only give a zero row hint;
    // null is passed instead.
    DBConnection->Query(select, *DBQuery, release == DBQuery ? nullptr : release);
}

namespace {

// Opens the shared query; on an error the failure form takes over, which may
// reopen it itself.  Afterwards DBQuery is open exactly when a result is there.
// `release`: the dataset the result is for, whose old rows go once the
// server has accepted the select (see TDBConnection::Query).
void openSharedQueryOrRecover(const char *operation, const QString &select, TClientDataSet *release = nullptr)
{
    try {
        OpenSharedQuery(select, release);
    } catch (const EDatabaseError &e) {
        // DBQuery is closed before the handler runs, so callers see no result unless the handler
        // reopens it.
        DBQuery->Close();
        ReportDatabaseFailure(QLatin1String(operation), select, e);
    }
}

void copyResult(TClientDataSet &target, TClientDataSet &source, const QString &select, bool resetFilter)
{
    target.Close();
    if (resetFilter) {
        target.SetFiltered(false);
        target.SetFilter(QString());
    }
    target.MovePacketFrom(source);
    // The select is kept in CommandText, from which a later save takes the table name and reloads
    // the dataset.
    target.CommandText = select;
    // The dataset is opened only when the result brought fields.
    if (target.FieldCount() > 0 && !target.Active())
        target.Open();
    source.Close();
}

} // namespace

void DataSetOpen(TClientDataSet &dataSet, const QString &select)
{
    openSharedQueryOrRecover("DataSetOpen", select, &dataSet);
    if (!DBQuery->Active())
        return;
    copyResult(dataSet, *DBQuery, select, true);
}

void DataSetOpenQuiet(TClientDataSet &dataSet, const QString &select)
{
    try {
        DBQueryQuiet->Close();
        // Any std::exception is swallowed; DBQueryQuiet is left closed, and the copy below is
        // skipped for lack of a packet.
        DBConnection->Query(select, *DBQueryQuiet);
    } catch (const std::exception &) {
        DBQueryQuiet->Close();
    }
    try {
        // The target is closed even when the query failed, and in that case it stays closed.
        dataSet.Close();
        if (DBQueryQuiet->HasPacket())
            copyResult(dataSet, *DBQueryQuiet, select, false);
    } catch (const std::exception &) {
    }
}

bool GetRecordIsExist(const QString &select)
{
    openSharedQueryOrRecover("GetRecordIsExist", select);
    return DBQuery->RecordCount() > 0;
}

bool GetRecordIsExistQuiet(const QString &select)
{
    try {
        OpenSharedQuery(select);
    } catch (const EDatabaseError &) {
        DBQuery->Close();
    }
    // A failed select closes DBQuery, and the count is taken from it whatever happened.
    return DBQuery->RecordCount() > 0;
}

int GetRecordCount(const QString &select)
{
    openSharedQueryOrRecover("GetRecordCount", select);
    return DBQuery->RecordCount();
}

QString LookupValue(const QString &select, const QString &fieldName)
{
    try {
        OpenSharedQuery(select);
    } catch (const EDatabaseError &) {
        DBQuery->Close();
        // A failed select and a select without rows both give an empty string, and the failure
        // handler is not called.
        return QString();
    }
    if (DBQuery->RecordCount() == 0)
        return QString();
    DBQuery->First();
    return DBQuery->FieldByName(fieldName)->AsString();
}

QString LookupValueQuiet(const QString &select, const QString &fieldName)
{
    try {
        // Catches every std::exception that LookupValue lets through.
        return LookupValue(select, fieldName);
    } catch (const std::exception &) {
        return QString();
    }
}

QString GetFieldList(TClientDataSet &dataSet, const QString &select, const QString &fieldName)
{
    return GetFieldPairList(dataSet, select, fieldName);
}

QString GetFieldPairList(TClientDataSet &dataSet, const QString &select, const QString &fieldNames)
{
    // Only the first comma splits the names. With fields A and B, rows (x, y) and (z, w) give "x.
    // y" and "z. w", each value trimmed and each row preceded by a carriage return.
    const int comma = fieldNames.indexOf(QLatin1Char(','));
    const QString first = comma < 0 ? fieldNames : fieldNames.left(comma);
    const QString second = comma < 0 ? QString() : fieldNames.mid(comma + 1);
    DataSetOpen(dataSet, select);
    QString out;
    // An open that fails returns an empty string.
    if (!dataSet.Active())
        return out;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        out += QLatin1Char('\r') + dataSet.FieldByName(first)->AsString().trimmed();
        if (comma >= 0)
            out += QLatin1String(". ") + dataSet.FieldByName(second)->AsString().trimmed();
    }
    return out;
}

// Builds the SQL_LOG row for a statement: its key, the session user and the statement itself, with
// EXECUTE set to 'True'.
QString JournalInsert(const QString &key, const QString &userId, const QString &statement)
{
    // SQL_STRING is utf8mb4: the statement is kept byte for byte, whatever
    // quotes, backslashes and characters it carries, without the latin5
    // folding of the other literals.
    return QLatin1String("Insert Into SQL_LOG (ROWNO,ISLEMYAPAN,SQL_STRING,EXECUTE) Values(") + QuotedSql(key)
         + QLatin1Char(',') + QuotedSql(userId) + QLatin1Char(',') + QuotedSqlExact(statement)
         + QLatin1String(",'True')");
}

// ---------------------------------------------------------------------------
// The journal

namespace {

void requireConnection()
{
    // Every unit checks this first, so a missing connection raises an EDatabaseError rather than a
    // null access.
    if (!DBConnection)
        throw EDatabaseError(QStringLiteral("Veritabanı bağlantısı kurulmadı"), 0);
}

// The unit whose failure the failure handler is dealing with.
TLoggedUnit *g_failedUnit = nullptr;

// Two workstations can draw the same key in the same millisecond: a journal
// insert that meets a taken key takes new keys instead, this often.
constexpr int kJournalKeyAttempts = 20;

} // namespace

TLoggedUnit::TLoggedUnit(const QStringList &statements)
{
    entries_.reserve(size_t(statements.size()));
    for (const QString &statement : statements)
        entries_.push_back({NewRowNoDigits(), statement});
    done_.assign(entries_.size(), false);
}

QString TLoggedUnit::FailedStatement() const
{
    // failed_ is clamped, so after a full run it names the last statement.
    return entries_.empty() ? QString() : entries_[std::min(failed_, entries_.size() - 1)].statement;
}

void TLoggedUnit::Apply()
{
    apply(false);
}

void TLoggedUnit::ApplyAgain()
{
    apply(true);
}

void TLoggedUnit::insertJournalRow(size_t i)
{
    // Tries up to kJournalKeyAttempts times. Any error other than a duplicate key, and the
    // duplicate on the last attempt, is rethrown.
    for (int attempt = 1;; ++attempt) {
        try {
            DBConnection->Execute(JournalInsert(entries_[i].key, SessionUserId, entries_[i].statement));
            return;
        } catch (const EDatabaseError &e) {
            if (e.Code() != ER_DUP_ENTRY || attempt >= kJournalKeyAttempts)
                throw;
        }
        // New keys for this statement and those after it, so that the unit
        // keeps its order when the replication replays it by key.  A random
        // jump breaks the step that workstations writing at the same pace
        // would otherwise keep with each other.
        SkipRowNosAhead(1 + int(QRandomGenerator::global()->bounded(8 * attempt)));
        for (size_t k = i; k < entries_.size(); ++k)
            entries_[k].key = NewRowNoDigits();
    }
}

void TLoggedUnit::apply(bool skipJournalled)
{
    requireConnection();
    failed_ = 0;
    // Journal rows and statements share this transaction; an exception leaving apply unwinds it
    // and rolls back.
    TDBTransaction transaction(*DBConnection);
    if (skipJournalled && !entries_.empty()) {
        // A locking read: it waits for a transaction of the lost connection
        // that the server is still finishing, and then sees its outcome.
        QStringList keys;
        for (const Entry &e : entries_)
            keys << QuotedSql(e.key);
        TClientDataSet found;
        DBConnection->Query(QStringLiteral("SELECT ROWNO, SQL_STRING FROM SQL_LOG WHERE ROWNO IN (") +
                                keys.join(QLatin1Char(',')) + QStringLiteral(") FOR UPDATE"),
                            found);
        QHash<QString, size_t> byKey;
        for (size_t i = 0; i < entries_.size(); ++i)
            byKey.insert(entries_[i].key, i);
        // A row under the key with another statement is another workstation's.
        for (found.First(); !found.Eof(); found.Next()) {
            const auto it = byKey.constFind(found.Fields(0)->AsString());
            // An entry whose key is found with the same statement counts as done and is not
            // applied again.
            if (it != byKey.constEnd() && entries_[*it].statement == found.Fields(1)->AsString())
                done_[*it] = true;
        }
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (done_[i])
            continue;
        failed_ = i;
        // The journal row goes in before its statement, inside the same transaction, so both
        // commit or neither does.
        insertJournalRow(i);
        DBConnection->Execute(entries_[i].statement);
    }
    // Set before the commit, so that if COMMIT fails, FailedStatement names the last statement.
    failed_ = entries_.size();
    transaction.Commit();
    // After a commit every entry is done, so any later apply of this unit sends nothing.
    done_.assign(entries_.size(), true);
}

void ExecSQLLogged(const QString &statement)
{
    // Errors reach the caller; no failure handler is involved.
    TLoggedUnit({statement}).Apply();
}

void SQLGonderUnit(const QStringList &statements)
{
    if (statements.isEmpty())
        return;
    TLoggedUnit unit(statements);
    try {
        unit.Apply();
    } catch (const EDatabaseError &e) {
        // The failure handler's retry repeats this unit (ApplyFailedStatementAgain).
        g_failedUnit = &unit;
        try {
            ReportDatabaseFailure(QStringLiteral("SQLGonder"), unit.FailedStatement(), e);
        } catch (...) {
            g_failedUnit = nullptr;
            throw;
        }
        g_failedUnit = nullptr;
    }
}

void ApplyFailedStatementAgain(const QString &statement)
{
    // Retrying a statement from the failing unit reapplies the whole unit and skips what was
    // already journalled; any other statement runs as a unit of its own.
    if (g_failedUnit) {
        for (const TLoggedUnit::Entry &e : g_failedUnit->Entries())
            if (e.statement == statement) {
                g_failedUnit->ApplyAgain();
                return;
            }
    }
    ExecSQLLogged(statement);
}

void SQLGonder(const QString &statement)
{
    SQLGonderUnit({statement});
}

void SQLGonderWithCursor(const QString &statement)
{
    ShowSavingCursor();
    SQLGonder(statement);
}

bool TrySQLGonder(const QString &statement)
{
    try {
        // Logged, but without the failure handler: a database error just gives false.
        ExecSQLLogged(statement);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

bool ExecSQLUnlogged(const QString &statement)
{
    try {
        if (!DBConnection)
            return false;
        // Sends no journal row and opens no transaction; the result is false when there is no
        // connection object or on a database error.
        DBConnection->Execute(statement);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}
