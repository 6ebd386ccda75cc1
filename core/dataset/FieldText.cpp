/*
 * Formats and reads values in their Turkish screen form. Amounts are formatted through one shared
 * Turkish QLocale, or by swapping the C-locale "." for ",". Typed numbers have their characters
 * checked before they are converted, and stored cells are shaped for display by their field type.
 * Apart from that one locale object, the functions keep no state.
 */
#include "FieldText.h"

#include "DataSets.h"
#include "DateUtils.h"
#include "DateUtils.h"

#include <QLocale>

namespace {

const QLocale &turkish()
{
    // Built once, on the first call, and shared by every later call.
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// An optional "-" and then only digits, at least one.
bool signedDigits(QStringView text)
{
    if (text.startsWith(QLatin1Char('-')))
        text = text.mid(1);
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString TrAmountText(double value)
{
    // The Turkish locale supplies "." between thousands and "," as the decimal mark, and 'f' with
    // 2 always gives two decimals.
    return turkish().toString(value, 'f', 2);
}

QString TrPlainAmountText(double value)
{
    // QString::number ignores the locale, so it gives "1234.50" with no grouping, and the swap
    // turns that into "1234,50".
    QString text = QString::number(value, 'f', 2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

bool ReadTrNumber(const QString &text, double *value)
{
    QStringView rest(text);
    const bool negative = rest.startsWith(u'-');
    if (negative)
        rest = rest.mid(1);
    const qsizetype comma = rest.indexOf(u',');
    const QStringView whole = comma < 0 ? rest : rest.left(comma);
    const QStringView decimals = comma < 0 ? QStringView() : rest.mid(comma + 1);
    auto digitsOnly = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (whole.size() + decimals.size() == 0 || !digitsOnly(whole) || !digitsOnly(decimals))
        return false;
    // The leading "0" and trailing "0" let an empty side still parse: "12," becomes "012.0" (12)
    // and ",5" becomes "0.50" (0.5).
    const double v =
        (QLatin1String("0") + whole.toString() + QLatin1Char('.') + decimals.toString() + QLatin1Char('0')).toDouble();
    *value = negative ? -v : v;
    return true;
}

bool ReadTrInteger(const QString &text, qint64 *value)
{
    // The character check rejects "+", blanks and "." before conversion, so ok turns false only
    // when the digits overflow qint64.
    if (!signedDigits(text))
        return false;
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

QDate DateOfTrText(const QString &text)
{
    return IsValidTrDate(text, ComponentLanguage) == 0 ? TrToDate(text, ComponentLanguage) : QDate();
}

QString DisplayTextOf(TFieldType type, const QString &stored, bool isNull)
{
    if (isNull)
        return {};
    switch (type) {
    case TFieldType::Date:
        return DateToTr(ComponentLanguage, ParseCanonicalDateTime(stored).date());
    case TFieldType::DateTime:
    case TFieldType::TimeStamp: {
        const QDateTime at = ParseCanonicalDateTime(stored);
        // A date-time that does not parse is shown as stored rather than blank.
        return at.isValid()
                   ? DateToTr(ComponentLanguage, at.date()) + QLatin1Char(' ') + TimeToTr(ComponentLanguage, at.time())
                   : stored;
    }
    case TFieldType::Float:
        return TrAmountText(stored.toDouble());
    case TFieldType::BCD:
    case TFieldType::FMTBcd:
    case TFieldType::Currency: {
        // Only the decimal mark changes: there is no grouping, and the stored decimals are kept as
        // they are.
        QString text = stored;
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
    default:
        return stored;
    }
}
