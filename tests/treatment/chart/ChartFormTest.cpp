/*
 * Tests the treatment chart form against the small clinic seeded by ChartFixtureStatements. Each
 * test may first change the session globals, the invoice mode, the rights or the workstation
 * files. It then opens the chart through openChart, whose lambda runs once the form has loaded,
 * and reads the form's episode combo, data sets, grids, labels and timers. After ChooseEpisode,
 * RequestRefresh or a view button, a test waits up to three seconds for Panel_Grid_Tedavi to be
 * visible before it reads the reloaded rows. The last test shows the settings dialog on its own
 * and checks the TEDAVI_AYAR rows and the Tedavi.ini it leaves.
 */
#include "ChartTest.h"
#include "ChartFixture.h"
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "IniFiles.h"
#include "Launchers.h"
#include "Lib_Tedavi_Form_Main.h"
#include "Lib_Tedavi_Form_TedaviAyar.h"
#include "MessageCapture.h"
#include "ModalLog.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "OLabel.h"
#include "OPanel.h"
#include "SessionGuard.h"
#include "TreatmentForms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Episode 4 has an active header, so it is chosen over the highest-numbered episode 6. Once the
// user picks 6, a refresh keeps 6, but a new showing goes back to 4.
TEST_F(TreatmentChart, OpensOnTheActiveEpisodeAndKeepsTheUsersChoice)
{
    openChart([&](Form &form) {
        EXPECT_EQ(form.View(), TChartViewKind::Treatment);
        EXPECT_EQ(form.Caption(), "KELVARIS TEDAVİ FORMU (admin)");
        // The combo always holds 99 episode numbers. Episode 2, at index 1, has no rows, so its
        // item is the bare number.
        ASSERT_EQ(form.ComboTedaviNoo->count(), 99);
        EXPECT_EQ(form.TreatmentNo, 4) << "the active header wins over the newest episode 6";
        EXPECT_EQ(form.ComboTedaviNoo->currentText(),
                  "*Tedavi No: [04]  Başlangıç: 01.04.2024  Bitiş: 01.04.2024 Adı: Ortodonti");
        EXPECT_EQ(form.ComboTedaviNoo->itemText(0),
                  "Tedavi No: [01]  Başlangıç: 15.01.2024  Bitiş: 16.01.2024 Adı: none (Korumalı Tedavi)");
        EXPECT_EQ(form.ComboTedaviNoo->itemText(2),
                  "Tedavi No: [03]  Başlangıç: 01.02.2024  Bitiş: 05.03.2024 Adı: none");
        EXPECT_EQ(form.ComboTedaviNoo->itemText(1), "Tedavi No: [02]");
        // DataSetIslem holds the single row of episode 4, shown as done.
        EXPECT_EQ(rows(form), QStringList{"R-T6:True"});

        form.ChooseEpisode(6);
        // qWaitFor gives up after 3000 ms; the EXPECT records the timeout and the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.Panel_Grid_Tedavi->isVisible(); }, 3000));
        EXPECT_EQ(form.TreatmentName, "Protez");
        form.RequestRefresh();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.Panel_Grid_Tedavi->isVisible(); }, 3000));
        EXPECT_EQ(form.TreatmentNo, 6) << "reloads keep the user's episode";
        EXPECT_EQ(rows(form), (QStringList{"R-T8:True", "R-T7:True"}));
        // The mouth shows the done treatments (the drawn tooth), not the canal without a date.
        TToothStates sound;
        // Rebuilding from empty inputs gives the states of an untouched mouth. Teeth are compared
        // against it: 46 carries the done treatment, and 12 lacks the undated canal.
        sound.RebuildToothStates({}, TChartView::Treatment, {});
        EXPECT_NE(form.Scene.States[46].Names, sound[46].Names);
        EXPECT_EQ(form.Scene.States[12].Names, sound[12].Names);
    });
    // A new showing starts from the active header again.
    openChart([](Form &form) { EXPECT_EQ(form.TreatmentNo, 4); });
}

// DURUM in the grid follows the row's date and not the stored value, and the database keeps what
// it had. The same showing also checks P1's doctor label, premium, age label, discount, tooth-note
// buttons and timers.
TEST_F(TreatmentChart, RowsAreDoneExactlyWhenTheyHaveADate)
{
    openChart([&](Form &form) {
        form.ChooseEpisode(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.Panel_Grid_Tedavi->isVisible(); }, 3000));
        // Stored DURUM says the opposite for R-T1 and R-T2.
        EXPECT_EQ(rows(form), (QStringList{"R-T3:True", "R-T1:True", "R-T2:False"}));
        TClientDataSet &d = *form.DataSetIslem;
        // ASSERT stops the lambda when R-T1 is missing, so the FieldByName reads below only run on
        // the located record.
        ASSERT_TRUE(d.Locate("ROWNO", "R-T1"));
        EXPECT_EQ(d.FieldByName("DOKTOR")->AsString(), "Doktor : Dt. Can Demir");
        EXPECT_EQ(d.FieldByName("PLAN_TARIHI")->AsDate(), QDate(2024, 1, 15));
        // Nothing of the decoration is written back.
        EXPECT_EQ(Scalar("SELECT DURUM FROM TEDAVI WHERE ROWNO='R-T1'"), "False");
        // The not done canal is not on the mouth; the done filling and the
        // malformed row with its unknown keyword do no harm.
        EXPECT_EQ(keys(*form.DataSetModel).contains("R-T2"), false);
        EXPECT_TRUE(keys(*form.DataSetModel).contains("R-T1"));
        EXPECT_EQ(form.LabelDoktor->text(), "Doktor [F3]: Dt. Can Demir");
        EXPECT_EQ(form.Premium.Type, "01");
        EXPECT_EQ(form.Premium.Rate, 30);
        EXPECT_EQ(form.LabelYas->text().left(4), "Yaş:");
        EXPECT_EQ(form.DiscountRate, 10);
        // Tooth notes: one button per tooth, the anamnesis and the notes blink.
        EXPECT_NE(form.findChild<TOBitBtn *>("DisNotu16"), nullptr);
        EXPECT_NE(form.findChild<TOBitBtn *>("DisNotu36"), nullptr);
        // Exactly two note buttons, one for tooth 16 and one for tooth 36.
        EXPECT_EQ(form.PanelDisNotlari->findChildren<TOBitBtn *>().size(), 2);
        EXPECT_TRUE(form.Timer1->isActive());
        EXPECT_TRUE(form.Timer2->isActive());
    });
}

// The "Plan" mode opens the plan view with right code 10301. It shows the plan grid and the
// transfer button, and starts on the newest plan 2. The diagnosis button then switches the view
// kind to "D", hides the number panel and shows the diagnosis detail button.
TEST_F(TreatmentChart, ViewsShowTheirRowsGridsAndButtons)
{
    openChart(
        [&](Form &form) {
            EXPECT_EQ(form.View(), TChartViewKind::Plan);
            EXPECT_EQ(form.ViewRightCode, "10301");
            EXPECT_TRUE(form.GridPlan->isVisible());
            EXPECT_FALSE(form.GridTedavi->isVisible());
            EXPECT_TRUE(form.ButtonAktar->isVisible());
            EXPECT_FALSE(form.ButtonOnay->isVisible());
            EXPECT_EQ(form.PlanNo, 2) << "the newest plan";
            EXPECT_EQ(rows(form), QStringList{"R-P3:True"});
            form.ChooseEpisode(1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.Panel_Grid_Tedavi->isVisible(); }, 3000));
            EXPECT_EQ(keys(*form.DataSetIslem), (QStringList{"R-P2", "R-P1"}));
            // After ButtonAktarilmayan, R-P1 leaves DataSetModel while DataSetIslem still listed
            // it above.
            form.ButtonAktarilmayan->click();
            EXPECT_EQ(keys(*form.DataSetModel).contains("R-P1"), false) << "the transferred row leaves the mouth";

            form.ButtonDiagnoz->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.Panel_Grid_Tedavi->isVisible(); }, 3000));
            EXPECT_EQ(form.ViewKind, "D");
            EXPECT_FALSE(form.PanelNumaralar->isVisible());
            EXPECT_TRUE(form.ButtonDiagnozDetay->isVisible());
            // R-D1 and R-D2 are the only diagnosis rows of this view; the deleted one is absent
            // from DataSetIslem.
            EXPECT_EQ(keys(*form.DataSetIslem), (QStringList{"R-D2", "R-D1"})) << "the deleted diagnosis stays away";
            EXPECT_EQ(keys(*form.DataSetDiagnoz).size(), 2);
            // DataSetDiagnoz and DataSetIslemler have their own row counts, 2 and 8, apart from
            // the grid's rows.
            EXPECT_EQ(keys(*form.DataSetIslemler).size(), 8);
        },
        "Plan");
}

TEST_F(TreatmentChart, InvoiceModeFiltersRowsButNotEpisodes)
{
    // Mode "2" is written to AYAR.A40 of row 0 before the chart opens. SetUp put "1" there.
    setInvoiceMode("2");
    openChart([&](Form &form) {
        // Rows are filtered, but item 5 still carries episode 6's dates and name.
        EXPECT_EQ(keys(*form.DataSetIslem), QStringList{}) << "episode 4 holds no invoiced row";
        EXPECT_EQ(form.ComboTedaviNoo->itemText(5),
                  "Tedavi No: [06]  Başlangıç: 02.05.2024  Bitiş: 02.05.2024 Adı: Protez");
        form.ChooseEpisode(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.Panel_Grid_Tedavi->isVisible(); }, 3000));
        EXPECT_EQ(keys(*form.DataSetIslem), QStringList{"R-T1"});
        EXPECT_EQ(keys(*form.DataSetIslemler), (QStringList{"R-T4", "R-T1"}));
        EXPECT_EQ(keys(*form.DataSetDiagnoz), QStringList{"R-D1"});
        // With its filter switched off, DataSetModel holds three rows.
        form.DataSetModel->SetFiltered(false);
        EXPECT_EQ(keys(*form.DataSetModel).size(), 3);
    });
}

// Each case gives a patient, the TariffSuffix expected for them, and the catalogue item that must
// be absent. P4's list "31" ends on suffix 1, like P1. P3's institution brings suffix 7.
TEST_F(TreatmentChart, PriceListsChooseTheCatalogue)
{
    struct Case {
        const char *patient;
        int suffix;
        const char *missing;
    };
    for (const Case &c : {Case{"P1", 1, "I12"}, Case{"P3", 7, "I11"}, Case{"P4", 1, "I12"}}) {
        SCOPED_TRACE(c.patient);
        // ActivePatientId is read when openChart shows the form, so it is set before each opening.
        ActivePatientId = c.patient;
        openChart([&](Form &form) {
            EXPECT_EQ(form.TariffSuffix, c.suffix);
            // The whole catalogue, apart from the group shown.
            form.DataSetIslemListesi->SetFiltered(false);
            const QStringList offered = keys(*form.DataSetIslemListesi);
            // Eleven items remain with the filter off. The one hidden in the chosen list is not
            // among them.
            EXPECT_EQ(offered.size(), 11);
            EXPECT_FALSE(offered.contains(c.missing));
        });
    }
    // P3 shows its institution's name in LabelKurum. Its discount cannot be read, so DiscountRate
    // falls to 0.
    ActivePatientId = "P3";
    openChart([](Form &form) {
        EXPECT_EQ(form.LabelKurum->text(), "Anlaşmalı K.: Mavi Sigorta");
        EXPECT_EQ(form.DiscountRate, 0) << "an unreadable discount";
    });
}

// User 7 holds rights 10316 and 10305. Under both names, only "admin" sees the amount columns,
// calls ShowAmountColumns to any effect, or gets a dialog from OpenSettings("G"). A first line "1"
// in Tedavi.ini then hides the amounts even from admin.
TEST_F(TreatmentChart, AmountsStayHiddenFromUsersBarredFromThem)
{
    Grant("7", "10316");
    Grant("7", "10305");
    for (const char *user : {"ayse", "admin"}) {
        SCOPED_TRACE(user);
        SessionUserId = "7";
        SessionUserName = user;
        // Mirrors AmountsBarredForUser: only the name "admin" lifts the bar.
        const bool barred = QString(user) != "admin";
        openChart([&](Form &form) {
            for (TODBGrid *grid : {form.GridTedavi, form.GridPlan})
                for (const char *field : {"TUTAR", "PARABIRIMI"})
                    EXPECT_EQ(columnShown(grid, field), !barred) << field;
            // ShowAmountColumns does not override the bar.
            form.ShowAmountColumns();
            EXPECT_EQ(columnShown(form.GridTedavi, "TUTAR"), !barred);
            // The amount dialog is refused without a word.
            ModalLog log;
            form.OpenSettings("G");
            EXPECT_EQ(log.Captions.isEmpty(), barred);
        });
    }
    // Tedavi.ini hides them from everybody on this workstation.
    SessionUserId = "0";
    SessionUserName = "admin";
    // Only the first line, "1", decides AmountsHidden; "x" and "y" are left to other modules.
    WriteLineFile(folder_.path() + "/Tedavi.ini", {"1", "x", "y"});
    openChart([&](Form &form) {
        EXPECT_TRUE(form.AmountsHidden);
        EXPECT_FALSE(columnShown(form.GridTedavi, "TUTAR"));
    });
}

// The session branch is S1 and patient P2 belongs to S2. User 7 lacks right 4222, so one message
// is shown and the form closes without loading rows. After Grant("7", "4222") the chart opens with
// no message.
TEST_F(TreatmentChart, PatientOfAnotherBranchIsRefusedAndTheChartClosesItself)
{
    SessionBranchId = "S1";
    SessionUserId = "7";
    ActivePatientId = "P2";
    bool closed = false;
    openChart([&](Form &form) {
        // openChart's own wait also ends when the form is no longer visible, so this lambda still
        // runs after the refusal.
        closed = QTest::qWaitFor([&] { return !form.isVisible(); }, 2000);
        EXPECT_FALSE(keys(*form.DataSetIslem).size() > 0);
    });
    EXPECT_TRUE(closed);
    // ASSERT guards the index into messages below.
    ASSERT_EQ(messages_.messages.size(), 1);
    EXPECT_EQ(messages_.messages[0].text, "Diğer şubenin hastalarını görme yetkiniz yoktur");
    // With the right to every branch the chart opens.
    messages_.messages.clear();
    Grant("7", "4222");
    openChart([](Form &form) { EXPECT_TRUE(form.isVisible()); });
    EXPECT_TRUE(messages_.messages.isEmpty());
}

// An unknown patient, an empty Screen.ini and a Tedavi.ini that cannot be read still give a
// visible chart. It shows the bare episode 1, no rows, an empty name, amounts shown, and a
// transparency mode of 1.
TEST_F(TreatmentChart, BadInputShowsWhatItCan)
{
    ActivePatientId = "GONE";
    WriteLineFile(folder_.path() + "/Screen.ini", {});
    QFile tedavi(folder_.path() + "/Tedavi.ini");
    ASSERT_TRUE(tedavi.open(QIODevice::WriteOnly));
    tedavi.write("\xff\xfe\x00garbage");
    tedavi.close();
    openChart([](Form &form) {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ComboTedaviNoo->currentText(), "Tedavi No: [01]");
        EXPECT_EQ(form.DataSetIslem->RecordCount(), 0);
        EXPECT_EQ(form.LabelAdi->text(), "");
        EXPECT_FALSE(form.AmountsHidden);
        EXPECT_EQ(form.Scene.States.TransparencyMode, 1);
    });
}

TEST_F(TreatmentChart, LayoutsAndDentitionRefuseEachOther)
{
    openChart([&](Form &form) {
        // 1024 by 600 is the narrow case of PanoramaLayout. The 20 ms wait lets the form lay
        // itself out again.
        form.resize(1024, 600);
        QTest::qWait(20);
        EXPECT_FALSE(form.PanelIslemler->isVisible()) << "no side lists on a narrow screen";
        // The mouth may be at most 8 pixels narrower than the upper panel.
        EXPECT_GE(form.PanelDisler->width(), form.PanelUstYuva->width() - 8);

        // Primary dentition blocks the F2 layout, which stays 1 with a message. After the switch
        // back to adult, F2 gives layout 3. In layout 3, BSut is refused with the same message and
        // the mode stays "E". The 3D normal button brings the tooth-note bar back.
        form.BSut->click();
        EXPECT_EQ(form.DentitionMode, "S");
        EXPECT_TRUE(form.Scene.PrimaryDentition);
        form.ButtonF2->click();
        EXPECT_EQ(form.LayoutKind, 1);
        form.BEriskin->click();
        form.ButtonF2->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Busy(); }, 2000));
        EXPECT_EQ(form.LayoutKind, 3);
        EXPECT_TRUE(form.PanelF2->isVisible());
        EXPECT_FALSE(form.PanelDisNotlari->isVisible()) << "the tooth-note bar goes with the panorama";
        form.BSut->click();
        EXPECT_EQ(form.DentitionMode, "E");
        form.Button3DNormal->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Busy(); }, 2000));
        EXPECT_TRUE(form.PanelDisNotlari->isVisible());
    });
    // One message for each of the two refusals, in order.
    EXPECT_EQ(messages_.Texts(), (QStringList{"F2-K Şematik Görünümde Süt Dişleri Bulunmaz !",
                                              "F2-K Şematik Görünümde Süt Dişleri Bulunmaz !"}));
}

// Mode "A" makes the settings row "1" for the clinic and creates Tedavi.ini. Mode "G" changes only
// Tedavi.ini's first line and leaves C5 as it was. A branch scope adds a second row for S1.
TEST_F(TreatmentChart, SettingsDialogKeepsItsRowAndTheWorkstationFile)
{
    // Sets the mode and the scope, queues act for the dialog's next modal showing, and returns
    // AmountsHidden after exec.
    const auto runDialog = [&](const QString &mode, const std::function<void(TLib_Tedavi_Form_TedaviAyar &)> &act) {
        TLib_Tedavi_Form_TedaviAyar dialog;
        dialog.SettingsMode = mode;
        dialog.ScopeCondition = " ROWNO = '1'";
        // Queued before exec, because exec blocks until the dialog closes; act, including Save,
        // runs while the dialog is shown.
        ActOnNextModalOf<TLib_Tedavi_Form_TedaviAyar>([&](TLib_Tedavi_Form_TedaviAyar *d) { act(*d); });
        dialog.exec();
        return dialog.AmountsHidden;
    };
    // No row yet: row "1" opening on "Tedavi"; only C5 ticked.
    runDialog("A", [](TLib_Tedavi_Form_TedaviAyar &d) {
        EXPECT_FALSE(d.PanelTutar->isVisible());
        EXPECT_EQ(d.ComboAcilis->currentText(), "Tedavi");
        d.C5->setChecked(true);
        d.Save();
    });
    // The flags come back as the strings "True" or "False", concatenated in column order C1 to C6,
    // then DISCENEMI.
    EXPECT_EQ(Scalar("SELECT CONCAT(ROWNO,'|',ACILIS_EKRANI,'|',C1,C2,C3,C4,C5,C6,DISCENEMI) FROM TEDAVI_AYAR"),
              "1|Tedavi|FalseFalseFalseFalseTrueFalseFalse");
    EXPECT_EQ(ReadLineFile(folder_.path() + "/Tedavi.ini"), QStringList{"0"}) << "made when missing";

    // The amount box keeps lines 2 and 3.
    WriteLineFile(folder_.path() + "/Tedavi.ini", {"0", "Gun", "5"});
    EXPECT_TRUE(runDialog("G", [](TLib_Tedavi_Form_TedaviAyar &d) {
        EXPECT_FALSE(d.PanelAyar->isVisible());
        d.CheckTutar->setChecked(true);
        d.Save();
    }));
    EXPECT_EQ(ReadLineFile(folder_.path() + "/Tedavi.ini"), (QStringList{"1", "Gun", "5"}));
    // The "G" save leaves C5 as the "A" save stored it.
    EXPECT_EQ(Scalar("SELECT C5 FROM TEDAVI_AYAR WHERE ROWNO='1'"), "True");

    // A branch of its own gets a row of its own beside the clinic's.
    TLib_Tedavi_Form_TedaviAyar branch;
    branch.SettingsMode = "A";
    branch.ScopeCondition = " SUBE_ID= 'S1'";
    branch.ScopeBranch = "S1";
    ActOnNextModalOf<TLib_Tedavi_Form_TedaviAyar>([](TLib_Tedavi_Form_TedaviAyar *d) { d->Save(); });
    branch.exec();
    // The clinic's row "1" and S1's row live side by side.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TEDAVI_AYAR"), "2");
    EXPECT_EQ(Scalar("SELECT ACILIS_EKRANI FROM TEDAVI_AYAR WHERE SUBE_ID='S1'"), "Tedavi");
}

} // namespace
