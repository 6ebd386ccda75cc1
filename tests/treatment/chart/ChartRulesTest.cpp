/*
 * Tests the rules behind the chart by calling them directly with literal inputs, so no form or
 * database is needed. It covers the price list and its column suffix, the age, the episode combo
 * items, the chosen and the newest episode, the first view and the filters, the amount bar, the
 * panorama layout numbers, and the two workstation files. Only WorkstationFiles touches disk,
 * inside a QTemporaryDir.
 */
#include "ChartRules.h"
#include "IniFiles.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The patient's own list wins. "K" takes the institution's list, and a list from the card's
// institution replaces that one. Anything empty, unreadable, "0" or above 30 ends on suffix 1,
// while 30 itself is kept.
TEST(ChartRules, PriceListAndItsSuffix)
{
    struct Case {
        const char *own, *institution, *kurumTarife;
        int suffix;
    };
    const Case cases[] = {
        {"3", "5", "7", 3}, // his own list
        {"K", "5", "", 5},  // the institution's list
        {"K", "5", "7", 7}, // replaced by the card's institution list
        {"31", "", "", 1},  // beyond 30
        {"0", "", "", 1},   {"", "", "", 1}, {"abc", "", "", 1}, {"K", "", "", 1}, {"30", "", "", 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.own);
        EXPECT_EQ(TariffSuffix(PatientPriceList(c.own, c.institution, c.kurumTarife)), c.suffix);
    }
    // Each column name is its base name with the suffix appended, e.g. 7 gives TUTAR7 and
    // TUTAR7_MASRAF.
    const TTariffColumns columns = TariffColumns(7);
    EXPECT_EQ(columns.Amount, "TUTAR7");
    EXPECT_EQ(columns.Cost, "TUTAR7_MASRAF");
    EXPECT_EQ(columns.Hidden, "ISHIDDEN7");
    EXPECT_EQ(columns.Vat + columns.Share + columns.Currency + columns.Tariff, "KDV7AKY7PARABIRIMI7TARIFE7");
    EXPECT_EQ(DiscountRate("12"), 12);
    // The fraction is cut off, 12.7 giving 12, and text or empty input gives 0.
    EXPECT_EQ(DiscountRate("12.7"), 12);
    EXPECT_EQ(DiscountRate("on iki"), 0);
    EXPECT_EQ(DiscountRate(""), 0);
}

TEST(ChartRules, AgeInWholeYears)
{
    // The day before the birthday gives 33 and the day after gives 34. An invalid birth date gives
    // -1.
    EXPECT_EQ(PatientAge(QDate(1990, 5, 6), QDate(2024, 5, 5)), 33);
    EXPECT_EQ(PatientAge(QDate(1990, 5, 6), QDate(2024, 5, 7)), 34);
    EXPECT_EQ(PatientAge(QDate(), QDate(2024, 5, 7)), -1);
}

TEST(ChartRules, EpisodeItemsAndTheChosenOne)
{
    // Without rows every item is the bare number.
    QStringList items = EpisodeItems("Tedavi", {}, {});
    ASSERT_EQ(items.size(), 99);
    EXPECT_EQ(items[0], "Tedavi No: [01]");
    EXPECT_EQ(items[98], "Tedavi No: [99]");

    // Episode 1's undated row is left out of its dates, which run from 15.01 to 16.01. Its one
    // flagged row is enough for the suffix on item 0. Episode 3 has no name, so it shows "none".
    const std::vector<TEpisodeRow> rows = {
        {1, QDate(), false, "Dolgu"}, // not done yet
        {1, QDate(2024, 1, 15), true, "Dolgu"}, {1, QDate(2024, 1, 16), false, "Dolgu"},
        {3, QDate(2024, 2, 1), false, {}},      {3, QDate(2024, 3, 5), false, {}},
        {4, QDate(2024, 4, 1), false, {}}};
    // Header 4 is active and gets the "*". Header 6 has no rows, so its dates are "none". Header 7
    // is active but has no name or rows, so it stays bare, without a star.
    const std::vector<TEpisodeHeader> headers = {{4, "Ortodonti", true}, {6, "Protez", false}, {7, "", true}};
    items = EpisodeItems("Tedavi", rows, headers);
    EXPECT_EQ(items[0], "Tedavi No: [01]  Başlangıç: 15.01.2024  Bitiş: 16.01.2024 Adı: none (Korumalı Tedavi)");
    EXPECT_EQ(items[2], "Tedavi No: [03]  Başlangıç: 01.02.2024  Bitiş: 05.03.2024 Adı: none");
    EXPECT_EQ(items[3], "*Tedavi No: [04]  Başlangıç: 01.04.2024  Bitiş: 01.04.2024 Adı: Ortodonti");
    EXPECT_EQ(items[5], "Tedavi No: [06]  Başlangıç: none  Bitiş: none Adı: Protez");
    EXPECT_EQ(items[6], "Tedavi No: [07]") << "an active header without name or rows is a bare number";
    EXPECT_EQ(EpisodeItems("Plan", {}, {})[6], "Plan No: [07]");

    // The highest active header wins until the user chooses.
    EXPECT_EQ(ChosenEpisode(6, headers, false), 7);
    EXPECT_EQ(ChosenEpisode(6, headers, true), 6);
    EXPECT_EQ(ChosenEpisode(0, {}, false), 1);
    EXPECT_EQ(ChosenEpisode(3, {{2, "", false}}, false), 3);

    // The newest episode by number, not by text ("10" after "9").
    const TLastEpisode last = LastEpisode(
        {{2, {}, false, "İki"}, {9, {}, false, "Dokuz"}, {10, {}, false, " On "}, {10, {}, false, "On son"}});
    EXPECT_EQ(last.No, 10);
    EXPECT_EQ(last.Name, "On son");
    EXPECT_EQ(LastEpisode({}).No, 0);
}

TEST(ChartRules, ViewsAndAmounts)
{
    // A named first view wins, then the second one. With both empty, the view is Treatment.
    EXPECT_EQ(FirstChartView("Plan", "Diagnoz"), TChartViewKind::Plan);
    EXPECT_EQ(FirstChartView("Tedavi", "Diagnoz"), TChartViewKind::Treatment);
    EXPECT_EQ(FirstChartView("", "Diagnoz"), TChartViewKind::Diagnosis);
    EXPECT_EQ(FirstChartView("", "Plan"), TChartViewKind::Plan);
    EXPECT_EQ(FirstChartView("", ""), TChartViewKind::Treatment);
    EXPECT_EQ(ChartViewInfo(TChartViewKind::Plan).RightCode, "10301");
    EXPECT_EQ(ChartViewInfo(TChartViewKind::Diagnosis).RightCode, "10304");
    EXPECT_EQ(ViewRowsFilter(TChartViewKind::Treatment, 3), "DPT = 'DT' AND TEDAVINO = '3'");
    EXPECT_EQ(ModelRowsFilter(TChartViewKind::Plan, false), "");

    // The bar holds only when the flag is set and the trimmed name is not "admin".
    EXPECT_TRUE(AmountsBarredForUser(true, "ayse"));
    EXPECT_FALSE(AmountsBarredForUser(true, " admin "));
    EXPECT_FALSE(AmountsBarredForUser(false, "ayse"));
}

TEST(ChartRules, LayoutsOfNarrowAndWideScreens)
{
    // 1024 x 600: no side lists, the mouth over the whole width, the grids keep their room.
    TPanoramaLayout narrow = PanoramaLayout(1000, 540, 1024, 200);
    EXPECT_FALSE(narrow.SideLists);
    EXPECT_EQ(narrow.MouthWidth, 992);
    EXPECT_EQ(narrow.UpperHeight, 340);
    EXPECT_EQ(PanoramaLayout(1000, 740, 1024, 200).UpperHeight, 420); // 1024 x 768
    const TPanoramaLayout wide = PanoramaLayout(1900, 1000, 1920, 200);
    EXPECT_TRUE(wide.SideLists);
    EXPECT_EQ(wide.MouthWidth, 1045);
    EXPECT_EQ(wide.UpperHeight, 549);
}

TEST(ChartRules, WorkstationFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Missing files: the defaults.
    EXPECT_EQ(ReadScreenMode(folder), 1);
    EXPECT_FALSE(ReadAmountsHidden(folder));
    ASSERT_TRUE(WriteLineFile(folder + "/Screen.ini", {"2"}));
    EXPECT_EQ(ReadScreenMode(folder), 2);
    ASSERT_TRUE(WriteLineFile(folder + "/Screen.ini", {"garbage"}));
    EXPECT_EQ(ReadScreenMode(folder), 1);

    // A missing Tedavi.ini is made with its first line alone.
    ASSERT_TRUE(WriteAmountsHidden(folder, true));
    EXPECT_EQ(ReadLineFile(folder + "/Tedavi.ini"), QStringList{"1"});
    EXPECT_TRUE(ReadAmountsHidden(folder));
    // Lines 2 and 3 belong to other modules and stay.
    ASSERT_TRUE(WriteLineFile(folder + "/Tedavi.ini", {"1", "Gun", "5"}));
    ASSERT_TRUE(WriteAmountsHidden(folder, false));
    EXPECT_EQ(ReadLineFile(folder + "/Tedavi.ini"), (QStringList{"0", "Gun", "5"}));
    // Read whatever the case of its name.
    QFile::rename(folder + "/Tedavi.ini", folder + "/TEDAVI.INI");
    ASSERT_TRUE(WriteAmountsHidden(folder, true));
    EXPECT_TRUE(ReadAmountsHidden(folder));
    EXPECT_EQ(QDir(folder).entryList({"*.ini", "*.INI"}, QDir::Files).size(), 2);
}

} // namespace
