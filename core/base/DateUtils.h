// Dates, times and amounts as text for SQL and for the screen, and back; the
// keys of new records.
//
// The zero date of the program is a null QDate / QTime / QDateTime here: the
// readers give it for another language or an unreadable text, and the
// writers give empty text for it.  Local time throughout.  Routines that take
// a language work only for "Tr" (the program's SessionLanguage).
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

inline const QString ComponentLanguage = QStringLiteral("Tr");

// --- Date and time to text -------------------------------------------------
// Month, day, hour, minute and second with two digits, the year as its plain
// number.  The SQL and compact forms give empty text before the year 1900.
QString DateToSQL(const QDate &date);                              // yyyy-mm-dd
QString DateToYMD(const QDate &date);                              // yyyymmdd
QString DateToDMY(const QDate &date);                              // ddmmyyyy
QString DateToTr(const QString &language, const QDate &date);      // dd.mm.yyyy
QString DateToTrMonth(const QString &language, const QDate &date); // mm.yyyy
QString TimeToTr(const QString &language, const QTime &time);      // hh:nn:ss
QString DateTimeToSQLStamp(const QDateTime &dateTime);             // yyyy-mm-dd hh.nn.ss

// --- Text to date and time -------------------------------------------------
// For "Tr", a text the reader cannot take shows "Yanlış bir tarih girdiniz !"
// (TrToTime: "Yanlış bir zaman girdiniz !") as a warning and ends the user's
// operation with the silent abort (EAbort); code after the call does not run.
// Callers that must not abort test the text with IsValidTrDate first.  Each
// part must be written with all its digits (dd, mm, yyyy, hh, nn).
QDate TrToDate(const QString &text, const QString &language);         // dd.mm.yyyy
QDateTime TrToDateTime(const QString &text, const QString &language); // dd.mm.yyyy hh:nn; a bad time is 00:00
QDate SQLToDate(const QString &text, const QString &language);        // yyyy-mm-dd
QTime TrToTime(const QString &text, const QString &language);         // hh:nn, seconds 0
int TrDateYear(const QString &text, const QString &language);         // yyyy of dd.mm.yyyy; 0 for another language
// `result` := the date as yyyy-mm-dd; emptied before the abort; left as it
// was for another language.
void TrToSQLDate(const QString &text, const QString &language, QString &result);
// 0 when `text` is a valid dd.mm.yyyy date (or the language is not "Tr"), -1 when not.
int IsValidTrDate(const QString &text, const QString &language);

// yymmdd in the years 2000-2099: a null date for a text that is not six
// digits or a date that does not exist.
QDate YYMMDDToDate(const QString &text);
// The same as yyyy-m-d without leading zeros; empty for a bad text, but a day
// the month lacks (31 February) passes.
QString YYMMDDToSQL(const QString &text);

// --- Money -----------------------------------------------------------------
// Two decimals, ties to the even cent.
double RoundMoney(double amount);
// The rounded amount in its shortest form (15 significant digits, no grouping,
// no trailing zeros): "," as the decimal separator for "Tr", empty otherwise.
QString MoneyToTr(const QString &language, double amount);
QString MoneyToSQL(double amount); // as MoneyToTr with "."

// --- Record keys and codes ---------------------------------------------------
QString TimeStampDashed(const QDateTime &at); // yyyy-mm-dd-hh-nn-ss-zzzz
QString TimeStampDashed();                    // of the current local time
QString TimeStampDigits(const QDateTime &at); // yyyymmddhhnnsszzzz (18 digits)
QString TimeStampDigits();
// Keys that differ from every key this process made before and grow with
// each call: the current time, or one millisecond after the last key when the
// clock has not moved past it (a burst runs ahead of the clock; no call waits).
QString NewRowNo();
QString NewRowNoDigits();
// Moves the next key `milliseconds` ahead: after a key that another
// workstation had taken, a jump of its own keeps the two from meeting again
// at every following key.
void SkipRowNosAhead(int milliseconds);

// prefix + "." + the number with leading zeros to six digits and a point after
// every `groupSize` digits but the last ("ID", 123, 3 -> "ID.000.123");
// prefix + ".none" for a number of 0 or less.
QString FormatDottedCode(qint64 number, const QString &prefix, int groupSize);
