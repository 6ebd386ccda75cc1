// The search as you type of the pick dialogs over 100,000 patients: the
// first load of the list (select and capture), each keystroke of a name typed
// letter by letter and deleted again, and the same search done by the server
// through an indexed select, on the test server (TOVEK_DB_* as for the
// tests).  Run: build/bench/PickTypeAheadBench
#include "Database.h"
#include "BenchDatabase.h"
#include "TypeAhead.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const QString kList = QStringLiteral("Select * From KARTHASTA Where SILINDI <> 'True' Order By UNVANI");
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const TBenchDatabase database("bench");
    if (!database.Ok())
        return 1;
    DBConnection->Execute("CREATE TABLE KARTHASTA (HASTA_ID VARCHAR(40) PRIMARY KEY, DOSYANO INT, ADI VARCHAR(60), "
                          "SOYADI VARCHAR(60), UNVANI VARCHAR(121), CEPTELEFONU VARCHAR(30), TCNO VARCHAR(11), "
                          "SILINDI VARCHAR(5), KEY UNVANI (UNVANI)) DEFAULT CHARSET=latin5");
    DBConnection->Execute(
        "INSERT INTO KARTHASTA SELECT CONCAT('H', seq), seq, ELT(1 + seq % 6, 'Ayşe', 'Ali', 'Mehmet', 'Işıl', "
        "'Zeynep', 'Can'), ELT(1 + seq % 7, 'Kaya', 'Demir', 'Yılmaz', 'Çelik', 'Öztürk', 'Şahin', 'Aydın'), "
        "CONCAT(ELT(1 + seq % 6, 'Ayşe', 'Ali', 'Mehmet', 'Işıl', 'Zeynep', 'Can'), ' ', ELT(1 + seq % 7, 'Kaya', "
        "'Demir', 'Yılmaz', 'Çelik', 'Öztürk', 'Şahin', 'Aydın'), ' ', seq), CONCAT('555', seq), seq, 'False' "
        "FROM seq_1_to_100000");

    TClientDataSet list;
    auto start = TBenchClock::now();
    DataSetOpen(list, kList);
    TTypeAhead search;
    search.Capture(list);
    const double firstLoad = MillisecondsSince(start);

    const QStringList keystrokes{"a", "ay", "ayş", "ayşe", "ayşe ", "ayşe k", "ayşe ka", "ayşe k", "ayşe", "ay", ""};
    double worst = 0, total = 0;
    for (const QString &text : keystrokes) {
        start = TBenchClock::now();
        search.Apply("UNVANI", text, list);
        const double t = MillisecondsSince(start);
        worst = std::max(worst, t);
        total += t;
        std::printf("  keystroke %-10s %6d rows %7.2f ms\n", qPrintable("\"" + text + "\""), list.RecordCount(), t);
    }

    // The same search done by the server for the longest text, best of five.
    double server = 1e9;
    TClientDataSet found;
    for (int i = 0; i < 5; ++i) {
        start = TBenchClock::now();
        DataSetOpen(found,
                    "Select * From KARTHASTA Where SILINDI <> 'True' AND UNVANI LIKE '%ayşe ka%' Order By UNVANI");
        server = std::min(server, MillisecondsSince(start));
    }
    search.Apply("UNVANI", "ayşe ka", list);
    std::printf("rows %d: first load %.1f ms; keystrokes worst %.2f ms, mean %.2f ms; server LIKE %.2f ms (%d rows), "
                "type-ahead %d rows\n",
                100000, firstLoad, worst, total / keystrokes.size(), server, found.RecordCount(), list.RecordCount());
    return 0;
}
