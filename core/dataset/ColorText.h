// Colours stored as text: a platform colour name ("clWhite", "clRed", the
// Windows system colour names) or a number, "$" and hexadecimal digits in
// blue-green-red order ("$000000FF" is red) or decimal.  A number whose high
// byte is FF names a system colour by its index ("$FF00000F" is clBtnFace).
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

// False (and `color` untouched) for a text that is none of these.
bool ColorFromText(const QString &text, QColor *color);

// The text a colour is stored as: the name of one of the sixteen standard or
// four extended colours when it is one, otherwise "$" and eight upper-case
// hexadecimal digits in blue-green-red order ("$00C0FFEE").
QString ColorToText(const QColor &color);

// The names a colour box offers, in its order: the sixteen standard colours,
// the four extended ones, then the system colours.
const QStringList &ColorBoxNames();
