// Colours stored as text: a platform colour name ("clWhite", "clRed", the
// Windows system colour names) or a number, "$" and hexadecimal digits in
// blue-green-red order ("$000000FF" is red) or decimal.
#pragma once
#include <QColor>
#include <QString>

// False (and `color` untouched) for a text that is none of these.
bool ColorFromText(const QString &text, QColor *color);
