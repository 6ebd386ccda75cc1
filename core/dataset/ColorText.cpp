/*
 * Converts colours to and from the text they are stored as. Names are looked up case-insensitively
 * in one lower-case table built once from the standard, extended and system lists plus four
 * aliases; numbers are read as blue-green-red values or as system-colour indexes. ColorToText
 * writes only standard or extended names or a number, so a system colour or alias read in is
 * written back by its RGB value.
 */
#include "ColorText.h"

#include <QHash>

#include <iterator>

namespace {

// A null name marks a system index that has no colour.
struct TNamedColor {
    const char *name;
    QRgb rgb;
};

// The standard and extended colours, in the colour box's order; the first
// name of a value is the one a colour is stored under.
constexpr TNamedColor StandardColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x800000},  {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},       {"clPurple", 0x800080},  {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0xFF0000},     {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4},
};

// The Windows system colours by their index, with the desktop's default
// values; index 25 has no name.
constexpr TNamedColor SystemColors[] = {
    {"clScrollBar", 0xC8C8C8},
    {"clBackground", 0x000000},
    {"clActiveCaption", 0x99B4D1},
    {"clInactiveCaption", 0xBFCDDB},
    {"clMenu", 0xF0F0F0},
    {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x646464},
    {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},
    {"clCaptionText", 0x000000},
    {"clActiveBorder", 0xB4B4B4},
    {"clInactiveBorder", 0xF4F7FC},
    {"clAppWorkSpace", 0xABABAB},
    {"clHighlight", 0x0078D7},
    {"clHighlightText", 0xFFFFFF},
    {"clBtnFace", 0xF0F0F0},
    {"clBtnShadow", 0xA0A0A0},
    {"clGrayText", 0x6D6D6D},
    {"clBtnText", 0x000000},
    {"clInactiveCaptionText", 0x000000},
    {"clBtnHighlight", 0xFFFFFF},
    {"cl3DDkShadow", 0x696969},
    {"cl3DLight", 0xE3E3E3},
    {"clInfoText", 0x000000},
    {"clInfoBk", 0xFFFFE1},
    {nullptr, 0x000000},
    {"clHotLight", 0x0066CC},
    {"clGradientActiveCaption", 0xB9D1EA},
    {"clGradientInactiveCaption", 0xD7E4F2},
    {"clMenuHighlight", 0x3399FF},
    {"clMenuBar", 0xF0F0F0},
};

// Every name in lower case with its value: the tables above and the aliases.
const QHash<QString, QRgb> &namedColors()
{
    // Built on first use; the four aliases go in first and are not offered by ColorBoxNames.
    static const QHash<QString, QRgb> names = [] {
        QHash<QString, QRgb> h = {
            {"clltgray", 0xC0C0C0}, {"cldkgray", 0x808080}, {"clnone", 0x000000}, {"cldefault", 0xFFFFFF}};
        for (const TNamedColor &c : StandardColors)
            h.insert(QString::fromLatin1(c.name).toLower(), c.rgb);
        for (const TNamedColor &c : SystemColors)
            if (c.name)
                h.insert(QString::fromLatin1(c.name).toLower(), c.rgb);
        return h;
    }();
    return names;
}

} // namespace

bool ColorFromText(const QString &text, QColor *color)
{
    const QString t = text.trimmed();
    const auto named = namedColors().constFind(t.toLower());
    if (named != namedColors().constEnd()) {
        *color = QColor::fromRgb(*named);
        return true;
    }
    bool ok = false;
    // Decimal text works too: "255" is red just like "$000000FF". A negative number or one wider
    // than 32 bits is refused and `color` keeps its value.
    const qint64 value = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFFFF)
        return false;
    if ((value >> 24) == 0xFF) {
        const qint64 index = value & 0xFFFFFF;
        // Index 25 and any index past the table have no colour, so such text is refused.
        if (index >= qint64(std::size(SystemColors)) || !SystemColors[index].name)
            return false;
        *color = QColor::fromRgb(SystemColors[index].rgb);
        return true;
    }
    // The low three bytes are red, green and blue; another high byte marks a palette colour, drawn by its RGB.
    *color = QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    return true;
}

QString ColorToText(const QColor &color)
{
    // QColor::rgb carries alpha in its high byte; masking it lets the value compare equal to table
    // entries, which have none.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    // The first standard or extended entry with the same value gives the name; system colours are
    // never written by name, so clBtnFace comes out as "$00F0F0F0".
    for (const TNamedColor &c : StandardColors)
        if (c.rgb == rgb)
            return QString::fromLatin1(c.name);
    // Red goes to the lowest byte: red C0, green FF, blue EE give 0xEEFFC0, written "$00EEFFC0".
    const uint bgr = uint(color.blue()) << 16 | uint(color.green()) << 8 | uint(color.red());
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

const QStringList &ColorBoxNames()
{
    static const QStringList names = [] {
        QStringList l;
        for (const TNamedColor &c : StandardColors)
            l << QString::fromLatin1(c.name);
        // The nameless index is skipped, so list positions after it no longer match system
        // indexes.
        for (const TNamedColor &c : SystemColors)
            if (c.name)
                l << QString::fromLatin1(c.name);
        return l;
    }();
    return names;
}
