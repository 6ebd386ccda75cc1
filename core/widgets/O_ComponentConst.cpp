/*
 * Holds the theme state that the control set shares. It keeps eleven slot colours, set from the
 * built-in palette, and fifteen role colours that copyRoleColors derives from them, along with the
 * font, touch and grid-export settings. LoadColorScheme writes a scheme into the slots through
 * themeSlots and then derives the role colours again, so controls that read these globals at paint
 * time pick up the new scheme. BrushColorOf and LineColorOf map a control's style enums to the
 * current colours.
 */
#include "O_ComponentConst.h"

#include "DataSets.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "O_ComponentConst_Renkler.h"

namespace {
// The order must match TThemeSlot, because LoadColorScheme copies scheme entry i into
// *themeSlots[i]; reordering would put colours into the wrong globals.
QColor *const themeSlots[ThemeSlotCount] = {&LineColorCokAcik, &LineColorAcik,     &LineColorNormal, &LineColorKoyu,
                                            &LineColorCokKoyu, &BrushColorCokAcik, &BrushColorAcik,  &BrushColorNormal,
                                            &BrushColorKoyu,   &BrushColorCokKoyu, &FormHeaderColor};

// The role colours are copies, so they must be copied again after every slot change; a role colour
// set directly is overwritten by the next LoadColorScheme.
void copyRoleColors()
{
    SelectionColor = BrushColorKoyu;
    FocusRectColor = BrushColorKoyu;
    ComboButtonColor = BrushColorCokAcik;
    ComboArrowColor = BrushColorCokKoyu;
    EditLineColor = LineColorNormal;
    EditPanelColor = BrushColorCokAcik;
    CheckLineColor = LineColorNormal;
    CheckInnerLineColor = LineColorAcik;
    CheckFillColor = BrushColorCokAcik;
    GridFixedColor = BrushColorNormal;
    GridRowLineColor = LineColorAcik;
    GridLineColor = LineColorNormal;
    GridIndexLineColor = LineColorNormal;
    GridIndexFillColor = LineColorNormal;
    GridSelectionColor = BrushColorAcik;
}
} // namespace

// BuiltInPalette returns a function-local constexpr table, so these initialisers do not depend on
// the order of static initialisation across files.
QColor LineColorCokAcik = BuiltInPalette()[SlotLineCokAcik];
QColor LineColorAcik = BuiltInPalette()[SlotLineAcik];
QColor LineColorNormal = BuiltInPalette()[SlotLineNormal];
QColor LineColorKoyu = BuiltInPalette()[SlotLineKoyu];
QColor LineColorCokKoyu = BuiltInPalette()[SlotLineCokKoyu];
QColor BrushColorCokAcik = BuiltInPalette()[SlotBrushCokAcik];
QColor BrushColorAcik = BuiltInPalette()[SlotBrushAcik];
QColor BrushColorNormal = BuiltInPalette()[SlotBrushNormal];
QColor BrushColorKoyu = BuiltInPalette()[SlotBrushKoyu];
QColor BrushColorCokKoyu = BuiltInPalette()[SlotBrushCokKoyu];
QColor FormHeaderColor = BuiltInPalette()[SlotFormHeader];

QColor SelectionColor;
QColor FocusRectColor;
QColor ComboButtonColor;
QColor ComboArrowColor;
QColor EditLineColor;
QColor EditPanelColor;
QColor CheckLineColor;
QColor CheckInnerLineColor;
QColor CheckFillColor;
QColor GridFixedColor;
QColor GridRowLineColor;
QColor GridLineColor;
QColor GridIndexLineColor;
QColor GridIndexFillColor;
QColor GridSelectionColor;

// The role colours start as copies of the built-in palette.
[[maybe_unused]] const bool roleColorsCopied = (copyRoleColors(), true);

bool TouchKeyboardOn = false;
bool GridExportAllowed = true;

// Indexed by a row's colour code; code 0 is white.
const std::array<QColor, 15> RowColorCodes = {
    QColor(0xFF, 0xFF, 0xFF), QColor(0x58, 0x5B, 0xC7), QColor(0x99, 0xC1, 0xEE), QColor(0x36, 0xA7, 0x5E),
    QColor(0xAE, 0x4A, 0xFF), QColor(0xFF, 0x84, 0x09), QColor(0x48, 0xFF, 0x48), QColor(0xD6, 0x56, 0x59),
    QColor(0xFF, 0x6A, 0xFF), QColor(0x78, 0x78, 0x78), QColor(0xCD, 0xCD, 0xCD), QColor(0x7D, 0x80, 0x31),
    QColor(0xFF, 0x8D, 0x48), QColor(0xFF, 0xFF, 0x1A), QColor(0xFF, 0x1A, 0x1A)};

QFont ComponentFont(QFont::Weight weight)
{
    QFont f(ComponentFontName);
    f.setPointSize(ComponentFontSize);
    f.setWeight(weight);
    return f;
}

QColor BrushColorOf(TTovekBrushColor kind, const QColor &own)
{
    // For example, Tovek_bcKoyu gives BrushColorNormal; Acik and CokAcik both give the very light
    // brush.
    switch (kind) {
    case Tovek_bcNormal:
        return BrushColorAcik;
    case Tovek_bcAcik:
    case Tovek_bcCokAcik:
        return BrushColorCokAcik;
    case Tovek_bcKoyu:
        return BrushColorNormal;
    case Tovek_bcCokKoyu:
        return BrushColorKoyu;
    case Tovek_bcBeyaz:
        return QColor(Qt::white);
    case Tovek_bcSiyah:
        return QColor(Qt::black);
    case Tovek_bcFormHeaderColor:
        return FormHeaderColor;
    case Tovek_bcEditPanel:
        return EditPanelColor;
    // Ozgun, and any value outside the enum, fall through to the control's own colour.
    case Tovek_bcOzgun:
        break;
    }
    return own;
}

QColor LineColorOf(TTovekLineColor kind)
{
    // Normal, and any value outside the enum, reach LineColorNormal after the switch.
    switch (kind) {
    case Tovek_lcNormal:
        break;
    case Tovek_lcAcik:
        return LineColorAcik;
    case Tovek_lcCokAcik:
        return LineColorCokAcik;
    case Tovek_lcKoyu:
        return LineColorKoyu;
    case Tovek_lcCokKoyu:
        return LineColorCokKoyu;
    case Tovek_lceEditLine:
        return EditLineColor;
    }
    return LineColorNormal;
}

void SetGridExportAllowed(bool allowed)
{
    GridExportAllowed = allowed;
}

void LoadColorScheme(int scheme)
{
    // An unknown scheme leaves the slots unchanged, but the role colours are still copied again,
    // which drops any role colour set directly.
    if (const TSchemeColors *colors = SchemeColors(scheme))
        for (int i = 0; i < ThemeSlotCount; ++i)
            *themeSlots[i] = (*colors)[i];
    copyRoleColors();
}

bool IsFieldOfKind(const TField &field, const QString &kind)
{
    // `kind` is compared case-sensitively; the three integer types all count as "Integer".
    switch (field.DataType()) {
    case TFieldType::Float:
        return kind == QLatin1String("Float");
    case TFieldType::Date:
        return kind == QLatin1String("Date");
    case TFieldType::String:
        return kind == QLatin1String("String");
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Word:
        return kind == QLatin1String("Integer");
    default:
        return false;
    }
}

int ReadColorSchemeSetting(const QString &folder)
{
    return TIniFile(ResolvePath(folder, QStringLiteral("Renkler.ini"))).ReadInteger("COLOR", "Type", 2);
}
