/*
 * Tests the definition list pages (treatment states, branches, procedure groups, patient groups,
 * units, provinces) and two small entry dialogs against a seeded test database. Each test fills
 * tables with fill or Exec, then calls Enter to load the page's DataSet. It then runs NewRow or
 * DeleteRow. A dialog that the row action opens modally is handled by the lambda given to
 * ActOnNextModalOf, which is registered before the call that opens it. Messages raised by the code
 * under test are collected and checked with takeMessages, and stored results are read back with
 * Scalar.
 */
#include "AddressEditors.h"
#include "EditorTestFixture.h"
#include "DataSets.h"
#include "DefinitionEditors.h"
#include "DefinitionLists.h"
#include "DefinitionPages.h"
#include "FormInput.h"
#include "Launchers.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "ODBEdit.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "OEdit.h"
#include "SessionGuard.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTest>

namespace {

using Pages = DefinitionEditorTest;

} // namespace

TEST_F(Pages, TreatmentStatesTakeTheFreeCodeAndSystemRowsStay)
{
    // Rows 01, 02 and 04 leave 03 as the first free code; only row 01 carries 'True' in its fourth
    // value, and it is the row later refused as a system record.
    fill("TEDAVI_DURUM", "VALUES ('01','Tedavisi Bitti','False','True',1), ('02','Yarım','False','',2), "
                         "('04','Devam','False','',4)");
    TTreatmentStatePage page;
    page.Enter();
    ASSERT_EQ(column(*page.DataSet, "ROWNO"), QStringList({"01", "02", "04"}));
    // The first Save has an empty name, so it is refused with the message and the dialog stays
    // open; the second Save, after Edit1 and ODBEdit2 are filled, goes through.
    ActOnNextModalOf<TLib_Ayarlar_FormTedaviDurum>([&](TLib_Ayarlar_FormTedaviDurum *f) {
        EXPECT_EQ(f->Mode, "Insert");
        f->Save();
        EXPECT_EQ(takeMessages(), QStringList{"Tedavi durumunu boş geçemessiniz !"});
        auto *name = f->findChild<TODBEdit *>("Edit1");
        type(name, "Kontrol");
        type(f->findChild<TODBEdit *>("ODBEdit2"), "3");
        f->Save();
    });
    // The new row takes ROWNO 03, the gap between 02 and 04, rather than 05 after the highest
    // code.
    page.NewRow();
    EXPECT_EQ(page.Current("ROWNO"), "03");
    EXPECT_EQ(Scalar("SELECT CONCAT(DURUM,'|',SILINDI) FROM TEDAVI_DURUM WHERE ROWNO='03'"), "Kontrol|False");

    page.DataSet->Locate("ROWNO", "01");
    // Row 01 is refused as a system row and keeps SILINDI 'False'; row 02 gets the confirmation
    // question and is then marked SILINDI 'True' instead of being removed.
    page.DeleteRow();
    EXPECT_EQ(takeMessages(), QStringList{"Sistem kaydı olduğundan bu kaydı silemezsiniz !"});
    EXPECT_EQ(Scalar("SELECT SILINDI FROM TEDAVI_DURUM WHERE ROWNO='01'"), "False");
    page.DataSet->Locate("ROWNO", "02");
    page.DeleteRow();
    EXPECT_EQ(takeMessages(), QStringList{"Kaydı silmek istediğinizden emin misiniz ?"});
    EXPECT_EQ(Scalar("SELECT SILINDI FROM TEDAVI_DURUM WHERE ROWNO='02'"), "True");
}

TEST_F(Pages, BranchPageShowsAnUnsavedCentreThatCannotBeDeleted)
{
    // With SUBELER empty, the page still lists one MERKEZ row that exists only in the data set;
    // deleting it is refused and the table count stays 0.
    fill("SUBELER", "");
    TBranchPage page;
    page.Enter();
    ASSERT_EQ(column(*page.DataSet, "UNVANI"), QStringList{"MERKEZ"});
    page.DeleteRow();
    EXPECT_EQ(takeMessages(), QStringList{"merkez şubeyi silemessiniz !"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SUBELER"), "0");

    // Once real branches exist, no MERKEZ row is added. Deleting MODA puts its title before '#' in
    // the question, marks the row deleted and drops it from the reloaded list, which leaves
    // KADIKÖY alone.
    fill("SUBELER", "(CARI_ID, UNVANI, SILINDI) VALUES ('S1','MODA','False'), ('S2','KADIKÖY','False')");
    page.Enter();
    page.DataSet->Locate("CARI_ID", "S1");
    page.DeleteRow();
    EXPECT_EQ(takeMessages(), QStringList{"MODA#isimli şubeyi silmek istediğinizden emin misiniz ?"});
    EXPECT_EQ(Scalar("SELECT SILINDI FROM SUBELER WHERE CARI_ID='S1'"), "True");
    EXPECT_EQ(column(*page.DataSet, "UNVANI"), QStringList{"KADIKÖY"});
}

TEST_F(Pages, ProcedureGroupsLoseOrphanMembersAndAreDeletedWithoutAQuestion)
{
    fill("ISLEM_GRUP", "(ROWNO, ISLEM_ADI, SILINDI, SIRANO) VALUES ('G1','Cerrahi','False',1), "
                       "('G2','Eski','True',2)");
    // M3 points at group GONE, which has no ISLEM_GRUP row, and Enter removes it. M2 stays, even
    // though its group G2 is marked deleted.
    fill("ISLEM_GRUP_TEDAVI", "VALUES ('M1','T1','G1'), ('M2','T2','G2'), ('M3','T3','GONE')");
    TProcedureGroupPage page;
    page.Enter();
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(ROWNO ORDER BY ROWNO) FROM ISLEM_GRUP_TEDAVI"), "M1,M2");
    // G2 is not listed because its SILINDI is 'True'.
    EXPECT_EQ(column(*page.DataSet, "ROWNO"), QStringList{"G1"});
    page.DeleteRow();
    // No question is asked and no message is captured, yet G1 is marked deleted.
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(Scalar("SELECT SILINDI FROM ISLEM_GRUP WHERE ROWNO='G1'"), "True");
}

TEST_F(Pages, PatientGroupsFollowTheUsersBranchAndAreRemovedForGood)
{
    Exec("DELETE FROM SUBELER");
    Exec("INSERT INTO SUBELER (CARI_ID, UNVANI, SILINDI) VALUES ('B','MODA','False')");
    // P2 belongs to branch C and P3 to 'none'. Under session branch 'B' only P1 is listed, and its
    // SUBE column shows the title looked up in SUBELER.
    fill("HASTAGRUPLARI", "(ROWNO, HASTAGRUBU, SUBE_ID) VALUES ('P1','VIP','B'), ('P2','Çocuk','C'), "
                          "('P3','Genel','none')");
    SessionBranchId = "B";
    TPatientGroupPage page;
    page.Enter();
    EXPECT_EQ(column(*page.DataSet, "HASTAGRUBU"), QStringList{"VIP"});
    EXPECT_EQ(column(*page.DataSet, "SUBE"), QStringList{"MODA"});
    // The dialog shows the session branch title, and the saved group takes SUBE_ID 'B' from the
    // session rather than from any field typed here.
    ActOnNextModalOf<TLib_Ayarlar_FormHastaGrubuEkle>([&](TLib_Ayarlar_FormHastaGrubuEkle *f) {
        EXPECT_EQ(f->EditSube->text(), "MODA");
        auto *name = f->findChild<TODBEdit *>("Edit1");
        type(name, "Ortodonti");
        f->Save();
    });
    page.NewRow();
    EXPECT_EQ(Scalar("SELECT SUBE_ID FROM HASTAGRUPLARI WHERE HASTAGRUBU='Ortodonti'"), "B");
    // The reloaded list holds VIP and the new Ortodonti.
    EXPECT_EQ(page.DataSet->RecordCount(), 2);

    page.DataSet->Locate("ROWNO", "P1");
    // Patient groups are removed outright: after the question, no row with ROWNO P1 is left.
    page.DeleteRow();
    EXPECT_EQ(takeMessages(), QStringList{"Kayıt silinecektir. Emin misiniz ?"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM HASTAGRUPLARI WHERE ROWNO='P1'"), "0");

    // Seeing all branches, a new group carries "none".
    SessionBranchId = "none";
    // With 'none' no branch filter applies, so P2, P3 and Ortodonti are all listed.
    page.Enter();
    EXPECT_EQ(page.DataSet->RecordCount(), 3);
    ActOnNextModalOf<TLib_Ayarlar_FormHastaGrubuEkle>([&](TLib_Ayarlar_FormHastaGrubuEkle *f) {
        auto *name = f->findChild<TODBEdit *>("Edit1");
        type(name, "Tümü");
        f->Save();
    });
    page.NewRow();
    EXPECT_EQ(Scalar("SELECT SUBE_ID FROM HASTAGRUPLARI WHERE HASTAGRUBU='Tümü'"), "none");
}

TEST_F(Pages, UnitsShowTheirBranchNoneOrTheCentreAndAreMarkedDeleted)
{
    Exec("DELETE FROM SUBELER");
    Exec("INSERT INTO SUBELER (CARI_ID, UNVANI, SILINDI) VALUES ('S1','MODA','False')");
    // U3 is marked deleted and is not listed. U2 points at S9, which has no SUBELER row, so its
    // SUBE column reads 'none'.
    fill("KARTUNIT", "(CARI_ID, UNVANI, SUBE_ID, SILINDI) VALUES ('U1','Koltuk B','S1','False'), "
                     "('U2','Koltuk A','S9','False'), ('U3','Koltuk C','','True')");
    TUnitPage page;
    BranchesInUse = true;
    page.Enter();
    EXPECT_EQ(column(*page.DataSet, "UNVANI"), QStringList({"Koltuk B", "Koltuk A"}));
    EXPECT_EQ(column(*page.DataSet, "SUBE"), QStringList({"MODA", "none"}));
    // With branches not in use, every unit shows MERKEZ whatever its SUBE_ID holds.
    BranchesInUse = false;
    page.Enter();
    EXPECT_EQ(column(*page.DataSet, "SUBE"), QStringList({"MERKEZ", "MERKEZ"}));

    // A new unit starts with its defaults; it comes back to the list after "Kaydet".
    ActOnNextModalOf<TLib_Ayarlar_FormUnit>([&](TLib_Ayarlar_FormUnit *f) {
        EXPECT_EQ(f->EditSube->text(), "ŞUBE : none");
        f->EditAdi->setFocus();
        QTest::keyClicks(f->EditAdi, "Koltuk D");
        f->Save();
    });
    // The saved row holds the defaults '0', 'True', 'True', 'False' and the session user 'admin'
    // for RANDEVURENK, RANDEVUDAVARMI, AJANDADASECILIMI, SILINDI and KAYDEDEN, concatenated below.
    page.NewRow();
    EXPECT_EQ(page.Current("UNVANI"), "Koltuk D");
    EXPECT_EQ(Scalar("SELECT CONCAT(RANDEVURENK,RANDEVUDAVARMI,AJANDADASECILIMI,SILINDI,KAYDEDEN) FROM KARTUNIT "
                     "WHERE UNVANI='Koltuk D'"),
              "0TrueTrueFalseadmin");

    // Enter in the grid opens the current unit.
    page.DataSet->Locate("CARI_ID", "U2");
    ActOnNextModalOf<TLib_Ayarlar_FormUnit>([&](TLib_Ayarlar_FormUnit *f) {
        EXPECT_EQ(f->Value("UNVANI"), "Koltuk A");
        EXPECT_EQ(f->EditSube->text(), "ŞUBE : MERKEZ");
        f->Close();
    });
    // Return in the grid opens the dialog for the located row U2, which the lambda above checks;
    // with BranchesInUse false, its branch text reads MERKEZ.
    QTest::keyClick(page.Grid, Qt::Key_Return);

    page.DataSet->Locate("CARI_ID", "U1");
    // U1 is marked deleted and leaves the list, so Koltuk A and Koltuk D remain and RecordCount is
    // 2.
    page.DeleteRow();
    EXPECT_EQ(takeMessages(), QStringList{"Unit silmek istediğinizden emin misiniz ?"});
    EXPECT_EQ(Scalar("SELECT SILINDI FROM KARTUNIT WHERE CARI_ID='U1'"), "True");
    EXPECT_EQ(page.DataSet->RecordCount(), 2);
}

TEST_F(Pages, ProvincePageReloadsOnTheNewProvinceOfTheChosenCountry)
{
    // Country 215 is the one Enter chooses, and only Düzce belongs to it; Lefkoşa is under 90.
    fill("ULKELER", "VALUES (215,'TÜRKİYE','TR',1), (90,'KIBRIS','CY',2)");
    fill("ILLER", "VALUES ('81','Düzce','215'), ('1','Lefkoşa','90')");
    TProvincePage page;
    page.Enter();
    EXPECT_EQ(page.CountryId(), 215);
    EXPECT_EQ(column(*page.DataSet, "ILADI"), QStringList{"Düzce"});
    ActOnNextModalOf<TLib_Ayarlar_FormYeniIl>([&](TLib_Ayarlar_FormYeniIl *f) {
        EXPECT_EQ(f->UlkeKodu, 215);
        f->EIlAdi->setFocus();
        QTest::keyClicks(f->EIlAdi, "Bolu");
        f->Save();
    });
    // The new code is one above the country's highest, 81 + 1 = 82. ULKE_KODU comes from the
    // dialog's UlkeKodu, 215.
    page.NewRow();
    EXPECT_EQ(page.Current("ILKODU"), "82");
    EXPECT_EQ(Scalar("SELECT ULKE_KODU FROM ILLER WHERE ILADI='Bolu'"), "215");
}

TEST_F(Pages, FieldEntryHandsBackTheTextOnlyAfterKaydet)
{
    QString entered = "eski";
    // Closing after a refused Save hands back an empty string, even though text was set, and this
    // overwrites the caller's "eski".
    ActOnNextModalOf<TLib_Utilities_FormAlanEkle>([&](TLib_Utilities_FormAlanEkle *f) {
        EXPECT_EQ(f->LabelCaption->text(), "Firma GLN");
        f->Save();
        EXPECT_EQ(takeMessages(), QStringList{"Boş geçemessiniz !"});
        f->editCaption->setText("8680001");
        f->Close();
    });
    OpenFieldEntry("Firma GLN", entered);
    EXPECT_EQ(entered, "");
    // Only Save hands the typed text back to the caller.
    ActOnNextModalOf<TLib_Utilities_FormAlanEkle>([&](TLib_Utilities_FormAlanEkle *f) {
        f->editCaption->setText("8680001");
        f->Save();
    });
    OpenFieldEntry("Firma GLN", entered);
    EXPECT_EQ(entered, "8680001");

    QString unused;
    // ShowDataMemo shows the given text in memoText; its output argument is not checked here.
    ActOnNextModalOf<TLib_Utilities_FormMemo>([&](TLib_Utilities_FormMemo *f) {
        EXPECT_EQ(f->memoText->toPlainText(), "<paket/>");
        f->Close();
    });
    ShowDataMemo("<paket/>", unused);
}
