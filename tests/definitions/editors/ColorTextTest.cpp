/*
 * Checks the conversions between colour text and QColor, and the small text and SQL rules that the
 * definition pages build on. A colour reads from one of four forms: a cl name in any letter case
 * with the blanks around it trimmed, a $ hex value with bytes in blue-green-red order, a decimal
 * number, or a $FF0000xx system colour index. Writing gives the name for a listed colour and BGR
 * hex for any other. The rules cover the next province code, the list select with its optional
 * branch filter, branch texts and delete refusals.
 */
#include "ColorText.h"
#include "DefinitionRules.h"

#include <gtest/gtest.h>

TEST(ColorText, ReadsNamesNumbersAndSystemColoursAndRefusesTheRest)
{
    // Each case gives the text, whether reading succeeds and the RGB expected. "$000000FF" and
    // "255" both give red because the low byte is red. "$FF00000F" reads as system index 0x0F and
    // gives F0F0F0. Indexes 0x19 and 0xFF are refused. More than eight hex digits, a negative
    // number, an unknown name and empty text are also refused.
    const struct {
        const char *text;
        bool ok;
        QRgb rgb;
    } cases[] = {
        {"clRed", true, 0xFF0000},       {"CLMONEYGREEN", true, 0xC0DCC0},
        {" clSkyBlue ", true, 0xA6CAF0}, {"clCream", true, 0xFFFBF0},
        {"clMedGray", true, 0xA0A0A4},   {"$000000FF", true, 0xFF0000},
        {"$00C0FFEE", true, 0xEEFFC0},   {"255", true, 0xFF0000},
        {"$FF00000F", true, 0xF0F0F0},   {"$FF000005", true, 0xFFFFFF},
        {"$FF000019", false, 0},         {"$FF0000FF", false, 0},
        {"clNoSuch", false, 0},          {"", false, 0},
        {"$1FFFFFFFF", false, 0},        {"-1", false, 0},
    };
    for (const auto &c : cases) {
        // The colour is preset to (1,2,3) so that a refused text can be seen to leave it
        // unchanged.
        QColor color(1, 2, 3);
        EXPECT_EQ(ColorFromText(c.text, &color), c.ok) << c.text;
        EXPECT_EQ(color.rgb() & 0xFFFFFF, c.ok ? c.rgb : QColor(1, 2, 3).rgb() & 0xFFFFFF) << c.text;
    }
}

TEST(ColorText, WritesNamesForListedColoursAndBgrHexOtherwise)
{
    EXPECT_EQ(ColorToText(QColor(0xFF, 0, 0)), "clRed");
    EXPECT_EQ(ColorToText(QColor(0xC0, 0xC0, 0xC0)), "clSilver"); // not its alias clLtGray
    EXPECT_EQ(ColorToText(QColor(0xC0, 0xDC, 0xC0)), "clMoneyGreen");
    EXPECT_EQ(ColorToText(QColor(0x12, 0x34, 0x56)), "$00563412");
    EXPECT_EQ(ColorToText(QColor(0xAB, 0xCD, 0xEF)), "$00EFCDAB");
    // Every entry of the colour box reads back as a colour, and the listed ones keep their names.
    for (const QString &name : ColorBoxNames()) {
        QColor color;
        ASSERT_TRUE(ColorFromText(name, &color)) << name.toStdString();
    }
    // The box holds 20 named colours and then 30 other entries. Only the first 20 are checked to
    // write back under the same name.
    EXPECT_EQ(ColorBoxNames().size(), 20 + 30);
    for (int i = 0; i < 20; ++i) {
        QColor color;
        ColorFromText(ColorBoxNames()[i], &color);
        EXPECT_EQ(ColorToText(color), ColorBoxNames()[i]);
    }
}

// The next province code is the highest code plus one. Empty text, "0" and text that is not a
// number all give "1". A "none" or empty branch adds no SUBE_ID filter, and a quote inside a
// branch id is escaped with a backslash.
TEST(DefinitionRules, ProvinceCodesListSelectsAndDeleteRefusals)
{
    const QList<std::pair<QString, QString>> codes = {
        {"81", "82"}, {"", "1"}, {"0", "1"}, {"9999999", "10000000"}, {"10000000", "9000001"}, {"abc", "1"}};
    for (const auto &[highest, next] : codes)
        EXPECT_EQ(NextProvinceCode(highest), next) << highest.toStdString();

    EXPECT_EQ(DefinitionListSelect("TELEFON_KONU", "none"),
              "Select * FROM TELEFON_KONU Where SILINDI <> 'True' Order By SIRANO,DURUM");
    EXPECT_EQ(DefinitionListSelect("TELEFON_KONU", ""), DefinitionListSelect("TELEFON_KONU", "none"));
    EXPECT_EQ(DefinitionListSelect("DOKUMAN_DURUM", "S'1"),
              "Select * FROM DOKUMAN_DURUM Where SILINDI <> 'True' AND SUBE_ID = 'S\\'1' Order By SIRANO,DURUM");
    // For "none" the patient group condition is empty. For any other branch it is a WHERE clause.
    EXPECT_EQ(PatientGroupBranchCondition("none"), "");
    EXPECT_EQ(PatientGroupBranchCondition("B"), " WHERE SUBE_ID = 'B'");
    // When branches are not in use, the unit's branch text is always "MERKEZ". When they are, an
    // empty branch becomes "none".
    EXPECT_EQ(UnitBranchText("MODA", true), "MODA");
    EXPECT_EQ(UnitBranchText("", true), "none");
    EXPECT_EQ(UnitBranchText("MODA", false), "MERKEZ");

    // A "True" system flag refuses the delete of a treatment state, and branch "0" refuses the
    // delete of a branch. An empty result means the delete may go ahead.
    EXPECT_EQ(TreatmentStateDeleteRefusal("True"), "Sistem kaydı olduğundan bu kaydı silemezsiniz !");
    EXPECT_EQ(TreatmentStateDeleteRefusal(""), "");
    EXPECT_EQ(BranchDeleteRefusal("0"), "merkez şubeyi silemessiniz !");
    EXPECT_EQ(BranchDeleteRefusal("S1"), "");
    EXPECT_EQ(PatientGroupDeleteSql("a'b"), "DELETE FROM HASTAGRUPLARI WHERE ROWNO='a\\'b'");
}
