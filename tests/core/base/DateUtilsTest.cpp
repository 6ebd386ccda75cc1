/*
 * Checks the date, time, money and key helpers in both directions: values to the SQL, digit and
 * Turkish screen forms, and texts back to values. Under the Tr language a bad text shows one
 * warning and throws EAbort, while any other language reads nothing and shows nothing, so each
 * such case runs under its own MessageCapture. The key tests call NewRowNo and NewRowNoDigits in
 * tight loops to show the keys stay strictly ordered and of fixed length without waiting for the
 * clock.
 */
#include "Abort.h"
#include "DateUtils.h"
#include "MessageCapture.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Language codes passed to the helpers; only Tr produces or reads any text.
const QString Tr = QStringLiteral("Tr");
const QString En = QStringLiteral("En");
// The exact warning texts the readers show for a bad date and for a bad time.
const QString WrongDate = QStringLiteral("Yanlış bir tarih girdiniz !");
const QString WrongTime = QStringLiteral("Yanlış bir zaman girdiniz !");
} // namespace

TEST(DateUtils, DatesToText)
{
    const QDate d(2024, 1, 31), early(1899, 1, 1), y1900(1900, 1, 1);
    EXPECT_EQ(DateToSQL(d), "2024-01-31");
    EXPECT_EQ(DateToSQL(y1900), "1900-01-01");
    EXPECT_EQ(DateToYMD(QDate(2024, 3, 5)), "20240305");
    EXPECT_EQ(DateToDMY(QDate(2024, 3, 5)), "05032024");
    // The SQL, YMD and DMY forms refuse any date before 1900, such as 31 December 1899, and an
    // invalid QDate, giving an empty text.
    for (const QDate &bad : {early, QDate(1899, 12, 31), QDate()}) {
        EXPECT_EQ(DateToSQL(bad), "");
        EXPECT_EQ(DateToYMD(bad), "");
        EXPECT_EQ(DateToDMY(bad), "");
    }

    EXPECT_EQ(DateToTr(Tr, QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(DateToTr(Tr, early), "01.01.1899"); // the screen form has no year limit
    EXPECT_EQ(DateToTr(En, d), "");
    EXPECT_EQ(DateToTr(Tr, QDate()), "");
    EXPECT_EQ(DateToTrMonth(Tr, QDate(2024, 3, 5)), "03.2024");
    EXPECT_EQ(DateToTrMonth(En, d), "");

    EXPECT_EQ(TimeToTr(Tr, QTime(9, 5, 7)), "09:05:07");
    EXPECT_EQ(TimeToTr(En, QTime(9, 5, 7)), "");
    // The stamp keeps dashes in the date but dots in the time; an invalid date-time gives an empty
    // text.
    EXPECT_EQ(DateTimeToSQLStamp(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))), "2024-03-05 09.05.07");
    EXPECT_EQ(DateTimeToSQLStamp(QDateTime()), "");
}

TEST(DateUtils, ReadsGoodTexts)
{
    MessageCapture capture;
    EXPECT_EQ(TrToDate("29.02.2024", Tr), QDate(2024, 2, 29));
    EXPECT_EQ(SQLToDate("2024-01-31", Tr), QDate(2024, 1, 31));
    // Anything after the date part of an SQL text is ignored, so a full timestamp reads as its
    // date.
    EXPECT_EQ(SQLToDate("2024-01-31 10:20:30", Tr), QDate(2024, 1, 31));
    EXPECT_EQ(TrToTime("09:05", Tr), QTime(9, 5));
    EXPECT_EQ(TrDateYear("05.03.2024", Tr), 2024);

    // The time part is read leniently: an unreadable hour counts as 0 and a missing minute as 0,
    // while an hour and minute out of range (25:61) give midnight instead of a warning.
    struct {
        const char *text;
        QDateTime expected;
    } const dateTimes[] = {
        {"05.03.2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"05.03.2024 14:30", QDateTime(QDate(2024, 3, 5), QTime(14, 30))},
        {"05.03.2024 xx:30", QDateTime(QDate(2024, 3, 5), QTime(0, 30))},
        {"05.03.2024 14:", QDateTime(QDate(2024, 3, 5), QTime(14, 0))},
        {"05.03.2024 25:61", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
    };
    for (const auto &c : dateTimes)
        EXPECT_EQ(TrToDateTime(c.text, Tr), c.expected) << c.text;

    QString sql;
    TrToSQLDate("05.03.2024", Tr, sql);
    EXPECT_EQ(sql, "2024-03-05");
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST(DateUtils, BadTextsShowTheMessageAndAbort)
{
    // Captured by reference in the last case to show the output is emptied even though the call
    // aborts.
    QString sql = "old";
    // Each call must throw EAbort after exactly one warning; the cases cover impossible days,
    // missing leading zeros, an empty input mask, two-digit and zero years, and letters in place
    // of digits.
    const struct {
        const char *name;
        std::function<void()> call;
        QString message;
    } cases[] = {
        {"31 February", [] { TrToDate("31.02.2024", Tr); }, WrongDate},
        {"no leading zeros", [] { TrToDate("5.3.2024", Tr); }, WrongDate},
        {"empty mask", [] { TrToDate("  .  .    ", Tr); }, WrongDate},
        {"two-digit year", [] { TrToDate("01.02.24", Tr); }, WrongDate},
        {"year 0", [] { TrToDate("01.02.0000", Tr); }, WrongDate},
        {"date-time of 31 February", [] { TrToDateTime("31.02.2024 10:00", Tr); }, WrongDate},
        {"SQL 30 February", [] { SQLToDate("2024-02-30", Tr); }, WrongDate},
        {"SQL empty", [] { SQLToDate("", Tr); }, WrongDate},
        {"hour 24", [] { TrToTime("24:00", Tr); }, WrongTime},
        {"letters as time", [] { TrToTime("ab:cd", Tr); }, WrongTime},
        {"year with a letter", [] { TrDateYear("01.02.20x4", Tr); }, WrongDate},
        {"SQL date without leading zeros", [&sql] { TrToSQLDate("5.3.2024", Tr, sql); }, WrongDate},
    };
    for (const auto &c : cases) {
        MessageCapture capture;
        EXPECT_THROW(c.call(), EAbort) << c.name;
        ASSERT_EQ(capture.messages.size(), 1) << c.name;
        EXPECT_EQ(capture.messages[0].type, MessageWarning) << c.name;
        EXPECT_EQ(capture.messages[0].text, c.message) << c.name;
    }
    EXPECT_EQ(sql, ""); // emptied before the abort
}

TEST(DateUtils, OtherLanguagesReadNothingAndStaySilent)
{
    MessageCapture capture;
    // Even an impossible date gives an invalid QDate here, not a warning.
    EXPECT_FALSE(TrToDate("31.02.2024", En).isValid());
    EXPECT_FALSE(TrToDateTime("05.03.2024", En).isValid());
    EXPECT_FALSE(SQLToDate("2024-03-05", En).isValid());
    EXPECT_FALSE(TrToTime("09:05", En).isValid());
    EXPECT_EQ(TrDateYear("xx", En), 0);
    EXPECT_EQ(IsValidTrDate("31.02.2024", En), 0);
    // The output argument is left untouched under another language.
    QString sql = "kept";
    TrToSQLDate("05.03.2024", En, sql);
    EXPECT_EQ(sql, "kept");
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST(DateUtils, IsValidTrDate)
{
    MessageCapture capture;
    // 0 means valid and -1 invalid; unlike DateToSQL, 31.12.1899 passes, and the check never shows
    // a message.
    const struct {
        const char *text;
        int expected;
    } cases[] = {
        {"29.02.2024", 0}, {"31.12.1899", 0},  {"31.02.2024", -1}, {"29.02.2023", -1}, {"5.3.2024", -1},
        {"", -1},          {"  .  .    ", -1}, {"00.01.2024", -1}, {"01.13.2024", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidTrDate(c.text, Tr), c.expected) << c.text;
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST(DateUtils, YYMMDD)
{
    // Two-digit years all fall in the 2000s (00 gives 2000, 99 gives 2099). The SQL form drops
    // leading zeros and checks only the ranges of month (1-12) and day (1-31), so 29 February 2023
    // still gives a text while the date form is invalid; anything but exactly six digits gives
    // nothing.
    const struct {
        const char *text;
        QDate date;
        const char *sql;
    } cases[] = {
        {"240229", QDate(2024, 2, 29), "2024-2-29"},
        {"230229", QDate(), "2023-2-29"}, // the SQL form lets an impossible day pass
        {"240231", QDate(), "2024-2-31"},
        {"240305", QDate(2024, 3, 5), "2024-3-5"},
        {"991231", QDate(2099, 12, 31), "2099-12-31"},
        {"000101", QDate(2000, 1, 1), "2000-1-1"},
        {"241305", QDate(), ""},
        {"240005", QDate(), ""},
        {"240332", QDate(), ""},
        {"240300", QDate(), ""},
        {"2403051", QDate(), ""},
        {"24035", QDate(), ""},
        {"24a305", QDate(), ""},
        {"", QDate(), ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(YYMMDDToDate(c.text), c.date) << c.text;
        EXPECT_EQ(YYMMDDToSQL(c.text), c.sql) << c.text;
    }
}

TEST(DateUtils, MoneyRoundsHalfToEven)
{
    // Rounding keeps two decimals with ties to the even cent: 0.125 is exactly representable, so
    // it is a true tie and becomes 0.12, while 0.375 becomes 0.38. The texts drop trailing zeros
    // (10 gives "10", 12.5 gives "12.5"), use a point for SQL and a comma for Tr, and -0.001
    // rounds to a plain "0" with no sign.
    const struct {
        double amount;
        double rounded;
        const char *sql;
        const char *tr;
    } cases[] = {
        {2.5, 2.5, "2.5", "2,5"},
        {0.125, 0.12, "0.12", "0,12"}, // tie to the even cent
        {0.375, 0.38, "0.38", "0,38"},
        {0.625, 0.62, "0.62", "0,62"},
        {-0.125, -0.12, "-0.12", "-0,12"},
        {1234, 1234, "1234", "1234"},
        {10, 10, "10", "10"},
        {12.5, 12.5, "12.5", "12,5"},
        {1234.567, 1234.57, "1234.57", "1234,57"},
        {1234567.891, 1234567.89, "1234567.89", "1234567,89"},
        {0, 0, "0", "0"},
        {-0.001, 0, "0", "0"},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(RoundMoney(c.amount), c.rounded) << c.amount;
        EXPECT_EQ(MoneyToSQL(c.amount), c.sql) << c.amount;
        EXPECT_EQ(MoneyToTr(Tr, c.amount), c.tr) << c.amount;
    }
    EXPECT_EQ(MoneyToTr(En, 12.5), "");
}

TEST(DateUtils, TimeStampForms)
{
    // Milliseconds always take four digits with a leading 0, so 7 ms gives 0007 and the digits
    // form is 18 characters long.
    const struct {
        int msec;
        const char *dashed;
        const char *digits;
    } cases[] = {
        {7, "2024-03-05-09-05-07-0007", "202403050905070007"},
        {45, "2024-03-05-09-05-07-0045", "202403050905070045"},
        {999, "2024-03-05-09-05-07-0999", "202403050905070999"},
        {0, "2024-03-05-09-05-07-0000", "202403050905070000"},
    };
    for (const auto &c : cases) {
        const QDateTime at(QDate(2024, 3, 5), QTime(9, 5, 7, c.msec));
        EXPECT_EQ(TimeStampDashed(at), c.dashed);
        EXPECT_EQ(TimeStampDigits(at), c.digits);
    }
    // With no argument the current time is used, so only the shape is checked.
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d-0\\d{3}$").match(TimeStampDashed()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d{14}0\\d{3}$").match(TimeStampDigits()).hasMatch());
}

TEST(DateUtils, NewKeysNeverRepeatAndNeverWait)
{
    // Plain string comparison works as time order because every key has the same length and field
    // order.
    QString previous = NewRowNo();
    for (int i = 0; i < 20; ++i) {
        const QString next = NewRowNo();
        EXPECT_GT(next, previous);
        previous = next;
    }
    // Both forms draw from one clock: a burst far faster than one key per
    // millisecond stays ordered and runs ahead of the clock instead of waiting.
    previous = NewRowNoDigits();
    const QString first = previous;
    for (int i = 0; i < 5000; ++i) {
        // The dashed form with its dashes removed is compared against the digits form, so both
        // generators must share one last-issued value for the order to hold across them.
        const QString next = i % 2 ? NewRowNoDigits() : NewRowNo().remove(QLatin1Char('-'));
        ASSERT_EQ(next.size(), 18);
        ASSERT_GT(next, previous);
        previous = next;
    }
    // Each strictly greater 18-digit key is at least one millisecond later, so 5000 keys made in
    // well under five seconds must end later than the clock; this shows the generator steps
    // forward instead of sleeping.
    EXPECT_GT(previous, TimeStampDigits()) << "ran ahead: " << first.toStdString() << " .. " << previous.toStdString();
}

TEST(DateUtils, FormatDottedCode)
{
    // The number is zero-padded to at least six digits and cut into groups from the left, so a
    // seven-digit number leaves a last group of one digit; a group of 0 gives no inner dots, and
    // zero or negative numbers give "none".
    const struct {
        qint64 number;
        const char *prefix;
        int group;
        const char *expected;
    } cases[] = {
        {123, "ID", 3, "ID.000.123"}, {123456, "ID", 3, "ID.123.456"}, {1234567, "ID", 3, "ID.123.456.7"},
        {1, "ID", 3, "ID.000.001"},   {12, "X", 2, "X.00.00.12"},      {0, "ID", 3, "ID.none"},
        {-5, "ID", 3, "ID.none"},     {123, "ID", 0, "ID.000123"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDottedCode(c.number, c.prefix, c.group), c.expected) << c.number;
}
