// The colours of the three colour schemes of the control set.
#pragma once
#include <QColor>

#include <array>

// Slot order of a scheme: the five line colours, the five brush colours
// (very light to very dark), the form header colour.
enum TThemeSlot {
    SlotLineCokAcik,
    SlotLineAcik,
    SlotLineNormal,
    SlotLineKoyu,
    SlotLineCokKoyu,
    SlotBrushCokAcik,
    SlotBrushAcik,
    SlotBrushNormal,
    SlotBrushKoyu,
    SlotBrushCokKoyu,
    SlotFormHeader,
    ThemeSlotCount
};

using TSchemeColors = std::array<QColor, ThemeSlotCount>;

// Scheme 2 (blue), 3 (orange) or 4 (indigo); nullptr for any other number.
const TSchemeColors *SchemeColors(int scheme);

// The palette in force before any scheme is loaded.
const TSchemeColors &BuiltInPalette();
