// The password policy, splitting delimited text, Turkish day and month names
// and a few text and folder utilities.  None keeps state between calls.
#pragma once
#include <QString>
#include <QStringList>

// --- Passwords ---------------------------------------------------------------
// True when the password keeps every rule; otherwise `message` gets the
// message of each broken rule in order ("#" breaks the line in the message
// dialog).  Letters and digits are ASCII: "ş" counts as a special character.
bool CheckPasswordRules(const QString &password, QString &message);
// The length of the blank-separated list of two-character groups that are
// written twice in a row ("abab", "aaaa"); 0 when there is none.
int RepeatedPairs(const QString &password);

// --- Text --------------------------------------------------------------------
// Empties `list` and fills it with the parts of `text` between the
// delimiters; blanks do not split, empty parts stay, and a part in double
// quotes may hold the delimiter ("" inside it is one quote).
void SplitDelimited(QChar delimiter, const QString &text, QStringList &list);
// The same routine under the name the patient and stock modules use.
inline void SplitText(QChar delimiter, const QString &text, QStringList &list)
{
    SplitDelimited(delimiter, text, list);
}
QString FirstWord(const QString &text);       // up to the first blank; all of a text without one
QString TextBeforeQuote(const QString &text); // up to the first single quote; all of a text without one
QString TurkishDayName(int day);              // 1 "Pazartesi" ... 7 "Pazar"; empty otherwise
QString TurkishMonthName(int month);          // 1 "Ocak" ... 12 "Aralık"; empty otherwise
// "True" or "False": how the tables keep a yes/no column.
QString TrueFalse(bool on);

// The number of sub-folders of `folder` (hidden ones included); 0 when it cannot be read.
int CountSubfolders(const QString &folder);
