// DataSetOpen of 100,000 rows x 11 columns against the same select read with
// the bare C library (mysql_use_result), in the same run, on the test server
// (TOVEK_DB_* as for the tests).  Run: build/bench/DataSetOpenBench
#include "Database.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <mysql.h>

namespace {
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

const char *kSelect = "SELECT * FROM BENCH";

double bareFetch(const TDBConnection::Params &p, const QString &db)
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
    const auto start = std::chrono::steady_clock::now();
    mysql_query(m, kSelect);
    MYSQL_RES *res = mysql_use_result(m);
    unsigned long total = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *len = mysql_fetch_lengths(res);
        total += len[0] + (row[1] ? 1 : 0);
    }
    mysql_free_result(res);
    const double t = seconds(start);
    mysql_close(m);
    return total ? t : t;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto params = TestServerParams();
    const QString db = QStringLiteral("tovek_bench_%1").arg(QCoreApplication::applicationPid());
    TDBConnection admin;
    if (!admin.Connect(params)) {
        std::fprintf(stderr, "test server: %s\n", qPrintable(admin.LastError()));
        return 1;
    }
    admin.Execute("CREATE DATABASE " + db);
    InitDBConnection(params.host, db, params.user, params.password);
    ConnectDatabase();
    DBConnection->Execute("CREATE TABLE BENCH (ROWNO VARCHAR(30) PRIMARY KEY, HASTA_ID VARCHAR(30), ADI VARCHAR(50), "
                          "SOYADI VARCHAR(50), TARIH DATE, KAYITZAMANI DATETIME, TUTAR DECIMAL(15,2), ADET INT, "
                          "ORAN DOUBLE, ACIKLAMA VARCHAR(200), SIRANO INT) DEFAULT CHARSET=latin5");
    DBConnection->Execute("INSERT INTO BENCH SELECT CONCAT('2024031214300', seq), seq % 977, 'Ayşe Gül', 'Çağlayan', "
                          "'2024-03-12' + INTERVAL (seq % 300) DAY, '2024-03-12 14:30:00', seq * 1.25, seq, seq / 7, "
                          "'Dolgu tedavisi, kompozit, iki yüzlü', seq FROM seq_1_to_100000");
    double bestBare = 1e9, bestOpen = 1e9;
    TClientDataSet ds;
    for (int i = 0; i < 5; ++i) {
        bestBare = std::min(bestBare, bareFetch(params, db));
        const auto start = std::chrono::steady_clock::now();
        DataSetOpen(ds, kSelect);
        bestOpen = std::min(bestOpen, seconds(start));
    }
    std::printf("rows %d: bare fetch %.3f s, DataSetOpen %.3f s, ratio %.2f\n", ds.RecordCount(), bestBare, bestOpen,
                bestOpen / bestBare);
    admin.Execute("DROP DATABASE " + db);
    return 0;
}
