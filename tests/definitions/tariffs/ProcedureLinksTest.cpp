// Procedure groups and consent contract texts with their linked procedures.
#include "DataSets.h"
#include "Database.h"
#include "ODBEdit.h"
#include "OCheckBox.h"
#include "ProcedureLinkForms.h"
#include "TariffTestHelpers.h"

namespace {

// Fixture that empties the group and contract link tables and the group names, then seeds group
// names 0 to 7 and four procedures in groups 0, 2 and 4.
class ProcedureLinks : public TariffDatabaseTest {
  protected:
    void SetUp() override
    {
        TariffDatabaseTest::SetUp();
        // The link tables are emptied first so that the row counts checked in each test come only
        // from that test.
        Exec("DELETE FROM ISLEM_GRUP_TEDAVI");
        Exec("DELETE FROM ISLEM_SOZLESME_TEDAVI");
        Exec("DELETE FROM TEDAVI_ISLEM_TURU");
        for (int g = 0; g <= 7; ++g)
            Exec(QString("INSERT INTO TEDAVI_ISLEM_TURU (ROWNO, ADI) VALUES ('%1', 'Grup %1')").arg(g));
        addProcedure("D1", "Panoramik film", "0");
        addProcedure("T1", "Kanal tedavisi", "2");
        addProcedure("P1", "Kron", "4");
        // X1 gets the extra true argument, and the group list below expects it to be left out
        // along with the group-0 procedure D1.
        addProcedure("X1", "Eski", "2", true);
    }

    // Returns the ISLEM_ID of every record in data set order, or an empty list when there are no
    // records.
    static QStringList keys(const TClientDataSet &ds)
    {
        QStringList values;
        for (int i = 0; i < ds.RecordCount(); ++i)
            values << ds.CellText(i, ds.FieldByName("ISLEM_ID")->Index());
        return values;
    }
};

} // namespace

TEST_F(ProcedureLinks, AGroupListsAProcedureOnceAndLosesItByDoubleClick)
{
    Exec("DELETE FROM ISLEM_GRUP");
    // The group is stored with SILINDI 'True' so the final check can show that Save writes
    // 'False'.
    Exec("INSERT INTO ISLEM_GRUP (ROWNO, ISLEM_ADI, SILINDI, SIRANO) VALUES ('G1', 'Kanal grubu', 'True', 1)");
    TLib_Ayarlar_FormIslemGrup form;
    DataSetOpen(*form.DataSet, "Select * From ISLEM_GRUP Where ROWNO = 'G1'");
    form.DataSet->Edit();
    form.show();
    EXPECT_EQ(keys(*form.DataSetListe), QStringList({"T1", "P1"})) << "no diagnosis, no deleted procedure";

    form.DataSetListe->Locate("ISLEM_ID", "T1");
    form.AddCurrentProcedure();
    // Adding the same procedure a second time must add neither a second member nor a second link
    // row.
    form.AddCurrentProcedure();
    EXPECT_EQ(keys(*form.DataSetSec), QStringList({"T1"}));
    // The link row exists before Save, so adding writes to the database at once.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ISLEM_GRUP_TEDAVI WHERE GRUP_ID = 'G1' AND TEDAVI_ID = 'T1'"), "1");
    form.DataSetListe->Locate("ISLEM_ID", "P1");
    form.AddCurrentProcedure();
    EXPECT_EQ(keys(*form.DataSetSec), QStringList({"T1", "P1"}));

    form.DataSetSec->Locate("ISLEM_ID", "T1");
    // Removing T1 leaves P1 as the only member.
    form.RemoveCurrentMember();
    EXPECT_EQ(keys(*form.DataSetSec), QStringList({"P1"}));

    form.findChild<TODBEdit *>("EditIslemAdi")->setText("Protez grubu");
    form.Save();
    // CONCAT returns the name and the deleted flag as one scalar, "name/flag".
    EXPECT_EQ(Scalar("SELECT CONCAT(ISLEM_ADI, '/', SILINDI) FROM ISLEM_GRUP WHERE ROWNO = 'G1'"),
              "Protez grubu/False");
}

TEST_F(ProcedureLinks, AContractTextKeepsItsActiveFlagAndItsProcedures)
{
    Exec("DELETE FROM ISLEM_SOZLESME");
    Exec("INSERT INTO ISLEM_SOZLESME (ROWNO, ISLEM_ADI, SOZLESME, SILINDI, AKTIF) VALUES ('S1', 'Onam', 'Metin', "
         "'False', 'True')");
    TLib_Ayarlar_FormIslemSozlesme form;
    DataSetOpen(*form.DataSet, "Select * From ISLEM_SOZLESME Where ROWNO = 'S1'");
    form.DataSet->Edit();
    form.show();
    EXPECT_TRUE(form.CheckAktif->Checked());
    form.DataSetListe->Locate("ISLEM_ID", "P1");
    form.AddCurrentProcedure();
    EXPECT_EQ(Scalar("SELECT TEDAVI_ID FROM ISLEM_SOZLESME_TEDAVI WHERE SOZLESME_ID = 'S1'"), "P1");
    // The group link table stays empty, so the contract form writes only to ISLEM_SOZLESME_TEDAVI.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ISLEM_GRUP_TEDAVI"), "0");
    form.CheckAktif->SetChecked(false);
    form.Save();
    // Unticking CheckAktif and saving stores AKTIF as 'False'.
    EXPECT_EQ(Scalar("SELECT AKTIF FROM ISLEM_SOZLESME WHERE ROWNO = 'S1'"), "False");
}
