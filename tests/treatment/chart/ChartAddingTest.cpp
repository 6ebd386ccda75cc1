/*
 * Tests adding procedures to a patient's chart through the chart form. SetUp resets the stock,
 * exchange-rate and clinic tables. Each test then opens the chart with openChart, chooses an
 * operation, adds it to a tooth and reads back what was written to TEDAVI. Rows whose ROWNO starts
 * with "R-" are preloaded rows, so added and addedCount see only rows the form inserted during the
 * test. Message boxes are answered by an Answers object that lives for one scope, and modal
 * dialogs are driven by ActOnNextModalOf, which must be set up before the call that opens them.
 * The last two tests run the tooth and surface dialogs on their own.
 */
#include "ChartAdding.h"
#include "ChartTest.h"
#include "Database.h"
#include "FormFeedback.h"
#include "Lib_Tedavi_Form_DisSec.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"

#include <QDate>

#include <deque>

namespace {

// Comma-joined tooth numbers that DIS_ID holds when a selection kind covers a whole jaw or the
// whole primary set. ToothSelectionKindsGiveTeethAndJaw compares rows against them verbatim, so
// order and separators matter.
const QString Upper = "11,12,13,14,15,16,17,18,21,22,23,24,25,26,27,28";
const QString Lower = "31,32,33,34,35,36,37,38,41,42,43,44,45,46,47,48";
const QString Primary = "51,52,53,54,55,61,62,63,64,65,71,72,73,74,75,81,82,83,84,85";
// Message texts compared against Answers::asked. They must equal the form's text character for
// character, including the '#' markers.
const QString NoRight = "Bu menü için, veri ekleme yetkiniz yok !";
const QString PregnancyQuestion =
    "Hastanın hamilelik durumu bulunmaktadır. İşlem risklidir !# Devam etmek istiyor musunuz ?";
const QString SameQuestion = "Aynı işlem uygulanmış !#Devam etmek istiyor musnuz ?";

class ChartAdding : public TreatmentChart {
  protected:
    // Every test starts with no stock data, one exchange-rate row and stock integration off. The
    // patient's last-visit date is set to a past day so a test can see the form move it to today.
    void SetUp() override
    {
        // The base setup runs first so these resets apply on top of what it loads.
        TreatmentChart::SetUp();
        Exec("DELETE FROM STOKHAREKET");
        Exec("DELETE FROM STOKPAKET");
        Exec("DELETE FROM KARTSTOK");
        Exec("DELETE FROM KUR");
        // These rates are what DOVIZTUTAR later holds: 1 for a TL price, 32.5 for DOLAR, 35.5 for
        // EURO.
        Exec("INSERT INTO KUR (ROWNO, TL, DOLAR, EURO, STERLIN) VALUES ('0', 1, 32.5, 35.5, 41)");
        Exec("DELETE FROM KARTKLINIK");
        // With ISSTOKENTEGRE False no stock movement is written; only
        // StockMovesWithTheTreatmentOnly and the failure test turn it on.
        Exec("INSERT INTO KARTKLINIK (ROWNO, ISSTOKENTEGRE) VALUES ('0', 'False')");
        Exec("UPDATE KARTHASTA SET SONISLEMTARIHI = '2024-05-02' WHERE HASTA_ID = 'P1'");
    }

    // The rows the chart added, oldest first, as "field=value" of `fields`.
    static QList<QStringList> added(const QStringList &fields)
    {
        TClientDataSet d;
        // The NOT LIKE filter skips the preloaded 'R-' rows, and ROWNO ordering gives each
        // returned row a stable position for comparisons.
        DataSetOpen(d, "SELECT " + fields.join(',') + " FROM TEDAVI WHERE ROWNO NOT LIKE 'R-%' ORDER BY ROWNO");
        QList<QStringList> out;
        for (d.First(); !d.Eof(); d.Next()) {
            QStringList row;
            for (const QString &f : fields)
                row << d.FieldByName(f)->AsString();
            out << row;
        }
        return out;
    }
    // Uses the same 'R-' filter as added, so the count is zero until the form writes a row.
    static int addedCount() { return Scalar("SELECT COUNT(*) FROM TEDAVI WHERE ROWNO NOT LIKE 'R-%'").toInt(); }

    // Answers the messages in turn from `answers` (yes once they run out) and keeps them.
    struct Answers {
        // Consumed from the front, one answer per message.
        std::deque<bool> answers;
        // Holds every message text in the order it was shown, including those answered by the
        // default yes.
        QStringList asked;
        explicit Answers(std::initializer_list<bool> a) : answers(a)
        {
            // The answerer captures this object, so it must stay in place while installed; the
            // destructor removes it so no later message reaches a destroyed object.
            SetMessageAnswerer([this](int, const QString &text) {
                asked << text;
                // An empty list therefore answers every message yes, which is how the "all yes"
                // case and Answers({}) work.
                if (answers.empty())
                    return true;
                const bool a = answers.front();
                answers.pop_front();
                return a;
            });
        }
        ~Answers() { SetMessageAnswerer(nullptr); }
    };

    // Same yyyy-MM-dd form as the TARIH and SONISLEMTARIHI text read back through AsString.
    static QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
};

TEST_F(ChartAdding, RightClickKeepsTheOperationLeftClickEndsIt)
{
    openChart([&](Form &form) {
        // The second argument of AddProcedure is the mouse button: "2" (right) writes the row and
        // keeps the operation chosen, "1" (left) writes it and leaves adding mode.
        form.ChooseOperation("I03"); // a canal treatment, 300 TL in list 1, one tooth
        EXPECT_TRUE(form.AddingMode());
        EXPECT_EQ(form.SecilenAktifIslem->text(), "Kanal Tedavisi");
        EXPECT_EQ(form.SecilenAktifIslemAciklama->text(), "#300,00 TL");
        EXPECT_TRUE(form.AddProcedure("16", "2"));
        EXPECT_TRUE(form.AddingMode()) << "a right click keeps the operation";
        EXPECT_TRUE(form.AddProcedure("17", "1"));
        EXPECT_FALSE(form.AddingMode());
        // With no operation chosen, AddProcedure writes nothing and returns false.
        EXPECT_FALSE(form.AddProcedure("18", "1")) << "no operation chosen";
        EXPECT_EQ(form.DataSetIslem->FieldByName("ROWNO")->AsString(), form.LastRowNo) << "the new row is current";

        form.ChooseOperation("I03");
        // Esc is sent while an operation is chosen: the first press only ends adding mode, and the
        // chart stays open.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.AddingMode());
        EXPECT_TRUE(form.isVisible()) << "Esc ends the adding mode before it closes the chart";
    });
    const QStringList fields = {"DIS_ID",           "CENE_BOLGE",   "DPT",        "TEDAVINO",       "TEDAVIADI",
                                "ISLEMID",          "ISLEM",        "LISTETUTAR", "TUTAR",          "PARABIRIMI",
                                "DOVIZTUTAR",       "INDIRIMORANI", "DOKTOR",     "DOKTOR_ID",      "PIRIM_YUZDESI",
                                "DOKTOR_PRIM_TIPI", "SURE",         "DIS_DURUMU", "DURUM",          "TARIH",
                                "SUTDAIMI",         "ISDELETED",    "KAYDEDEN",   "SECILIDISSAYISI"};
    const QList<QStringList> rows = added(fields);
    // Two rows: the third AddProcedure and the Esc sequence wrote nothing.
    ASSERT_EQ(rows.size(), 2);
    // The episode's name is the one the newest row carries (none here).
    const QStringList common = {"DT",
                                "4",
                                "",
                                "I03",
                                "Kanal Tedavisi",
                                "300",
                                "270",
                                "TL",
                                "1",
                                "10",
                                "Doktor : Dt. Can Demir",
                                "D1",
                                "30",
                                "01",
                                "20",
                                "9",
                                "True",
                                today(),
                                "0",
                                "False",
                                "admin",
                                "0"};
    // Both rows take the shared values: LISTETUTAR 300 is I03's list-1 price, and TUTAR 270 is 300
    // less the patient's 10 percent discount. DOVIZTUTAR 1 is the TL rate, and PIRIM_YUZDESI 30
    // with DOKTOR_PRIM_TIPI 01 come from D1's card. TEDAVINO 4 matches the patient's active
    // treatment card.
    EXPECT_EQ(rows[0], QStringList({"16", "1"}) + common);
    EXPECT_EQ(rows[1], QStringList({"17", "1"}) + common);
    // SetUp put 2024-05-02 here; adding a treatment moves it to today.
    EXPECT_EQ(Scalar("SELECT SONISLEMTARIHI FROM KARTHASTA WHERE HASTA_ID = 'P1'"), today());
}

TEST_F(ChartAdding, TheDoctorsOwnPricesStandOnlyWhenHisCardSaysSo)
{
    Exec("DELETE FROM PERSONEL_ISLEM");
    // D1's own prices: 450 DOLAR for I03, and 0 EURO for I06.
    Exec("INSERT INTO PERSONEL_ISLEM (ROWNO, ISLEM_ID, CARI_ID, TUTAR, PARABIRIMI) VALUES "
         "('D1-I03', 'I03', 'D1', 450, 'DOLAR'), ('D1-I06', 'I06', 'D1', 0, 'EURO')");
    struct Case {
        const char *tariffType, *operation;
        QString shown;
        QStringList row; // LISTETUTAR, TUTAR, PARABIRIMI, DOVIZTUTAR
    };
    // With tariff type 02, I03 takes D1's 450 DOLAR: 405 after the 10 percent discount, at the
    // 32.5 rate. I06's own price is 0, so the list price 600 TL applies (540 after discount). With
    // type 01 the card is ignored and I03 costs 300 TL.
    const Case cases[] = {
        {"02", "I03", "#450,00 DOLAR", {"450", "405", "DOLAR", "32.5"}},
        {"02", "I06", "#600,00 TL", {"600", "540", "TL", "1"}}, // his price 0: the list's
        {"01", "I03", "#300,00 TL", {"300", "270", "TL", "1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tariffType) + " " + c.operation);
        Exec(QStringLiteral("UPDATE KARTDOKTOR SET TARIFE_TIPI = '%1' WHERE CARI_ID = 'D1'").arg(c.tariffType));
        // Clears the previous case's row so added returns exactly this case's single row.
        Exec("DELETE FROM TEDAVI WHERE ROWNO NOT LIKE 'R-%'");
        openChart([&](Form &form) {
            // ASSERT inside the lambda only returns from the lambda, not from the loop.
            ASSERT_EQ(form.DoctorId, "D1");
            form.ChooseOperation(c.operation);
            EXPECT_EQ(form.SecilenAktifIslemAciklama->text(), c.shown);
            EXPECT_TRUE(form.AddProcedure("17", "1"));
        });
        EXPECT_EQ(added({"LISTETUTAR", "TUTAR", "PARABIRIMI", "DOVIZTUTAR"}), QList<QStringList>{c.row});
    }
    // Removes the price rows so they cannot affect other tests on the same database.
    Exec("DELETE FROM PERSONEL_ISLEM");
}

TEST_F(ChartAdding, ADoctorUserOpensTheGroupOfHisOwnMenu)
{
    Exec("UPDATE ISLEM SET ISLEMGURUBU = '6' WHERE ISLEM_ID IN ('I07', 'I10')");
    Exec("INSERT INTO TEDAVI_ISLEM_TURU (ROWNO, ADI, SIRADOKTOR) VALUES ('6', 'Ortodonti', '5') "
         "ON DUPLICATE KEY UPDATE SIRADOKTOR = '5'");
    // Every doctor's menu is set to group 6, so whichever doctor the chart picks opens that group.
    Exec("UPDATE KARTDOKTOR SET MENUTEDAVI = '6'");
    SessionUserType = "Doktor";
    // Logged in as doctor D2, the chart works for D2 rather than for the patient's doctor D1.
    SessionUserAccountId = "D2";
    openChart([&](Form &form) {
        EXPECT_EQ(form.DoctorId, "D2");
        EXPECT_EQ(keys(*form.DataSetIslemListesi), (QStringList{"I07", "I10"}));
        // The tab at index 5 is the active one for this doctor's menu.
        EXPECT_EQ(form.GroupButtons[5]->TovekButtonStyle(), Tovek_BsTabOn);
    });
    // Other users keep the surgery group, whatever the working doctor's menu.
    SessionUserType.clear();
    openChart([&](Form &form) { EXPECT_EQ(form.GroupButtons[3]->TovekButtonStyle(), Tovek_BsTabOn); });
}

TEST_F(ChartAdding, CatalogueGroupsSearchAndChoice)
{
    Exec("UPDATE ISLEM SET ISLEMGURUBU = '5' WHERE ISLEM_ID IN ('I03', 'I06')");
    Exec("UPDATE ISLEM SET ISLEMGURUBU = '0' WHERE ISLEM_ID = 'I08'");
    Exec("UPDATE ISLEM SET ISLEMGURUBU = '3' WHERE ISLEM_ID = 'I10'");
    openChart([&](Form &form) {
        EXPECT_EQ(keys(*form.DataSetIslemListesi), (QStringList{"I03", "I06"})) << "the treatment view opens surgery";
        EXPECT_FALSE(form.GroupButtons[0]->isVisible()) << "diagnoses only in their view";
        // ShowOperationGroup takes a tab index, not an ISLEMGURUBU value: tab 7 lists group 3, and
        // tab 3 (surgery) lists group 5.
        form.ShowOperationGroup(7);
        EXPECT_EQ(keys(*form.DataSetIslemListesi), QStringList{"I10"}) << "Pedodonti is group 3";
        EXPECT_EQ(form.GroupButtons[7]->TovekButtonStyle(), Tovek_BsTabOn);
        EXPECT_EQ(form.GroupButtons[3]->TovekButtonStyle(), Tovek_BsMenu);
        EXPECT_TRUE(form.GridIslem->isVisible());

        form.tlistearama->setFocus();
        // The search is case-insensitive and ignores the current group, so "dOLGU" finds both
        // fillings.
        QTest::keyClicks(form.tlistearama, "dOLGU");
        EXPECT_EQ(keys(*form.DataSetIslemListesi), (QStringList{"I01", "I02"})) << "the search spans every group";
        // Appending an apostrophe makes the text match no operation, and the list is left empty.
        QTest::keyClicks(form.tlistearama, "'");
        EXPECT_TRUE(keys(*form.DataSetIslemListesi).isEmpty());

        form.ShowOperationGroup(3);
        // The grid is shown so its second row has an on-screen rectangle to click.
        form.GridIslem->show();
        const QRect second = form.GridIslem->visualRect(form.GridIslem->model()->index(1, 0));
        // One left click on a catalogue row chooses that operation and shows the chosen-operation
        // panel; in the surgery tab the second row is I06.
        QTest::mouseClick(form.GridIslem->viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_TRUE(form.AddingMode());
        EXPECT_EQ(form.SecilenAktifIslem->text(), "Diş Çekimi");
        EXPECT_TRUE(form.PanelSecilenIslem->isVisible());

        // Switching views reopens each view's own group: group 0 for diagnoses, and back to
        // surgery for the plan.
        form.ShowView(TChartViewKind::Diagnosis);
        EXPECT_EQ(keys(*form.DataSetIslemListesi), QStringList{"I08"}) << "the diagnosis view opens its group";
        form.ShowView(TChartViewKind::Plan);
        EXPECT_EQ(keys(*form.DataSetIslemListesi), (QStringList{"I03", "I06"}));
    });
}

TEST_F(ChartAdding, ToothSelectionKindsGiveTeethAndJaw)
{
    // I07 gets a EURO price so the last expected row shows the 35.5 rate and a per-tooth total.
    Exec("UPDATE ISLEM SET TUTAR1 = 200, PARABIRIMI1 = 'EURO' WHERE ISLEM_ID = 'I07'");
    openChart([&](Form &form) {
        // In the diagnosis view every added row gets DPT "D" and TEDAVINO "0".
        form.ShowView(TChartViewKind::Diagnosis);
        struct Case {
            const char *operation, *tooth;
        };
        for (const Case &c : {Case{"I09", "36"}, Case{"I09", "74"}, Case{"I10", "63"}, Case{"I10", "16"},
                              Case{"I06", "46"}, Case{"I06", "55"}, Case{"I08", ""}}) {
            SCOPED_TRACE(c.operation);
            form.ChooseOperation(c.operation);
            EXPECT_TRUE(form.AddProcedure(c.tooth, "1"));
        }
        // Kinds 2 and 5 take the teeth of the tooth dialog, in list order.
        for (const char *operation : {"I04", "I07"}) {
            form.ChooseOperation(operation);
            // The handler is queued before AddProcedure opens the tooth dialog; teeth pressed as
            // 21, 13, 11 come back sorted as "11,13,21".
            ActOnNextModalOf<TLib_Tedavi_Form_DisSec>([](TLib_Tedavi_Form_DisSec *d) {
                for (int tooth : {21, 13, 11})
                    QTest::mouseClick(d->Tooth(tooth), Qt::LeftButton);
                QTest::mouseClick(d->ButtonTamam, Qt::LeftButton);
            });
            EXPECT_TRUE(form.AddProcedure("16", "1"));
        }
        // Cancelled, nothing is added and the operation stays chosen.
        form.ChooseOperation("I04");
        ActOnNextModalOf<TLib_Tedavi_Form_DisSec>(
            [](TLib_Tedavi_Form_DisSec *d) { QTest::mouseClick(d->ButtonIptal, Qt::LeftButton); });
        // A cancelled tooth dialog writes nothing but leaves adding mode on.
        EXPECT_FALSE(form.AddProcedure("16", "1"));
        EXPECT_TRUE(form.AddingMode());
    });
    const QList<QStringList> rows =
        added({"DIS_ID", "CENE_BOLGE", "DPT", "TEDAVINO", "TEDAVIADI", "SECILIDISSAYISI", "LISTETUTAR", "DOVIZTUTAR"});
    // Per kind, traced row by row: I09 (kind 3) on 36 writes the whole permanent lower jaw with
    // CENE_BOLGE 2, but on primary 74 only "74". I10 (kind 4) writes all primary teeth for 63 and
    // both permanent jaws for 16. I06 (kind 1) writes one tooth. I08 (kind 0) writes none. I07
    // (kind 5) counts 3 teeth: 200 × 3 = 600 at 35.5, while I04 (kind 2) keeps its 400 and a count
    // of 0.
    const QList<QStringList> expected = {
        {Lower, "2", "D", "0", "", "0", "900", "1"},
        {"74", "", "D", "0", "", "0", "900", "1"},
        {Primary, "3", "D", "0", "", "0", "1000", "1"},
        {Upper + "," + Lower, "3", "D", "0", "", "0", "1000", "1"},
        {"46", "2", "D", "0", "", "0", "600", "1"},
        {"55", "", "D", "0", "", "0", "600", "1"},
        {"", "", "D", "0", "", "0", "800", "1"},
        {"11,13,21", "", "D", "0", "", "0", "400", "1"},
        {"11,13,21", "", "D", "0", "", "3", "600", "35.5"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(ChartAdding, ChecksRunInTheirOrder)
{
    // An examination with an X-ray, a LOINC code and a 180-day repeat period,
    // taken on tooth 36 a hundred days ago, for a pregnant patient of 34.
    Exec("UPDATE ISLEM SET RPT = 'True', LOINC = 'L-1', UST18 = 180, ALT18 = 90 WHERE ISLEM_ID = 'I05'");
    Exec("UPDATE KARTHASTAANEMNEZ SET HAMILELIK = 'Var' WHERE HASTA_ID = 'P1'");
    const QDate earlier = QDate::currentDate().addDays(-100);
    // An earlier I05 row on tooth 36, dated a hundred days back, is the result whose date the
    // repeat question quotes.
    Exec("INSERT INTO TEDAVI (ROWNO, HASTA_ID, DPT, TEDAVINO, ISLEMID, ISLEM, DIS_ID, TARIH, ISDELETED) VALUES "
         "('R-X1', 'P1', 'DT', '3', 'I05', 'İmplant', '36,', '" +
         earlier.toString("yyyy-MM-dd") + "', 'False')");
    const QString repeatQuestion =
        "Tetkik istem periyodu uyarısı! İstediğiniz tetkikin " + earlier.toString("dd.MM.yyyy") +
        " tarihinde sonucu mevcuttur. İsteme devam etmek istediğinizden emin misiniz?-Evet/Hayır";
    enum Reason { None, Cancel, Given };
    struct Case {
        const char *what;
        QStringList rights;
        bool doctor;
        std::initializer_list<bool> answers;
        Reason reason;
        QStringList asked;
        bool adding, written;
    };
    // The order traced through the cases: both rights 1031 and 10312 are needed, then a doctor,
    // then the pregnancy question. The repeat question comes next, then the reason dialog, and the
    // same-operation question last. A "no" to either of the first two questions keeps the
    // operation chosen; a "no" to the last ends adding mode without writing.
    const Case cases[] = {
        {"no X-ray right", {"1031"}, true, {}, None, {NoRight}, false, false},
        {"no right to add treatments", {"10312"}, true, {}, None, {NoRight}, false, false},
        {"no doctor", {"1031", "10312"}, false, {}, None, {"İşlem yapan doktoru seçmediniz !"}, false, false},
        {"pregnancy: no", {"1031", "10312"}, true, {false}, None, {PregnancyQuestion}, true, false},
        {"repeat: no", {"1031", "10312"}, true, {true, false}, None, {PregnancyQuestion, repeatQuestion}, true, false},
        {"reason cancelled", {"1031", "10312"}, true, {}, Cancel, {PregnancyQuestion, repeatQuestion}, true, false},
        {"same operation: no",
         {"1031", "10312"},
         true,
         {true, true, false},
         Given,
         {PregnancyQuestion, repeatQuestion, SameQuestion},
         false,
         false},
        {"all yes", {"1031", "10312"}, true, {}, Given, {PregnancyQuestion, repeatQuestion, SameQuestion}, false, true},
    };
    SessionUserId = "U1";
    // The user name is what KAYDEDEN records in the single row written.
    SessionUserName = "ayse";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rights are rebuilt for each case so an earlier case's grants do not carry over.
        Exec("DELETE FROM KULLANICIYETKILERI WHERE KULLANICIID = 'U1'");
        for (const QString &right : c.rights)
            Grant("U1", right);
        openChart([&](Form &form) {
            if (c.doctor) {
                form.DataSet_Doktor->Locate("CARI_ID", "D1");
                // Locating D1 in the doctor list and applying it is how the case gets a working
                // doctor.
                form.ApplyDoctor();
            } else {
                // An empty doctor caption is what makes the chart report that no doctor is chosen.
                form.LabelDoktor->SetCaption(QString());
            }
            form.ChooseOperation("I05");
            if (c.reason != None)
                ActOnNextModalOf<TLib_Tedavi_Form_RontgenNeden>([&](TLib_Tedavi_Form_RontgenNeden *d) {
                    if (c.reason == Cancel) {
                        d->reject();
                        return;
                    }
                    d->comboNeden->setCurrentIndex(1);
                    d->Save();
                });
            // Declared after the dialog handler and destroyed when the lambda returns, so its
            // answers cover only this AddProcedure call.
            const Answers answers(c.answers);
            EXPECT_EQ(form.AddProcedure("36", "1"), c.written);
            EXPECT_EQ(answers.asked, c.asked);
            EXPECT_EQ(form.AddingMode(), c.adding);
        });
        // Only the "all yes" case writes a row; every other case stops at its check.
        EXPECT_EQ(addedCount(), c.written ? 1 : 0);
    }
    // The one row carries the chosen reason text, and RPT and GORUNTU as True.
    EXPECT_EQ(added({"RONTGENNEDEN", "RPT", "GORUNTU", "KAYDEDEN"}),
              (QList<QStringList>{{"Takipli hasta", "True", "True", "ayse"}}));
}

TEST_F(ChartAdding, StockMovesWithTheTreatmentOnly)
{
    Exec("UPDATE KARTKLINIK SET ISSTOKENTEGRE = 'True'");
    // The automatic store 03 is where the stock movement is booked.
    Exec("INSERT INTO TEDAVI_AYAR (ROWNO, OTOMATIKDEPO) VALUES ('1', '03')");
    Exec("INSERT INTO KARTSTOK (ROWNO, ADI, OBIRIM, FIYATBRIMI, SILINDI) VALUES ('S1', 'Kanal Eğesi', 5, 'TL', "
         "'False')");
    // Each I03 treatment uses 2 units of S1 at 5 TL, so the movement expects MIKTAR 2 and TUTAR 2
    // × 5 = 10.
    Exec("INSERT INTO STOKPAKET (ROWNO, STOKID, ISLEMID, MIKTAR, SILINDI) VALUES ('K1', 'S1', 'I03', 2, 'False')");
    openChart([&](Form &form) {
        form.ChooseOperation("I03");
        EXPECT_TRUE(form.AddProcedure("16", "1"));
        // A plan item uses no material.
        form.ShowView(TChartViewKind::Plan);
        form.ChooseOperation("I03");
        // The plan row is written with DPT "DP" and leaves no stock movement.
        EXPECT_TRUE(form.AddProcedure("26", "1"));
    });
    const QList<QStringList> rows = added({"ROWNO", "DPT", "DIS_ID"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][1], "DP");
    TClientDataSet moves;
    DataSetOpen(moves, "SELECT REF_ROWNO, STOKID, MIKTAR, TUTAR, DEPO, TARIH, HASTA_ID, KULLANANID FROM STOKHAREKET");
    ASSERT_EQ(moves.RecordCount(), 1);
    // The movement is linked to the first (treatment) row through REF_ROWNO.
    EXPECT_EQ(moves.FieldByName("REF_ROWNO")->AsString(), rows[0][0]);
    EXPECT_EQ(moves.FieldByName("MIKTAR")->AsFloat(), 2);
    EXPECT_EQ(moves.FieldByName("TUTAR")->AsFloat(), 10);
    EXPECT_EQ(moves.FieldByName("DEPO")->AsString(), "03");
    EXPECT_EQ(moves.FieldByName("TARIH")->AsDate(), QDate::currentDate());
    // KULLANANID is the working doctor D1, not the logged-in user.
    EXPECT_EQ(moves.FieldByName("KULLANANID")->AsString(), "D1");
    EXPECT_EQ(Scalar("SELECT SONISLEMTARIHI FROM KARTHASTA WHERE HASTA_ID = 'P1'"), today());

    // Treatments entered as not done have no date and use no material yet.
    Exec("DELETE FROM TEDAVI WHERE ROWNO NOT LIKE 'R-%'");
    Exec("DELETE FROM STOKHAREKET");
    // With C2 set, new treatments are written as not done: an empty TARIH, DURUM False, and no
    // stock movement.
    Exec("UPDATE TEDAVI_AYAR SET C2 = 'True'");
    openChart([&](Form &form) {
        form.ChooseOperation("I03");
        EXPECT_TRUE(form.AddProcedure("16", "1"));
    });
    EXPECT_EQ(added({"TARIH", "DURUM"}), (QList<QStringList>{{"", "False"}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM STOKHAREKET"), "0");
}

TEST_F(ChartAdding, ARowThatCannotBeWrittenLeavesNoStockMovement)
{
    Exec("UPDATE KARTKLINIK SET ISSTOKENTEGRE = 'True'");
    Exec("INSERT INTO KARTSTOK (ROWNO, ADI, OBIRIM, FIYATBRIMI, SILINDI) VALUES ('S1', 'Kanal Eğesi', 5, 'TL', "
         "'False')");
    Exec("INSERT INTO STOKPAKET (ROWNO, STOKID, ISLEMID, MIKTAR, SILINDI) VALUES ('K1', 'S1', 'I03', 2, 'False')");
    // The server refuses this one operation's rows.
    Exec("ALTER TABLE TEDAVI ADD CONSTRAINT TEDAVI_BOZUK CHECK (ISLEM <> 'Bozuk')");
    Exec("UPDATE ISLEM SET ISLEMADI = 'Bozuk' WHERE ISLEM_ID = 'I03'");
    // Rethrowing the database error lets EXPECT_THROW see it from AddProcedure.
    SetDatabaseFailureHandler([](const QString &, const QString &, const EDatabaseError &e) { throw e; });
    openChart([&](Form &form) {
        form.ChooseOperation("I03");
        EXPECT_THROW(form.AddProcedure("16", "1"), EDatabaseError);
    });
    InstallFormFeedback();
    Exec("ALTER TABLE TEDAVI DROP CONSTRAINT TEDAVI_BOZUK");
    // After the refused insert, no treatment row, no stock movement and no stock card update date
    // remain.
    EXPECT_EQ(addedCount(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM STOKHAREKET"), "0");
    EXPECT_EQ(Scalar("SELECT UPDATETARIHI FROM KARTSTOK WHERE ROWNO = 'S1'"), "");
}

TEST_F(ChartAdding, TheToothUnderThePointer)
{
    openChart([&](Form &form) {
        form.ShowView(TChartViewKind::Diagnosis);
        // An empty hover tooth stands for a pointer that has not yet been over any tooth.
        form.HoverTooth.clear();
        // Before the pointer was over a tooth: one-tooth and surface operations write nothing.
        for (const char *operation : {"I06", "I09", "I10", "I01"}) {
            SCOPED_TRACE(operation);
            form.ChooseOperation(operation);
            const Answers answers({});
            // Each one-tooth or surface operation shows NoToothYet, writes nothing and keeps
            // adding mode.
            EXPECT_FALSE(form.AddProcedure(form.HoverTooth, "1"));
            EXPECT_EQ(answers.asked, QStringList{NoToothYet});
            EXPECT_TRUE(form.AddingMode());
        }
        form.ChooseOperation("I08");
        // I08 selects no teeth, so it is written with an empty DIS_ID.
        EXPECT_TRUE(form.AddProcedure(form.HoverTooth, "1")) << "an operation without teeth";

        // Over tooth 16, then over no tooth: 16 stays.
        const QSize pano = form.PanelPano->size();
        ASSERT_GT(pano.width(), 100);
        // A point at 21 percent of the width and a quarter of the height lies over tooth 16 in the
        // permanent panorama.
        const QPoint over16(int(pano.width() * 0.21), pano.height() / 4);
        form.ChooseOperation("I06");
        QTest::mouseMove(form.PanelPano, over16);
        EXPECT_EQ(form.HoverTooth, "16");
        EXPECT_EQ(form.DisNo->text(), "16");
        // Moving over a spot with no tooth leaves the last hovered tooth in place.
        form.HoverAt(QPoint(2, pano.height() / 4));
        EXPECT_EQ(form.HoverTooth, "16");
        // The click goes to whichever child widget is under the point, or to the panel itself,
        // with the point mapped into that widget.
        QWidget *target = form.PanelPano->childAt(over16) ? form.PanelPano->childAt(over16) : form.PanelPano;
        QTest::mouseClick(target, Qt::RightButton, {}, target->mapFrom(form.PanelPano, over16));
        EXPECT_TRUE(form.AddingMode());
        // In dentition mode "S", a point at 25 percent of the width maps to primary tooth 55.
        form.DentitionMode = "S";
        form.HoverAt(QPoint(int(pano.width() * 0.25), pano.height() / 4));
        EXPECT_EQ(form.HoverTooth, "55");
    });
    EXPECT_EQ(added({"DIS_ID"}), (QList<QStringList>{{""}, {"16"}}));
}

TEST_F(ChartAdding, SurfacesOfTheRow)
{
    openChart([&](Form &form) {
        form.ShowView(TChartViewKind::Diagnosis);
        // I01 asks for three surfaces, so the surface dialog closes by itself after the third
        // tick.
        form.ChooseOperation("I01"); // three surfaces
        ActOnNextModalOf<TLib_Tedavi_Form_BolgeSec>([](TLib_Tedavi_Form_BolgeSec *d) {
            EXPECT_EQ(d->DisNumarasi->text(), "36");
            for (TOCheckBox *box : {d->B2, d->B3, d->B1})
                QTest::mouseClick(box, Qt::LeftButton);
        });
        EXPECT_TRUE(form.AddProcedure("36", "2"));
        ActOnNextModalOf<TLib_Tedavi_Form_BolgeSec>([](TLib_Tedavi_Form_BolgeSec *d) {
            QTest::mouseClick(d->B2, Qt::LeftButton);
            // One tick and then Esc cancels the surface dialog, so nothing is written.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_FALSE(form.AddProcedure("36", "2"));
        EXPECT_TRUE(form.AddingMode()) << "a cancelled surface choice keeps the operation";
    });
    // The letters in box order, whatever the order of the ticks.
    EXPECT_EQ(added({"DIS_ID", "YAPILANBOLGE", "F2STYLE"}), (QList<QStringList>{{"36", "DOM", "3"}}));
}

// --- The dialogs alone ------------------------------------------------------------------

TEST(ChartDialogs, ToothDialogListsTheTeethInOrder)
{
    struct Case {
        QList<int> presses;
        bool ok;
        QString teeth;
        int count;
    };
    // Pressing a tooth twice clears it and returns "Exit" even with OK, while no presses at all
    // return "". A cancelled dialog also returns "Exit" but keeps the count of 2.
    const Case cases[] = {
        {{21, 11}, true, "11,21", 2},
        {{16, 16}, true, "Exit", 0},
        {{}, true, "", 0},
        {{11, 48}, false, "Exit", 2},
    };
    for (const Case &c : cases) {
        TLib_Tedavi_Form_DisSec dialog;
        // The value set before exec is overwritten whatever the dialog's outcome.
        dialog.SelectedTeeth = "16"; // the opener's text is discarded
        ActOnNextModalOf<TLib_Tedavi_Form_DisSec>([&](TLib_Tedavi_Form_DisSec *d) {
            for (int tooth : c.presses)
                QTest::mouseClick(d->Tooth(tooth), Qt::LeftButton);
            // The count label is checked only after at least one press.
            if (!c.presses.isEmpty()) {
                EXPECT_EQ(d->lblDisSayi->text(), "Seçili Diş Sayısı : " + QString::number(c.count));
            }
            QTest::mouseClick(c.ok ? d->ButtonTamam : d->ButtonIptal, Qt::LeftButton);
        });
        dialog.exec();
        EXPECT_EQ(dialog.SelectedTeeth, c.teeth);
        EXPECT_EQ(dialog.SelectedCount, c.count);
    }
}

TEST(ChartDialogs, SurfaceDialogClosesAtTheOperationsCount)
{
    struct Case {
        int tooth, count;
        QList<int> boxes; // 1..5
        QString letters;
        QString result;
    };
    // The letters depend on the tooth: boxes 2 and 3 give "OM" on 36 and "OD" on 16. For 46, one
    // box falls short of a count of 2, so Esc closes it with Iptal.
    const Case cases[] = {
        {36, 2, {2, 3}, "OM", "Tamam"},
        {16, 2, {2, 3}, "OD", "Tamam"},
        {16, 1, {4}, "B", "Tamam"},
        {46, 2, {5}, "B", "Iptal"},
    };
    for (const Case &c : cases) {
        TLib_Tedavi_Form_BolgeSec dialog;
        dialog.ToothNo = c.tooth;
        dialog.SurfaceCount = c.count;
        ActOnNextModalOf<TLib_Tedavi_Form_BolgeSec>([&](TLib_Tedavi_Form_BolgeSec *d) {
            TOCheckBox *const boxes[] = {d->B1, d->B2, d->B3, d->B4, d->B5};
            for (int b : c.boxes)
                QTest::mouseClick(boxes[b - 1], Qt::LeftButton);
            // Esc is sent only when the ticks did not already close the dialog at its count.
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        dialog.exec();
        EXPECT_EQ(dialog.SelectedSurfaces, c.letters) << c.tooth;
        EXPECT_EQ(dialog.DialogResult, c.result) << c.tooth;
    }
}

} // namespace
