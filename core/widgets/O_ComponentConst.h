// The shared vocabulary of the program's own control set: the style
// enumerations the controls publish, the process-wide theme (colour slots,
// role colours, font), the touch-mode sizes, the row colour codes and the
// grid export flag.  Every own control reads its colours from here, so one
// LoadColorScheme call recolours the whole program.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include <array>

class TField;

enum TTovekButtonStyle {
    Tovek_BsToolMenu,
    Tovek_BsClassic,
    Tovek_BsMenu,
    Tovek_BsTabOff,
    Tovek_BsTabOn,
    Tovek_BsGrid,
    Tovek_BsTrans,
    Tovek_BsComboButton
};
enum TTovekLineColor {
    Tovek_lcNormal,
    Tovek_lcAcik,
    Tovek_lcCokAcik,
    Tovek_lcKoyu,
    Tovek_lcCokKoyu,
    Tovek_lceEditLine
};
enum TTovekBrushColor {
    Tovek_bcNormal,
    Tovek_bcAcik,
    Tovek_bcCokAcik,
    Tovek_bcKoyu,
    Tovek_bcCokKoyu,
    Tovek_bcBeyaz,
    Tovek_bcSiyah,
    Tovek_bcFormHeaderColor,
    Tovek_bcEditPanel,
    Tovek_bcOzgun
};
enum TTovekEditStyle { Tovek_esNormal, Tovek_esTarih, Tovek_esInteger };
enum TTovekGridStyle { Tovek_gsNormal, Tovek_gsIndex };
enum TTovekBrushStyle {
    Tovek_brsNormal,
    Tovek_brsYukari,
    Tovek_brsAsagi,
    Tovek_brsSag,
    Tovek_brsSol,
    Tovek_brsOrta,
    Tovek_brsPanelBeyaz,
    Tovek_brsPanelSiyah,
    Tovek_brsEdit,
    Tovek_brsFormHeader,
    Tovek_brsHeader
};
enum TTovekBorderStyle {
    Tovek_bsClient,
    Tovek_bsRigth,
    Tovek_bsLeft,
    Tovek_bsTop,
    Tovek_bsBottom,
    Tovek_bsRigthLeftBottom,
    Tovek_bsRigthLeftTop,
    Tovek_bsRigthTopBottom,
    Tovek_bsNone,
    Tovek_pbsTabOn,
    Tovek_pbsTabOff
};
enum TTovekPanelAvatar {
    Tovek_paNone,
    Tovek_paTopToolBar,
    Tovek_paBottomToolBar,
    Tovek_paLeftToolBar,
    Tovek_paRightToolBar
};

// Theme colour slots, filled by LoadColorScheme.  Before the first scheme is
// loaded they hold the built-in palette.
extern QColor LineColorCokAcik;
extern QColor LineColorAcik;
extern QColor LineColorNormal;
extern QColor LineColorKoyu;
extern QColor LineColorCokKoyu;
extern QColor BrushColorCokAcik;
extern QColor BrushColorAcik;
extern QColor BrushColorNormal;
extern QColor BrushColorKoyu;
extern QColor BrushColorCokKoyu;
extern QColor FormHeaderColor;

// Role colours, copied from the slots each time a scheme is loaded.
extern QColor SelectionColor;
extern QColor FocusRectColor;
extern QColor ComboButtonColor;
extern QColor ComboArrowColor;
extern QColor EditLineColor;
extern QColor EditPanelColor;
extern QColor CheckLineColor;
extern QColor CheckInnerLineColor;
extern QColor CheckFillColor;
extern QColor GridFixedColor;
extern QColor GridRowLineColor;
extern QColor GridLineColor;
extern QColor GridIndexLineColor;
extern QColor GridIndexFillColor;
extern QColor GridSelectionColor;

inline const QString ComponentFontName = QStringLiteral("Tahoma");
inline constexpr int ComponentFontSize = 8;                      // points
inline constexpr QFont::Weight ComponentFontStyle = QFont::Bold; // button captions, grids, focusless checks
inline const QColor ComponentFontColor = QColor(0, 0, 0);

// The theme colour a control's brush or line property names.  The names sit
// one step darker than the colour they give (Tovek_bcKoyu is Brush Normal).
// Tovek_bcOzgun gives `own`, the control's own colour.
QColor BrushColorOf(TTovekBrushColor kind, const QColor &own);
QColor LineColorOf(TTovekLineColor kind);

// The theme font; `weight` is the control's own style.
QFont ComponentFont(QFont::Weight weight = QFont::Normal);

extern bool TouchKeyboardOn; // edits open the touch keypad or calendar on a click
inline constexpr int TouchKeypadWidth = 540;
inline constexpr int TouchKeypadHeight = 200;
inline constexpr int TouchNumpadWidth = 300;
inline constexpr int TouchNumpadHeight = 200;

extern bool GridExportAllowed; // a right click on a data grid may open the export form
void SetGridExportAllowed(bool allowed);

// Colours of list rows whose colour-code column holds an index 0..14.
extern const std::array<QColor, 15> RowColorCodes;

// Whether the field's data type belongs to the kind "Float" (floating point),
// "Date" (a date without time), "String" or "Integer" (16-bit, 32-bit or
// unsigned 16-bit).  Other kinds, and currency, decimal, 64-bit, date-time,
// time, memo and binary fields, give false.
bool IsFieldOfKind(const TField &field, const QString &kind);

// Copies scheme 2, 3 or 4 into the slots; any other number keeps the slots.
// Either way the role colours are copied from the slots again.
void LoadColorScheme(int scheme);

// Renkler.ini [COLOR] Type of `folder`: 2 when the file, the key or a number is missing.
int ReadColorSchemeSetting(const QString &folder);
