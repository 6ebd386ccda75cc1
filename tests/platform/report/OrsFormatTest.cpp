// Template files that are not ours, broken or newer, and value formats.
#include "OrsFormat.h"
#include "ReportLayout.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

struct BadTemplate {
    const char *name;
    const char *text;
    const char *message; // part of the message the user sees
};

class BadTemplateTest : public ::testing::TestWithParam<BadTemplate> {};

// The test name is the case name given by the generator below; the reason must contain the case's
// message fragment.
TEST_P(BadTemplateTest, IsRefusedWithATurkishReason)
{
    const BadTemplate &c = GetParam();
    try {
        ReadOrs(QByteArray(c.text));
        // This is reached only if ReadOrs returns. Any exception other than TemplateError escapes
        // the catch, and gtest fails the test on it.
        FAIL() << "read without complaint";
    } catch (const TemplateError &e) {
        // A contains check lets the full message carry more around the fragment; on failure the
        // whole message is printed.
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
    }
}

// The cases follow the format these texts show. A first line is TOVEKREPORT and a version, then
// page, band, text and field records of key=value pairs, closed by end. Elements need an earlier
// band and fields need a column, and a band and the margins must fit the page.
const BadTemplate badTemplates[] = {
    {"Empty", "", "rapor şablonu değil"},
    {"OtherProgramsFile", "<?xml version=\"1.0\"?><TfrxReport/>", "rapor şablonu değil"},
    {"Truncated", "TOVEKREPORT 1\nband kind=detail height=6\ntext x=0 y=0 w=1", "yarıda kesilmiş"},
    {"NewerVersion", "TOVEKREPORT 7\nend\n", "sürüm 7"},
    {"UnknownKey", "TOVEKREPORT 1\nband kind=detail colour=red\nend\n", "satır 2): bilinmeyen anahtar colour"},
    {"UnknownBandKind", "TOVEKREPORT 1\nband kind=middle\nend\n", "bilinmeyen değer \"middle\""},
    {"BadNumber", "TOVEKREPORT 1\nband height=abc\nend\n", "height için geçersiz sayı"},
    {"NegativeNumber", "TOVEKREPORT 1\nband height=-4\nend\n", "height için geçersiz sayı"},
    {"UnclosedQuote", "TOVEKREPORT 1\nband\ntext text=\"abc\nend\n", "kapanmayan tırnak"},
    {"ElementWithoutBand", "TOVEKREPORT 1\ntext text=a\nend\n", "bantsız öğe"},
    {"FieldWithoutColumn", "TOVEKREPORT 1\nband\nfield x=1\nend\n", "sütunu"},
    {"BandTallerThanPage", "TOVEKREPORT 1\npage height=50 top=5 bottom=5\nband height=45\nend\n", "sığmıyor"},
    {"MarginsWiderThanPage", "TOVEKREPORT 1\npage width=50 left=30 right=30\nend\n", "kenar boşlukları"},
    {"ContentAfterEnd", "TOVEKREPORT 1\nend\nband\n", "sonra içerik"},
    {"KeyTwice", "TOVEKREPORT 1\nband height=1 height=2\nend\n", "iki kez"},
};

INSTANTIATE_TEST_SUITE_P(Ors, BadTemplateTest, ::testing::ValuesIn(badTemplates),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OrsFormat, QuotedValuesKeepBlanksQuotesBackslashesAndLineBreaks)
{
    Document doc;
    Band band;
    Element e;
    e.Text = QStringLiteral("a \"b\" c\\d\nİkinci satır x=y");
    band.Elements.push_back(e);
    doc.Bands.push_back(band);
    doc.Title = QStringLiteral("Başlık = ?");
    // The whole Document is compared with ==, so every field written must be read back equal.
    EXPECT_EQ(ReadOrs(WriteOrs(doc)), doc);
}

// Numbers use a dot for thousands and a comma for decimals. A "number:N" format fixes N decimals
// and rounds -2.5 to -3, and with no format 2.5 keeps its one decimal and 1234567 gets no
// grouping. Dates default to dd.MM.yyyy and use Turkish month names in a date pattern. ISO date
// text is parsed, and a null value or image bytes give empty text.
TEST(FormatValue, NumbersAndDatesAsTheClinicReadsThem)
{
    const struct {
        QVariant value;
        const char *format;
        const char *expected;
    } cases[] = {
        {1234567.891, "number:2", "1.234.567,89"},
        {QStringLiteral("1234.5"), "number:2", "1.234,50"}, // band files keep numbers as text
        {QStringLiteral("abc"), "number:2", "abc"},
        {-2.5, "number:0", "-3"},
        {2.5, "", "2,5"},
        {1234567.0, "", "1234567"},
        {QDate(2024, 2, 29), "", "29.02.2024"},
        {QDate(2024, 2, 29), "date:d MMMM yyyy", "29 Şubat 2024"},
        {QStringLiteral("2024-02-29"), "date:dd.MM.yyyy", "29.02.2024"},
        {QDateTime(QDate(2024, 2, 29), QTime(9, 5)), "datetime:dd.MM.yyyy HH:mm", "29.02.2024 09:05"},
        {QVariant(), "number:2", ""},
        {QByteArray("\x89PNG"), "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatValue(c.value, QLatin1String(c.format)).toStdString(), c.expected)
            << c.value.toString().toStdString() << " " << c.format;
}

} // namespace
