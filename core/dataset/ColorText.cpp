#include "ColorText.h"

#include <QHash>

namespace {

// The platform's named colours, the system ones with their default Windows values.
const QHash<QString, QRgb> &namedColors()
{
    static const QHash<QString, QRgb> names = {
        {"clblack", 0x000000},
        {"clmaroon", 0x800000},
        {"clgreen", 0x008000},
        {"clolive", 0x808000},
        {"clnavy", 0x000080},
        {"clpurple", 0x800080},
        {"clteal", 0x008080},
        {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0},
        {"clred", 0xFF0000},
        {"cllime", 0x00FF00},
        {"clyellow", 0xFFFF00},
        {"clblue", 0x0000FF},
        {"clfuchsia", 0xFF00FF},
        {"claqua", 0x00FFFF},
        {"clltgray", 0xC0C0C0},
        {"cldkgray", 0x808080},
        {"clwhite", 0xFFFFFF},
        {"clmoneygreen", 0xC0DCC0},
        {"clskyblue", 0xA6CAF0},
        {"clcream", 0xFFFBF0},
        {"clmedgray", 0xA0A0A4},
        {"clnone", 0x000000},
        {"cldefault", 0xFFFFFF},
        {"clscrollbar", 0xC8C8C8},
        {"clbackground", 0x000000},
        {"clactivecaption", 0x99B4D1},
        {"clinactivecaption", 0xBFCDDB},
        {"clmenu", 0xF0F0F0},
        {"clwindow", 0xFFFFFF},
        {"clwindowframe", 0x646464},
        {"clmenutext", 0x000000},
        {"clwindowtext", 0x000000},
        {"clcaptiontext", 0x000000},
        {"clactiveborder", 0xB4B4B4},
        {"clinactiveborder", 0xF4F7FC},
        {"clappworkspace", 0xABABAB},
        {"clhighlight", 0x0078D7},
        {"clhighlighttext", 0xFFFFFF},
        {"clbtnface", 0xF0F0F0},
        {"clbtnshadow", 0xA0A0A0},
        {"clgraytext", 0x6D6D6D},
        {"clbtntext", 0x000000},
        {"clinactivecaptiontext", 0x000000},
        {"clbtnhighlight", 0xFFFFFF},
        {"cl3ddkshadow", 0x696969},
        {"cl3dlight", 0xE3E3E3},
        {"clinfotext", 0x000000},
        {"clinfobk", 0xFFFFE1},
        {"clhotlight", 0x0066CC},
        {"clgradientactivecaption", 0xB9D1EA},
        {"clgradientinactivecaption", 0xD7E4F2},
        {"clmenuhighlight", 0x3399FF},
        {"clmenubar", 0xF0F0F0},
    };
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
    const qint64 value = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFFFF)
        return false;
    // The low three bytes are red, green and blue; a high byte marks a palette or system colour, not used here.
    *color = QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    return true;
}
