// The Turkish screen forms of field values that the edits, the data text,
// the grid and the export share: dates as dd.mm.yyyy, amounts with "." between
// thousands and "," before two decimals.
#pragma once
#include <QDate>
#include <QString>

enum class TFieldType;

// 1234.5 -> "1.234,50"; 0 -> "0,00".
QString TrAmountText(double value);
// 1234.5 -> "1234,50": the form in which an amount is typed.
QString TrPlainAmountText(double value);

// A typed number: an optional "-", digits and at most one "," with digits
// after it ("12,5", "-3", "12,").  False for anything else, "." included, and
// for "-" or "," alone.
bool ReadTrNumber(const QString &text, double *value);
// A typed whole number: an optional "-" and digits.
bool ReadTrInteger(const QString &text, qint64 *value);

// The date written as dd.mm.yyyy, read by character position (day 1-2,
// month 4-5, year 7-10); a null date when it is not one.
QDate DateOfTrText(const QString &text);

// What a grid cell or a data text shows for a stored cell of `type`: dates
// dd.mm.yyyy, date-times with hh:nn:ss after them, floating-point numbers as
// TrAmountText, other numbers with "," before their decimals, the rest as
// stored.  Empty for a null cell.
QString DisplayTextOf(TFieldType type, const QString &stored, bool isNull);
