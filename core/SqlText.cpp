/*
 * Escapes text for a single-quoted SQL literal: quotes and backslashes get a backslash in front
 * and a NUL character becomes \0.
 */
#include "SqlText.h"

QString EscapeSqlText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\'':
        case '"':
        case '\\':
            out += QLatin1Char('\\');
            out += c;
            break;
        case 0:
            out += QLatin1String("\\0");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString QuotedSql(const QString &text)
{
    // For example, O'Neil gives 'O\'Neil'.
    return QLatin1Char('\'') + EscapeSqlText(text) + QLatin1Char('\'');
}
