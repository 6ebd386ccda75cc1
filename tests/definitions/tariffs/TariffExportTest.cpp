// The spreadsheet export of one tariff.
#include "DataSets.h"
#include "FormInput.h"
#include "Lib_Ayarlar_FormTarifeExcel.h"
#include "OCombo.h"
#include "TariffTestHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture that adds five procedures with tariff columns. D1 is in group 0, X1 is deleted, and M1
// has prices in tariffs 1 and 2. C1 and Q1 are in groups 5 and 9.
class TariffExport : public TariffDatabaseTest {
  protected:
    void SetUp() override
    {
        TariffDatabaseTest::SetUp();
        addProcedure("D1", "Panoramik film", "0", false, {{"TUTAR2", "5"}});
        addProcedure("M1", "Muayene", "1", false,
                     {{"ISLEM_KODU", "401.010"},
                      {"TUTAR2", "250.5"},
                      {"PARABIRIMI2", "TL"},
                      {"KDV2", "10"},
                      {"TUTAR2_MASRAF", "20"},
                      {"TUTAR1", "999"}});
        addProcedure("C1", "Çekim", "5", false, {{"TUTAR2", "400"}});
        // Q1's group 9 still gets a group label, the same one as C1's group 5, per the GRUP
        // expectations below.
        addProcedure("Q1", "Bilinmeyen grup", "9", false, {{"TUTAR2", "1"}});
        addProcedure("X1", "Silinmiş", "2", true, {{"TUTAR2", "7"}});
    }
};

} // namespace

TEST_F(TariffExport, ListsTheTariffWithoutDiagnosesOrDeletedProcedures)
{
    TLib_Ayarlar_FormTarifeExcel form;
    // TariffNo "2" makes the form select the item "02. Tarife 2" when it is shown.
    form.TariffNo = "2";
    form.show();
    EXPECT_EQ(form.comboTarifeAdlari->currentText(), "02. Tarife 2");
    // Polls until the copy is active with three rows, because the list is built later. Using -1
    // while inactive avoids reading RecordCount of a closed data set.
    QTRY_COMPARE(form.DataSetKopya->Active() ? form.DataSetKopya->RecordCount() : -1, 3);
    EXPECT_EQ(form.ResultText, "Tamam");
    const TClientDataSet &rows = *form.DataSetKopya;
    // The rows come in the order M1, C1, Q1, with an empty code and a MASRAF of 0 where the
    // fixture set none.
    EXPECT_EQ(column(rows, "KODU"), QStringList({"401.010", "", ""}));
    EXPECT_EQ(column(rows, "TUTAR"), QStringList({"250.5", "400", "1"}));
    EXPECT_EQ(column(rows, "GRUP"),
              QStringList({"Muayene", "Ağız ve Diş Çene Cerrahisi", "Ağız ve Diş Çene Cerrahisi"}));
    EXPECT_EQ(column(rows, "MASRAF"), QStringList({"20", "0", "0"}));

    // Another tariff: the timer builds the list again.
    form.comboTarifeAdlari->setCurrentIndex(1);
    // Build is called directly instead of waiting for the timer.
    form.Build();
    // Item 1 is tariff 1: M1 shows its TUTAR1 of 999 and the other rows show 0.
    EXPECT_EQ(column(*form.DataSetKopya, "TUTAR"), QStringList({"999", "0", "0"}));

    // An item that names no tariff keeps the list shown.
    form.comboTarifeAdlari->setCurrentIndex(0);
    form.Build();
    // Item 0 names no tariff, so Build returns "Iptal", keeps the three rows and shows a single
    // message.
    EXPECT_EQ(form.ResultText, "Iptal");
    EXPECT_EQ(form.DataSetKopya->RecordCount(), 3);
    EXPECT_EQ(capture_.messages.size(), 1);
}

TEST_F(TariffExport, WritesTheWorkbookUnderTheXlsName)
{
    QTemporaryDir dir;
    TLib_Ayarlar_FormTarifeExcel form;
    form.TariffNo = "2";
    form.show();
    form.Build();
    // A bare name gets ".XLS" appended, while "Liste.xls" is used unchanged.
    ASSERT_TRUE(form.ExportTo(dir.filePath("tarife")));
    EXPECT_TRUE(QFile::exists(dir.filePath("tarife.XLS")));
    EXPECT_EQ(capture_.messages.last().text, "Tarife Excele başarıyla aktarılmıştır.");
    ASSERT_TRUE(form.ExportTo(dir.filePath("Liste.xls")));
    EXPECT_TRUE(QFile::exists(dir.filePath("Liste.xls")));
    EXPECT_FALSE(QFile::exists(dir.filePath("Liste.xls.XLS")));

    // An existing file is overwritten only after a yes.
    capture_.answer = false;
    // capture_.answer false refuses the overwrite question, so ExportTo returns false and writes
    // nothing.
    EXPECT_FALSE(form.ExportTo(dir.filePath("tarife.XLS")));
    EXPECT_TRUE(capture_.messages.last().text.contains("already exists"));
}
