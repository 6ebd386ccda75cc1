// The transfer of one tariff's prices to another and the import of the
// association's catalogue from the central service (the fake one, so the
// SOAP answer is read as in the program) over 1,000 and 5,000 procedures of
// a catalogue with its thirty tariff column sets: the rows changed in
// memory, one unit of journalled statements, one reload.  On the test server
// (TOVEK_DB_* as for the tests).  Run: build/bench/TariffBench [rows, default 5000]
#include "DataSets.h"
#include "Database.h"
#include "FakeKelvarisService.h"
#include "TariffRules.h"
#include "BenchDatabase.h"
#include "kelvaris.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

QString islemTable()
{
    // The fixed columns come first, then six columns for each tariff; the text ends with a comma
    // and a space so the next piece can follow.
    QString sql = "CREATE TABLE ISLEM (ISLEM_ID VARCHAR(40), ISLEM_KODU VARCHAR(20), ISLEMADI VARCHAR(200), "
                  "ISLEMADI1 VARCHAR(200), ISLEMADI2 VARCHAR(200), ISLEMACIKLAMA VARCHAR(500), ISLEMGURUBU VARCHAR(2), "
                  "MODELADI VARCHAR(60), BOLGESEL VARCHAR(1), DIS_SECIMI VARCHAR(1), TAHMINI_ISLEM_SURESI INTEGER, "
                  "TAHMINI_DIS_DURUMU VARCHAR(2), LOINC VARCHAR(10), ALT18 INTEGER, UST18 INTEGER, SIRANO DOUBLE, ";
    // For n = 2 the loop adds TUTAR2, TUTAR2_MASRAF, PARABIRIMI2, KDV2, AKY2 and ISHIDDEN2, giving
    // 6 × TariffCount tariff columns.
    for (int n = 1; n <= TariffCount; ++n)
        sql += QString("TUTAR%1 DOUBLE, TUTAR%1_MASRAF DOUBLE, PARABIRIMI%1 VARCHAR(8), KDV%1 DOUBLE, AKY%1 DOUBLE, "
                       "ISHIDDEN%1 VARCHAR(1), ")
                   .arg(n);
    // SILINDI takes the place after the last trailing comma, and the key and character set close
    // the statement.
    return sql + "SILINDI VARCHAR(5), PRIMARY KEY (ISLEM_ID)) DEFAULT CHARSET=latin5";
}

void fill(int rows)
{
    // Both tables are emptied so that every transfer and import starts from the same rows and an
    // empty journal.
    DBConnection->Execute("DELETE FROM ISLEM");
    DBConnection->Execute("DELETE FROM SQL_LOG");
    // Only tariff 1 is fully filled (TUTAR1 = seq × 1.25, KDV 10, TL); TUTAR2 is 1 and
    // TUTAR1_MASRAF is 2 on every row.
    DBConnection->Execute(QString("INSERT INTO ISLEM (ISLEM_ID, ISLEM_KODU, ISLEMADI, ISLEMGURUBU, SIRANO, SILINDI, "
                                  "TUTAR1, KDV1, PARABIRIMI1, ISHIDDEN1, TUTAR2, TUTAR1_MASRAF) SELECT seq, "
                                  "CONCAT('401.', seq), CONCAT('Dolgu tedavisi ', seq), seq % 8, seq, 'False', "
                                  "seq * 1.25, 10, 'TL', '0', 1, 2 FROM seq_1_to_%1")
                              .arg(rows));
}

QByteArray answerOf(int rows)
{
    QByteArray items;
    // For 1,000 rows the id is i × 2 − 500: i = 1 gives −498, i = 251 gives 2, i = 750 gives 1000
    // and i = 1000 gives 1500. Only answers 251 to 750 carry ids that fill() created. TUTAR is i ×
    // 3.5.
    for (int i = 1; i <= rows; ++i)
        items += QString("<TovekIslem><ISLEM_ID>%1</ISLEM_ID><ISLEM_KODU>401.%1</ISLEM_KODU><SIRANO>%1</SIRANO>"
                         "<ISLEMGURUBU>%2</ISLEMGURUBU><ISLEMADI>Merkez işlemi %1</ISLEMADI><ISLEMADI1>Ad %1"
                         "</ISLEMADI1><ISLEMADI2></ISLEMADI2><BOLGESEL>0</BOLGESEL><DIS_SECIMI>1</DIS_SECIMI>"
                         "<TUTAR>%3</TUTAR><PARABIRIMI>TL</PARABIRIMI><KDV>10</KDV><TAHMINI_ISLEM_SURESI>15"
                         "</TAHMINI_ISLEM_SURESI><TAHMINI_DIS_DURUMU>01</TAHMINI_DIS_DURUMU><ALT18>3</ALT18>"
                         "<UST18>4</UST18><LOINC>32451-7</LOINC><MODELADI>YOK</MODELADI></TovekIslem>")
                     .arg(i * 2 - rows / 2) // a quarter of the answer is new to the clinic
                     .arg(i % 8)
                     .arg(i * 3.5)
                     .toUtf8();
    // The items are wrapped in the SOAP envelope and the result element the client parses; the
    // constant text plus QByteArray produces a QByteArray.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><TovekIslemListeResponse "
           "xmlns=\"http://tempuri.org/\"><TovekIslemListeResult>" +
           items + "</TovekIslemListeResult></TovekIslemListeResponse></soap:Body></soap:Envelope>";
}

double transfer(int rows)
{
    // The refill stays outside the timer; the timed part is the load, the change in memory, the
    // single unit, the reload and the positioning.
    fill(rows);
    TClientDataSet islem;
    const auto start = TBenchClock::now();
    DataSetOpen(islem, "Select * From ISLEM Where SILINDI <> 'True' And ISLEM_ID <> ''");
    // The transfer from tariff 1 to tariff 2 returns statements that SQLGonderUnit sends as one
    // unit.
    SQLGonderUnit(TransferTariff(islem, 1, 2, QString(), 10));
    DataSetOpen(islem, ActiveProceduresSql());
    // The locate is timed as well, so the figure includes landing on a row after the reload.
    islem.Locate("ISLEM_ID", "1");
    return SecondsSince(start);
}

double import(int rows, FakeKelvarisService &service)
{
    fill(rows);
    // The canned answer is registered before the timer starts, so only the request and its parsing
    // count.
    service.SetAnswer("TovekIslemListe", {200, answerOf(rows), 0});
    TClientDataSet islem;
    const auto start = TBenchClock::now();
    DataSetOpen(islem, "select * from islem");
    // The answer comes back through the real SOAP client pointed at the fake service's URL, so
    // parsing the XML is part of the time.
    const auto records = kelvaris::GetKelvarisSoap(service.Url()).TovekIslemListe();
    SQLGonderUnit(ImportTariff(islem, records, 3));
    DataSetOpen(islem, ActiveProceduresSql());
    islem.Locate("ISLEM_ID", "1");
    return SecondsSince(start);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // toInt yields 0 for an argument that is not a number.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const TBenchDatabase database("tariffbench", TBenchDatabase::WithJournal);
    if (!database.Ok())
        return 1;
    DBConnection->Execute(islemTable());
    FakeKelvarisService service;
    // Two sizes are run: with the default 5000 they are 1000 and 5000.
    for (const int n : {rows / 5, rows}) {
        double t = 1e9, i = 1e9;
        // Each size keeps the best of three runs. Transfer and import alternate, and each refills
        // the table first.
        for (int run = 0; run < 3; ++run) {
            t = std::min(t, transfer(n));
            i = std::min(i, import(n, service));
        }
        // The per-row figure is seconds × 1000 / n; for example, 2 s over 1000 rows is 2 ms a row.
        std::printf("%d procedures: transfer %.3f s (%.3f ms a row), import %.3f s (%.3f ms a row)\n", n, t,
                    t * 1000 / n, i, i * 1000 / n);
    }
    return 0;
}
