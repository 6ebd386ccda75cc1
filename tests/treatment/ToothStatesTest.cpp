/*
 * Tests TToothStates, which replays chart rows into per-tooth part names, colours and transparency
 * flags. The helper replayed builds a fresh state through RebuildToothStates with a view and plan,
 * and row builds a record from literals. The tests check the defaults after an empty replay, and a
 * table of keyword sequences on tooth 16 where each later row acts on what earlier rows left.
 * Further tests cover colours, a row naming several teeth, parsing of tooth lists, which rows a
 * view shows, and palate switches that ApplyChartSwitches can reapply without a replay.
 */
#include "ToothStates.h"

#include <gtest/gtest.h>

namespace {

// Colours are compared by exact float equality, so these must equal the values ToothStates sets
// bit for bit.
constexpr TPartColor Metal{0.7f, 0.7f, 0.7f};
constexpr TPartColor Composite{0.8f, 0.8f, 0.4f};

// Defaults of Treatment view and plan "1" match row's default "DT" and "1", which RowsByView shows
// to be visible in that view, so default rows are always replayed.
TToothStates replayed(const std::vector<TToothStateRow> &rows, TChartView view = TChartView::Treatment,
                      const QString &plan = QStringLiteral("1"))
{
    TToothStates s;
    s.RebuildToothStates(rows, view, plan);
    return s;
}

// Brace initialisation follows the field order of TToothStateRow: teeth, dpt, plan, keyword,
// surfaces. Teeth are written "16," with the trailing comma that TeethOfDisId accepts.
TToothStateRow row(const char *teeth, const char *keyword, const char *surfaces = "", const char *dpt = "DT",
                   const char *plan = "1")
{
    return {QLatin1String(teeth), QLatin1String(dpt), QLatin1String(plan), QLatin1String(keyword),
            QLatin1String(surfaces)};
}

TEST(ToothStates, ResetGivesTheDefaultParts)
{
    // An empty replay still resets every slot, so the defaults come from the reset alone. Slots
    // are indexed by number, including 5, 90 and 93 as well as tooth 16.
    const TToothStates s = replayed({});
    const TToothState &t = s[16];
    const std::pair<int, const char *> names[] = {{1, "KOK"},
                                                  {2, "MINE"},
                                                  {10, "F"},
                                                  {11, "XIMPLANT"},
                                                  {16, "YOKKoyma"},
                                                  {20, "YOK"},
                                                  {30, "DISVAR"},
                                                  {34, "AMPUTASYON_VITAL"},
                                                  {51, "XKIRIK_LINGUAL"},
                                                  {55, "YOK"},
                                                  {82, "XKURON_AKRILIK"}};
    for (const auto &[part, name] : names)
        EXPECT_EQ(t.Names[size_t(part)], QLatin1String(name)) << part;
    EXPECT_EQ(t.Colors[1], (TPartColor{0.9f, 0.86f, 0.65f}));
    EXPECT_EQ(t.Colors[80], Metal);
    EXPECT_EQ(t.Colors[28], TPartColor{}); // never set
    EXPECT_EQ(s[90].Names[16], QStringLiteral("USTDAMAK"));
    EXPECT_TRUE(s[93].Transparent[17]);
    EXPECT_EQ(s[5].Names[16], QStringLiteral("YOK"));
}

// Rows of one tooth in order and what the tooth ends with.
struct TReplayCase {
    const char *Name;
    std::vector<TToothStateRow> Rows;
    std::vector<std::pair<int, const char *>> Names; // parts of tooth 16
};

// Order matters: the same two keywords in reverse give different results, as in "filling then
// crown" against "crown then filling ignored". Several expectations differ from a plain keyword
// only by a leading "X", e.g. BRAKET then BRAKETCIKART leaves part 14 as "XBRAKET". Names are
// case-sensitive, so "Yok" and "YOK" are distinct expectations. An unknown keyword leaves the
// defaults in place.
const TReplayCase ReplayCases[] = {
    {"filling then crown",
     {row("16,", "KOMPOSITDOLGU", "MO"), row("16,", "KURON_METAL")},
     {{28, "KAPLAMA"}, {80, "KURON_METAL"}, {32, "KOMPOSITDOLGU"}, {3, "M"}}},
    {"crown then filling ignored",
     {row("16,", "KURON_METAL"), row("16,", "KOMPOSITDOLGU", "MO")},
     {{32, "XKOMPOSITDOLGU"}, {36, "XM"}}},
    {"canal after implant",
     {row("16,", "IMPLANT"), row("16,", "KANAL")},
     {{12, "YOK"}, {11, "IMPLANT"}, {1, "KOKYOK"}}},
    {"missing last", {row("16,", "KANAL"), row("16,", "DISYOK")}, {{30, "DISYOK"}, {1, "KOKYOK"}, {12, "XKANAL"}}},
    {"implant after missing",
     {row("16,", "DISYOK"), row("16,", "IMPLANT")},
     {{30, "YOK"}, {11, "IMPLANT"}, {2, "YOK"}}},
    {"crown after missing", {row("16,", "DISYOK"), row("16,", "KURON_SERAMIK")}, {{30, "DISVAR"}, {2, "MINE"}}},
    {"implant keeps a bridge's crown",
     {row("16,", "KOPRU"), row("16,", "IMPLANT")},
     {{2, "MINE"}, {29, "YOK"}, {11, "IMPLANT"}}},
    {"lingual fracture", {row("16,", "KIRIK_LINGUAL")}, {{7, "Yok"}, {51, "KIRIK_LINGUAL"}}},
    {"occlusal fracture", {row("16,", "KIRIK_O")}, {{4, "Yok"}, {9, "Yok"}, {48, "KIRIK_O"}}},
    {"fracture after crown",
     {row("16,", "KURON_METAL"), row("16,", "KIRIK_SERVIKAL")},
     {{2, "MINE"}, {46, "XKIRIK_SERVIKAL"}}},
    {"filled surface back after fracture",
     {row("16,", "KIRIK_MESSIAL"), row("16,", "AMALGAMDOLGU", "M")},
     {{3, "M"}, {36, "M"}}},
    {"cast post hides all",
     {row("16,", "BRAKET"), row("16,", "DOKUM")},
     {{1, "KOK"}, {25, "DOKUM"}, {14, "YOK"}, {2, "YOK"}}},
    {"root rest", {row("16,", "KOK")}, {{2, "Yok"}, {45, "KOK"}, {1, "KOK"}}},
    {"cyst", {row("16,", "KIST")}, {{41, "APSE"}, {42, "KIST"}}},
    {"bracket off", {row("16,", "BRAKET"), row("16,", "BRAKETCIKART")}, {{14, "XBRAKET"}}},
    {"amputation", {row("16,", "AMPUTASYON_MORTAL")}, {{35, "AMPUTASYON"}, {34, "AMPUTASYON_VITAL"}}},
    {"class V", {row("16,", "BLACKV_KOMPOSIT")}, {{54, "BLACKV_KOMPOSIT"}, {8, "V"}}},
    {"unknown keyword", {row("16,", "SUPURME")}, {{2, "MINE"}, {30, "DISVAR"}}},
};

class ReplayTest : public testing::TestWithParam<TReplayCase> {};

TEST_P(ReplayTest, EndsWith)
{
    // Only the parts listed in the case are checked. Every other part of tooth 16 may hold any
    // value.
    const TToothStates s = replayed(GetParam().Rows);
    for (const auto &[part, name] : GetParam().Names)
        EXPECT_EQ(s[16].Names[size_t(part)], QLatin1String(name)) << "part " << part;
}

// Same name cleaning as the OBJ tests, e.g. "class V" becomes "class_V".
INSTANTIATE_TEST_SUITE_P(Keywords, ReplayTest, testing::ValuesIn(ReplayCases), [](const auto &info) {
    std::string n = info.param.Name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(ToothStates, ColoursOfFillingsCrownsAndOpenedRoots)
{
    // After a crown, parts 2 to 10 are all Metal, including the surfaces the earlier "MO" filling
    // had coloured.
    const TToothStates a = replayed({row("16,", "KOMPOSITDOLGU", "MO"), row("16,", "KURON_METAL")});
    for (int p = 2; p <= 10; ++p)
        EXPECT_EQ(a[16].Colors[size_t(p)], Metal) << p;
    // With "MOX", parts 3, 4 and 9 take the composite colour while part 5 keeps white {1, 1, 1}.
    const TToothStates b = replayed({row("16,", "KOMPOSITDOLGU", "MOX")});
    EXPECT_EQ(b[16].Colors[3], Composite);
    EXPECT_EQ(b[16].Colors[4], Composite);
    EXPECT_EQ(b[16].Colors[9], Composite);
    EXPECT_EQ(b[16].Colors[5], (TPartColor{1, 1, 1}));
    // KANAL makes part 1 transparent and also changes its colour away from the default {0.9, 0.86,
    // 0.65}.
    const TToothStates c = replayed({row("16,", "KANAL")});
    EXPECT_TRUE(c[16].Transparent[1]);
    EXPECT_EQ(c[16].Colors[1], (TPartColor{0.84f, 0.84f, 0.6f}));
}

TEST(ToothStates, ProsthesisPiecesGoToTheirSlots)
{
    // One row naming four teeth places its pieces in slots 5 to 8 and 95 to 98. Tooth 26 itself is
    // also changed, with part 1 set to "KOKYOK" and part 18 set to "PROTEZ".
    const TToothStates s = replayed({row("26,14,31,47,", "PROTEZ_TAM")});
    const TPartColor gum{1, 0.6f, 0.55f};
    const std::tuple<int, int, const char *> pieces[] = {{6, 26, "PR16"},  {96, 16, "PR16"}, {5, 14, "PR14"},
                                                         {95, 14, "PR14"}, {7, 11, "PR31"},  {97, 11, "PR31"},
                                                         {8, 7, "PR37"},   {98, 7, "PR37"}};
    // Each tuple is slot, part and expected name. Every piece also takes the gum colour.
    for (const auto &[slot, part, name] : pieces) {
        EXPECT_EQ(s[slot].Names[size_t(part)], QLatin1String(name)) << slot;
        EXPECT_EQ(s[slot].Colors[size_t(part)], gum) << slot;
    }
    EXPECT_EQ(s[26].Names[1], QStringLiteral("KOKYOK"));
    EXPECT_EQ(s[26].Names[18], QStringLiteral("PROTEZ"));
}

TEST(ToothStates, DisIdNamesTeeth)
{
    // The list is split on commas, and a trailing comma is optional. The result is sorted
    // ascending, so "21,11," gives {11, 21}. Numbers such as 1 and 5 that are not accepted tooth
    // numbers are dropped, and an empty string gives no teeth.
    const std::pair<const char *, std::vector<int>> cases[] = {
        {"11,12,", {11, 12}}, {"11,12", {11, 12}}, {"48,", {48}}, {"", {}}, {"21,11,", {11, 21}}, {"1,5,", {}}};
    for (const auto &[disId, teeth] : cases)
        EXPECT_EQ(TeethOfDisId(QLatin1String(disId)), teeth) << disId;
}

TEST(ToothStates, RowsByView)
{
    struct TCase {
        const char *Dpt, *Plan;
        TChartView View;
        bool Shown;
    };
    // The current plan is "1" throughout. Diagnosis shows only "D" rows, whatever their plan.
    // Treatment shows "DT" but not "DP". Plan shows "DP" rows of plan "1" and also "D" rows, but
    // not "DT".
    const TCase cases[] = {
        {"D", "9", TChartView::Diagnosis, true},  {"DT", "1", TChartView::Diagnosis, false},
        {"DT", "1", TChartView::Treatment, true}, {"DP", "1", TChartView::Treatment, false},
        {"DP", "1", TChartView::Plan, true},      {"DP", "2", TChartView::Plan, false},
        {"D", "2", TChartView::Plan, true},       {"DT", "1", TChartView::Plan, false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(RowShowsInView(QLatin1String(c.Dpt), QLatin1String(c.Plan), c.View, QStringLiteral("1")), c.Shown)
            << c.Dpt << " " << c.Plan << " " << int(c.View);
    // The DISYOK row belongs to plan "2" while the current plan is "1", so Plan view skips it and
    // tooth 16 keeps "DISVAR".
    const TToothStates plan = replayed({row("16,", "DISYOK", "", "DP", "2")}, TChartView::Plan);
    EXPECT_EQ(plan[16].Names[30], QStringLiteral("DISVAR"));
}

TEST(ToothStates, PalatesFollowTheSwitches)
{
    TToothStates s;
    // With the flags false, true, false, slot 91 gets "XUSTDAMAK" and slot 92 an opaque
    // "ALTDAMAK".
    s.Switches = {false, true, false};
    s.RebuildToothStates({}, TChartView::Treatment, {});
    EXPECT_EQ(s[91].Names[16], QStringLiteral("XUSTDAMAK"));
    EXPECT_EQ(s[92].Names[17], QStringLiteral("ALTDAMAK"));
    EXPECT_FALSE(s[92].Transparent[17]);
    s.Switches = {true, false, true};
    // ApplyChartSwitches alone reapplies the new flags to slots 90 to 93; no rows are replayed.
    s.ApplyChartSwitches();
    EXPECT_EQ(s[90].Names[16], QStringLiteral("USTDAMAK"));
    EXPECT_EQ(s[93].Names[17], QStringLiteral("DamakYok"));
    EXPECT_TRUE(s[90].Transparent[16]);
}

} // namespace
