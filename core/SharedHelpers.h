// Plain routines that many forms share: copying rows between client
// datasets, the password policy, splitting delimited text, filling combo
// boxes, the workstation's address, the stock consumption of a procedure's
// material package, Turkish day and month names and a few text and folder
// utilities.  None keeps state between calls.
#pragma once

#include "SqlText.h" // EscapeSqlText, QuotedSql

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class TClientDataSet;
class TRemoteSqlConnection;

// --- Copying rows ----------------------------------------------------------
// Both empty the target (rows and pending changes) and copy every source row
// whose first field is not empty, matching fields by position.  Each copy is
// inserted at the target's current row, so the target holds the copies in
// reverse order; the last copy is left in insert state for the caller to post.
// They return the number of rows copied.
int AppendAllRecords(TClientDataSet &source, TClientDataSet &target);
// The same over the rows that pass `filter` (e.g. "CHECKBOX='True'"), which
// is set on the source and switched on; `removeFilter` switches it off again
// afterwards (the filter text stays).
int AppendFilteredRecords(TClientDataSet &source, const QString &filter, bool removeFilter, TClientDataSet &target);
// Inserts a copy of the source's current row into the target (not posted).
void CopyDataSetRecord(TClientDataSet &source, TClientDataSet &target);
// Copies the source's current row when its first field is not empty; whether it did.
bool CopyFilteredRecord(TClientDataSet &source, TClientDataSet &target);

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

// --- Combo boxes ---------------------------------------------------------------
// The fillers walk the dataset from its first row and read the row once even
// when the dataset is empty, so an empty dataset adds one empty item.
//
// The field's text of every row, nothing selected; then the item equal to
// `text` is selected when `text` is not empty (none when no item equals it).
void FillComboFromField(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo, const QString &text);
void FillComboItems(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo);
// Two parallel lists: captions headed by "Lütfen Seçiniz" and keys headed by
// an empty key.  Item 0 is selected, or the position of `key` in the key list
// when `key` is not empty (none in both when the key is not there).
void FillComboPair(TClientDataSet &dataSet, const QString &keyField, const QString &captionField, const QString &key,
                   QComboBox *captionCombo, QComboBox *keyCombo);
// The same from a select on a remote server, without the heading items; the
// key's position is selected (none when the key is empty or not there).
// EDatabaseError when the select fails; the combos are then left as they were.
void FillComboPairFromQuery(TRemoteSqlConnection &connection, const QString &select, const QString &keyField,
                            const QString &captionField, const QString &key, QComboBox *captionCombo,
                            QComboBox *keyCombo);

// --- Central service -------------------------------------------------------------
// The server list of the central web service (SunucuBilgileriGetir), each
// entry deciphered with the program's cipher key: entries 0 to 3 are server,
// database, user and password of the maker's support database, 4 to 6 the
// connection values of the replication main server.  Nothing on any error
// (no service, a fault, an unreadable answer).
std::optional<QStringList> GetServerConnectionList();

// --- Workstation ---------------------------------------------------------------
// The last IPv4 address of the workstation's running network interfaces,
// loopback left out, as dotted text; empty when it has none.
QString GetLocalIPAddress();
// The number of sub-folders of `folder` (hidden ones included); 0 when it cannot be read.
int CountSubfolders(const QString &folder);

// --- Stock -------------------------------------------------------------------
// Writes the stock consumption of one recorded treatment: for every item of
// the procedure's package (STOKPAKET of the treatment row's ISLEMID) whose
// stock card exists, one STOKHAREKET row, and the card's UPDATETARIHI is
// stamped.  The rows share one batch key; their keys are the batch key, "-"
// and 1, 2, ...  The warehouse is "01", `warehouse` when given, the doctor's
// own store (STOKDEPOID) when he has one.  Quantity and amount are multiplied
// by the treatment's number of selected teeth when that is above 0.  Every
// write goes through the statement journal.  The datasets are the caller's
// work datasets; they are reopened here.
void PostStockPackage(TClientDataSet &package, TClientDataSet &movements, TClientDataSet &cards,
                      const QString &warehouse, TClientDataSet &treatment, TClientDataSet &doctor);
