#include "O_ComponentConst_Renkler.h"

namespace {

constexpr QColor rgb(unsigned v)
{
    return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Constant tables: the theme globals are copied from them during start-up,
// before any order of initialisation could be relied on.
// Scheme 2 repeats Line Acik as Line Koyu and scheme 3 Brush Acik as Brush
// Normal: that is how the schemes were designed.
constexpr TSchemeColors blue = {rgb(0xD6E6F5), rgb(0x97C7F6), rgb(0x88C0F7), rgb(0x97C7F6),
                                rgb(0x60AAF2), rgb(0xD8EAFC), rgb(0xC6DFF9), rgb(0xD1E3FC),
                                rgb(0xB8CFF9), rgb(0x7CA7F3), rgb(0x65AFF8)};
constexpr TSchemeColors orange = {rgb(0xECC989), rgb(0xF5B94E), rgb(0xDE9718), rgb(0xF09A00),
                                  rgb(0xDA8C01), rgb(0xFAE1B3), rgb(0xFFCD72), rgb(0xFFCD72),
                                  rgb(0xF7C05D), rgb(0xE99600), rgb(0xF1A51B)};
constexpr TSchemeColors indigo = {rgb(0xC7CFF8), rgb(0xABB8F3), rgb(0x8199D8), rgb(0x4E6CD6),
                                  rgb(0x1734BD), rgb(0xE6EAFA), rgb(0xD3D5FD), rgb(0xBDC9F0),
                                  rgb(0xA6B4F4), rgb(0x8C9DF0), rgb(0x4E6CD6)};

constexpr TSchemeColors builtIn()
{
    TSchemeColors p = indigo;
    p[SlotFormHeader] = rgb(0x0C30DC);
    return p;
}

} // namespace

const TSchemeColors *SchemeColors(int scheme)
{
    switch (scheme) {
    case 2:
        return &blue;
    case 3:
        return &orange;
    case 4:
        return &indigo;
    default:
        return nullptr;
    }
}

const TSchemeColors &BuiltInPalette()
{
    static constexpr TSchemeColors p = builtIn();
    return p;
}
