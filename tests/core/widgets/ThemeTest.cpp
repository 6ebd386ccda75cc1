/*
 * These tests check the global colour theme: that loading a scheme number sets the eleven slot
 * colours and the role colours copied from them, and that unknown numbers leave the current
 * colours alone. They also check the built-in palette, the lookup from colour names to slots, and
 * how the scheme number is read from a settings file. Because the colours are shared globals,
 * tests that load a scheme end by loading scheme 2 again. A last test checks the field-type kind
 * test against a real dataset.
 */
#include "DataSets.h"
#include "O_ComponentConst.h"
#include "O_ComponentConst_Renkler.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The eleven slots in their order: lines CokAcik..CokKoyu, brushes CokAcik..CokKoyu, header.
std::vector<QColor> slotColors()
{
    // The order must match the scheme vectors below, since the tests compare them element by
    // element.
    return {LineColorCokAcik, LineColorAcik,    LineColorNormal, LineColorKoyu,     LineColorCokKoyu, BrushColorCokAcik,
            BrushColorAcik,   BrushColorNormal, BrushColorKoyu,  BrushColorCokKoyu, FormHeaderColor};
}

// Builds QColor values from colour-name strings, keeping the given order.
std::vector<QColor> colors(std::initializer_list<const char *> names)
{
    std::vector<QColor> v;
    for (const char *n : names)
        v.emplace_back(QString::fromLatin1(n));
    return v;
}

// Each scheme lists its expected colours in slotColors() order: five lines, five brushes, then the
// header.
const std::vector<QColor> scheme2 = colors({"#D6E6F5", "#97C7F6", "#88C0F7", "#97C7F6", "#60AAF2", "#D8EAFC", "#C6DFF9",
                                            "#D1E3FC", "#B8CFF9", "#7CA7F3", "#65AFF8"});
const std::vector<QColor> scheme3 = colors({"#ECC989", "#F5B94E", "#DE9718", "#F09A00", "#DA8C01", "#FAE1B3", "#FFCD72",
                                            "#FFCD72", "#F7C05D", "#E99600", "#F1A51B"});
const std::vector<QColor> scheme4 = colors({"#C7CFF8", "#ABB8F3", "#8199D8", "#4E6CD6", "#1734BD", "#E6EAFA", "#D3D5FD",
                                            "#BDC9F0", "#A6B4F4", "#8C9DF0", "#4E6CD6"});

// Every role colour must be the copy of its slot.
void expectRolesFollowSlots()
{
    EXPECT_EQ(SelectionColor, BrushColorKoyu);
    EXPECT_EQ(FocusRectColor, BrushColorKoyu);
    EXPECT_EQ(ComboButtonColor, BrushColorCokAcik);
    EXPECT_EQ(ComboArrowColor, BrushColorCokKoyu);
    EXPECT_EQ(EditLineColor, LineColorNormal);
    EXPECT_EQ(EditPanelColor, BrushColorCokAcik);
    EXPECT_EQ(CheckLineColor, LineColorNormal);
    EXPECT_EQ(CheckInnerLineColor, LineColorAcik);
    EXPECT_EQ(CheckFillColor, BrushColorCokAcik);
    EXPECT_EQ(GridFixedColor, BrushColorNormal);
    EXPECT_EQ(GridRowLineColor, LineColorAcik);
    EXPECT_EQ(GridLineColor, LineColorNormal);
    EXPECT_EQ(GridIndexLineColor, LineColorNormal);
    EXPECT_EQ(GridIndexFillColor, LineColorNormal);
    EXPECT_EQ(GridSelectionColor, BrushColorAcik);
}

} // namespace

TEST(Theme, EachSchemeFillsEverySlotAndRole)
{
    // The order 3, 2, 4, 2 makes each load overwrite a different earlier scheme, and repeating 2
    // checks that reloading a scheme gives the same result.
    const std::pair<int, const std::vector<QColor> *> cases[] = {
        {3, &scheme3}, {2, &scheme2}, {4, &scheme4}, {2, &scheme2}};
    for (const auto &[scheme, expected] : cases) {
        SCOPED_TRACE(scheme);
        LoadColorScheme(scheme);
        EXPECT_EQ(slotColors(), *expected);
        expectRolesFollowSlots();
    }
}

TEST(Theme, UnknownSchemeKeepsTheColoursInForce)
{
    // Scheme 3 is loaded first so the colours that must survive the unknown numbers are known.
    LoadColorScheme(3);
    // Type=5 is read back as 5 by ReadColorSchemeSetting, yet LoadColorScheme ignores it here, so
    // the range is checked only when loading.
    for (int scheme : {5, 0, 1, -2}) {
        LoadColorScheme(scheme);
        EXPECT_EQ(slotColors(), scheme3);
        expectRolesFollowSlots();
    }
    // Restores scheme 2, because later tests share these global colours.
    LoadColorScheme(2);
}

TEST(Theme, BuiltInPaletteIsScheme4WithItsOwnHeader)
{
    std::vector<QColor> expected = scheme4;
    // The palette matches scheme 4 except for the last entry, the header.
    expected.back() = QColor("#0C30DC");
    const TSchemeColors &p = BuiltInPalette();
    EXPECT_EQ(std::vector<QColor>(p.begin(), p.end()), expected);
}

TEST(Theme, NamesSitOneStepDarkerThanTheirColour)
{
    LoadColorScheme(4);
    const QColor own(1, 2, 3);
    // Each brush name maps to the slot one step lighter, for example Normal to Acik and Koyu to
    // Normal.
    EXPECT_EQ(BrushColorOf(Tovek_bcNormal, own), BrushColorAcik);
    EXPECT_EQ(BrushColorOf(Tovek_bcAcik, own), BrushColorCokAcik);
    EXPECT_EQ(BrushColorOf(Tovek_bcKoyu, own), BrushColorNormal);
    EXPECT_EQ(BrushColorOf(Tovek_bcCokKoyu, own), BrushColorKoyu);
    EXPECT_EQ(BrushColorOf(Tovek_bcFormHeaderColor, own), FormHeaderColor);
    // Ozgun gives back the colour passed in instead of a slot.
    EXPECT_EQ(BrushColorOf(Tovek_bcOzgun, own), own);
    EXPECT_EQ(LineColorOf(Tovek_lcKoyu), LineColorKoyu);
    EXPECT_EQ(LineColorOf(Tovek_lceEditLine), EditLineColor);
    LoadColorScheme(2);
}

TEST(Theme, RenklerIniGivesScheme2WhenMissingOrMalformed)
{
    // The cases cover a missing file, a section and key matched in any case with CRLF endings and
    // spaces, a non-numeric value, a key with no section, and binary junk. Each of these falls
    // back to 2, while an out-of-range 5 comes back unchanged.
    const std::pair<const char *, int> cases[] = {
        {nullptr, 2},    {"[COLOR]\nType=3\n", 3}, {"[color]\r\ntype = 4\r\n", 4}, {"[COLOR]\nType=mavi\n", 2},
        {"Type=3\n", 2}, {"\x01\x02garbage", 2},   {"[COLOR]\nType=5\n", 5},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text ? text : "(no file)");
        // Each case gets a fresh directory, so a file from an earlier case cannot be read.
        QTemporaryDir dir;
        if (text) {
            QFile f(dir.filePath("renkler.INI")); // copied in with any letter case
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        EXPECT_EQ(ReadColorSchemeSetting(dir.path()), expected);
    }
}

TEST(Theme, IsFieldOfKind)
{
    TClientDataSet ds;
    ds.FieldDefs = {{"F", TFieldType::Float},     {"D", TFieldType::Date},
                    {"DT", TFieldType::DateTime}, {"S", TFieldType::String, 20},
                    {"I", TFieldType::Integer},   {"SI", TFieldType::Smallint},
                    {"W", TFieldType::Word},      {"L", TFieldType::Largeint},
                    {"C", TFieldType::Currency},  {"B", TFieldType::FMTBcd, 0, 15, 2},
                    {"M", TFieldType::Memo},      {"A", TFieldType::AutoInc}};
    ds.CreateDataSet();
    // Smallint and Word count as Integer.
    const std::pair<const char *, const char *> yes[] = {{"F", "Float"},   {"D", "Date"},     {"S", "String"},
                                                         {"I", "Integer"}, {"SI", "Integer"}, {"W", "Integer"}};
    for (const auto &[field, kind] : yes)
        EXPECT_TRUE(IsFieldOfKind(*ds.FieldByName(field), kind)) << field;
    // Kinds are exact and case-sensitive: Date excludes DateTime, Integer excludes Largeint and
    // AutoInc, Float excludes Currency and FMTBcd, String excludes Memo, and "string" or "Number"
    // match nothing.
    const std::pair<const char *, const char *> no[] = {{"DT", "Date"}, {"L", "Integer"}, {"A", "Integer"},
                                                        {"C", "Float"}, {"B", "Float"},   {"M", "String"},
                                                        {"I", "Float"}, {"S", "string"},  {"F", "Number"}};
    for (const auto &[field, kind] : no)
        EXPECT_FALSE(IsFieldOfKind(*ds.FieldByName(field), kind)) << field << " " << kind;
}
