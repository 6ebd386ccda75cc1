#include "ClinicDatabase.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "DefinitionForms.h"
#include "FormInput.h"
#include "Lib_HastaTakip_Form_DosyaNoFormat.h"
#include "Lib_Search_HastaBul.h"
#include "Lib_Search_HastaDetayi.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OCheckBoxNoTab.h"
#include "ODBEdit.h"
#include "ODBGrid.h"
#include "ODBtext.h"
#include "OEdit.h"
#include "PatientForms.h"
#include "PatientSearchSql.h"
#include "PickLaunchers.h"
#include "QtPrinters.h"
#include "SessionGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTest>

namespace {

QSet<QString> asSet(const QStringList &values)
{
    return QSet<QString>(values.begin(), values.end());
}

using Form = TLib_Search_FormHastaBul;

class PatientSearch : public ClinicDatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterPatientForms();
        RegisterDefinitionForms();
        const QString today = DateToSQL(QDate::currentDate());
        // P1 keeps a stale tick on its card; P3, P8 and P9 try the Turkish I pairs.
        Exec("INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, DOSYANO, ADI, SOYADI, UNVANI, CEPTELEFONU, SILINDI, "
             "KAYITTARIHI, CHECKBOX, UZUNNOT) VALUES "
             "('P1', 'S1', 101, 'Ali', 'Kaya', 'Ali Kaya', '05551112233', 'False', '" +
             today +
             "', 'True', 'not'),"
             "('P2', 'S2', 102, 'Ayşe', 'Demir', 'Ayşe Demir', '05552223344', 'False', '2020-01-01', 'False', ''),"
             "('P3', 'S1', 103, 'Işık', 'O''Neil', 'Işık O''Neil', '', 'False', '2020-01-01', 'False', ''),"
             "('P4', 'S1', 104, 'Yüzde', 'Yüz', '100% Yüz', '', 'False', '2020-01-01', 'False', ''),"
             "('P5', 'S1', 105, 'Ters', 'Bölü', 'Ters\\\\Bölü', '', 'False', '2020-01-01', 'False', ''),"
             "('P6', 'S1', 106, 'Ahmet', 'Eski', 'Ahmet Eski', '', 'True', '" +
             today +
             "', 'False', ''),"
             "('P7', 'S1', 107, 'Aslı', 'Tan', 'Aslı Tan', '', 'False', '" +
             today +
             "', 'False', ''),"
             "('P8', 'S2', 108, 'ılgın', 'Su', 'ılgın Su', '', 'False', '2020-01-01', 'False', ''),"
             "('P9', 'S2', 109, 'İpek', 'Ak', 'İpek Ak', '', 'True', '2020-01-01', 'False', '')");
        Grant("U1", "1011");
    }

    void SetUp() override
    {
        SessionUserId = "0";
        SessionBranchId = "none";
        BranchesInUse = true;
    }

    struct TPick {
        bool chosen = false;
        QString result;
        TClientDataSet rows;
    };
    // PickPatient in `mode` with `act` inside the search form; the form's
    // own start-up (and its immediate search) has run when `act` begins.
    void pick(TPick &out, const QString &mode, const std::function<void(Form *)> &act)
    {
        ActOnNextModalOf<Form>([&](Form *form) {
            QApplication::processEvents();
            act(form);
            out.result = form->ResultText;
            if (form->isVisible())
                form->reject();
        });
        out.chosen = PickPatient(mode, out.rows);
    }

    const TSessionGuard session_;
    MessageCapture messages_;
};

} // namespace

// --- The statement builders -------------------------------------------------------

TEST(PatientSearchSql, OperatorTableAndStatementShape)
{
    const char *expected[] = {" UNVANI like 'a%'", " UNVANI like '%a%'", " UNVANI = 'a'",  " UNVANI > 'a'",
                              " UNVANI < 'a'",     " UNVANI >= 'a'",     " UNVANI <= 'a'", " UNVANI <> 'a'"};
    ASSERT_EQ(SearchOperatorCaptions().size(), 8);
    for (int op = OpBaslayan; op <= OpFarkli; ++op)
        EXPECT_EQ(BuildCondition("UNVANI", op, "  a "), expected[op]) << SearchOperatorCaptions()[op].toStdString();
    EXPECT_EQ(BuildCondition("ULKE", OpList, "'1','2'"), " ULKE in ('1','2')");
    EXPECT_EQ(BuildRangeCondition("KAYITTARIHI", QDate(2025, 1, 2), QDate(2025, 3, 4)),
              " KAYITTARIHI >= '2025-01-02' AND KAYITTARIHI <= '2025-03-04'");
    const QString select = PatientSearchSelect(SearchBaseCondition, {BuildCondition("UNVANI", OpGecen, "a")});
    EXPECT_TRUE(select.startsWith("Select HASTA_ID, SUBE_ID, UYRUK")) << select.toStdString();
    EXPECT_TRUE(select.endsWith(" From KARTHASTA  WHERE SILINDI <> 'True' AND UNVANI like '%a%' ORDER BY UNVANI"))
        << select.toStdString();
}

TEST(PatientSearchSql, AutomaticRowsClipTheDay)
{
    const struct {
        QDate today;
        int months;
        QDate expected;
    } cases[] = {{QDate(2025, 3, 31), 1, QDate(2025, 2, 28)},
                 {QDate(2024, 3, 31), 1, QDate(2024, 2, 29)},
                 {QDate(2025, 1, 15), 18, QDate(2023, 7, 15)},
                 {QDate(2025, 5, 31), 3, QDate(2025, 2, 28)}};
    for (const auto &c : cases)
        EXPECT_EQ(MonthsBefore(c.today, c.months), c.expected) << c.today.toString().toStdString();
    EXPECT_EQ(BuildAutomaticCondition("SONISLEMTARIHI", 1, true, QDate(2025, 3, 31)), " SONISLEMTARIHI > '2025-02-28'");
    EXPECT_EQ(BuildAutomaticCondition("SMSBORCTARIH", 1, false, QDate(2025, 3, 31)), " SMSBORCTARIH <= '2025-02-28'");
}

TEST_F(PatientSearch, TypedValuesFindOnlyThemselves)
{
    const struct {
        const char *column;
        int op;
        QString value;
        QStringList ids;
    } cases[] = {
        {"UNVANI", OpGecen, "%", {"P4"}},
        {"UNVANI", OpGecen, "_", {}},
        {"UNVANI", OpGecen, "'", {"P3"}},
        {"UNVANI", OpGecen, "\\", {"P5"}},
        {"UNVANI", OpEsit, "Işık O'Neil", {"P3"}},
        {"UNVANI", OpBaslayan, "ali", {"P1"}},
        {"UNVANI", OpGecen, "' OR '1'='1", {}},
        {"SOYADI", OpFarkli, "x' OR SILINDI='True", {"P1", "P2", "P3", "P4", "P5", "P7", "P8"}},
        {"UNVANI", OpGecen, QString(1000, 'a'), {}},
    };
    for (const auto &c : cases) {
        TClientDataSet rows;
        DataSetOpen(rows, PatientSearchSelect(SearchBaseCondition, {BuildCondition(c.column, c.op, c.value)}));
        QStringList ids = column(rows, "HASTA_ID");
        ids.sort();
        EXPECT_EQ(ids, c.ids) << c.value.left(30).toStdString();
    }
}

TEST_F(PatientSearch, LettersTakeTheTurkishPairsOfTheFirstName)
{
    const struct {
        const char *letter;
        QStringList ids;
    } cases[] = {{"I", {"P3", "P8"}}, {"A", {"P1", "P2", "P7"}}, {"T", {"P5"}}, {"Z", {}}};
    for (const auto &c : cases) {
        TClientDataSet rows;
        DataSetOpen(rows, PatientLetterSelect(SearchBaseCondition, QString::fromUtf8(c.letter)));
        QStringList ids = column(rows, "HASTA_ID");
        ids.sort();
        EXPECT_EQ(ids, c.ids) << c.letter;
    }
    TClientDataSet deleted;
    DataSetOpen(deleted, PatientLetterSelect(SearchDeletedCondition, QStringLiteral("İ")));
    EXPECT_EQ(column(deleted, "HASTA_ID"), QStringList{"P9"});
}

// --- The form through its launcher -------------------------------------------------------

TEST_F(PatientSearch, SearchWithoutConditionOrHitKeepsTheFormOpen)
{
    TPick run;
    bool openAfterNoHit = false;
    pick(run, "2", [&](Form *form) {
        form->ActionAra->trigger();
        focusAndType(form->EditAdiSoyadi, "Bulunmayan");
        // Enter in a quick field searches.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form->EditAdiSoyadi, &enter);
        openAfterNoHit = form->isVisible() && form->PageControl->currentWidget() == form->TabArama;
    });
    EXPECT_EQ(messages_.Texts(),
              (QStringList{"Herhangi bir arama şartı belirlenmedi !", "Aranan Kriterlerde Kayıt Bulunamadı..."}));
    EXPECT_TRUE(openAfterNoHit);
    EXPECT_FALSE(run.chosen);
}

TEST_F(PatientSearch, EachModeHandsBackItsRows)
{
    // Mode 1: every row at once, with the search's select as the command text.
    TPick all;
    pick(all, "1", [](Form *form) {
        focusAndType(form->EditAdiSoyadi, "a");
        form->ActionAra->trigger();
    });
    EXPECT_TRUE(all.chosen);
    EXPECT_EQ(all.result, "Tamam");
    EXPECT_EQ(column(all.rows, "UNVANI"), (QStringList{"Ali Kaya", "Aslı Tan", "Ayşe Demir"}));
    EXPECT_TRUE(all.rows.CommandText.endsWith(" AND UNVANI like '%a%' ORDER BY UNVANI"));

    // Mode 2: one patient with every column of his card.
    TPick one;
    pick(one, "2", [](Form *form) {
        focusAndType(form->EditAdiSoyadi, "Kaya");
        form->ActionAra->trigger();
        EXPECT_EQ(form->PageControl->currentWidget(), form->TabListe);
        form->GridHastaListesiDblClick();
    });
    EXPECT_TRUE(one.chosen);
    EXPECT_EQ(column(one.rows, "HASTA_ID"), QStringList{"P1"});
    EXPECT_EQ(column(one.rows, "UZUNNOT"), QStringList{"not"});

    // Mode 3: nothing ticked is "Iptal" (the card's stored tick does not count) ...
    TPick none;
    pick(none, "3", [](Form *form) {
        form->LetterClick("A");
        EXPECT_EQ(form->PageControl->currentWidget(), form->TabToplu);
        form->ActionTamam->trigger();
    });
    EXPECT_FALSE(none.chosen);
    EXPECT_EQ(none.result, "Iptal");
    // ... and the ticked rows come back without the computed columns.
    TPick ticked;
    pick(ticked, "3", [](Form *form) {
        form->LetterClick("A");
        ASSERT_TRUE(form->DataSet->Locate("HASTA_ID", "P7"));
        form->GridTopluListe->TickCurrent(0);
        form->ActionTamam->trigger();
    });
    EXPECT_TRUE(ticked.chosen);
    EXPECT_EQ(column(ticked.rows, "HASTA_ID"), QStringList{"P7"});
    EXPECT_EQ(ticked.rows.FindField("HASTA_GRUBU"), nullptr);
    EXPECT_EQ(ticked.rows.ChangeCount(), 0);
}

TEST_F(PatientSearch, ModesEightAndNineSearchAtOnce)
{
    TPick byNumber;
    pick(byNumber, "9101", [](Form *form) {
        EXPECT_EQ(form->Mode, "8");
        EXPECT_EQ(column(*form->DataSet, "HASTA_ID"), QStringList{"P1"});
        EXPECT_EQ(form->PageControl->currentWidget(), form->TabListe);
        form->ActionKapat->trigger(); // closes at once in mode 8
    });
    EXPECT_FALSE(byNumber.chosen);
    EXPECT_EQ(byNumber.result, "iptal");

    TPick byName;
    pick(byName, "8Bulunmayan", [](Form *) {});
    EXPECT_FALSE(byName.chosen);
    EXPECT_EQ(byName.result, "Kapat");

    TPick letters;
    pick(letters, "912a", [](Form *) {});
    EXPECT_FALSE(letters.chosen);
    EXPECT_EQ(messages_.Texts(), (QStringList{"Aranan Kriterlerde Kayıt Bulunamadı...",
                                              "Dosya numarası yalnızca rakamlardan oluşmalıdır !"}));
}

TEST_F(PatientSearch, BranchRuleHoldsOnEveryWay)
{
    SessionUserId = "U1";
    SessionBranchId = "S1";
    const std::function<void(Form *)> ways[] = {
        [](Form *form) {
            focusAndType(form->EditAdiSoyadi, "a");
            form->ActionAra->trigger();
        },
        [](Form *form) { form->LetterClick("A"); },
        [](Form *form) { form->LetterClick("I"); },
        [](Form *form) { form->AllPatientsClick(); },
        [](Form *form) { form->TodaysPatientsClick(); },
    };
    for (const auto &way : ways) {
        TPick run;
        pick(run, "1", way);
        ASSERT_TRUE(run.chosen);
        EXPECT_EQ(asSet(column(run.rows, "SUBE_ID")), QSet<QString>{"S1"});
    }
    // The ready lists carry the doctor's column; today's is newest first.
    TPick today;
    pick(today, "1", [](Form *form) { form->TodaysPatientsClick(); });
    EXPECT_EQ(column(today.rows, "HASTA_ID"), (QStringList{"P7", "P1"}));
    EXPECT_NE(today.rows.FindField("DOKTOR"), nullptr);
}

TEST_F(PatientSearch, DeletedPatientsNeedTheirRight)
{
    SessionUserId = "U1";
    TPick refused;
    pick(refused, "1", [](Form *form) {
        form->OCheckBoxNoTab1->click();
        EXPECT_FALSE(form->OCheckBoxNoTab1->isChecked());
        form->TodaysPatientsClick();
    });
    EXPECT_EQ(column(refused.rows, "HASTA_ID"), (QStringList{"P7", "P1"}));
    ASSERT_EQ(messages_.messages.size(), 1);

    Grant("U1", "1164");
    for (const auto &way : std::vector<std::function<void(Form *)>>{[](Form *form) { form->AllPatientsClick(); },
                                                                    [](Form *form) { form->LetterClick("A"); }}) {
        TPick deleted;
        pick(deleted, "1", [&](Form *form) {
            form->OCheckBoxNoTab1->click();
            way(form);
        });
        EXPECT_EQ(asSet(column(deleted.rows, "SILINDI")), QSet<QString>{"True"});
    }
    Exec("DELETE FROM KULLANICIYETKILERI WHERE YETKIKODU = '1164'");
}

TEST_F(PatientSearch, MobileColumnBehindItsRight)
{
    SessionUserId = "U1";
    const auto shown = [](TODBGrid *grid) {
        for (const TGridColumn &c : grid->Columns())
            if (c.FieldName == "CEPTELEFONU")
                return c.Visible;
        return false;
    };
    TPick run;
    pick(run, "2", [&](Form *form) {
        EXPECT_FALSE(shown(form->GridHastaListesi));
        EXPECT_TRUE(shown(form->GridTopluListe));
    });
    SessionUserId = "0";
    pick(run, "2", [&](Form *form) { EXPECT_TRUE(shown(form->GridHastaListesi)); });
}

TEST_F(PatientSearch, BadInputIsToldAndTheFormStaysUsable)
{
    TPick run;
    pick(run, "1", [&](Form *form) {
        // An impossible date in a range row.
        auto &row = form->RangeRow("KAYITTARIHI");
        focusAndType(row.From, "31022025");
        focusAndType(row.To, "01012026");
        EXPECT_TRUE(row.Check->isChecked());
        form->ActionAra->trigger();
        EXPECT_TRUE(form->isVisible());
        row.Check->setChecked(false);
        // A name of 1,000 characters finds nothing.
        form->EditAdiSoyadi->setText(QString(1000, QLatin1Char('x')));
        form->ActionAra->trigger();
        // A file number typed after the name empties it; only the number is searched.
        focusAndType(form->EditDosyaNo, "102");
        EXPECT_TRUE(form->EditAdiSoyadi->text().isEmpty());
        form->ActionAra->trigger();
    });
    EXPECT_EQ(messages_.Texts(),
              (QStringList{"Yanlış bir tarih girdiniz !", "Aranan Kriterlerde Kayıt Bulunamadı..."}));
    EXPECT_TRUE(run.chosen);
    EXPECT_EQ(column(run.rows, "HASTA_ID"), QStringList{"P2"});
}

TEST_F(PatientSearch, StateRowsSearchTheirDates)
{
    TPick run;
    pick(run, "1", [&](Form *form) {
        form->ShowSearchPage(2);
        auto &row = form->RangeRow("KAYITTARIHI");
        focusAndType(row.From, "01012020");
        focusAndType(row.To, "31122020");
        form->ActionTamam->trigger(); // Enter does not search on the state page
        EXPECT_TRUE(form->isVisible());
        form->ActionAra->trigger();
    });
    EXPECT_EQ(column(run.rows, "UNVANI"),
              (QStringList{"100% Yüz", "Ayşe Demir", "ılgın Su", "Işık O'Neil", "Ters\\Bölü"}));
}

// --- The file-number format --------------------------------------------------------------

TEST(FileNumberFormat, DisplayedForms)
{
    const struct {
        qint64 number;
        const char *prefix;
        const char *expected;
    } cases[] = {{42, "DN", "DN.000042"}, {0, "DN", "DN.none"}, {1234567, "DN", "DN.123456.7"}, {42, "", ".000042"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatDottedCode(c.number, c.prefix, 6), c.expected);
}

class FileNumberDialog : public ClinicDatabaseTest {
  protected:
    void SetUp() override
    {
        SessionUserId = "0";
        Exec("DELETE FROM HASTA_DOSYA_NO_FORMAT");
        Exec("INSERT INTO HASTA_DOSYA_NO_FORMAT (ROWNO, _FORMAT, ACIKLAMA) VALUES ('0', 'AB', '')");
    }
    const TSessionGuard session_;
    MessageCapture messages_;
};

TEST_F(FileNumberDialog, RefusedNumbersKeepTheDialogOpen)
{
    const struct {
        const char *number;
        const char *message;
    } cases[] = {{"0", "Sıfır numarası alamazsınız !"},
                 {" 00 ", "Sıfır numarası alamazsınız !"},
                 {"", "Dosya Numarası geçerli bir tam sayı değil : ''"},
                 {"12a", "Dosya Numarası geçerli bir tam sayı değil : '12a'"}};
    for (const auto &c : cases) {
        messages_.messages.clear();
        TFileNumbers numbers{7, 3, "A-1", "AB"};
        ActOnNextModalOf<TLib_HastaTakip_Form_DosyaNoFormat>([&](TLib_HastaTakip_Form_DosyaNoFormat *dialog) {
            dialog->EditDosyaNo->setText(c.number);
            dialog->Save();
            EXPECT_TRUE(dialog->isVisible()) << c.number;
            dialog->Close();
        });
        ASSERT_TRUE(EditFileNumbers(numbers));
        ASSERT_EQ(messages_.messages.size(), 1) << c.number;
        EXPECT_EQ(messages_.messages[0].text, c.message);
        EXPECT_EQ(numbers.DosyaNo, 7);
    }
}

TEST_F(FileNumberDialog, SaveStoresThePrefixAndCloseOnlyHandsItBack)
{
    TFileNumbers numbers{7, 3, "A-1", "AB"};
    ActOnNextModalOf<TLib_HastaTakip_Form_DosyaNoFormat>([](TLib_HastaTakip_Form_DosyaNoFormat *dialog) {
        EXPECT_EQ(dialog->EditDosyaNo->text(), "7");
        EXPECT_EQ(dialog->EditFormat->text(), "AB");
        dialog->EditFormat->setText("DN");
        dialog->Close();
    });
    ASSERT_TRUE(EditFileNumbers(numbers));
    EXPECT_EQ(numbers.Format, "DN");
    EXPECT_EQ(Scalar("SELECT _FORMAT FROM HASTA_DOSYA_NO_FORMAT WHERE ROWNO='0'"), "AB");

    ActOnNextModalOf<TLib_HastaTakip_Form_DosyaNoFormat>([](TLib_HastaTakip_Form_DosyaNoFormat *dialog) {
        dialog->EditFormat->setText("DN");
        dialog->EditDosyaNo->setText(" 42 ");
        dialog->EditSubeDosyaNo->setText("5");
        dialog->EditAltDosyaNo->setText(" X9 ");
        dialog->Save();
    });
    ASSERT_TRUE(EditFileNumbers(numbers));
    EXPECT_EQ(numbers.DosyaNo, 42);
    EXPECT_EQ(numbers.SubeDosyaNo, 5);
    EXPECT_EQ(numbers.AltDosyaNo, "X9");
    EXPECT_EQ(numbers.Format, "DN");
    EXPECT_EQ(Scalar("SELECT _FORMAT FROM HASTA_DOSYA_NO_FORMAT WHERE ROWNO='0'"), "DN");
    EXPECT_EQ(FormatDottedCode(numbers.DosyaNo, numbers.Format, 6), "DN.000042");
}

TEST_F(FileNumberDialog, AMissingFormatRowIsMadeBySave)
{
    Exec("DELETE FROM HASTA_DOSYA_NO_FORMAT");
    TFileNumbers numbers{7, 3, "", ""};
    ActOnNextModalOf<TLib_HastaTakip_Form_DosyaNoFormat>([](TLib_HastaTakip_Form_DosyaNoFormat *dialog) {
        EXPECT_EQ(dialog->EditFormat->text(), "");
        dialog->EditFormat->setText("YZ");
        dialog->Save();
    });
    ASSERT_TRUE(EditFileNumbers(numbers));
    EXPECT_EQ(Scalar("SELECT CONCAT(ROWNO, _FORMAT) FROM HASTA_DOSYA_NO_FORMAT"), "0YZ");
}

TEST_F(PatientSearch, PickedListsNarrowTheDetailedSearch)
{
    Exec("UPDATE KARTHASTA SET KURUMREFERANSI = 'K1', ULKE = '90' WHERE HASTA_ID IN ('P2', 'P3')");
    Exec("UPDATE KARTHASTA SET ULKE = '91' WHERE HASTA_ID = 'P3'");
    TPick run;
    pick(run, "1", [](Form *form) {
        form->ShowSearchPage(1);
        // The contact person belongs to an institution: none is picked yet.
        form->EditRehber->setFocus();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(form->EditRehber, &space);
        // What the institution and country pickers leave beside their fields.
        form->KurumIds = "'K1','K2'";
        form->UlkeIds = "'90'";
        form->ActionAra->trigger();
    });
    EXPECT_EQ(messages_.Texts(), QStringList{"Lütfen Rehberin kurumunu seçiniz!"});
    EXPECT_EQ(column(run.rows, "HASTA_ID"), QStringList{"P2"});
    EXPECT_TRUE(run.rows.CommandText.contains(" AND KURUMREFERANSI in ('K1','K2') AND ULKE in ('90')"));
}

TEST_F(PatientSearch, DetailsShowTheListedPatient)
{
    QStringList shown;
    QString fileNo;
    bool opened = false;
    TPick run;
    pick(run, "2", [&](Form *form) {
        focusAndType(form->EditAdiSoyadi, "Kaya");
        form->ActionAra->trigger();
        ASSERT_EQ(form->PageControl->currentWidget(), form->TabListe);
        ActOnNextModalOf<TLib_Search_FormHastaDetayi>([&](TLib_Search_FormHastaDetayi *d) {
            opened = true;
            for (TODBtext *t : d->Fields)
                if (!t->text().isEmpty())
                    shown << t->text();
            fileNo = d->DosyaNo->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        form->ActionDetay->trigger();
    });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(shown.contains("Ali") && shown.contains("Kaya") && shown.contains("05551112233"))
        << shown.join('|').toStdString();
    EXPECT_TRUE(fileNo.endsWith(".000101")) << fileNo.toStdString();
    EXPECT_TRUE(messages_.Texts().isEmpty());
}
