/*
 * Tests the rules behind adding chart rows. It covers hit-testing a pointer position to a tooth
 * number, and turning a selection kind, clicked tooth and dialog text into a teeth list and jaw
 * code. It also covers row amounts in a currency, doctor premiums, a repeat period chosen by age,
 * and the surface letters offered and joined by the surface dialog. Each table-driven test wraps
 * its rows in SCOPED_TRACE, so a failure names the row that broke.
 */
#include "ChartAdding.h"
#include "QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ChartAddingRules, ToothUnderThePointer)
{
    struct Case {
        int x, y, w, h;
        bool primary;
        int tooth;
    };
    // A result of 0 means no tooth. On a 1000-wide view that covers x 20 and 46 outside the outer
    // teeth, x 105 on the edge between 18 and 17, x 500 on the midline and y 198 on the jaws'
    // border. Primary teeth use narrower outer bounds: x 219 is still outside and 220 hits 55.
    const Case cases[] = {
        // Permanent teeth on a 1000 x 400 view: the upper jaw above y 198, the lower below it.
        {75, 100, 1000, 400, false, 18},
        {925, 100, 1000, 400, false, 28},
        {75, 300, 1000, 400, false, 48},
        {925, 300, 1000, 400, false, 38},
        {480, 100, 1000, 400, false, 11},
        {520, 100, 1000, 400, false, 21},
        {480, 300, 1000, 400, false, 41},
        {520, 300, 1000, 400, false, 31},
        {200, 100, 1000, 400, false, 16},
        {800, 300, 1000, 400, false, 36},
        // Strict bounds: the edge between 18 and 17, the middle, the jaws' border.
        {105, 100, 1000, 400, false, 0},
        {106, 100, 1000, 400, false, 17},
        {500, 100, 1000, 400, false, 0},
        {46, 100, 1000, 400, false, 0},
        {20, 100, 1000, 400, false, 0},
        {480, 198, 1000, 400, false, 0},
        {480, 197, 1000, 400, false, 11},
        {480, 199, 1000, 400, false, 41},
        // Halves go to the even pixel: 1001 x 0.5 = 500.5 -> 500, so 500 is the edge.
        {500, 100, 1001, 400, false, 0},
        {499, 100, 1001, 400, false, 11},
        {501, 100, 1001, 400, false, 0},
        {502, 100, 1001, 400, false, 21},
        // 1003 x 0.5 = 501.5 -> 502.
        {501, 100, 1003, 400, false, 11},
        // H 101: H / 2 = 50.5 -> 50; upper below 48, lower beyond 49.
        {480, 47, 1000, 101, false, 11},
        {480, 48, 1000, 101, false, 0},
        {480, 49, 1000, 101, false, 0},
        {480, 50, 1000, 101, false, 41},
        // Primary teeth.
        {250, 100, 1000, 400, true, 55},
        {750, 100, 1000, 400, true, 65},
        {250, 300, 1000, 400, true, 85},
        {750, 300, 1000, 400, true, 75},
        {480, 100, 1000, 400, true, 51},
        {480, 300, 1000, 400, true, 81},
        {100, 100, 1000, 400, true, 0},
        {219, 100, 1000, 400, true, 0},
        {220, 100, 1000, 400, true, 55},
        // An empty view has no teeth.
        {0, 0, 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " on " << c.w << "x" << c.h
                                        << (c.primary ? " S" : " E"));
        // An empty 0 x 0 view must give 0 and not divide by the zero width or height.
        EXPECT_EQ(HoverToothAt(c.x, c.y, c.w, c.h, c.primary), c.tooth);
    }
}

TEST(ChartAddingRules, TeethAndJawByToothSelection)
{
    // Both jaws list their teeth in ascending order, and kind 4 on a permanent tooth joins them
    // upper first, with a comma.
    const QString upper = "11,12,13,14,15,16,17,18,21,22,23,24,25,26,27,28";
    const QString lower = "31,32,33,34,35,36,37,38,41,42,43,44,45,46,47,48";
    const QString primary = "51,52,53,54,55,61,62,63,64,65,71,72,73,74,75,81,82,83,84,85";
    struct Case {
        int kind, tooth;
        QString dialog, teeth, jaw;
    };
    // Kind 1 gives the clicked tooth, with jaw "1" for 1x and 2x teeth and jaw "2" for 3x and 4x
    // teeth, and no jaw for a primary tooth. Kinds 2 and 5 pass the dialog text through with no
    // jaw. Kind 3 gives the clicked tooth's whole jaw, or just the tooth if it is primary. Kind 4
    // gives every primary or every permanent tooth with jaw "3". Kinds 0 and 7 give nothing, and
    // so does a clicked tooth of 0.
    const Case cases[] = {
        {0, 16, "", "", ""},
        {1, 16, "", "16", "1"},
        {1, 28, "", "28", "1"},
        {1, 31, "", "31", "2"},
        {1, 48, "", "48", "2"},
        {1, 55, "", "55", ""},
        {1, 0, "", "", ""},
        {2, 16, "11,21", "11,21", ""},
        {3, 36, "", lower, "2"},
        {3, 14, "", upper, "1"},
        {3, 74, "", "74", ""},
        {4, 63, "", primary, "3"},
        {4, 85, "", primary, "3"},
        {4, 11, "", upper + "," + lower, "3"},
        {4, 48, "", upper + "," + lower, "3"},
        {4, 0, "", "", ""},
        {5, 16, "13,14,15", "13,14,15", ""},
        {7, 16, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " tooth " << c.tooth);
        const TToothSelection s = ToothSelection(c.kind, c.tooth, c.dialog);
        EXPECT_EQ(s.Teeth, c.teeth);
        EXPECT_EQ(s.Jaw, c.jaw);
    }
    // Kinds 1, 3 and 4 need a clicked tooth, while kinds 0, 2 and 5 do not. The second argument
    // can make kind 0 need one too.
    for (int kind : {1, 3, 4})
        EXPECT_TRUE(NeedsClickedTooth(kind, 0));
    for (int kind : {0, 2, 5})
        EXPECT_FALSE(NeedsClickedTooth(kind, 0));
    EXPECT_TRUE(NeedsClickedTooth(0, 2)) << "surfaces need a tooth";
}

TEST(ChartAddingRules, Amounts)
{
    // By the cases below, DOLAR uses 32.5, EURO uses 35.25 and STERLIN uses 41, while TL has rate
    // 1.
    const TCurrencyRates rates{32.5, 35.25, 41};
    // Only the first three fields, 300, 40 and "DOLAR", feed the amounts. Premium uses the last
    // three.
    const TDoctorOwnPrice ownDollar{300, 40, "DOLAR", 0, 0, ""};
    struct Case {
        const char *what;
        TOperationPrice op;
        QString agreement;
        int kind, units;
        bool doctorPrices;
        const TDoctorOwnPrice *own;
        double discount;
        double list, amount, cost, share;
        QString currency;
        bool hasRate;
        double rate;
    };
    // Examples: a discount of 10 on 1000 gives an amount of 900. Kind 5 with 3 units multiplies
    // the list price and the cost, so 200 becomes 600 and 20 becomes 60. Units of 0 count as one.
    // Other kinds ignore units. The doctor's own price applies only when DoctorOwnPrices is set:
    // 300 x 2 = 600, and 50% off gives 300 in DOLAR. Under "01" the share is InstitutionPercent,
    // 40. Under "02" it is the operation's own 25. NaN or infinite inputs yield zeros with TL at
    // rate 1.
    const Case cases[] = {
        {"list 2, discount 10",
         {1000, 100, 18, 0, "TL"},
         "",
         0,
         0,
         false,
         nullptr,
         10,
         1000,
         900,
         100,
         0,
         "TL",
         true,
         1},
        {"three units in euro",
         {200, 20, 18, 0, "EURO"},
         "",
         5,
         3,
         false,
         nullptr,
         0,
         600,
         600,
         60,
         0,
         "EURO",
         true,
         35.25},
        {"units count for kind 5 only",
         {200, 20, 18, 0, "EURO"},
         "",
         1,
         3,
         false,
         nullptr,
         0,
         200,
         200,
         20,
         0,
         "EURO",
         true,
         35.25},
        {"no units on kind 5",
         {200, 20, 18, 0, "STERLIN"},
         "",
         5,
         0,
         false,
         nullptr,
         0,
         200,
         200,
         20,
         0,
         "STERLIN",
         true,
         41},
        {"doctor's own price",
         {1000, 100, 18, 0, "TL"},
         "",
         5,
         2,
         true,
         &ownDollar,
         50,
         600,
         300,
         80,
         0,
         "DOLAR",
         true,
         32.5},
        {"own prices only with his tariff",
         {1000, 100, 18, 0, "TL"},
         "",
         0,
         0,
         false,
         &ownDollar,
         0,
         1000,
         1000,
         100,
         0,
         "TL",
         true,
         1},
        {"institution share per operation",
         {1000, 0, 18, 25, "TL"},
         "02",
         0,
         0,
         false,
         nullptr,
         0,
         1000,
         1000,
         0,
         25,
         "TL",
         true,
         1},
        {"institution share by percent",
         {1000, 0, 18, 25, "TL"},
         "01",
         0,
         0,
         false,
         nullptr,
         0,
         1000,
         1000,
         0,
         40,
         "TL",
         true,
         1},
        {"price 0, discount 100", {0, 0, 0, 0, "TL"}, "", 0, 0, false, nullptr, 100, 0, 0, 0, 0, "TL", true, 1},
        {"full discount", {500, 0, 0, 0, "TL"}, "", 0, 0, false, nullptr, 100, 500, 0, 0, 0, "TL", true, 1},
        {"unknown currency has no rate",
         {500, 0, 0, 0, "YEN"},
         "",
         0,
         0,
         false,
         nullptr,
         0,
         500,
         500,
         0,
         0,
         "YEN",
         false,
         0},
        {"no currency", {500, 0, 0, 0, ""}, "", 0, 0, false, nullptr, 0, 500, 500, 0, 0, "", false, 0},
        {"not a number",
         {std::nan(""), INFINITY, -INFINITY, std::nan(""), "TL"},
         "02",
         5,
         0,
         false,
         nullptr,
         std::nan(""),
         0,
         0,
         0,
         0,
         "TL",
         true,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TAmountInput in;
        in.Operation = c.op;
        in.AgreementKind = c.agreement;
        in.InstitutionPercent = 40;
        in.SelectionKind = c.kind;
        in.Units = c.units;
        in.DoctorOwnPrices = c.doctorPrices;
        in.Own = c.own;
        in.DiscountRate = c.discount;
        in.Rates = rates;
        const TRowAmounts a = RowAmounts(in);
        // Every output must be finite, including Vat, which the table does not otherwise check.
        for (double v : {a.ListAmount, a.Amount, a.Cost, a.Share, a.Vat, a.Rate})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_DOUBLE_EQ(a.ListAmount, c.list);
        EXPECT_DOUBLE_EQ(a.Amount, c.amount);
        EXPECT_DOUBLE_EQ(a.Cost, c.cost);
        EXPECT_DOUBLE_EQ(a.Share, c.share);
        EXPECT_EQ(a.Currency, c.currency);
        EXPECT_EQ(a.HasRate, c.hasRate);
        EXPECT_DOUBLE_EQ(a.Rate, c.rate);
    }
    // A dollar rate of 0 stays 0, never a division.
    TAmountInput zero;
    // The other fields keep their defaults. Only the DOLAR currency and a price of 100 are set.
    zero.Operation = {100, 0, 0, 0, "DOLAR"};
    EXPECT_DOUBLE_EQ(RowAmounts(zero).Rate, 0);
}

TEST(ChartAddingRules, Premium)
{
    const TDoctorOwnPrice percent{0, 0, "", 15, 80, "TL"};
    const TDoctorOwnPrice fixed{0, 0, "", 0, 50, "EURO"};
    struct Case {
        const char *what;
        TDoctorPremium doctor;
        const TDoctorOwnPrice *own;
        int kind, units;
        double percent, amount;
        QString type, currency;
    };
    // Type "01" uses the doctor's card percent, 30, and ignores the own row. Type "02" with no row
    // gives zeros. An own percent of 15 wins and leaves amount and currency empty, even though
    // that row also holds 80. Otherwise the own amount of 50 is used in its currency, times 3 for
    // kind 5, giving 150.
    const Case cases[] = {
        {"percent of the card", {30, "01", 0, ""}, &fixed, 5, 3, 30, 0, "01", ""},
        {"none", {0, "0", 0, ""}, nullptr, 0, 0, 0, 0, "0", ""},
        {"per operation, no row", {0, "02", 0, ""}, nullptr, 0, 0, 0, 0, "02", ""},
        {"per operation, a percent", {0, "02", 0, ""}, &percent, 5, 3, 15, 0, "02", ""},
        {"per operation, an amount", {0, "02", 0, ""}, &fixed, 1, 3, 0, 50, "02", "EURO"},
        {"an amount times the units", {0, "02", 0, ""}, &fixed, 5, 3, 0, 150, "02", "EURO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TRowPremium p = RowPremium(c.doctor, c.own, c.kind, c.units);
        EXPECT_DOUBLE_EQ(p.Percent, c.percent);
        EXPECT_DOUBLE_EQ(p.Amount, c.amount);
        EXPECT_EQ(p.Type, c.type);
        EXPECT_EQ(p.Currency, c.currency);
    }
}

TEST(ChartAddingRules, RepeatPeriodByAge)
{
    // The arguments are the age, then the period below 18, then the period from 18 on. Ages of 0
    // or below give 0, so 17 gives 90 and 18 gives 180.
    EXPECT_EQ(RepeatPeriod(-1, 90, 180), 0) << "no birth date";
    EXPECT_EQ(RepeatPeriod(0, 90, 180), 0) << "born this year";
    EXPECT_EQ(RepeatPeriod(1, 90, 180), 90);
    EXPECT_EQ(RepeatPeriod(17, 90, 180), 90);
    EXPECT_EQ(RepeatPeriod(18, 90, 180), 180);
}

TEST(ChartAddingRules, DialogAnswers)
{
    // No teeth gives the text "Exit". Otherwise the teeth are joined with commas in the order
    // given.
    EXPECT_EQ(SelectedTeethText({}), "Exit");
    EXPECT_EQ(SelectedTeethText({16}), "16");
    EXPECT_EQ(SelectedTeethText({11, 12, 21}), "11,12,21");
    // The dialog offers the 32 permanent teeth, from 11 to 48.
    EXPECT_EQ(DialogTeeth().size(), 32);
    EXPECT_EQ(DialogTeeth().front(), 11);
    EXPECT_EQ(DialogTeeth().back(), 48);

    struct Case {
        int tooth;
        const char *letters; // B1..B5
    };
    // The letter order follows the quadrant: 1 and 5 give MODBL, 2 and 6 give DOMBL, 3 and 7 give
    // DOMLB, and 4 and 8 give MODLB. Numbers outside any quadrant's range, such as 19, 49, 90 and
    // 10, give an empty first letter.
    const Case teeth[] = {{11, "MODBL"}, {55, "MODBL"}, {26, "DOMBL"}, {63, "DOMBL"},
                          {36, "DOMLB"}, {74, "DOMLB"}, {48, "MODLB"}, {85, "MODLB"}};
    for (const Case &c : teeth) {
        const auto letters = SurfaceLetters(c.tooth);
        QString joined;
        for (const QString &l : letters)
            joined += l;
        EXPECT_EQ(joined, c.letters) << c.tooth;
    }
    for (int none : {0, 19, 49, 90, 10})
        EXPECT_EQ(SurfaceLetters(none)[0], "") << none;

    const auto choose = [](int tooth, std::array<bool, 5> ticked, int count) {
        return SurfaceChoice(ticked, SurfaceLetters(tooth), count);
    };
    // The letters of ticked boxes are joined in box order, so the same boxes 2 and 3 give "OM" on
    // tooth 36 and "OD" on tooth 16. Complete is true only when the ticked count equals count: one
    // box against a count of 2 stays incomplete.
    TSurfaceChoice c = choose(36, {false, true, true, false, false}, 2);
    EXPECT_EQ(c.Letters, "OM");
    EXPECT_TRUE(c.Complete);
    c = choose(16, {false, true, true, false, false}, 2);
    EXPECT_EQ(c.Letters, "OD");
    EXPECT_TRUE(c.Complete);
    c = choose(16, {false, true, false, false, false}, 2);
    EXPECT_EQ(c.Letters, "O");
    EXPECT_FALSE(c.Complete);
    c = choose(16, {false, false, false, true, false}, 1);
    EXPECT_EQ(c.Letters, "B");
    EXPECT_TRUE(c.Complete);
}

} // namespace
