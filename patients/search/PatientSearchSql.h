// The statements of the patient search and the small computations behind
// them.  Every typed, listed or picked value reaches the statement quoted
// and escaped; a LIKE value finds "%", "_" and "\" only as themselves.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The operators of a condition row, in the order of its list.
enum TSearchOperator {
    OpBaslayan,  // "ile Başlayan"     like 'v%'
    OpGecen,     // "içerisinde Geçen" like '%v%'
    OpEsit,      // "Eşit"             = 'v'
    OpBuyuk,     // "Büyük"            > 'v'
    OpKucuk,     // "Küçük"            < 'v'
    OpBuyukEsit, // "Büyük Eşit"       >= 'v'
    OpKucukEsit, // "Küçük Eşit"       <= 'v'
    OpFarkli,    // "Farklı"           <> 'v'
    OpList,      // a picked list:     in (v), v already quoted
};
// The captions of the operator list (OpBaslayan .. OpFarkli).
QStringList SearchOperatorCaptions();

inline const QString SearchBaseCondition = QStringLiteral(" WHERE SILINDI <> 'True'");
inline const QString SearchDeletedCondition = QStringLiteral(" WHERE SILINDI = 'True'");

// " COLUMN op 'value'" (with its leading blank) for the trimmed `value`.
QString BuildCondition(const QString &column, int op, const QString &value);
// " COLUMN >= 'from' AND COLUMN <= 'to'".
QString BuildRangeCondition(const QString &column, const QDate &from, const QDate &to);
// Patients whose last event in `column` is less than (`fewer`) or at least
// `months` months before `today`.
QString BuildAutomaticCondition(const QString &column, int months, bool fewer, const QDate &today);
// `today` minus `months` months, the day clipped to the length of that month.
QDate MonthsBefore(const QDate &today, int months);

// The result columns of every search, with the group and branch names.
QString PatientSearchColumns();
// The search: base condition + " AND" + each condition + the branch rule,
// ordered by name.
QString PatientSearchSelect(const QString &base, const QStringList &conditions);
// The patients whose first name begins with `letter` (either case, Turkish pairs).
QString PatientLetterSelect(const QString &base, const QString &letter);
// "TÜM HASTALAR" (every patient by name) and "BUGÜNKİ HASTALAR" (registered
// since `today`, newest first), both with the doctor's name.
QString PatientAllSelect(const QString &base);
QString PatientTodaySelect(const QString &base, const QDate &today);
// The chosen patient's whole card row.
QString PatientChosenSelect(const QString &patientId);
// The empty structure of the search columns without the computed ones.
QString PatientEmptySelectionSelect();

// The upper- and lower-case forms of an initial letter of the Turkish alphabet.
QString TurkishLower(const QString &letter);
// The letters of the initial buttons, in alphabet order.
QStringList SearchLetters();
// "1 Ay'dan" .. "18 Ay'dan".
QStringList SearchMonthCaptions();
