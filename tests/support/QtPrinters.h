// Readable GoogleTest output for the Qt value types that tests compare.
#pragma once
#include <QColor>
#include <QDebug>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

namespace tovek_printers {
// Streams the value through QDebug into a QString with nospace, so a point prints compactly as
// QPoint(1,2), and passes the text on to GoogleTest's stream.
template <typename T> void print(const T &value, std::ostream *os)
{
    QString text;
    QDebug(&text).nospace() << value;
    *os << text.toStdString();
}
} // namespace tovek_printers

// Quotes strings so that empty and whitespace-only values are visible in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QPoint &v, std::ostream *os)
{
    tovek_printers::print(v, os);
}
inline void PrintTo(const QSize &v, std::ostream *os)
{
    tovek_printers::print(v, os);
}
inline void PrintTo(const QRect &v, std::ostream *os)
{
    tovek_printers::print(v, os);
}
// A colour prints as its name() text, "#rrggbb", without alpha.
inline void PrintTo(const QColor &v, std::ostream *os)
{
    *os << v.name().toStdString();
}
