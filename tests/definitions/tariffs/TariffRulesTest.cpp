// The rules of the catalogue that need no database.
#include "DataSets.h"
#include "TariffRules.h"

#include <gtest/gtest.h>

// TransferPercent reads the plus field as a positive and the minus field as a negative percentage.
// Two empty fields give 0, and surrounding spaces are dropped. Letters, signs, a decimal comma and
// a value beyond the int range (2147483647) give no value at all.
TEST(TariffRules, PercentagesOfTheTransfer)
{
    struct Case {
        const char *plus, *minus;
        // An empty optional means the pair of inputs is refused.
        std::optional<int> percent;
    };
    const Case cases[] = {
        {"10", "0", 10},          {"0", "20", -20},  {"", "", 0},
        {" 5 ", "", 5},           {"10", "20", -20}, // pasted into both: the minus edit wins
        {"abc", "0", {}},         {"0", "x1", {}},   {"-5", "0", {}},
        {"0", "-5", {}},          {"2,5", "0", {}},  {"+5", "0", {}},
        {"99999999999", "0", {}},
    };
    // Each case streams both inputs, so a failure names the pair that produced it.
    for (const Case &c : cases)
        EXPECT_EQ(TransferPercent(c.plus, c.minus), c.percent) << c.plus << " / " << c.minus;
}

TEST(TariffRules, TransferIsNotRounded)
{
    EXPECT_DOUBLE_EQ(TransferredValue(100, 10), 110);
    EXPECT_DOUBLE_EQ(TransferredValue(99.99, 10), 109.989);
    EXPECT_DOUBLE_EQ(TransferredValue(50, -20), 40);
    EXPECT_DOUBLE_EQ(TransferredValue(0, 30), 0);
}

// Only the first two characters are read as the number, and it must lie in 1 to 30. "7. …" fails
// because "7." is not two digits, and "00" and "31" fall outside the range.
TEST(TariffRules, TariffNumbersOfListItems)
{
    EXPECT_EQ(TariffNumberOfItem("01. Genel"), 1);
    EXPECT_EQ(TariffNumberOfItem("30. Son"), 30);
    EXPECT_EQ(TariffNumberOfItem("7. Tek hane"), std::nullopt) << "the number is read from two characters";
    EXPECT_EQ(TariffNumberOfItem(""), std::nullopt);
    EXPECT_EQ(TariffNumberOfItem("AB. Harf"), std::nullopt);
    EXPECT_EQ(TariffNumberOfItem("31. Fazla"), std::nullopt);
    EXPECT_EQ(TariffNumberOfItem("00. Sıfır"), std::nullopt);
}

// Each column name of a tariff ends with its number, and the cost column is the price column
// followed by "_MASRAF".
TEST(TariffRules, ColumnsOfTheTenthTariff)
{
    const TTariffColumns t = TariffColumnsOf(10);
    EXPECT_EQ(QStringList({t.Masraf, t.Tutar, t.Kdv, t.ParaBirimi, t.Aky, t.IsHidden}),
              QStringList({"TUTAR10_MASRAF", "TUTAR10", "KDV10", "PARABIRIMI10", "AKY10", "ISHIDDEN10"}));
}

// A name that already holds ".xls" in any letter case keeps its form, even when another extension
// follows. Any other name gets ".XLS" appended. A group code without a fixed name falls back to
// the second argument, the group of the row before.
TEST(TariffRules, SpreadsheetNamesAndGroups)
{
    EXPECT_EQ(TariffExportFileName("/tmp/liste"), "/tmp/liste.XLS");
    EXPECT_EQ(TariffExportFileName("/tmp/liste.xls"), "/tmp/liste.xls");
    EXPECT_EQ(TariffExportFileName("/tmp/Liste.Xls.yedek"), "/tmp/Liste.Xls.yedek");
    EXPECT_EQ(ExportGroupName("5", "x"), "Ağız ve Diş Çene Cerrahisi");
    EXPECT_EQ(ExportGroupName("1", "x"), "Muayene");
    EXPECT_EQ(ExportGroupName("9", "Protez"), "Protez"); // unknown: the name of the row before
    EXPECT_EQ(ExportGroupName("", "Protez"), "Protez");
}

// The filter matches names case-insensitively. A quote typed into the search must stay inside the
// filter's string literal.
TEST(TariffRules, SearchTextsStayInsideTheirLiteral)
{
    TClientDataSet ds;
    // A single 50-character name column is enough for the filter, which works on ISLEMADI.
    ds.FieldDefs = {{"ISLEMADI", TFieldType::String, 50}};
    ds.CreateDataSet();
    for (const char *name : {"Kanal tedavisi", "Dolgu O'Neil", "Çekim"}) {
        ds.Append();
        ds.Fields(0)->SetAsString(name);
        ds.Post();
    }
    // The apostrophe in "o'n" has to be escaped to find "Dolgu O'Neil", the only match.
    ds.SetFilter(ProcedureSearchFilter("o'n"));
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 1);
    ds.SetFilter(ProcedureSearchFilter("KANAL"));
    EXPECT_EQ(ds.RecordCount(), 1);
    // Kept as a literal, this text is contained in no name, so no row matches. Had the quote
    // closed the literal, the OR LIKE '%' would have matched all three rows.
    ds.SetFilter(ProcedureSearchFilter("x' OR ISLEMADI LIKE '%"));
    EXPECT_EQ(ds.RecordCount(), 0);
}

// Unlike TransferPercent, AppliedNumber takes a decimal comma, so "2,5" is read as 2.5. Text
// without a number, or empty text, gives no value.
TEST(TariffRules, AppliedNumbers)
{
    EXPECT_EQ(AppliedNumber("18"), 18.0);
    EXPECT_EQ(AppliedNumber("2,5"), 2.5);
    EXPECT_EQ(AppliedNumber("abc"), std::nullopt);
    EXPECT_EQ(AppliedNumber(""), std::nullopt);
}
