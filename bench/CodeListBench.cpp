// The ministry's diagnosis list (about 14,000 codes) fetched from the central
// service (the fake one, so the SOAP answer is read as in the program) and
// stored: the whole answer read and checked, then the delete and batched
// inserts in one unit with one journal row per statement.  Beside it, the
// answer read alone.  On the test server (TOVEK_DB_* as for the tests).
// Run: build/bench/CodeListBench [codes, default 14000]
#include "CodeLists.h"
#include "Database.h"
#include "FakeKelvarisService.h"
#include "Session.h"
#include "BenchDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray answerOf(int codes)
{
    QByteArray items;
    for (int i = 1; i <= codes; ++i)
        items += QString("<TaniListModel><TaniID>%1</TaniID><Tani>Tanı açıklaması %1, diş ve çevre dokular</Tani>"
                         "<Tani_Kodu>K%2.%3</Tani_Kodu></TaniListModel>")
                     .arg(i)
                     .arg(i / 10, 4, 10, QChar('0'))
                     .arg(i % 10)
                     .toUtf8();
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><SKRSTaniListeResponse "
           "xmlns=\"http://tempuri.org/\"><SKRSTaniListeResult>" +
           items + "</SKRSTaniListeResult></SKRSTaniListeResponse></soap:Body></soap:Envelope>";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int codes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 14000;
    const TBenchDatabase database("codelistbench", TBenchDatabase::WithJournal);
    if (!database.Ok())
        return 1;
    DBConnection->Execute("CREATE TABLE TANI_ICD10 (KOD VARCHAR(20), ADI VARCHAR(300), PRIMARY KEY (KOD)) "
                          "DEFAULT CHARSET=latin5");
    QTemporaryDir folder;
    ProgramFolder = folder.path();
    FakeKelvarisService service;
    service.UseAsCentralService();
    service.SetAnswer("SKRSTaniListe", {200, answerOf(codes), 0});

    double read = 1e9, whole = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto start = TBenchClock::now();
        const auto answer = kelvaris::GetKelvarisSoap().SKRSTaniListe();
        read = std::min(read, SecondsSince(start));
        start = TBenchClock::now();
        if (!DownloadCodeList(TCodeList::Diagnoses)) {
            std::fprintf(stderr, "the download failed\n");
            return 1;
        }
        whole = std::min(whole, SecondsSince(start));
        if (answer.size() != size_t(codes))
            return 1;
    }
    TClientDataSet count;
    DBConnection->Query("SELECT (SELECT COUNT(*) FROM TANI_ICD10), (SELECT COUNT(*) FROM SQL_LOG)", count);
    std::printf("%d diagnoses: answer read alone %.3f s; fetched, checked and stored %.3f s "
                "(%s rows, %s journal rows after 3 runs)\n",
                codes, read, whole, qPrintable(count.Fields(0)->AsString()), qPrintable(count.Fields(1)->AsString()));
    return 0;
}
