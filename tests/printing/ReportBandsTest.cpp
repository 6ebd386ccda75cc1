// Band files as the printing screens write them and the engine reads them.
#include "DataSets.h"
#include "OrsFormat.h"
#include "ReportBandData.h"
#include "ReportBands.h"
#include "ReportLayout.h"
#include "ReportTemplates.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Band files are written under Report/Tables in a temporary folder. band() gives a path there, and
// touch() writes a one-byte "x" file that is not a dataset packet.
class BandFiles : public ::testing::Test {
  protected:
    void SetUp() override { QDir().mkpath(tables()); }
    QString tables() const { return dir.path() + QStringLiteral("/Report/Tables"); }
    QString band(const char *name) const { return tables() + QLatin1Char('/') + QLatin1String(name); }
    void touch(const char *name) const
    {
        QFile f(band(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Row i gets "Hasta i", 10.5 × (rows − i) and 1 March 2024 plus i days. With rows = 2 that is
    // Hasta 0 / 21.0 / 01.03 and Hasta 1 / 10.5 / 02.03, so TUTAR falls as i rises.
    static void patients(TClientDataSet &ds, int rows)
    {
        ds.FieldDefs = {{QStringLiteral("ADI"), TFieldType::String, 40},
                        {QStringLiteral("TUTAR"), TFieldType::Float},
                        {QStringLiteral("TARIH"), TFieldType::Date}};
        ds.CreateDataSet();
        for (int i = 0; i < rows; ++i) {
            ds.Append();
            ds.FieldByName(QStringLiteral("ADI"))->SetAsString(QStringLiteral("Hasta %1").arg(i));
            ds.FieldByName(QStringLiteral("TUTAR"))->SetAsFloat(10.5 * (rows - i));
            ds.FieldByName(QStringLiteral("TARIH"))->SetAsDate(QDate(2024, 3, 1 + i));
            ds.Post();
        }
    }
    // Reads a saved band file back into a fresh dataset.
    static std::unique_ptr<TClientDataSet> load(const QString &path)
    {
        auto ds = std::make_unique<TClientDataSet>();
        ds->LoadFromFile(path);
        return ds;
    }
    QTemporaryDir dir;
};

TEST_F(BandFiles, ClearDeletesTheSevenBandFilesAndKeepsThePageTitleBand)
{
    const char *const seven[] = {"HEADERBAND.XML",     "TITLEBAND.XML",  "DATAHEADERBAND.XML", "DATABAND.XML",
                                 "DATAFOOTERBAND.XML", "FOOTERBAND.XML", "DATABAND2.XML"};
    for (const char *f : seven)
        touch(f);
    // PAGETITLEBAND.XML is not among the seven names, so it must survive the clear.
    touch("PAGETITLEBAND.XML");
    ClearReportBandFiles(dir.path());
    for (const char *f : seven)
        EXPECT_FALSE(QFile::exists(band(f))) << f;
    EXPECT_TRUE(QFile::exists(band("PAGETITLEBAND.XML")));
    ClearReportBandFiles(dir.path()); // nothing left to delete: no complaint
}

TEST_F(BandFiles, BandNumbersNameTheirFiles)
{
    // Band 2 saves to TITLEBAND.XML but its picture goes to PAGETITLEBAND.XML. Band 7 has no
    // picture band, and 0 and 8 lie outside the numbered bands, so they give empty names.
    const struct {
        int band;
        const char *save, *image;
    } cases[] = {{1, "HEADERBAND.XML", "HEADERBAND.XML"},
                 {2, "TITLEBAND.XML", "PAGETITLEBAND.XML"},
                 {4, "DATABAND.XML", "DATABAND.XML"},
                 {7, "DATABAND2.XML", ""},
                 {0, "", ""},
                 {8, "", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(ReportBandFileName(c.band), QLatin1String(c.save)) << c.band;
        EXPECT_EQ(ReportImageBandFileName(c.band), QLatin1String(c.image)) << c.band;
    }
}

TEST_F(BandFiles, EmptyDatasetGivesOneEmptyRecordAndBandEightSavesNothing)
{
    TClientDataSet empty;
    patients(empty, 0);
    // Saving an empty dataset still writes one record, with every field null and the same field
    // names.
    EXPECT_TRUE(SaveReportBand(nullptr, QImage(), dir.path(), 4, empty));
    const auto savedFile = load(band("DATABAND.XML"));
    const TClientDataSet &saved = *savedFile;
    ASSERT_EQ(saved.RecordCount(), 1);
    EXPECT_EQ(saved.FieldNames(), empty.FieldNames());
    for (int f = 0; f < saved.FieldCount(); ++f)
        EXPECT_TRUE(saved.CellIsNull(0, f));

    // Band 8 has no file name, so the save reports success yet writes nothing; DATABAND.XML stays
    // the only file.
    EXPECT_TRUE(SaveReportBand(nullptr, QImage(), dir.path(), 8, empty));
    EXPECT_EQ(QDir(tables()).entryList(QDir::Files), QStringList{QStringLiteral("DATABAND.XML")});
}

TEST_F(BandFiles, RowsGoInIndexOrderWithoutFilterOrChangesAndTheHeaderCarriesTheLogo)
{
    TClientDataSet data;
    patients(data, 3);
    // An index on TUTAR plus a filter for one row: the saved band ignores the filter and follows
    // the index. TUTAR is 31.5, 21 and 10.5 for Hasta 0, 1 and 2, so ascending order puts Hasta 2
    // first and Hasta 0 last.
    data.SetIndexFieldNames(QStringLiteral("TUTAR"));
    data.SetFilter(QStringLiteral("ADI = 'Hasta 0'"));
    data.SetFiltered(true);
    TClientDataSet clinic;
    clinic.FieldDefs = {{QStringLiteral("UNVANI"), TFieldType::String, 100}};
    clinic.CreateDataSet();
    clinic.Append();
    clinic.Fields(0)->SetAsString(QStringLiteral("Gülüş Kliniği"));
    clinic.Post();
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);

    // The clinic dataset and logo go to the header band: the clinic's fields followed by LOGO,
    // which holds the image bytes that decode back to 20×10.
    EXPECT_TRUE(SaveReportBand(&clinic, logo, dir.path(), 4, data));
    const auto rowsFile = load(band("DATABAND.XML"));
    const TClientDataSet &rows = *rowsFile;
    ASSERT_EQ(rows.RecordCount(), 3);
    EXPECT_EQ(rows.CellText(0, 0), QStringLiteral("Hasta 2"));
    EXPECT_EQ(rows.CellText(2, 0), QStringLiteral("Hasta 0"));
    // The saved packet carries no pending changes.
    EXPECT_EQ(rows.ChangeCount(), 0);
    const auto headerFile = load(band("HEADERBAND.XML"));
    const TClientDataSet &header = *headerFile;
    EXPECT_EQ(header.FieldNames(), (QStringList{QStringLiteral("UNVANI"), QStringLiteral("LOGO")}));
    EXPECT_EQ(header.CellText(0, 0), QStringLiteral("Gülüş Kliniği"));
    EXPECT_EQ(QImage::fromData(header.RecordAt(0).Cell(1)).size(), QSize(20, 10));
}

TEST_F(BandFiles, PictureOfBandTwoGoesToThePageTitleBandAndFailuresLeaveFilesAlone)
{
    TClientDataSet data;
    patients(data, 2);
    ASSERT_TRUE(SaveReportBand(nullptr, QImage(), dir.path(), 2, data));
    // Keeps TITLEBAND's bytes (empty if absent) to show that adding a picture leaves that file
    // untouched.
    const QByteArray title =
        QFile(band("TITLEBAND.XML")).exists() ? load(band("TITLEBAND.XML"))->XMLData() : QByteArray();
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::blue);

    // No page-title band yet: nothing is written.
    AddImageToReportBand(dir.path(), 2, QStringLiteral("FOTO"), photo);
    EXPECT_FALSE(QFile::exists(band("PAGETITLEBAND.XML")));

    // The data is saved directly as the page-title band. The picture then adds FOTO as the fourth
    // field after ADI, TUTAR and TARIH, sets the first field's size to 400, fills FOTO only in the
    // last record and turns dates into text.
    data.SaveToFile(band("PAGETITLEBAND.XML"));
    AddImageToReportBand(dir.path(), 2, QStringLiteral("FOTO"), photo);
    const auto pageFile = load(band("PAGETITLEBAND.XML"));
    const TClientDataSet &page = *pageFile;
    EXPECT_EQ(page.FieldNames().last(), QStringLiteral("FOTO"));
    EXPECT_EQ(page.FieldDefs[0].Size, 400);
    EXPECT_TRUE(page.CellIsNull(0, 3)); // only the last record holds the picture
    EXPECT_FALSE(page.CellIsNull(1, 3));
    EXPECT_EQ(page.CellText(1, 2), QStringLiteral("2024-03-02")); // dates kept as text
    EXPECT_EQ(load(band("TITLEBAND.XML"))->XMLData(), title);

    // A picture added again replaces the field instead of breaking the band.
    AddImageToReportBand(dir.path(), 2, QStringLiteral("FOTO"), photo);
    EXPECT_EQ(load(band("PAGETITLEBAND.XML"))->FieldNames().count(QStringLiteral("FOTO")), 1);

    // A band file that is not a packet stays as it was; band 7 takes no picture.
    touch("DATABAND.XML");
    // DATABAND.XML holds the byte "x", which is not a packet, so it keeps its content; band 7 has
    // no picture band, so no DATABAND2.XML appears.
    AddImageToReportBand(dir.path(), 4, QStringLiteral("FOTO"), photo);
    QFile broken(band("DATABAND.XML"));
    ASSERT_TRUE(broken.open(QIODevice::ReadOnly));
    EXPECT_EQ(broken.readAll(), QByteArray("x"));
    AddImageToReportBand(dir.path(), 7, QStringLiteral("FOTO"), photo);
    EXPECT_FALSE(QFile::exists(band("DATABAND2.XML")));
}

TEST_F(BandFiles, TheEngineReadsSavedBandsWithTheirTypes)
{
    TClientDataSet data;
    patients(data, 2);
    ASSERT_TRUE(SaveReportBand(nullptr, QImage(), dir.path(), 4, data));
    // The one-byte BOZUK.XML is listed as unreadable while DATABAND.XML still loads.
    touch("BOZUK.XML");
    const TBandFolderData bands(dir.path() + QStringLiteral("/Report"));
    EXPECT_EQ(bands.UnreadableFiles(), QStringList{QStringLiteral("BOZUK.XML")});
    // The lower-case name finds the DATABAND.XML table. Values keep their types: row 0 column 1 is
    // TUTAR 21.0 as a double, and row 1 column 2 is TARIH as a QDate.
    const report::Table *t = bands.FindTable(QStringLiteral("databand"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Value(0, 1), QVariant(21.0));
    EXPECT_EQ(t->Value(1, 2), QVariant(QDate(2024, 3, 2)));

    // A detail band over DATABAND prints TARIH and TUTAR with two decimals, and a summary band
    // sums TUTAR. The expected texts show dd.MM.yyyy dates, "21,00" and "10,50" with decimal
    // commas, and the unformatted total 21 + 10.5 = "31,5".
    auto doc = std::make_shared<report::Document>(
        report::ReadOrs("TOVEKREPORT 1\nband kind=detail height=6 table=DATABAND\n"
                        "field x=0 y=0 w=20 h=6 column=TARIH\nfield x=20 y=0 w=20 h=6 column=TUTAR format=number:2\n"
                        "band kind=summary\nfield w=20 h=6 table=DATABAND column=TUTAR total=sum\nend\n"));
    const report::Layout layout = report::LayOut(doc, bands);
    ASSERT_EQ(layout.Pages.size(), 1u);
    QStringList texts;
    for (const auto &item : layout.Pages[0].Items)
        texts << item.Text;
    EXPECT_EQ(texts, (QStringList{"01.03.2024", "21,00", "02.03.2024", "10,50", "31,5"}));
    EXPECT_TRUE(layout.Problems.isEmpty());
}

// Leading and trailing spaces are trimmed, an existing extension gives way to .ors, and slashes
// and backslashes vanish. A climbing "../" path, blanks and a lone "/" give an empty name, and
// inner spaces and non-ASCII letters stay.
TEST(TemplateNames, TypedNamesBecomePlainFileNamesInTheReportFolder)
{
    const struct {
        const char *typed, *expected;
    } cases[] = {
        {"rapor.eski", "rapor.ors"},
        {"  Makbuz  ", "Makbuz.ors"},
        {"../../etc/passwd", ""},
        {"alt/klasör\\ad", "altklasörad.ors"},
        {"   ", ""},
        {"/", ""},
        {"Reçete 2", "Reçete 2.ors"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TemplateFileName(QString::fromUtf8(c.typed), QStringLiteral(".ors")), QString::fromUtf8(c.expected))
            << c.typed;
}

// On an empty list the active number starts at "1"; adding to a list keeps its number, and
// ListWithActive puts the 1-based number in front of the names.
TEST(TemplateLists, AddingAndChoosingTheActiveTemplate)
{
    EXPECT_EQ(ListWithTemplate({}, QStringLiteral("a.ors")), (QStringList{"1", "a.ors"}));
    EXPECT_EQ(ListWithTemplate({"2", "a.ors", "b.ors"}, QStringLiteral("c.ors")),
              (QStringList{"2", "a.ors", "b.ors", "c.ors"}));
    EXPECT_EQ(ListWithActive({"a.ors", "b.ors"}, 2), (QStringList{"2", "a.ors", "b.ors"}));
}

} // namespace
