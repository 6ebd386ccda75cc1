#include "SqlText.h"

namespace {

// Characters of latin5 (ISO 8859-9) beyond Latin-1's first 256 code points,
// and the six Latin-1 letters whose places they take.
bool inLatin5(char16_t u)
{
    if (u < 0x80)
        return true;
    switch (u) {
    case 0x011E:
    case 0x011F:
    case 0x0130:
    case 0x0131:
    case 0x015E:
    case 0x015F:
        return true;
    case 0x00D0:
    case 0x00DD:
    case 0x00DE:
    case 0x00F0:
    case 0x00FD:
    case 0x00FE:
        return false;
    default:
        return u <= 0xFF;
    }
}

// One character as a latin5 column stores it: itself, or one '?' for a
// character that latin5 lacks, also for one written as a surrogate pair (an
// emoji), as the server itself replaces it on storing.  Advances `i` past it.
QChar latin5Char(const QString &text, qsizetype &i)
{
    const QChar c = text[i++];
    if (inLatin5(c.unicode()))
        return c;
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        ++i;
    return QLatin1Char('?');
}

QString escape(const QString &text, bool latin5)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = latin5 ? latin5Char(text, i) : text[i++];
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

} // namespace

QString Latin5Text(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();)
        out += latin5Char(text, i);
    return out;
}

QString EscapeSqlText(const QString &text)
{
    return escape(text, true);
}

QString QuotedSql(const QString &text)
{
    return QLatin1Char('\'') + EscapeSqlText(text) + QLatin1Char('\'');
}

QString QuotedSqlExact(const QString &text)
{
    return QLatin1Char('\'') + escape(text, false) + QLatin1Char('\'');
}

QString QuotedIdentifier(QString name)
{
    return QLatin1Char('`') + name.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

QString QuotedSqlServer(const QString &text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1String("N'") + inner + QLatin1Char('\'');
}

namespace {

struct SqlToken {
    enum Kind { Word, Literal, Punct } kind;
    int begin;
    int end;  // one past the last character
};

std::vector<SqlToken> tokenize(const QString &s)
{
    std::vector<SqlToken> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n && s[j] != c) {
                if (s[j] == QLatin1Char('\\'))
                    ++j;
                ++j;
            }
            out.push_back({SqlToken::Literal, i, std::min(j + 1, n)});
            i = j + 1;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('`')) {
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('`')))
                ++j;
            out.push_back({SqlToken::Word, i, j});
            i = j;
        } else {
            out.push_back({SqlToken::Punct, i, i + 1});
            ++i;
        }
    }
    return out;
}

// The one list of what marks a secret column or clause: passwords (SIFRE,
// ITSSIFRE, SIGNSIFRE, DRMEDULASIFRE, SMSSIFRE…), keys (_KEY, API_KEY,
// APIKEY, SECRETKEY) and tokens (TOKENICERIK, S_TOKENICERIK).  A name holding
// one of these parts, or ending in "_KEY", is secret unless it names a date
// (SONSIFRETARIH, SONTOKENTARIHI), which is no secret and helps reading a log.
bool secretName(const QString &word)
{
    static const char *const parts[] = {"SIFRE", "ŞIFRE", "PAROLA", "PASSW", "PWD", "SECRET", "APIKEY", "TOKEN"};
    const QString w = word.toUpper().remove(QLatin1Char('`'));
    if (w.contains(QLatin1String("TARIH")))
        return false;
    if (w.endsWith(QLatin1String("_KEY")))
        return true;
    for (const char *p : parts)
        if (w.contains(QString::fromUtf8(p)))
            return true;
    return false;
}

} // namespace

QString MaskSecrets(const QString &statement)
{
    const auto t = tokenize(statement);
    std::vector<bool> mask(t.size(), false);
    auto text = [&](size_t k) { return statement.mid(t[k].begin, t[k].end - t[k].begin); };
    auto isWord = [&](size_t k, const char *w) {
        return k < t.size() && t[k].kind == SqlToken::Word && text(k).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto isPunct = [&](size_t k, char c) { return k < t.size() && t[k].kind == SqlToken::Punct && statement[t[k].begin] == QLatin1Char(c); };
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != SqlToken::Word)
            continue;
        // NAME = 'x', NAME('x'), IDENTIFIED BY 'x'
        size_t v = k + 1;
        if (isWord(k, "IDENTIFIED") && isWord(k + 1, "BY"))
            v = k + 2;
        else if (secretName(text(k)) && (isPunct(k + 1, '=') || isPunct(k + 1, '(')))
            v = k + 2;
        else
            continue;
        if (v < t.size() && t[v].kind == SqlToken::Literal)
            mask[v] = true;
    }
    // INSERT INTO T (A, SIFRE) VALUES ('a', 'x'), ('b', 'y')
    for (size_t k = 0; k < t.size(); ++k) {
        if (!isWord(k, "INSERT"))
            continue;
        size_t open = k;
        while (open < t.size() && !isPunct(open, '('))
            ++open;
        std::vector<bool> secretColumn;
        size_t j = open + 1;
        for (; j < t.size() && !isPunct(j, ')'); ++j)
            if (t[j].kind == SqlToken::Word)
                secretColumn.push_back(secretName(text(j)));
        while (j < t.size() && !isWord(j, "VALUES"))
            ++j;
        for (; j < t.size(); ++j) {
            if (!isPunct(j, '('))
                continue;
            size_t column = 0;
            int depth = 0;
            for (++j; j < t.size(); ++j) {
                if (isPunct(j, '('))
                    ++depth;
                else if (isPunct(j, ')') && depth-- == 0)
                    break;
                else if (isPunct(j, ',') && depth == 0)
                    ++column;
                else if (t[j].kind == SqlToken::Literal && column < secretColumn.size() && secretColumn[column])
                    mask[j] = true;
            }
        }
    }
    QString out = statement;
    for (size_t k = t.size(); k-- > 0;)
        if (mask[k])
            out.replace(t[k].begin, t[k].end - t[k].begin, QStringLiteral("'***'"));
    return out;
}
