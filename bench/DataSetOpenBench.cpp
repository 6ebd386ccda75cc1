// DataSetOpen against the same select read with the bare C library
// (mysql_use_result) that converts every cell to text, in the same run, on
// the test server (TOVEK_DB_* as for the tests): 10,000 and 100,000 rows of
// 11 columns, 2,000 rows of 120 columns with long texts, and, with the
// argument "1m", 1,000,000 rows (left out by default: it takes a while and
// a gigabyte).  Also the memory a dataset holds per row against the cell text
// it holds, and the peak of a reopen above the rows it ends with.
// Run: build/bench/DataSetOpenBench [1m]
#include "Database.h"
#include "BenchDatabase.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <malloc.h>
#include <mysql.h>

namespace {
// Every cell as text, as a program that reads the result itself would have it.
double bareFetch(const TDBConnection::Params &p, const QString &db, const QString &select)
{
    MYSQL *m = mysql_init(nullptr);
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QStringList hp = p.host.split(':');
    if (!mysql_real_connect(m, hp[0].toUtf8(), p.user.toUtf8(), p.password.toUtf8(), db.toUtf8(), hp[1].toUInt(),
                            nullptr, 0)) {
        std::fprintf(stderr, "%s\n", mysql_error(m));
        std::exit(1);
    }
    const auto start = TBenchClock::now();
    const QByteArray q = select.toUtf8();
    mysql_real_query(m, q.constData(), q.size());
    MYSQL_RES *res = mysql_use_result(m);
    const unsigned n = mysql_num_fields(res);
    qsizetype total = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *len = mysql_fetch_lengths(res);
        for (unsigned i = 0; i < n; ++i)
            total += row[i] ? QString::fromUtf8(row[i], qsizetype(len[i])).size() : 0;
    }
    mysql_free_result(res);
    const double t = SecondsSince(start);
    mysql_close(m);
    return total >= 0 ? t : 0;
}

size_t heapInUse()
{
    return mallinfo2().uordblks + mallinfo2().hblkhd;
}

qint64 statusKb(const char *key)
{
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(strlen(key))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

double cellBytesPerRow(const TClientDataSet &ds)
{
    qint64 total = 0;
    for (int r = 0; r < ds.RecordCount(); ++r)
        for (int f = 0; f < ds.FieldCount(); ++f) {
            int len = 0;
            ds.RecordAt(r).CellData(f, &len);
            total += len;
        }
    return ds.RecordCount() ? double(total) / ds.RecordCount() : 0;
}

void compare(const TDBConnection::Params &params, const QString &db, const QString &select, const char *what)
{
    double bestBare = 1e9, bestOpen = 1e9;
    const int repeats = 5;
    for (int i = 0; i < repeats; ++i) {
        bestBare = std::min(bestBare, bareFetch(params, db, select));
        TClientDataSet ds;
        const size_t before = heapInUse();
        const auto start = TBenchClock::now();
        DataSetOpen(ds, select);
        bestOpen = std::min(bestOpen, SecondsSince(start));
        if (i + 1 < repeats)
            continue;
        const double perRow = double(heapInUse() - before) / std::max(1, ds.RecordCount());
        const double text = cellBytesPerRow(ds);
        std::printf("%s, %d rows: bare fetch %.3f s, DataSetOpen %.3f s, ratio %.2f; memory %.0f bytes a row for "
                    "%.0f bytes of cell text (%.2fx)\n",
                    what, ds.RecordCount(), bestBare, bestOpen, bestOpen / bestBare, perRow, text, perRow / text);
        // A reopen (every save's reload): its peak above the rows it ends with.
        QFile clear("/proc/self/clear_refs");
        if (clear.open(QIODevice::WriteOnly) && clear.write("5") == 1) {
            clear.close();
            const qint64 rssBefore = statusKb("VmRSS:");
            DataSetOpen(ds, select);
            const qint64 peak = statusKb("VmHWM:");
            std::printf("%s, reopen: peak %.1f MB above the open dataset's %.1f MB (%.0f%% of it)\n", what,
                        (peak - rssBefore) / 1024.0, (heapInUse() - before) / 1048576.0,
                        100.0 * (peak - rssBefore) * 1024.0 / double(heapInUse() - before));
        }
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool million = argc > 1 && QByteArray(argv[1]) == "1m";
    const TBenchDatabase database("bench");
    if (!database.Ok())
        return 1;
    const int most = million ? 1000000 : 100000;
    DBConnection->Execute("CREATE TABLE BENCH (ROWNO VARCHAR(30) PRIMARY KEY, HASTA_ID VARCHAR(30), ADI VARCHAR(50), "
                          "SOYADI VARCHAR(50), TARIH DATE, KAYITZAMANI DATETIME, TUTAR DECIMAL(15,2), ADET INT, "
                          "ORAN DOUBLE, ACIKLAMA VARCHAR(200), SIRANO INT) DEFAULT CHARSET=latin5");
    DBConnection->Execute(
        QStringLiteral("INSERT INTO BENCH SELECT CONCAT('2024031214300', seq), seq % 977, 'Ayşe Gül', "
                       "'Çağlayan', '2024-03-12' + INTERVAL (seq % 300) DAY, '2024-03-12 14:30:00', "
                       "seq * 1.25, seq, seq / 7, 'Dolgu tedavisi, kompozit, iki yüzlü', seq "
                       "FROM seq_1_to_%1")
            .arg(most));
    QStringList columns, values;
    for (int c = 0; c < 120; ++c) {
        columns << QStringLiteral("C%1 TEXT").arg(c);
        values << QStringLiteral("CONCAT('Uzun açıklama metni, sütun %1, satır ', seq, ' — ğüşıöç ĞÜŞİÖÇ')").arg(c);
    }
    DBConnection->Execute("CREATE TABLE GENIS (ROWNO INT PRIMARY KEY, " + columns.join(", ") +
                          ") DEFAULT CHARSET=utf8mb4");
    DBConnection->Execute("INSERT INTO GENIS SELECT seq, " + values.join(", ") + " FROM seq_1_to_2000");

    compare(TestServerParams(), database.Name(), "SELECT * FROM BENCH LIMIT 10000", "11 columns");
    compare(TestServerParams(), database.Name(), "SELECT * FROM BENCH LIMIT 100000", "11 columns");
    if (million)
        compare(TestServerParams(), database.Name(), "SELECT * FROM BENCH", "11 columns");
    compare(TestServerParams(), database.Name(), "SELECT * FROM GENIS", "120 columns of long texts");
    return 0;
}
