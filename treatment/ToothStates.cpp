/*
 * Rebuilds the name, colour and transparency of every part of every slot by resetting all slots
 * and then replaying the chart rows' state keywords over them in row order. RebuildToothStates
 * drops the rows that RowShowsInView rejects and expands each row's DIS_ID with TeethOfDisId. It
 * then passes each tooth to ApplyToothState, which looks the keyword up in the tables below. Later
 * rows overwrite earlier ones, and several keywords first consult crowned or rootless, which read
 * names left by earlier rows, so the replay order shapes the result. Resetting one tooth also
 * writes into the prosthesis slots and the palate slots 90 to 93.
 */
#include "ToothStates.h"

#include "DataSets.h"

#include <cmath>
#include <optional>
#include <tuple>

namespace {

constexpr TPartColor White{1, 1, 1};
constexpr TPartColor OpenRoot{0.84f, 0.84f, 0.6f};
constexpr TPartColor PalateColor{0.9f, 0.3f, 0.3f};
// The slots that hold prosthesis pieces; a reset writes "YOK" into the part numbered like the
// reset slot in each of them.
constexpr int ProsthesisSlots[] = {5, 6, 7, 8, 95, 96, 97, 98};
// showCrown writes these names back into parts 2 to 10; they match the DefaultParts entries for
// those parts.
const char *const CrownPartNames[] = {"MINE", "M", "O", "D", "B", "L", "V", "I", "F"}; // parts 2..10

struct TDefaultPart {
    int Part;
    const char *Name;
    std::optional<TPartColor> Color; // none: unchanged
    std::optional<bool> Transparent; // none: unchanged
};

// The state of a tooth after a reset; parts not named keep what they hold.
const TDefaultPart DefaultParts[] = {
    {1, "KOK", TPartColor{0.9f, 0.86f, 0.65f}, false},
    {2, "MINE", White, false},
    {3, "M", White, false},
    {4, "O", White, false},
    {5, "D", White, false},
    {6, "B", White, false},
    {7, "L", White, false},
    {8, "V", White, false},
    {9, "I", White, false},
    {10, "F", White, false},
    {11, "XIMPLANT", White, false},
    {12, "XKANAL", TPartColor{1, 0.2f, 0.1f}, false},
    {13, "XPIN", TPartColor{1, 1, 0.8f}, false},
    {14, "XBRAKET", TPartColor{0.8f, 0.8f, 0.8f}, false},
    {15, "XCAMIONOMER", TPartColor{1, 1, 0.7f}, {}},
    {16, "YOKKoyma", {}, {}},
    {17, "YOKKoyma", {}, {}},
    {18, "XPROTEZ", TPartColor{1, 0.6f, 0.55f}, false},
    {19, "XKROSE", TPartColor{0.7f, 0.7f, 0.7f}, {}},
    {21, "X", {}, {}},
    {22, "X", {}, {}},
    {23, "X", {}, {}},
    {24, "X", {}, {}},
    {25, "XDOKUM", TPartColor{0.9f, 0.9f, 0.9f}, {}},
    {26, "X", {}, {}},
    {27, "X", {}, {}},
    {28, "XKAPLAMA", {}, {}},
    {29, "XKOPRU", {}, {}},
    {30, "DISVAR", {}, {}},
    {31, "XAMALGAMDOLGU", TPartColor{0.4f, 0.4f, 0.4f}, {}},
    {32, "XKOMPOSITDOLGU", TPartColor{0.8f, 0.8f, 0.4f}, {}},
    {33, "XINLEYDOLGU", TPartColor{0.7f, 0.7f, 0.9f}, {}},
    {34, "AMPUTASYON_VITAL", TPartColor{1, 0.2f, 0.1f}, {}},
    {35, "AMPUTASYON_MORTAL", TPartColor{0.2f, 1, 0.1f}, {}},
    {36, "XM", {}, {}},
    {37, "XO", {}, {}},
    {38, "XD", {}, {}},
    {39, "XB", {}, {}},
    {40, "XL", {}, {}},
    {41, "XKIST", TPartColor{0.6f, 0.6f, 0.5f}, false},
    {42, "XKIST", {}, {}},
    {43, "XABSE", TPartColor{1, 0.8f, 0}, false},
    {44, "XCURUK", TPartColor{0.8f, 0.4f, 0.4f}, false},
    {45, "XKOK", {}, {}},
    {46, "XKIRIK_SERVIKAL", {}, {}},
    {47, "XKIRIK_MESSIAL", {}, {}},
    {48, "XKIRIK_O", {}, {}},
    {49, "XKIRIK_DISTAL", {}, {}},
    {50, "XKIRIK_BUCCAL", {}, {}},
    {51, "XKIRIK_LINGUAL", {}, {}},
    {52, "XBLACKV_AMALGAM", TPartColor{0.5f, 0.5f, 0.5f}, {}},
    {53, "XBLACKV_CAM_IONOMER", TPartColor{0.8f, 0.8f, 1}, {}},
    {54, "XBLACKV_KOMPOSIT", TPartColor{0.8f, 0.8f, 0.5f}, {}},
    {80, "XKURON_METAL", TPartColor{0.7f, 0.7f, 0.7f}, {}},
    {81, "XKURON_SERAMIK", TPartColor{0.6f, 0.6f, 0.9f}, {}},
    {82, "XKURON_AKRILIK", TPartColor{0.9f, 0.7f, 0.7f}, {}},
};

// Fracture keywords: the crown parts they hide (with the name they hide
// them under) and the part that shows the fracture.
struct TFracture {
    const char *Keyword;
    std::vector<int> Hidden;
    const char *HiddenName;
    int Part;
};
// For example, KIRIK_O renames parts 4 and 9 to "Yok" and writes "KIRIK_O" into part 48, whose
// reset name is "XKIRIK_O".
const TFracture Fractures[] = {
    {"KIRIK_SERVIKAL", {2, 3, 4, 5, 6, 7, 8, 9, 10}, "Yok", 46},
    {"KIRIK_MESSIAL", {3}, "MYok", 47},
    {"KIRIK_O", {4, 9}, "Yok", 48},
    {"KIRIK_DISTAL", {5}, "DYOK", 49},
    {"KIRIK_BUCCAL", {6}, "Yok", 50},
    {"KIRIK_LINGUAL", {7}, "Yok", 51},
};

// Filling keywords and the part that marks each and gives its colour.
const std::pair<const char *, int> Fillings[] = {
    {"AMALGAMDOLGU", 31}, {"KOMPOSITDOLGU", 32}, {"INLEYDOLGU", 33}, {"CAMIONOMER", 15}, {"CURUK", 44}};

// Treated surface letters: the marker part and the crown parts it colours.
struct TSurface {
    QChar Letter;
    int Marker;
    std::vector<std::pair<int, const char *>> Parts;
};
// A letter found in the surfaces renames its marker part to the bare letter and colours every
// listed crown part; 'O' covers both part 4 and part 9.
const TSurface Surfaces[] = {
    {QLatin1Char('M'), 36, {{3, "M"}}}, {QLatin1Char('O'), 37, {{4, "O"}, {9, "I"}}},
    {QLatin1Char('D'), 38, {{5, "D"}}}, {QLatin1Char('B'), 39, {{6, "B"}}},
    {QLatin1Char('L'), 40, {{7, "L"}}},
};

// Keywords that only name one part.
const std::tuple<const char *, int, const char *> Markers[] = {
    {"BRAKET", 14, "BRAKET"}, {"BRAKETCIKART", 14, "XBRAKET"}, {"KROSE", 19, "KROSE"}, {"APSE", 43, "APSE"}};

// Keywords that open the root to show something inside it.
const std::pair<const char *, int> RootWork[] = {
    {"KANAL", 12}, {"AMPUTASYON_VITAL", 34}, {"AMPUTASYON_MORTAL", 35}, {"PIN", 13}};
// Both amputations share one name; any part other than 12, 34 or 35 gives "PIN", which in RootWork
// means part 13.
const char *RootWorkName(int part)
{
    return part == 34 || part == 35 ? "AMPUTASYON" : part == 12 ? "KANAL" : "PIN";
}

// Crown i is part 80 + i; that part's current colour is copied onto crown parts 2 to 10.
const char *const Crowns[] = {"KURON_METAL", "KURON_SERAMIK", "KURON_AKRILIK"}; // parts 80..82

// The range is inclusive; when from is greater than to, nothing is written.
void setNames(TToothState &s, int from, int to, const QString &name)
{
    for (int p = from; p <= to; ++p)
        s.Names[size_t(p)] = name;
}

} // namespace

// Leaves the part's transparency as it is.
void TToothStates::setPart(int slot, int part, const QString &name, TPartColor color)
{
    (*this)[slot].Names[size_t(part)] = name;
    (*this)[slot].Colors[size_t(part)] = color;
}

// True once a crown, KOPRU or PROTEZ keyword has written "KAPLAMA" into part 28; a reset writes
// "XKAPLAMA" there, which clears it.
bool TToothStates::crowned(int slot) const
{
    return (*this)[slot].Names[28] == QLatin1String("KAPLAMA");
}

// True after IMPLANT, or after any keyword that wrote "KOKYOK" into part 1 (DISYOK, IMPLANT,
// PROTEZ).
bool TToothStates::rootless(int slot) const
{
    return (*this)[slot].Names[11] == QLatin1String("IMPLANT") || (*this)[slot].Names[1] == QLatin1String("KOKYOK");
}

// Restores the names of parts 2 to 10, which undoes the "Yok" written by a fracture or by KOK, but
// keeps their colours.
void TToothStates::showCrown(int slot)
{
    for (int i = 0; i < 9; ++i)
        (*this)[slot].Names[size_t(2 + i)] = QLatin1String(CrownPartNames[i]);
}

// Rewrites only the parts listed in DefaultParts; part 20 and parts 55 to 79 and 83 to 100 keep
// their names, which is why RebuildToothStates clears all names first.
void TToothStates::ResetToothState(int slot)
{
    TToothState &s = (*this)[slot];
    for (const TDefaultPart &d : DefaultParts) {
        s.Names[size_t(d.Part)] = QLatin1String(d.Name);
        if (d.Color)
            s.Colors[size_t(d.Part)] = *d.Color;
        if (d.Transparent)
            s.Transparent[size_t(d.Part)] = *d.Transparent;
    }
    // Clears this tooth's piece in each prosthesis slot, which is the part whose number equals the
    // slot being reset.
    for (int p : ProsthesisSlots)
        (*this)[p].Names[size_t(slot)] = QStringLiteral("YOK");
    // With a jaw switched off, a reset names the palate "XUSTDAMAK" or "XALTDAMAK", whereas
    // ApplyChartSwitches writes "DamakYok". Every reset of any slot rewrites all four palate
    // slots.
    for (int palate : {90, 91})
        setPart(palate, 16, QLatin1String(Switches.UpperJaw ? "USTDAMAK" : "XUSTDAMAK"), PalateColor);
    for (int palate : {92, 93})
        setPart(palate, 17, QLatin1String(Switches.LowerJaw ? "ALTDAMAK" : "XALTDAMAK"), PalateColor);
    // setPart does not change transparency, so the palates' transparency flag is copied from the
    // switch here.
    for (int palate : {90, 91})
        (*this)[palate].Transparent[16] = Switches.Transparent;
    for (int palate : {92, 93})
        (*this)[palate].Transparent[17] = Switches.Transparent;
}

// Changes only the palate names and transparency; the palate colours stay as the last reset left
// them.
void TToothStates::ApplyChartSwitches()
{
    for (int palate : {90, 91}) {
        (*this)[palate].Names[16] = QLatin1String(Switches.UpperJaw ? "USTDAMAK" : "DamakYok");
        (*this)[palate].Transparent[16] = Switches.Transparent;
    }
    for (int palate : {92, 93}) {
        (*this)[palate].Names[17] = QLatin1String(Switches.LowerJaw ? "ALTDAMAK" : "DamakYok");
        (*this)[palate].Transparent[17] = Switches.Transparent;
    }
}

// Precondition: the keyword is one of Fillings, as ApplyToothState ensures. The colour comes from
// the filling part's current value, for example the amalgam part 31's default grey. Only the first
// 10 characters of surfaces are read. For "MO", part 36 becomes "M" and part 3 is coloured; part
// 37 becomes "O" and parts 4 and 9 are coloured.
void TToothStates::applyFilling(const QString &keyword, int slot, const QString &surfaces)
{
    TToothState &s = (*this)[slot];
    int part = 0;
    for (const auto &[name, p] : Fillings)
        if (keyword == QLatin1String(name))
            part = p;
    s.Names[size_t(part)] = keyword;
    const TPartColor color = s.Colors[size_t(part)];
    for (QChar c : surfaces.left(10))
        for (const TSurface &surface : Surfaces)
            if (c == surface.Letter) {
                s.Names[size_t(surface.Marker)] = surface.Letter;
                for (const auto &[p, name] : surface.Parts)
                    setPart(slot, p, QLatin1String(name), color);
            }
}

// Turns a permanent tooth into a part in a panorama slot (5 to 8) and a part in a full slot (95 to
// 98). The piece's group number goes into its name. Tooth 24 gives {6, 24, 96, 14, 14} and the
// name "PR14". Tooth 36 gives {7, 16, 97, 16, 36} and "PR36". Tooth 47 gives {8, 7, 98, 7, 37} and
// "PR37".
void TToothStates::applyProsthesisPiece(int tooth)
{
    struct TPiece {
        int PanoSlot, PanoPart, FullSlot, FullPart, Group;
    };
    const int quadrant = tooth / 10;
    TPiece piece;
    switch (quadrant) {
    case 1:
        piece = {5, tooth, 95, tooth, tooth};
        break;
    case 2:
        piece = {6, tooth, 96, tooth - 10, tooth - 10};
        break;
    case 3:
        piece = {7, tooth - 20, 97, tooth - 20, tooth};
        break;
    case 4:
        piece = {8, tooth - 40, 98, tooth - 40, tooth - 10};
        break;
    default:
        return; // primary teeth have no prosthesis pieces
    }
    // A last digit of 0 or 9 is not a tooth, so nothing is written even though a piece was chosen
    // above.
    if (tooth % 10 < 1 || tooth % 10 > 8)
        return;
    const QString name = QStringLiteral("PR%1").arg(piece.Group);
    // The colour is taken from part 18 of the tooth's own slot; after a reset that is the XPROTEZ
    // colour.
    const TPartColor color = (*this)[tooth].Colors[18];
    setPart(piece.PanoSlot, piece.PanoPart, name, color);
    setPart(piece.FullSlot, piece.FullPart, name, color);
}

// The first keyword that matches wins, and every branch returns, so a keyword that matches nothing
// leaves the slot unchanged.
void TToothStates::ApplyToothState(const QString &keyword, int slot, const QString &surfaces)
{
    TToothState &s = (*this)[slot];
    auto is = [&keyword](const char *k) { return keyword == QLatin1String(k); };

    // DISYOK resets the tooth first, so a missing tooth drops every earlier state; the part 1 name
    // makes the tooth rootless for later rows.
    if (is("DISYOK")) {
        ResetToothState(slot);
        s.Names[30] = QStringLiteral("DISYOK");
        s.Names[1] = QStringLiteral("KOKYOK");
        return;
    }
    // Under a bridge or crown, parts 1 to 10 keep their names so the crown still shows; otherwise
    // every part from 1 to 100 is cleared. Index 100 is valid because the arrays hold PartCount +
    // 1 elements.
    if (is("IMPLANT")) {
        const bool keepCrown = s.Names[29] == QLatin1String("KOPRU") || crowned(slot);
        setNames(s, keepCrown ? 11 : 1, PartCount, QStringLiteral("YOK"));
        s.Names[11] = QStringLiteral("IMPLANT");
        s.Names[1] = QStringLiteral("KOKYOK");
        return;
    }
    // The crown parts take the colour of part 80 + i; with the reset defaults, a metal crown gives
    // grey 0.7.
    for (int i = 0; i < 3; ++i)
        if (is(Crowns[i])) {
            showCrown(slot);
            s.Names[30] = QStringLiteral("DISVAR");
            for (int p = 2; p <= 10; ++p)
                s.Colors[size_t(p)] = s.Colors[size_t(80 + i)];
            s.Names[28] = QStringLiteral("KAPLAMA");
            s.Names[size_t(80 + i)] = keyword;
            return;
        }
    // Part 29 set to "KOPRU" makes a later IMPLANT keep the crown.
    if (is("KOPRU")) {
        showCrown(slot);
        s.Names[30] = QStringLiteral("DISVAR");
        for (int p = 2; p <= 10; ++p)
            s.Colors[size_t(p)] = TPartColor{0.7f, 0.7f, 1};
        s.Names[29] = QStringLiteral("KOPRU");
        s.Names[28] = QStringLiteral("KAPLAMA");
        return;
    }
    // Any keyword that starts with "PROTEZ" matches. The crown is shown white and opaque, the root
    // is removed, and then the prosthesis piece of this tooth is written.
    if (keyword.left(6) == QLatin1String("PROTEZ")) {
        showCrown(slot);
        for (int p = 2; p <= 10; ++p) {
            s.Colors[size_t(p)] = White;
            s.Transparent[size_t(p)] = false;
        }
        s.Names[30] = QStringLiteral("DISVAR");
        s.Names[18] = QStringLiteral("PROTEZ");
        s.Names[28] = QStringLiteral("KAPLAMA");
        s.Names[1] = QStringLiteral("KOKYOK");
        applyProsthesisPiece(slot);
        return;
    }
    // Root work is ignored on a rootless tooth. Otherwise part 1, the root, becomes transparent
    // and is recoloured so the part inside shows.
    for (const auto &[k, part] : RootWork)
        if (is(k)) {
            if (rootless(slot))
                return;
            s.Names[size_t(part)] = QLatin1String(RootWorkName(part));
            s.Transparent[1] = true;
            s.Colors[1] = OpenRoot;
            return;
        }
    // A fracture is ignored on a crowned tooth.
    for (const TFracture &f : Fractures)
        if (is(f.Keyword)) {
            if (crowned(slot))
                return;
            for (int p : f.Hidden)
                s.Names[size_t(p)] = QLatin1String(f.HiddenName);
            s.Names[size_t(f.Part)] = keyword;
            return;
        }
    // BRAKETCIKART writes "XBRAKET" back into part 14, which is its reset name, so it undoes
    // BRAKET.
    for (const auto &[k, part, name] : Markers)
        if (is(k)) {
            s.Names[size_t(part)] = QLatin1String(name);
            return;
        }
    // A cast post clears every part, then names only the root and part 25; it is ignored on a
    // crowned tooth.
    if (is("DOKUM")) {
        if (crowned(slot))
            return;
        setNames(s, 1, PartCount, QStringLiteral("YOK"));
        s.Names[1] = QStringLiteral("KOK");
        s.Names[25] = QStringLiteral("DOKUM");
        return;
    }
    // KIST writes into both part 41 and part 42, and part 41 is named "APSE".
    if (is("KIST")) {
        s.Names[41] = QStringLiteral("APSE");
        s.Names[42] = QStringLiteral("KIST");
        return;
    }
    // A root remnant hides crown parts 2 to 10 under "Yok"; it is ignored when the tooth is
    // rootless.
    if (is("KOK")) {
        if (rootless(slot))
            return;
        setNames(s, 2, 10, QStringLiteral("Yok"));
        s.Names[45] = QStringLiteral("KOK");
        return;
    }
    // This covers CURUK and CAMIONOMER as well as the fillings. A crowned tooth still matches here
    // and returns without change.
    for (const auto &[k, part] : Fillings)
        if (is(k)) {
            if (!crowned(slot))
                applyFilling(keyword, slot, surfaces);
            return;
        }
    // Each class V keyword names part 52 + i and colours part 8 ("V") with that part's colour.
    const char *const classV[] = {"BLACKV_AMALGAM", "BLACKV_CAM_IONOMER", "BLACKV_KOMPOSIT"}; // parts 52..54
    for (int i = 0; i < 3; ++i)
        if (is(classV[i])) {
            if (crowned(slot))
                return;
            s.Names[size_t(52 + i)] = keyword;
            setPart(slot, 8, QStringLiteral("V"), s.Colors[size_t(52 + i)]);
            return;
        }
}

// For each number from 10 to 99, compares the two characters at offsets 0, 3, 6 and so on with
// that number's text. The outer loop over the numbers gives ascending order. A number listed twice
// is returned twice, and chunks such as "05" or "ab" are ignored.
std::vector<int> TeethOfDisId(const QString &disId)
{
    std::vector<int> teeth;
    // For example, "11,12," (6 characters) gives round(7 / 3) = 2, so offsets 0, 3 and 6 are
    // checked, and the empty text at offset 6 matches no number.
    const long positions = std::lround((disId.size() + 1) / 3.0);
    // Single-digit numbers are the scene's own slots, never a tooth.
    for (int n = 10; n <= 99; ++n)
        for (long k = 0; k <= positions; ++k)
            if (disId.mid(3 * k, 2) == QString::number(n))
                teeth.push_back(n);
    return teeth;
}

// "D" rows show in every view. "DT" rows show only in the treatment view. "DP" rows show only in
// the plan view and only when the row's TedaviNo equals planNo, so the diagnosis view shows only
// "D" rows.
bool RowShowsInView(const QString &dpt, const QString &tedaviNo, TChartView view, const QString &planNo)
{
    if (dpt == QLatin1String("D"))
        return true;
    switch (view) {
    case TChartView::Diagnosis:
        return false;
    case TChartView::Treatment:
        return dpt == QLatin1String("DT");
    case TChartView::Plan:
        return dpt == QLatin1String("DP") && tedaviNo == planNo;
    }
    return false;
}

// Names are cleared to "YOK" before each reset because a reset leaves the unlisted parts alone.
// Slots 1 to 100 are all reset, including the palate and prosthesis slots.
void TToothStates::RebuildToothStates(const std::vector<TToothStateRow> &rows, TChartView view, const QString &planNo)
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        setNames((*this)[slot], 1, PartCount, QStringLiteral("YOK"));
        ResetToothState(slot);
    }
    for (const TToothStateRow &row : rows) {
        if (!RowShowsInView(row.Dpt, row.TedaviNo, view, planNo))
            continue;
        for (int tooth : TeethOfDisId(row.DisId))
            ApplyToothState(row.ModelAdi, tooth, row.YapilanBolge);
    }
}

// Moves the dataset's cursor from the first row to the end. The field order matches the order of
// TToothStateRow's members.
std::vector<TToothStateRow> ToothStateRows(TClientDataSet &rows)
{
    std::vector<TToothStateRow> result;
    rows.First();
    while (!rows.Eof()) {
        auto text = [&rows](const char *field) { return rows.FieldByName(QLatin1String(field))->AsString(); };
        result.push_back({text("DIS_ID"), text("DPT"), text("TEDAVINO"), text("MODELADI"), text("YAPILANBOLGE")});
        rows.Next();
    }
    return result;
}
