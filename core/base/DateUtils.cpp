#include "DateUtils.h"

#include "Abort.h"
#include "Lib_TovekMessage.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

const QString Tr = QStringLiteral("Tr");

bool isTr(const QString &language)
{
    return language == Tr;
}

QString pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
QString two(int value)
{
    return pad(value, 2);
}

// The number written in characters first .. first + count - 1 (counted from
// 1, as the screen forms are described); -1 unless all of them are digits.
int numberAt(const QString &text, int first, int count)
{
    if (text.size() < first - 1 + count)
        return -1;
    int value = 0;
    for (int i = first - 1; i < first - 1 + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Year, month and day from the given character positions; null when a part
// is not all digits or the date does not exist.
QDate dateAt(const QString &text, int yearAt, int monthAt, int dayAt)
{
    const int y = numberAt(text, yearAt, 4), m = numberAt(text, monthAt, 2), d = numberAt(text, dayAt, 2);
    if (y < 1 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

QDate trDate(const QString &text)
{
    return dateAt(text, 7, 4, 1);
}

[[noreturn]] void rejectDate()
{
    ShowMessageForm(MessageWarning, QStringLiteral("Yanlış bir tarih girdiniz !"));
    Abort();
}

bool before1900(const QDate &date)
{
    return !date.isValid() || date.year() < 1900;
}

QString keyOf(const QDateTime &at, const QString &dateSep, const QString &partSep)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return QString::number(d.year()) + dateSep + two(d.month()) + dateSep + two(d.day()) + partSep + two(t.hour()) +
           partSep + two(t.minute()) + partSep + two(t.second()) + partSep + pad(t.msec(), 4);
}

// The moment of the next key: the clock, or one millisecond after the last
// key when the clock has not moved past it.  Under a burst the keys run ahead
// of the clock and real time catches up afterwards; nothing waits.  One clock
// for both key forms and every thread, so no two keys of the process meet.
std::atomic<qint64> &lastKeyMoment()
{
    static std::atomic<qint64> last{0};
    return last;
}

QDateTime nextKeyMoment()
{
    std::atomic<qint64> &last = lastKeyMoment();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 prev = last.load(std::memory_order_relaxed);
    qint64 next;
    do {
        next = std::max(now, prev + 1);
    } while (!last.compare_exchange_weak(prev, next, std::memory_order_relaxed));
    return QDateTime::fromMSecsSinceEpoch(next);
}

// The parts of a yymmdd text in the years 2000-2099; false when the text is
// not six digits, the month not 1-12 or the day not 1-31.
bool yymmddParts(const QString &text, int *year, int *month, int *day)
{
    if (text.size() != 6)
        return false;
    const int y = numberAt(text, 1, 2), m = numberAt(text, 3, 2), d = numberAt(text, 5, 2);
    if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    *year = 2000 + y;
    *month = m;
    *day = d;
    return true;
}

} // namespace

// --- Date and time to text ---------------------------------------------------

QString DateToSQL(const QDate &date)
{
    if (before1900(date))
        return {};
    return QString::number(date.year()) + QLatin1Char('-') + two(date.month()) + QLatin1Char('-') + two(date.day());
}

QString DateToYMD(const QDate &date)
{
    if (before1900(date))
        return {};
    return QString::number(date.year()) + two(date.month()) + two(date.day());
}

QString DateToDMY(const QDate &date)
{
    if (before1900(date))
        return {};
    return two(date.day()) + two(date.month()) + QString::number(date.year());
}

QString DateToTr(const QString &language, const QDate &date)
{
    if (!isTr(language) || !date.isValid())
        return {};
    return two(date.day()) + QLatin1Char('.') + two(date.month()) + QLatin1Char('.') + QString::number(date.year());
}

QString DateToTrMonth(const QString &language, const QDate &date)
{
    if (!isTr(language) || !date.isValid())
        return {};
    return two(date.month()) + QLatin1Char('.') + QString::number(date.year());
}

QString TimeToTr(const QString &language, const QTime &time)
{
    if (!isTr(language) || !time.isValid())
        return {};
    return two(time.hour()) + QLatin1Char(':') + two(time.minute()) + QLatin1Char(':') + two(time.second());
}

QString DateTimeToSQLStamp(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return QString::number(d.year()) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) +
           QLatin1Char(' ') + two(t.hour()) + QLatin1Char('.') + two(t.minute()) + QLatin1Char('.') + two(t.second());
}

// --- Text to date and time ---------------------------------------------------

QDate TrToDate(const QString &text, const QString &language)
{
    if (!isTr(language))
        return {};
    const QDate date = trDate(text);
    if (!date.isValid())
        rejectDate();
    return date;
}

QDateTime TrToDateTime(const QString &text, const QString &language)
{
    if (!isTr(language))
        return {};
    const QDate date = TrToDate(text, language);
    int hour = numberAt(text, 12, 2), minute = numberAt(text, 15, 2);
    if (hour < 0 || hour > 23)
        hour = 0;
    if (minute < 0 || minute > 59)
        minute = 0;
    return QDateTime(date, QTime(hour, minute));
}

QDate SQLToDate(const QString &text, const QString &language)
{
    if (!isTr(language))
        return {};
    const QDate date = dateAt(text, 1, 6, 9);
    if (!date.isValid())
        rejectDate();
    return date;
}

QTime TrToTime(const QString &text, const QString &language)
{
    if (!isTr(language))
        return {};
    const QTime time(numberAt(text, 1, 2), numberAt(text, 4, 2));
    if (!time.isValid()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Yanlış bir zaman girdiniz !"));
        Abort();
    }
    return time;
}

int TrDateYear(const QString &text, const QString &language)
{
    if (!isTr(language))
        return 0;
    const int year = numberAt(text, 7, 4);
    if (year < 1)
        rejectDate();
    return year;
}

void TrToSQLDate(const QString &text, const QString &language, QString &result)
{
    if (!isTr(language))
        return;
    if (!trDate(text).isValid()) {
        result.clear();
        rejectDate();
    }
    result = text.mid(6, 4) + QLatin1Char('-') + text.mid(3, 2) + QLatin1Char('-') + text.mid(0, 2);
}

int IsValidTrDate(const QString &text, const QString &language)
{
    if (!isTr(language))
        return 0;
    return trDate(text).isValid() ? 0 : -1;
}

QDate YYMMDDToDate(const QString &text)
{
    int y, m, d;
    if (!yymmddParts(text, &y, &m, &d))
        return {};
    return QDate(y, m, d);
}

QString YYMMDDToSQL(const QString &text)
{
    int y, m, d;
    if (!yymmddParts(text, &y, &m, &d))
        return {};
    return QString::number(y) + QLatin1Char('-') + QString::number(m) + QLatin1Char('-') + QString::number(d);
}

// --- Money -------------------------------------------------------------------

double RoundMoney(double amount)
{
    // In extended precision as the amounts were always rounded; nearbyint
    // keeps the default rounding mode, which sends ties to the even cent.
    const long double cents = std::nearbyint(static_cast<long double>(amount) * 100.0L);
    return static_cast<double>(cents) / 100.0 + 0.0; // + 0.0: no "-0" for a tiny negative amount
}

QString MoneyToSQL(double amount)
{
    return QString::number(RoundMoney(amount), 'g', 15);
}

QString MoneyToTr(const QString &language, double amount)
{
    if (!isTr(language))
        return {};
    return MoneyToSQL(amount).replace(QLatin1Char('.'), QLatin1Char(','));
}

// --- Record keys and codes -----------------------------------------------------

QString TimeStampDashed(const QDateTime &at)
{
    return keyOf(at, QStringLiteral("-"), QStringLiteral("-"));
}
QString TimeStampDashed()
{
    return TimeStampDashed(QDateTime::currentDateTime());
}
QString TimeStampDigits(const QDateTime &at)
{
    return keyOf(at, QString(), QString());
}
QString TimeStampDigits()
{
    return TimeStampDigits(QDateTime::currentDateTime());
}

void SkipRowNosAhead(int milliseconds)
{
    std::atomic<qint64> &last = lastKeyMoment();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 prev = last.load(std::memory_order_relaxed);
    while (!last.compare_exchange_weak(prev, std::max(now, prev) + milliseconds, std::memory_order_relaxed)) {
    }
}

QString NewRowNo()
{
    return TimeStampDashed(nextKeyMoment());
}
QString NewRowNoDigits()
{
    return TimeStampDigits(nextKeyMoment());
}

QString FormatDottedCode(qint64 number, const QString &prefix, int groupSize)
{
    if (number <= 0)
        return prefix + QStringLiteral(".none");
    const QString digits = pad(number, 6);
    QString code = prefix + QLatin1Char('.');
    for (int i = 1; i <= digits.size(); ++i) {
        code += digits.at(i - 1);
        if (groupSize > 0 && i % groupSize == 0 && i < digits.size())
            code += QLatin1Char('.');
    }
    return code;
}
