// The import of the association's catalogue from the (fake) central service.
#include "FakeKelvarisService.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Lib_Ayarlar_FormTarifeServis.h"
#include "OCombo.h"
#include "Session.h"
#include "TariffTestHelpers.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {

using Record = QMap<QString, QString>;

// Builds a SOAP envelope with one TovekIslem element per record and each key as a child element,
// its value HTML-escaped. QMap iterates keys in sorted order, so children appear alphabetically.
// An empty list gives an empty result element.
QByteArray islemAnswer(const QList<Record> &records)
{
    QByteArray items;
    for (const Record &r : records) {
        items += "<TovekIslem>";
        for (auto it = r.begin(); it != r.end(); ++it)
            items +=
                "<" + it.key().toUtf8() + ">" + it.value().toHtmlEscaped().toUtf8() + "</" + it.key().toUtf8() + ">";
        items += "</TovekIslem>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><TovekIslemListeResponse "
           "xmlns=\"http://tempuri.org/\"><TovekIslemListeResult>" +
           items + "</TovekIslemListeResult></TovekIslemListeResponse></soap:Body></soap:Envelope>";
}

// Fixture that points ProgramFolder at a temporary directory, writes KELVARIS timeouts of 1 into
// Tovek.ini there and makes the fake service the central one. It then seeds a present procedure, a
// deleted one and a clinic-only one.
class TariffImport : public TariffDatabaseTest {
  protected:
    void SetUp() override
    {
        TariffDatabaseTest::SetUp();
        // Kept so TearDown can restore the folder before the temporary directory goes away.
        savedFolder_ = ProgramFolder;
        ProgramFolder = dir_.path();
        TIniFile ini(ProgramPath("Tovek.ini"));
        // The short timeouts make the "slow" case below fail in the test instead of hanging it.
        ini.WriteInteger("KELVARIS", "ConnectTimeout", 1);
        ini.WriteInteger("KELVARIS", "Timeout", 1);
        service_.UseAsCentralService();
        // Procedure 101 carries clinic values in tariffs 1 and 2, a cost, a share and a hide flag,
        // so the test can tell which columns the import leaves alone.
        addProcedure("101", "Eski ad", "1", false,
                     {{"ISLEMADI1", "Kliniğin adı"},
                      {"TUTAR1", "500"},
                      {"TUTAR2", "10"},
                      {"KDV2", "18"},
                      {"PARABIRIMI2", "EURO"},
                      {"AKY2", "20"},
                      {"TUTAR2_MASRAF", "3"},
                      {"ISHIDDEN2", "1"}});
        // The key is lower case here and upper case in the answer, and the row is deleted, to test
        // revival by a case-insensitive match.
        addProcedure("abc-7", "Silinmiş", "2", true, {{"SIRANO", "4"}});
        // OWN appears in no answer and must come through the import unchanged.
        addProcedure("OWN", "Kliniğin kendi işlemi", "2", false, {{"TUTAR2", "77"}});
    }
    void TearDown() override { ProgramFolder = savedFolder_; }

    // The dialog on tariff `item` (its position in the list), answered Yes
    // twice; the import runs when its timer fires.  The dialog's result text.
    QString runImport(int item = 2)
    {
        TLib_Ayarlar_FormTarifeServis form;
        form.show();
        // Item 0 is empty, so item 2 is tariff 2.
        form.comboTarifeAdlari->setCurrentIndex(item);
        // Getir asks both questions, which the capture answers Yes to, and starts the timer that
        // runs the import.
        form.Getir();
        EXPECT_TRUE(form.Timer->isActive());
        // The form hides itself when the import ends. The wait gives up after 10000 ms.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 10000));
        return form.ResultText;
    }

    QTemporaryDir dir_;
    QString savedFolder_;
    FakeKelvarisService service_;
};

} // namespace

TEST_F(TariffImport, OverwritesFillsAndRevivesAsMapped)
{
    service_.SetAnswer("TovekIslemListe", {200,
                                           islemAnswer({{{"ISLEM_ID", "101"},
                                                         {"ISLEM_KODU", "401.010"},
                                                         {"ISLEMADI", "Muayene"},
                                                         {"ISLEMADI1", "Merkezin adı"},
                                                         {"ISLEMADI2", "Examination"},
                                                         {"SIRANO", "9"},
                                                         {"ISLEMGURUBU", "1"},
                                                         {"TUTAR", "1250,50"},
                                                         {"PARABIRIMI", "TL"},
                                                         {"KDV", "10"},
                                                         {"TAHMINI_ISLEM_SURESI", "15"},
                                                         {"ALT18", "3"},
                                                         {"UST18", "4"},
                                                         {"LOINC", "32451-7"},
                                                         {"MODELADI", "YOK"},
                                                         {"BOLGESEL", "0"},
                                                         {"DIS_SECIMI", "1"},
                                                         {"TAHMINI_DIS_DURUMU", "01"}},
                                                        {{"ISLEM_ID", "ABC-7"},
                                                         {"ISLEMADI", "Geri gelen"},
                                                         {"ISLEMGURUBU", "2"},
                                                         {"TUTAR", "80"},
                                                         {"SIRANO", "1"}},
                                                        {{"ISLEM_ID", "205"},
                                                         {"ISLEMADI", "Yeni işlem"},
                                                         {"ISLEMGURUBU", "4"},
                                                         {"TUTAR", "300.25"},
                                                         {"KDV", "20"},
                                                         {"PARABIRIMI", "TL"}}}),
                                           0});
    // Only tariff 2's columns (TUTAR2, KDV2, PARABIRIMI2) receive prices, since item 2 was chosen.
    EXPECT_EQ(runImport(2), "Tamam");
    ASSERT_FALSE(capture_.messages.isEmpty());
    EXPECT_EQ(capture_.messages.last().text, "TDB Güncel Tarifesi Başarıyla Getirilmiştir");

    // Present: the shared data and tariff 2 overwritten, the clinic's second name kept.
    EXPECT_EQ(cell("101", "ISLEMADI"), "Muayene");
    // The clinic's own ISLEMADI1 beats the answer's value, whereas the empty ISLEMADI2 takes the
    // answer's value.
    EXPECT_EQ(cell("101", "ISLEMADI1"), "Kliniğin adı");
    EXPECT_EQ(cell("101", "ISLEMADI2"), "Examination") << "an empty third name is filled";
    // The answer's SIRANO 9 is not applied because the row already had an order.
    EXPECT_EQ(cell("101", "SIRANO"), "1") << "a filled order is kept";
    EXPECT_EQ(cell("101", "ISLEM_KODU"), "401.010");
    EXPECT_DOUBLE_EQ(number("101", "TUTAR2"), 1250.5);
    EXPECT_EQ(cell("101", "PARABIRIMI2"), "TL");
    EXPECT_EQ(cell("101", "KDV2"), "10");
    EXPECT_EQ(cell("101", "TAHMINI_ISLEM_SURESI"), "15");
    EXPECT_EQ(cell("101", "DIS_SECIMI"), "1");
    // Untouched: other tariffs, costs, shares and hide flags.
    EXPECT_DOUBLE_EQ(number("101", "TUTAR1"), 500);
    EXPECT_EQ(cell("101", "AKY2"), "20");
    EXPECT_EQ(cell("101", "TUTAR2_MASRAF"), "3");
    EXPECT_EQ(cell("101", "ISHIDDEN2"), "1");
    // A deleted procedure comes back, matched without regard to letter case.
    EXPECT_EQ(cell("abc-7", "SILINDI"), "False");
    EXPECT_EQ(cell("abc-7", "ISLEMADI"), "Geri gelen");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ISLEM WHERE ISLEM_ID = 'ABC-7'"), "1") << "no second row";
    // New: only tariff 2's price columns.
    EXPECT_EQ(cell("205", "ISLEMADI"), "Yeni işlem");
    EXPECT_DOUBLE_EQ(number("205", "TUTAR2"), 300.25);
    EXPECT_EQ(cell("205", "SILINDI"), "False");
    // A new row gets no value in any other tariff's price column.
    EXPECT_EQ(cell("205", "TUTAR1"), "");
    // The clinic's own procedure stays as it was.
    EXPECT_EQ(cell("OWN", "TUTAR2"), "77");
    // The three journal entries are the updates of 101 and abc-7 and the insert of 205. OWN adds
    // none.
    EXPECT_EQ(Journal().size(), 3) << "two UPDATEs and one INSERT, journalled";
}

TEST_F(TariffImport, AnEmptyAnswerStillSucceeds)
{
    service_.SetAnswer("TovekIslemListe", {200, islemAnswer({}), 0});
    const QString before = snapshot();
    EXPECT_EQ(runImport(), "Tamam");
    // An empty result is still a success, with the table snapshot and the journal unchanged.
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(TariffImport, AFailingServiceOrAGarbledAnswerWritesNothing)
{
    struct Case {
        const char *name;
        FakeKelvarisService::Answer answer;
    };
    // The first record is valid and only the second has a non-numeric KDV, which shows the whole
    // answer is rejected rather than applied up to the bad record.
    const QList<Record> badNumber{{{"ISLEM_ID", "101"}, {"ISLEMADI", "Muayene"}, {"TUTAR", "1250"}},
                                  {{"ISLEM_ID", "300"}, {"ISLEMADI", "Bozuk"}, {"KDV", "on sekiz"}}};
    // The cases are a server error, a non-XML body, an answer slower than the timeouts, a bad
    // number, a group value longer than its column and a record without ISLEM_ID.
    const Case cases[] = {
        {"server error", {500, "sunucu çöktü", 0}},
        {"not xml", {200, "<html>bakım</html>", 0}},
        {"slow", {200, islemAnswer({{{"ISLEM_ID", "101"}, {"ISLEMADI", "Geç"}}}), 3000}},
        {"number column", {200, islemAnswer(badNumber), 0}},
        {"too long", {200, islemAnswer({{{"ISLEM_ID", "101"}, {"ISLEMGURUBU", "TEŞHİS VE TEDAVİ"}}}), 0}},
        {"no key", {200, islemAnswer({{{"ISLEMADI", "Anahtarsız"}}}), 0}},
    };
    const QString before = snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that index 2 is this case's error.
        capture_.messages.clear();
        service_.SetAnswer("TovekIslemListe", c.answer);
        EXPECT_EQ(runImport(), "Iptal");
        ASSERT_EQ(capture_.messages.size(), 3); // the two questions, then the error
        EXPECT_EQ(capture_.messages[2].type, MessageWarning);
        EXPECT_FALSE(capture_.messages[2].text.isEmpty());
        // The snapshot is taken once before the loop, so no case may leave a partial write behind.
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(TariffImport, NoTariffOrANoStartsNothing)
{
    TLib_Ayarlar_FormTarifeServis form;
    form.show();
    // The count of 31 is the empty item plus 30 tariffs.
    EXPECT_EQ(form.comboTarifeAdlari->count(), 31) << "an empty item, then the tariffs";
    EXPECT_EQ(form.comboTarifeAdlari->itemText(2), "02. Tarife 2");
    form.Getir();
    ASSERT_EQ(capture_.messages.size(), 1);
    // With the empty item selected, Getir only asks for a tariff to be chosen.
    EXPECT_EQ(capture_.messages[0].text, "Aktarım yapılacak tarifeyi seçiniz");

    form.comboTarifeAdlari->setCurrentIndex(2);
    // With noAt 1 the first question gets No. With noAt 2 the first gets Yes and the second No.
    for (int noAt : {1, 2}) {
        capture_.messages.clear();
        int asked = 0;
        SetMessageAnswerer([&](int, const QString &) { return ++asked != noAt; });
        form.Getir();
        SetMessageAnswerer(nullptr);
        // Exactly noAt questions are asked, so a No ends the questioning.
        EXPECT_EQ(asked, noAt);
        EXPECT_FALSE(form.Timer->isActive());
        EXPECT_TRUE(form.ResultText.isEmpty());
    }
    // No request reaches the service and the form stays open after either refusal.
    EXPECT_TRUE(service_.Requests().empty());
    EXPECT_TRUE(form.isVisible());
}
