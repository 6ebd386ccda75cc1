// An index on two text fields of 100,000 rows built in the dataset
// (SetIndexFieldNames) against re-reading all the rows sorted from the server
// (DataSetOpen with ORDER BY), on the test server (TOVEK_DB_* as for the
// tests).  Run: build/bench/DataSetIndexBench [rows, default 100000]
#include "Database.h"
#include "BenchDatabase.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const TBenchDatabase database("indexbench");
    if (!database.Ok())
        return 1;
    DBConnection->Execute(
        "CREATE TABLE KARTHASTA (HASTA_ID VARCHAR(30) PRIMARY KEY, ADI VARCHAR(60), SOYADI VARCHAR(60), "
        "DOGUMTARIHI DATE, TUTAR DOUBLE) DEFAULT CHARSET=latin5");
    // Names drawn from short lists, so that many rows share a first name and
    // the second field decides.
    DBConnection->Execute(
        QStringLiteral(
            "INSERT INTO KARTHASTA SELECT seq, "
            "ELT(1 + seq % 12, 'Ayşe', 'Ali', 'Çağla', 'İsmail', 'Ömer', 'Şule', 'Uğur', 'ılgaz', 'Zeynep', 'Can', "
            "'Gül', 'ismet'), CONCAT(ELT(1 + (seq DIV 12) % 9, 'Yılmaz', 'Kaya', 'Şahin', 'Çelik', 'Öztürk', 'Doğan', "
            "'Aydın', 'Arslan', 'İnce'), ' ', (seq * 7919) % 100003), '1980-01-01' + INTERVAL (seq % 9000) DAY, seq / "
            "3 "
            "FROM seq_1_to_%1")
            .arg(rows));
    double index = 1e9, sorted = 1e9;
    TClientDataSet ds, bySever;
    for (int i = 0; i < 3; ++i) {
        DataSetOpen(ds, "Select * From KARTHASTA");
        auto start = TBenchClock::now();
        ds.SetIndexFieldNames("ADI;SOYADI");
        index = std::min(index, SecondsSince(start));
        ds.SetIndexFieldNames(QString());
        start = TBenchClock::now();
        DataSetOpen(bySever, "Select * From KARTHASTA Order By ADI, SOYADI");
        sorted = std::min(sorted, SecondsSince(start));
    }
    std::printf("index on two text fields of %d rows: %.3f s; re-read sorted by the server: %.3f s; ratio %.2f\n", rows,
                index, sorted, index / sorted);
    return 0;
}
