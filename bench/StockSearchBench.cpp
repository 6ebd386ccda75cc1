// The stock search over 50,000 stock cards on the test server (TOVEK_DB_* as
// for the tests): the name typed letter by letter and deleted again, and the
// code filter of each Enter, timed per keystroke.  Run:
// build/bench/StockSearchBench
#include "Database.h"
#include "StockPickers.h"
#include "BenchDatabase.h"
#include "TypeAhead.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // If the test database can't be set up, the program stops with exit code 1 before creating
    // anything.
    const TBenchDatabase database("bench");
    if (!database.Ok())
        return 1;
    DBConnection->Execute("CREATE TABLE KARTSTOK (ROWNO VARCHAR(40) PRIMARY KEY, KODU VARCHAR(40), ADI VARCHAR(150), "
                          "F_KODU VARCHAR(100), GRUP VARCHAR(2), ADETBRIMI VARCHAR(2), FIYATI DOUBLE, FIYATBRIMI "
                          "VARCHAR(8), KAYITTARIHI DATE, UPDATETARIHI DATE, SUBE_ID VARCHAR(40), SILINDI VARCHAR(5), "
                          "CHECKBOX VARCHAR(5)) DEFAULT CHARSET=latin5");
    // Names cycle through six words followed by the number: seq 7 gives index 1 + 7 % 6 = 2, so
    // 'Eldiven 7'. GRUP is seq % 12 padded to two digits, for example '07'.
    DBConnection->Execute("INSERT INTO KARTSTOK SELECT CONCAT('S', seq), seq, CONCAT(ELT(1 + seq % 6, 'Kompozit', "
                          "'Eldiven', 'Çengel', 'Işık ucu', 'Frez', 'Anestezi'), ' ', seq), CONCAT('FK-', seq), "
                          "LPAD(seq % 12, 2, '0'), '01', seq % 500, 'TL', CURDATE(), CURDATE(), '', 'False', 'False' "
                          "FROM seq_1_to_50000");

    TClientDataSet list;
    auto start = TBenchClock::now();
    // The first load is timed together with handing the sorted list to the search, which happens
    // once before any keystroke is timed.
    DataSetOpen(list, "Select * From KARTSTOK Where SILINDI <> 'True' ORDER BY ADI");
    TTypeAhead search;
    search.Capture(list);
    std::printf("rows %d: first load %.1f ms\n", list.RecordCount(), MillisecondsSince(start));

    double worst = 0;
    // The name grows one step at a time and then shrinks back to the empty text, so the sequence
    // covers both narrowing and widening the list.
    for (const QString &text : QStringList{"k", "ko", "kom", "komp", "kompozit 1", "kompozit 12", "komp", "k", ""}) {
        start = TBenchClock::now();
        // Keep runs inside the timed span before every Apply, so each keystroke's time includes
        // it.
        search.Keep(list);
        search.Apply("ADI", text, list);
        const double t = MillisecondsSince(start);
        worst = std::max(worst, t);
        std::printf("  name %-14s %6d rows %7.2f ms\n", qPrintable("\"" + text + "\""), list.RecordCount(), t);
    }
    // The codes include a blank and a lone quote, which test inputs that are unusual for a filter.
    for (const QString &code : QStringList{"123", "fk-4", "FK-49999", "  ", "'"}) {
        start = TBenchClock::now();
        search.Keep(list);
        const TStockCodeFilter filter(list, code);
        // When the filter keeps everything, the short-circuit passes each row without calling the
        // filter on it.
        search.ApplyIf([&](const TRecordBuffer &row) { return filter.KeepsAll() || filter(row); }, list);
        const double t = MillisecondsSince(start);
        worst = std::max(worst, t);
        std::printf("  code %-14s %6d rows %7.2f ms\n", qPrintable("\"" + code + "\""), list.RecordCount(), t);
    }
    // `worst` is the maximum over both the name loop and the code loop.
    std::printf("worst keystroke %.2f ms (goal: under 100 ms)\n", worst);
    return 0;
}
