// The tariff page of the settings form and the procedure form it opens.
#include "DataSets.h"
#include "DateUtils.h"
#include "Lib_Ayarlar_FormTarifeNames.h"
#include "Lib_Ayarlar_FormYeniTarife.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "FieldLink.h"
#include "ODBEdit.h"
#include "ODBGrid.h"
#include "OEdit.h"
#include "OLabel.h"
#include "Session.h"
#include "TariffPage.h"
#include "TariffTestHelpers.h"

#include <QTest>

namespace {

// Fixture that seeds six procedures in groups 0, 1, 2 and 4, one of them deleted, then shows the
// page. B1Click enters the tariff page, which starts on tariff 1 and group 2.
class TariffPage : public TariffDatabaseTest {
  protected:
    void SetUp() override
    {
        TariffDatabaseTest::SetUp();
        addProcedure("D1", "Panoramik film", "0");
        // M1's TUTAR10 of 40 serves the tenth-tariff test, and its tariff-3 currency lets the
        // Apply test show that another group is left alone.
        addProcedure("M1", "Muayene", "1", false, {{"TUTAR10", "40"}, {"PARABIRIMI3", "TL"}});
        // T1 and T2 start with TL and KDV3 10, which Apply later changes in part.
        addProcedure("T1", "Kanal tedavisi", "2", false, {{"PARABIRIMI3", "TL"}, {"KDV3", "10"}});
        addProcedure("T2", "Kompozit dolgu", "2", false, {{"PARABIRIMI3", "TL"}, {"KDV3", "10"}});
        addProcedure("P1", "Kanal üstü kron", "4");
        addProcedure("X1", "Eski kanal", "2", true);
        page_.resize(800, 500);
        page_.show();
        page_.B1Click();
    }

    // Returns the ISLEM_ID of every row in DataSetIslemler, in the order shown.
    QStringList shownKeys() const
    {
        QStringList keys;
        const TClientDataSet &ds = *page_.DataSetIslemler;
        for (int i = 0; i < ds.RecordCount(); ++i)
            keys << ds.CellText(i, ds.FieldByName("ISLEM_ID")->Index());
        return keys;
    }

    TTariffPage page_;
};

} // namespace

TEST_F(TariffPage, EnteringShowsTheTreatmentGroupOfTariffOne)
{
    EXPECT_EQ(page_.ComboTarife->count(), 30);
    EXPECT_EQ(page_.ComboTarife->currentIndex(), 0);
    EXPECT_EQ(page_.CurrentProcedureGroup, 2);
    // Grid column 5 is bound to the price of the chosen tariff.
    EXPECT_EQ(page_.GridIslemlerr->Column(5).FieldName, "TUTAR1");
    EXPECT_EQ(shownKeys(), QStringList({"T1", "T2"})) << "active procedures of group 2 by order and name";
    EXPECT_TRUE(page_.PanelIslem->isVisible());
    EXPECT_EQ(page_.GroupButtons[2]->TovekButtonStyle(), Tovek_BsTabOn);
    EXPECT_TRUE(page_.btnSilinmisTedaviler->isVisible());
    EXPECT_FALSE(page_.btnAktifTedaviler->isVisible());

    // Group 0 switches to the diagnosis panel, lists only D1 and turns off the group-2 tab button.
    page_.GroupClick(0);
    EXPECT_TRUE(page_.PanelDiagnoz->isVisible());
    EXPECT_FALSE(page_.PanelIslem->isVisible());
    EXPECT_EQ(shownKeys(), QStringList({"D1"}));
    EXPECT_EQ(page_.GroupButtons[2]->TovekButtonStyle(), Tovek_BsTabOff);
}

TEST_F(TariffPage, TheTenthTariffBindsItsColumns)
{
    // Item 9 is tariff 10.
    page_.ComboTarife->setCurrentIndex(9);
    page_.ComboTarifeChange();
    QStringList fields;
    for (int c = 4; c <= 9; ++c)
        fields << page_.GridIslemlerr->Column(c).FieldName;
    // Columns 4 to 9 bind to the cost, price, VAT, currency, AKY and hidden columns of the chosen
    // tariff.
    EXPECT_EQ(fields, QStringList({"TUTAR10_MASRAF", "TUTAR10", "KDV10", "PARABIRIMI10", "AKY10", "ISHIDDEN10"}));
    page_.GroupClick(1);
    // M1's 40 is shown with a comma and two decimals, as "40,00".
    EXPECT_EQ(page_.GridIslemlerr->CellText(5, 0), "40,00");
}

TEST_F(TariffPage, NoRowIsAppendedByTheGridOrTheCursor)
{
    QTest::keyClick(page_.GridIslemlerr, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(page_.GridIslemlerr, Qt::Key_Down);
    QTest::keyClick(page_.GridIslemlerr, Qt::Key_Down);
    // Moving down past the last row with the keyboard does not append a row, so the count stays 2.
    EXPECT_EQ(page_.DataSetIslemler->RecordCount(), 2);
    page_.GroupClick(6); // an empty group: editing it would start a row
    page_.DataSetIslemler->Edit();
    // On an empty group Edit is refused and the state stays Browse.
    EXPECT_EQ(page_.DataSetIslemler->State(), TDataSetState::Browse);
    page_.SaveClick();
    // Six is the fixture's count, so Save inserted nothing.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ISLEM"), "6");
}

TEST_F(TariffPage, SearchRunsOverEveryGroupAndTheFilterOutlivesASave)
{
    page_.GroupClick(4);
    QTest::keyClicks(page_.tlistearama, "KANAL");
    // Group 4 is selected, yet the search also finds T1 in group 2. It matches "KANAL" against
    // mixed-case names and skips the deleted "Eski kanal".
    EXPECT_EQ(shownKeys(), QStringList({"T1", "P1"})) << "letter case aside, every group, no deleted one";
    page_.SaveClick();
    EXPECT_EQ(shownKeys(), QStringList({"T1", "P1"}));
    page_.ShowDeleted();
    // The deleted list under the same search holds only X1.
    EXPECT_EQ(shownKeys(), QStringList({"X1"}));
    EXPECT_TRUE(page_.btnAktifTedaviler->isVisible());
}

TEST_F(TariffPage, ApplyChangesOnlyTheShownRowsInMemory)
{
    // Item 2 is tariff 3.
    page_.ComboTarife->setCurrentIndex(2);
    page_.ComboTarifeChange();
    page_.ApplyClick();
    ASSERT_EQ(capture_.messages.size(), 1);
    // With no field entered, Apply shows this message and changes nothing.
    EXPECT_EQ(capture_.messages[0].text, "Güncellemek istediğiniz veri alanından birisini giriniz !");

    page_.comboBirimSon->setCurrentIndex(1); // DOLAR
    page_.editYuzde->setText("yüzde");       // no number: counts as absent
    page_.ApplyClick();
    // Apply clears both inputs after use.
    EXPECT_EQ(page_.comboBirimSon->currentIndex(), -1);
    EXPECT_TRUE(page_.editYuzde->text().isEmpty());
    const TClientDataSet &ds = *page_.DataSetIslemler;
    for (int i = 0; i < ds.RecordCount(); ++i) {
        EXPECT_EQ(ds.CellText(i, ds.FieldByName("PARABIRIMI3")->Index()), "DOLAR");
        // Every shown row, T1 and T2, gets DOLAR in memory, while KDV3 stays 10.
        EXPECT_EQ(ds.CellText(i, ds.FieldByName("KDV3")->Index()), "10");
    }
    EXPECT_EQ(cell("T1", "PARABIRIMI3"), "TL") << "nothing written before Kaydet#";
    EXPECT_EQ(cell("M1", "PARABIRIMI3"), "TL");
    page_.SaveClick();
    EXPECT_EQ(cell("T1", "PARABIRIMI3"), "DOLAR");
    EXPECT_EQ(cell("T2", "PARABIRIMI3"), "DOLAR");
    EXPECT_EQ(cell("M1", "PARABIRIMI3"), "TL") << "another group is not touched";
}

TEST_F(TariffPage, SoftDeleteAndRestore)
{
    page_.DataSetIslemler->Locate("ISLEM_ID", "T1");
    // DeleteClick asks for confirmation and then sets SILINDI in the database, which drops T1 from
    // the active list.
    page_.DeleteClick();
    EXPECT_EQ(capture_.messages.last().text, "Kayıdı silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(cell("T1", "SILINDI"), "True");
    EXPECT_EQ(shownKeys(), QStringList({"T2"}));
    page_.ShowDeleted();
    // The deleted list shows X1 before T1.
    EXPECT_EQ(shownKeys(), QStringList({"X1", "T1"}));

    // Restored through its form: the box is offered, saving revives it.
    page_.DataSetIslemler->Locate("ISLEM_ID", "T1");
    bool offered = false;
    // The handler acts on the procedure form that ChangeProcedure opens next.
    ActOnNextModalOf<TLib_Ayarlar_FormYeniTarife>([&](TLib_Ayarlar_FormYeniTarife *f) {
        offered = f->chkAktif->isVisible();
        f->chkAktif->SetChecked(true);
        f->Save();
    });
    page_.ChangeProcedure();
    EXPECT_TRUE(offered);
    EXPECT_EQ(cell("T1", "SILINDI"), "False");
    // Restoring stamps the session user as the updater.
    EXPECT_EQ(cell("T1", "UPDATE_KULLANICI"), SessionUserName);
    EXPECT_EQ(page_.DataSetIslemler->FieldByName("ISLEM_ID")->AsString(), "T1") << "found again in the active list";
    EXPECT_TRUE(page_.btnSilinmisTedaviler->isVisible());
}

TEST_F(TariffPage, ANewProcedureHiddenInOtherTariffs)
{
    // The session user is recorded as KAYDEDEN for the new row.
    SessionUserName = "ayse";
    page_.ComboTarife->setCurrentIndex(2);
    page_.ComboTarifeChange();
    QString caption, group;
    ActOnNextModalOf<TLib_Ayarlar_FormYeniTarife>([&](TLib_Ayarlar_FormYeniTarife *f) {
        caption = f->Caption();
        group = f->LabelIslemGrubu->text();
        // The price edit is bound to TUTAR3 because tariff 3 is selected.
        EXPECT_EQ(f->EditTutar->DataLink().DataField(), "TUTAR3");
        f->EditIslemAdi->setText("Beyazlatma");
        // The comma decimal "1500,75" is stored as 1500.75.
        f->EditTutar->setText("1500,75");
        // cBuTarife marks the new procedure as hidden in every tariff other than the current one.
        f->cBuTarife->SetChecked(true);
        f->CheckRpt->SetChecked(true);
        f->Save();
    });
    page_.NewProcedure();
    EXPECT_EQ(caption, "Tarife 3");
    EXPECT_EQ(group, "Tedavi ve Endodonti");
    const QString key = Scalar("SELECT ISLEM_ID FROM ISLEM WHERE ISLEMADI = 'Beyazlatma'");
    ASSERT_FALSE(key.isEmpty());
    // The generated key must be at least 17 characters long.
    EXPECT_GE(key.size(), 17) << "a record key stamp";
    EXPECT_EQ(page_.DataSetIslemler->FieldByName("ISLEM_ID")->AsString(), key) << "the list moves to it";
    EXPECT_DOUBLE_EQ(number(key, "TUTAR3"), 1500.75);
    EXPECT_EQ(cell(key, "PARABIRIMI3"), "TL");
    EXPECT_EQ(cell(key, "ISLEMGURUBU"), "2");
    EXPECT_EQ(cell(key, "RPT"), "True");
    EXPECT_EQ(cell(key, "ISLAB"), "False");
    EXPECT_EQ(cell(key, "KAYDEDEN"), "ayse");
    // The date is compared in SQL, so the check uses the database server's current date.
    EXPECT_EQ(Scalar("SELECT KAYITTARIHI = CURDATE() FROM ISLEM WHERE ISLEM_ID = " + QuotedSql(key)), "1");
    QStringList hidden;
    for (int k = 1; k <= 30; ++k)
        hidden << cell(key, QString("ISHIDDEN%1").arg(k));
    QStringList expected(30, "1");
    // Index 2 is tariff 3, the only one left without a hide flag.
    expected[2] = "";
    EXPECT_EQ(hidden, expected) << "hidden in the 29 other tariffs";

    // Unticked later: the flags stay as they are.
    ActOnNextModalOf<TLib_Ayarlar_FormYeniTarife>([&](TLib_Ayarlar_FormYeniTarife *f) {
        // The box opens unticked on an existing procedure, and saving then leaves the hide flags
        // as they are.
        EXPECT_FALSE(f->cBuTarife->Checked());
        f->Save();
    });
    page_.ChangeProcedure();
    EXPECT_EQ(cell(key, "ISHIDDEN1"), "1");
    EXPECT_EQ(cell(key, "UPDATE_KULLANICI"), "ayse");
}

TEST_F(TariffPage, ClosingTheProcedureFormSavesNothing)
{
    ActOnNextModalOf<TLib_Ayarlar_FormYeniTarife>([&](TLib_Ayarlar_FormYeniTarife *f) {
        f->EditIslemAdi->setText("Vazgeçilen");
        // Escape closes the form without saving, so neither the table nor the list gains a row.
        QTest::keyClick(f, Qt::Key_Escape);
    });
    page_.NewProcedure();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ISLEM"), "6");
    EXPECT_EQ(page_.DataSetIslemler->RecordCount(), 2);
}

TEST_F(TariffPage, WithoutTariffsTheColumnsStayOnTariffOne)
{
    Exec("DELETE FROM TARIFEADLARI");
    // Entering the page again with no tariff names leaves the combo empty.
    page_.B1Click();
    EXPECT_EQ(page_.ComboTarife->count(), 0);
    EXPECT_EQ(page_.TariffNo(), 1);
    // Column 9 stays bound to ISHIDDEN1 because TariffNo falls back to 1.
    EXPECT_EQ(page_.GridIslemlerr->Column(9).FieldName, "ISHIDDEN1");
}

TEST_F(TariffPage, TariffNamesAreEditedButNeverAdded)
{
    page_.ComboTarife->setCurrentIndex(4);
    ActOnNextModalOf<TLib_Ayarlar_FormTarifeNames>([](TLib_Ayarlar_FormTarifeNames *f) {
        TClientDataSet &names = *f->DataSet;
        names.Last();
        // Appending past the last row is refused, so only existing names can be edited.
        names.Append(); // as a grid would past the last row
        EXPECT_EQ(names.State(), TDataSetState::Browse);
        names.First();
        names.Edit();
        names.FieldByName("ADI")->SetAsString("Genel Tarife");
        names.Post();
        f->Save();
    });
    page_.TariffNamesClick();
    EXPECT_EQ(Scalar("SELECT ADI FROM TARIFEADLARI WHERE ROWNO = '01'"), "Genel Tarife");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TARIFEADLARI"), "30");
    // Item 4 was chosen before, but after saving the names are reloaded and the first tariff is
    // selected again, which rebinds the columns to tariff 1.
    EXPECT_EQ(page_.ComboTarife->currentText(), "Genel Tarife") << "the list is read again, the first chosen";
    EXPECT_EQ(page_.GridIslemlerr->Column(5).FieldName, "TUTAR1");
}
