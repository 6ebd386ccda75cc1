// The transfer of prices and costs between tariffs against the test server.
#include "DataSets.h"
#include "Lib_Ayarlar_FormTarifeAktar.h"
#include "NextModal.h"
#include "OCombo.h"
#include "OEdit.h"
#include "TariffRules.h"
#include "TariffTestHelpers.h"

#include <QPointer>
#include <QTest>

namespace {

// P1 has full data in tariffs 1 and 2, P2 only in tariff 1, and P3 is deleted. Together they show
// what a transfer copies, fills and skips.
class TariffTransfer : public TariffDatabaseTest {
  protected:
    void SetUp() override
    {
        // The base SetUp empties ISLEM and creates the thirty tariff names, so it must run before
        // any procedure is added.
        TariffDatabaseTest::SetUp();
        addProcedure("P1", "Muayene", "1", false,
                     {{"TUTAR1", "100"},
                      {"TUTAR1_MASRAF", "50"},
                      {"KDV1", "10"},
                      {"PARABIRIMI1", "EURO"},
                      {"ISHIDDEN1", "1"},
                      {"TUTAR2", "7"},
                      {"KDV2", "18"},
                      {"PARABIRIMI2", "TL"},
                      {"ISHIDDEN2", "0"}});
        // P2 has no tariff-2 columns, so a transfer into tariff 2 has to fill them.
        addProcedure("P2", "Dolgu", "2", false, {{"TUTAR1", "99.99"}, {"TUTAR1_MASRAF", "12.5"}, {"KDV1", "8"}});
        // P3 is marked deleted and still holds a price, so any change to it would show.
        addProcedure("P3", "Silinmiş", "2", true, {{"TUTAR1", "200"}});
    }

    // The form shown with the tariff names, the percentages typed as given.
    void transfer(const QString &suffix, int from, int to, const QString &plus, const QString &minus)
    {
        // With WA_DeleteOnClose the form deletes itself when closed, and the QPointer then reads
        // null. This lets a test tell whether Aktar closed the form.
        form_ = new TLib_Ayarlar_FormTarifeAktar;
        form_->setAttribute(Qt::WA_DeleteOnClose);
        form_->Suffix = suffix;
        QStringList names;
        for (int n = 1; n <= 30; ++n)
            names << QString("Tarife %1").arg(n);
        form_->SetTariffNames(names);
        form_->show();
        // A combo index is the tariff number minus one. Tariff 0 therefore gives index -1, meaning
        // no choice, which the bad-input cases rely on.
        form_->ComboTarife1->setCurrentIndex(from - 1);
        form_->ComboTarife2->setCurrentIndex(to - 1);
        form_->ArtiYuzde->setText(plus);
        form_->EksiYuzde->setText(minus);
        // Aktar validates and writes at once, so the database can be checked right after this
        // returns.
        form_->Aktar();
    }

    QPointer<TLib_Ayarlar_FormTarifeAktar> form_;
};

} // namespace

TEST_F(TariffTransfer, PricesWithinOneTariffRiseUnrounded)
{
    transfer("", 1, 1, "10", "0");
    EXPECT_DOUBLE_EQ(number("P1", "TUTAR1"), 110);
    EXPECT_DOUBLE_EQ(number("P2", "TUTAR1"), 109.989);
    EXPECT_DOUBLE_EQ(number("P3", "TUTAR1"), 200) << "deleted procedures are left alone";
    EXPECT_DOUBLE_EQ(number("P1", "TUTAR1_MASRAF"), 50) << "a price transfer leaves the costs";
    ASSERT_FALSE(capture_.messages.isEmpty());
    EXPECT_EQ(capture_.messages.last().text, "Tarife başarı ile aktarıldı...");
    EXPECT_EQ(Journal().size(), 2) << "one journalled UPDATE per row";
    EXPECT_TRUE(form_.isNull() || !form_->isVisible()) << "the form closes";
}

// Costs go from tariff 1 to tariff 2 with −20%. P1 gets 50 × 0.8 = 40 and P2 gets 12.5 × 0.8 = 10.
// The VAT, currency and hidden flag of tariff 1 are copied along.
TEST_F(TariffTransfer, CostsWithMinusCopyTheRatesAlong)
{
    transfer("_MASRAF", 1, 2, "0", "20");
    EXPECT_DOUBLE_EQ(number("P1", "TUTAR2_MASRAF"), 40);
    EXPECT_DOUBLE_EQ(number("P2", "TUTAR2_MASRAF"), 10);
    EXPECT_DOUBLE_EQ(number("P1", "TUTAR2"), 7) << "a cost transfer leaves the prices";
    EXPECT_EQ(cell("P1", "KDV2"), "10");
    EXPECT_EQ(cell("P1", "PARABIRIMI2"), "EURO");
    EXPECT_EQ(cell("P1", "ISHIDDEN2"), "1");
    EXPECT_EQ(cell("P2", "KDV2"), "8");
}

// Each refused case gives exactly one warning, leaves the form open and leaves ISLEM as it was.
// Nothing reaches the journal over all the cases.
TEST_F(TariffTransfer, BadInputChangesNothing)
{
    struct Case {
        int from, to;
        const char *plus, *minus, *message;
    };
    const Case cases[] = {
        {0, 2, "10", "0", "Kaynak tarife seçmediniz !"}, {1, 0, "10", "0", "Hedef tarife seçmediniz !"},
        {1, 2, "on", "0", TransferPercentMessage},       {1, 2, "-10", "0", TransferPercentMessage},
        {1, 2, "0", "2.5", TransferPercentMessage},
    };
    // A single snapshot taken before any case serves every comparison, since no case may change
    // anything.
    const QString before = snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        capture_.messages.clear();
        transfer("", c.from, c.to, c.plus, c.minus);
        ASSERT_EQ(capture_.messages.size(), 1);
        EXPECT_EQ(capture_.messages[0].type, MessageWarning);
        EXPECT_EQ(capture_.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_TRUE(form_->isVisible()) << "the form stays open";
        EXPECT_EQ(snapshot(), before);
        // Closing deletes this form, and the next case creates a new one.
        form_->close();
    }
    EXPECT_TRUE(Journal().isEmpty());
}

// setText only seeds a value. The key events typed into one field are what reset the other field
// to "0".
TEST_F(TariffTransfer, TypingInOnePercentageResetsTheOther)
{
    TLib_Ayarlar_FormTarifeAktar form;
    form.show();
    form.ArtiYuzde->setText("15");
    QTest::keyClicks(form.EksiYuzde, "5");
    EXPECT_EQ(form.ArtiYuzde->text(), "0");
    QTest::keyClicks(form.ArtiYuzde, "7");
    EXPECT_EQ(form.EksiYuzde->text(), "0");
}

// The names arrive as newline-separated text. The empty middle line keeps its place as an empty
// item, and the trailing newline adds none, giving three items.
TEST_F(TariffTransfer, TheMenuHandsTheNamesAndTheKindOver)
{
    TLib_Ayarlar_Form_AkarimMenusu menu;
    menu.TariffNames = "Genel\n\nÖzel\n";
    QStringList names;
    QString suffix;
    // The callback runs when the transfer form is shown modally. It reads the combo and the
    // suffix, then rejects so that OpenTransfer returns.
    ActOnNextModalOf<TLib_Ayarlar_FormTarifeAktar>([&](TLib_Ayarlar_FormTarifeAktar *f) {
        for (int i = 0; i < f->ComboTarife1->count(); ++i)
            names << f->ComboTarife1->itemText(i);
        suffix = f->Suffix;
        f->reject();
    });
    menu.OpenTransfer("_MASRAF");
    EXPECT_EQ(names, QStringList({"Genel", "", "Özel"})) << "an unnamed tariff keeps its position";
    EXPECT_EQ(suffix, "_MASRAF");
    EXPECT_EQ(menu.result(), QDialog::Accepted);
}
