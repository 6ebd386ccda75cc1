/*
 * Implements the two remote connection kinds: a MySQL one that hands every call to a TDBConnection
 * it owns, and a SQL Server one built on FreeTDS DB-Library. The SQL Server side sets up the
 * library once per process and installs process-wide handlers that write the latest error text
 * into one shared string, which a failing call then reads back. Its Query sends the batch, walks
 * every result set, and loads the first one that has columns into a staging dataset, converting
 * each cell to the dataset's text form, before moving it into the target. Connect must succeed
 * before Query, which otherwise raises.
 */
#include "RemoteSql.h"

#include "DataSets.h"

// Defined before the FreeTDS headers so that they declare the Microsoft-style DB-Library names and
// structures used below.
#define MSDBLIB 1
#include <sybfront.h>
#include <sybdb.h>

#include <QDate>
#include <QTime>

#include <cstring>

// ---------------------------------------------------------------------------
// MySQL

bool TMySqlRemoteConnection::Connect(const TDBConnection::Params &params)
{
    return connection_.Connect(params);
}

void TMySqlRemoteConnection::Close()
{
    connection_.Close();
}

bool TMySqlRemoteConnection::Connected() const
{
    return connection_.Connected();
}

QString TMySqlRemoteConnection::LastError() const
{
    return connection_.LastError();
}

// Goes straight to the connection, so the select is neither journalled nor passed to the failure
// handler; a failure reaches the caller as EDatabaseError.
void TMySqlRemoteConnection::Query(const QString &sql, TClientDataSet &target)
{
    connection_.Query(sql, target);
}

// ---------------------------------------------------------------------------
// SQL Server through FreeTDS

namespace {

// A statement may run this long before DB-Library gives up on it.
constexpr int kQueryTimeoutSeconds = 60;

// DB-Library reports errors through process-wide handlers; the program talks
// to it from the user-interface thread only, so the last report is kept here
// and read by the call that failed.
QString g_tdsError;

int errorHandler(DBPROCESS *, int, int dberr, int, char *dberrstr, char *oserrstr)
{
    // Replaces any earlier report with the library's text followed by its error number in
    // parentheses, then appends the operating-system text when there is any.
    g_tdsError = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(dberrstr ? dberrstr : "")).arg(dberr);
    if (oserrstr && *oserrstr)
        g_tdsError += QLatin1String(": ") + QString::fromUtf8(oserrstr);
    return INT_CANCEL; // the failing call returns FAIL; never end the program
}

// Server messages only overwrite the kept error above severity 10, so an informational message
// that arrives after an error cannot hide it.
int messageHandler(DBPROCESS *, DBINT msgno, int, int severity, char *msgtext, char *, char *, int)
{
    if (severity > 10) // 10 and below are information ("Changed database context")
        g_tdsError = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(msgtext ? msgtext : "")).arg(msgno);
    return 0;
}

bool initDbLib()
{
    // The function-local static runs dbinit and the handler setup once, on the first call; a
    // failed dbinit is remembered, so every later Connect fails without trying again.
    static const bool ready = [] {
        if (dbinit() == FAIL)
            return false;
        dberrhandle(errorHandler);
        dbmsghandle(messageHandler);
        return true;
    }();
    return ready;
}

// Any type not listed, among them char, varchar, nvarchar and unique identifiers, becomes String;
// SYBINTN maps to Largeint so that a nullable integer of any width fits.
TFieldType fieldTypeOf(int tdsType)
{
    switch (tdsType) {
    case SYBINT1:
    case SYBINT2:
        return TFieldType::Smallint;
    case SYBINT4:
        return TFieldType::Integer;
    case SYBINT8:
    case SYBINTN:
        return TFieldType::Largeint;
    case SYBBIT:
    case SYBBITN:
        return TFieldType::Boolean;
    case SYBFLT8:
    case SYBREAL:
    case SYBFLTN:
        return TFieldType::Float;
    case SYBDECIMAL:
    case SYBNUMERIC:
    case SYBMONEY:
    case SYBMONEY4:
    case SYBMONEYN:
        return TFieldType::FMTBcd;
    case SYBDATETIME:
    case SYBDATETIME4:
    case SYBDATETIMN:
    case SYBMSDATETIME2:
    case SYBMSDATETIMEOFFSET:
    case SYBBIGDATETIME:
        return TFieldType::DateTime;
    case SYBMSDATE:
    case SYBDATE:
        return TFieldType::Date;
    case SYBMSTIME:
    case SYBTIME:
    case SYBBIGTIME:
        return TFieldType::Time;
    case SYBBINARY:
    case SYBVARBINARY:
    case SYBIMAGE:
        return TFieldType::Blob;
    case SYBTEXT:
    case SYBNTEXT:
        return TFieldType::Memo;
    default:
        return TFieldType::String;
    }
}

// The cell text of one value in the dataset's canonical form.
QByteArray cellText(DBPROCESS *proc, int tdsType, TFieldType type, const BYTE *data, DBINT length)
{
    switch (type) {
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Largeint: {
        DBBIGINT v = 0;
        // Every integer width goes through the same 8-byte conversion, so a tinyint 7 and a bigint
        // 7 both give "7".
        dbconvert(proc, tdsType, data, length, SYBINT8, reinterpret_cast<BYTE *>(&v), sizeof v);
        return QByteArray::number(qint64(v));
    }
    case TFieldType::Boolean:
        // Only the first byte is read: any non-zero value gives "True".
        return *data ? QByteArrayLiteral("True") : QByteArrayLiteral("False");
    case TFieldType::Float: {
        DBFLT8 v = 0;
        dbconvert(proc, tdsType, data, length, SYBFLT8, reinterpret_cast<BYTE *>(&v), sizeof v);
        // Seventeen significant digits are enough for a double to read back to the same value.
        return QByteArray::number(v, 'g', 17);
    }
    case TFieldType::DateTime:
    case TFieldType::Date:
    case TFieldType::Time: {
        DBDATEREC2 rec;
        std::memset(&rec, 0, sizeof rec);
        // A value the library cannot split into parts gives an empty cell; sub-second parts keep
        // milliseconds only, so 123456789 ns becomes 123 ms.
        if (dbanydatecrack(proc, &rec, tdsType, data) == FAIL)
            return {};
        const QDate date(rec.year, rec.month, rec.day);
        const QTime time(rec.hour, rec.minute, rec.second, rec.nanosecond / 1000000);
        if (type == TFieldType::Date)
            return CanonicalDate(date);
        if (type == TFieldType::Time)
            return CanonicalTime(time);
        return CanonicalDateTime(QDateTime(date, time));
    }
    case TFieldType::String:
    case TFieldType::Memo:
        // Text types are copied unchanged, since the login asked for UTF-8; other String types,
        // such as unique identifiers, fall through to the library's text conversion.
        if (tdsType == SYBCHAR || tdsType == SYBVARCHAR || tdsType == SYBNVARCHAR || tdsType == SYBTEXT ||
            tdsType == SYBNTEXT)
            return QByteArray(reinterpret_cast<const char *>(data), length); // UTF-8: the client charset
        [[fallthrough]];
    case TFieldType::FMTBcd: {
        // Decimals, money, unique identifiers and the like, as the library writes them.
        char text[256];
        // dbconvert returns the written length, or a negative value on failure, which gives an
        // empty cell; trimming drops the padding of fixed-width output.
        const DBINT n = dbconvert(proc, tdsType, data, length, SYBCHAR, reinterpret_cast<BYTE *>(text), sizeof text);
        return n < 0 ? QByteArray() : QByteArray(text, n).trimmed();
    }
    default:
        // Reached for Blob columns: the raw bytes are kept as they are.
        return QByteArray(reinterpret_cast<const char *>(data), length);
    }
}

class TSqlServerConnection : public TRemoteSqlConnection {
  public:
    ~TSqlServerConnection() override { Close(); }

    bool Connect(const TDBConnection::Params &params) override
    {
        // Closing first means a reconnect never leaves the earlier process open; clearing the kept
        // error means only this attempt's reports are seen.
        Close();
        g_tdsError.clear();
        if (!initDbLib()) {
            lastError_ = QStringLiteral("FreeTDS başlatılamadı");
            return false;
        }
        LOGINREC *login = dblogin();
        if (!login) {
            lastError_ = g_tdsError;
            return false;
        }
        DBSETLUSER(login, params.user.toUtf8().constData());
        DBSETLPWD(login, params.password.toUtf8().constData());
        DBSETLAPP(login, "Tovek");
        DBSETLCHARSET(login, "UTF-8");
        DBSETLVERSION(login, DBVERSION_74);
        if (!params.database.isEmpty())
            DBSETLDBNAME(login, params.database.toUtf8().constData());
        // In DB-Library both timeouts are settings of the whole library rather than of this login,
        // so the last Connect sets them for every open connection.
        dbsetlogintime(params.connectTimeoutSeconds);
        dbsettime(kQueryTimeoutSeconds);
        // FreeTDS takes "host:port" (and "host\instance") as the server name.
        proc_ = dbopen(login, params.host.toUtf8().constData());
        // The login record is freed whether or not dbopen succeeded.
        dbloginfree(login);
        if (!proc_) {
            lastError_ = g_tdsError.isEmpty() ? QStringLiteral("Bağlantı kurulamadı") : g_tdsError;
            return false;
        }
        lastError_.clear();
        return true;
    }

    void Close() override
    {
        if (proc_)
            dbclose(proc_);
        proc_ = nullptr;
    }

    // A process the library has marked dead counts as not connected, although proc_ is still set.
    bool Connected() const override { return proc_ != nullptr && !dbdead(proc_); }
    QString LastError() const override { return lastError_; }

    void Query(const QString &sql, TClientDataSet &target) override
    {
        if (!proc_)
            throw EDatabaseError(QStringLiteral("Bağlantı yok"), 0);
        g_tdsError.clear();
        // Results left pending by an earlier call would otherwise make dbcmd fail.
        dbcancel(proc_); // drop anything a failed earlier call left pending
        if (dbcmd(proc_, sql.toUtf8().constData()) == FAIL || dbsqlexec(proc_) == FAIL)
            fail();
        bool loaded = false;
        RETCODE rc;
        // dbresults gives SUCCEED once per result set; in a batch of an update followed by a
        // select, the update's set has no columns and is skipped, and any set after the first
        // loaded one is drained so that the next one can be reached.
        while ((rc = dbresults(proc_)) == SUCCEED) {
            const int columns = dbnumcols(proc_);
            if (loaded || columns <= 0) {
                while (dbnextrow(proc_) != NO_MORE_ROWS) {
                }
                continue;
            }
            load(columns, target);
            loaded = true;
        }
        if (rc == FAIL)
            fail();
        // A batch that ran but returned no columns at all, such as a lone update, is still
        // reported as a failure.
        if (!loaded)
            throw EDatabaseError(QStringLiteral("Sorgu satır döndürmedi"), 0);
    }

  private:
    [[noreturn]] void fail()
    {
        // The kept library text is preferred; cancelling discards what is pending so that the
        // connection can take the next call.
        lastError_ = g_tdsError.isEmpty() ? QStringLiteral("Sorgu çalıştırılamadı") : g_tdsError;
        dbcancel(proc_);
        throw EDatabaseError(lastError_, 0);
    }

    void load(int columns, TClientDataSet &target)
    {
        const size_t count = size_t(columns);
        std::vector<TFieldDef> defs(count);
        std::vector<int> tdsTypes(count);
        for (size_t c = 0; c < count; ++c) {
            const int column = int(c) + 1;
            tdsTypes[c] = dbcoltype(proc_, column);
            defs[c].Name = QString::fromUtf8(dbcolname(proc_, column));
            defs[c].DataType = fieldTypeOf(tdsTypes[c]);
            // Only String columns get a size, the maximum length the server gives for the column.
            if (defs[c].DataType == TFieldType::String)
                defs[c].Size = int(dbcollen(proc_, column));
        }
        // Rows go to a staging dataset first: a read that fails half-way leaves `target` as it was.
        TClientDataSet staging;
        staging.BeginLoad(defs);
        std::vector<QByteArray> cells(count);
        std::vector<const char *> pointers(count);
        std::vector<unsigned long> lengths(count);
        RETCODE row;
        while ((row = dbnextrow(proc_)) != NO_MORE_ROWS) {
            if (row == FAIL)
                fail();
            for (size_t c = 0; c < count; ++c) {
                const BYTE *data = dbdata(proc_, int(c) + 1);
                // A SQL NULL is passed on as a null pointer, unlike an empty string, which keeps a
                // non-null pointer with length zero.
                if (!data) { // NULL
                    pointers[c] = nullptr;
                    lengths[c] = 0;
                    continue;
                }
                cells[c] = cellText(proc_, tdsTypes[c], defs[c].DataType, data, dbdatlen(proc_, int(c) + 1));
                pointers[c] = cells[c].constData();
                lengths[c] = (unsigned long)cells[c].size();
            }
            staging.AppendLoadedRow(TRecordBuffer::FromCells(columns, pointers.data(), lengths.data()));
        }
        staging.EndLoad();
        // Reached only after every row has been read, so a failure on any row leaves `target`
        // untouched.
        target.MovePacketFrom(staging);
    }

    DBPROCESS *proc_ = nullptr;
    QString lastError_;
};

} // namespace

// The connection returned is not yet open; Connect must be called before Query.
std::unique_ptr<TRemoteSqlConnection> NewSqlServerConnection()
{
    return std::make_unique<TSqlServerConnection>();
}
