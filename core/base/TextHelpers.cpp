/*
 * Checks a password against the program's rules, splits delimited text, and gives small text, name
 * and folder helpers. The password check runs the ASCII character classes of the unnamed namespace
 * for most rules and RepeatedPairs for the last; every function works only on its arguments.
 */
#include "TextHelpers.h"

#include "FileNames.h"

#include <QDir>

namespace {

// True when at least one character is in the class; an empty text gives false.
bool containsChar(const QString &text, bool (*inClass)(QChar))
{
    return std::any_of(text.begin(), text.end(), inClass);
}

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Anything but an ASCII letter or digit counts, so a blank, "ş" or "é" satisfies the
// special-character rule.
bool isNotAsciiAlphanumeric(QChar c)
{
    return !isAsciiLower(c) && !isAsciiUpper(c) && !isAsciiDigit(c);
}

QString textBefore(const QString &text, QChar stop)
{
    const qsizetype at = text.indexOf(stop);
    return at < 0 ? text : text.left(at);
}

} // namespace

// --- Passwords ---------------------------------------------------------------

bool CheckPasswordRules(const QString &password, QString &message)
{
    bool kept = true;
    // The length rule assigns `message` and the later rules append to it: "abc" gets the length
    // text followed by the lower-case-free upper-case, digit and special-character texts.
    if (password.size() <= 7) {
        message = QStringLiteral("Şifre en az 8 karakter olmalıdır !#");
        kept = false;
    }
    const auto rule = [&](bool broken, const QString &text) {
        if (broken) {
            message += text;
            kept = false;
        }
    };
    rule(!containsChar(password, isAsciiLower), QStringLiteral("En az bir tane küçük harf bulunmalıdır !#"));
    rule(!containsChar(password, isAsciiUpper), QStringLiteral("En az bir tane büyük harf bulunmalıdır !#"));
    rule(!containsChar(password, isAsciiDigit), QStringLiteral("En az bir tane rakam bulunmalıdır !#"));
    rule(!containsChar(password, isNotAsciiAlphanumeric),
         QStringLiteral("En az 1 tane belirtilen karakterlerden bulunmalıdır. #Örn: ! % @ ) ( } { + ? = . ] [ $"));
    rule(RepeatedPairs(password) > 0, QStringLiteral("Tekrarlayan karakterler bulunmaktadır !"));
    return kept;
}

int RepeatedPairs(const QString &password)
{
    QStringList pairs;
    // Compares the group at i with the one right after it; the bound i + 3 keeps both inside the
    // text, so a text under four characters gives 0. Each group is listed once: "aaaaa" finds "aa"
    // at 0 and at 1 and returns 2, while two different groups return 5 (two, the blank, two).
    for (qsizetype i = 0; i + 3 < password.size(); ++i) {
        const QString pair = password.mid(i, 2);
        if (pair == password.mid(i + 2, 2) && !pairs.contains(pair))
            pairs << pair;
    }
    // Joined, not trimmed: a pair of blanks counts like any other pair.
    return int(pairs.join(QLatin1Char(' ')).size());
}

// --- Text --------------------------------------------------------------------

void SplitDelimited(QChar delimiter, const QString &text, QStringList &list)
{
    const QChar quote = QLatin1Char('"');
    // An empty text leaves the list empty; each pass reads one part and the delimiter after it.
    // With ',' the text a,"b,c",,"d""e", gives a, b,c, an empty part, d"e and an empty last part.
    list.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        QString part;
        if (text.at(i) == quote) {
            // A quote that is never closed takes the rest of the text as the part.
            for (++i; i < n; ++i) {
                if (text.at(i) == quote) {
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        part += quote;
                        ++i;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                part += text.at(i);
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i) != delimiter)
                ++i;
            part = text.mid(start, i - start);
        }
        list << part;
        if (i < n && text.at(i) == delimiter) {
            ++i;
            if (i == n)
                list << QString(); // a delimiter at the end leaves an empty last part
        }
    }
}

QString FirstWord(const QString &text)
{
    return textBefore(text, QLatin1Char(' '));
}

QString TextBeforeQuote(const QString &text)
{
    return textBefore(text, QLatin1Char('\''));
}

QString TurkishDayName(int day)
{
    static const char *const names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

QString TurkishMonthName(int month)
{
    static const char *const names[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString TrueFalse(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

int CountSubfolders(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(NormalizeSeparators(folder));
    // A missing or unreadable folder yields an empty entry list and so 0; Hidden and System let
    // such sub-folders count as well.
    return int(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size());
}
