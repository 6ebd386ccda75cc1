/*
 * Builds the SQL text of the patient search. Every statement selects the same column list from
 * KARTHASTA behind a base condition given by the caller. The conditions of the filled fields
 * follow, each with a leading blank so it joins as " AND" plus the condition, and the branch rule
 * and an order come last. The condition builders turn an operator index, a date range or a month
 * count into that text. The list helpers supply the captions of the letter buttons, the operator
 * list and the month list.
 */
#include "PatientSearchSql.h"

#include "DateUtils.h"
#include "PatientSql.h"
#include "PickSql.h"
#include "SqlText.h"

namespace {

const char *const SearchColumns =
    "HASTA_ID, SUBE_ID, UYRUK, ULKE, TCNO, KVKKONAYKODU, PASAPORTNO, SOSYAL_GUVENCE_NO, SOSYAL_GUVENCE_KURUMU, "
    "YAKINLIKKODU, DOSYANO, SUBEDOSYANO, ADI, SOYADI, RESIMUZANTI, UNVANI, CINSIYET, KANGURUBU, BABAADI, ANNEADI, "
    "DOGUMIL, DOGUMILCE, DOGUMTARIHI, MEDENIHALI, MESLEGI, EVTELEFONU, ISTELEFONU, CEPTELEFONU, FAX, EMAIL, ADRESI, "
    "ADRES_KODU, IL, ILCE, MAHALLE, REFERANSI, KURUMREFERANSI, INDIRIMORANI, UCRETTARIFESI, RISK_TUTARI, "
    "EK_ACIKLAMA, VERGIDAIRESI, VERGINO, HASTADOKTOR, ONEMLINOT, HATIRLAT, CALISMAGURUBU, AILEGURUBU, HASTARENGI, "
    "TEDAVIDURUMU, KONTROLPERYODU, SONISLEMTARIHI, MESAJOK, SONKONTROLTARIHI, TEDAVISONTARIHI, KONTROLNOTU, "
    "SONRANDEVUTARIHI, CARIODEMESTATU, ODEMENOTTARIHI, KAYITTARIHI, KAYITSAATI, CHECKBOX, KAYDEDEN, SILINDI, "
    "GELDIGIULKE, TURIZM, ALTDOSYANO, SMSBORCTARIH";

const char *const ComputedColumns =
    ", (Select HASTAGRUBU From HASTAGRUPLARI Where ROWNO = KARTHASTA.HASTARENGI) as HASTA_GRUBU"
    ", (Select UNVANI From SUBELER Where CARI_ID = KARTHASTA.SUBE_ID) as HASTA_SUBE";

const char *const DoctorColumn = ", (Select UNVANI From KARTDOKTOR Where CARI_ID = KARTHASTA.HASTADOKTOR) as DOKTOR";

// Puts the `extra` columns after the shared list and puts `base` straight after the table name, so
// `base` must begin with its own blank and WHERE, as SearchBaseCondition does.
QString selectWith(const char *extra, const QString &base)
{
    return QStringLiteral("Select ") + PatientSearchColumns() + QLatin1String(extra) +
           QStringLiteral(" From KARTHASTA ") + base;
}

} // namespace

QStringList SearchOperatorCaptions()
{
    return {QStringLiteral("ile Başlayan"), QStringLiteral("içerisinde Geçen"),
            QStringLiteral("Eşit"),         QStringLiteral("Büyük"),
            QStringLiteral("Küçük"),        QStringLiteral("Büyük Eşit"),
            QStringLiteral("Küçük Eşit"),   QStringLiteral("Farklı")};
}

QString BuildCondition(const QString &column, int op, const QString &value)
{
    // Follows the enum order OpBaslayan..OpFarkli, so texts[op] is the operator for those eight;
    // OpList has no entry and is built by its own case. Example: ("ADI", OpBaslayan, " ali ")
    // gives " ADI like 'ali%'", with the value trimmed and its own LIKE characters escaped before
    // the wildcard is added.
    static const char *const texts[] = {" like ", " like ", " = ", " > ", " < ", " >= ", " <= ", " <> "};
    const QString v = value.trimmed();
    const QString head = QLatin1Char(' ') + column;
    switch (op) {
    case OpBaslayan:
        return head + QLatin1String(texts[op]) + QuotedSql(LikePattern(v) + QLatin1Char('%'));
    case OpGecen:
        return head + QLatin1String(texts[op]) + QuotedSql(QLatin1Char('%') + LikePattern(v) + QLatin1Char('%'));
    case OpList:
        return head + QStringLiteral(" in (") + v + QLatin1Char(')');
    default:
        return head + QLatin1String(texts[op]) + QuotedSql(v);
    }
}

QString BuildRangeCondition(const QString &column, const QDate &from, const QDate &to)
{
    return QLatin1Char(' ') + column + QStringLiteral(" >= ") + QuotedSql(DateToSQL(from)) + QStringLiteral(" AND ") +
           column + QStringLiteral(" <= ") + QuotedSql(DateToSQL(to));
}

QDate MonthsBefore(const QDate &today, int months)
{
    // QDate clips the day to the length of the month it lands in.
    return today.addMonths(-months);
}

// With months 6 and today the 15th of August, the cutoff is the 15th of February. `fewer` keeps
// dates after the cutoff, an event less than six months ago; otherwise it keeps dates on or before
// it.
QString BuildAutomaticCondition(const QString &column, int months, bool fewer, const QDate &today)
{
    return QLatin1Char(' ') + column + (fewer ? QStringLiteral(" > ") : QStringLiteral(" <= ")) +
           QuotedSql(DateToSQL(MonthsBefore(today, months)));
}

QString PatientSearchColumns()
{
    return QLatin1String(SearchColumns) + QLatin1String(ComputedColumns);
}

QString PatientSearchSelect(const QString &base, const QStringList &conditions)
{
    QString select = selectWith("", base);
    for (const QString &c : conditions)
        select += QStringLiteral(" AND") + c;
    return select + PatientBranchCondition() + QStringLiteral(" ORDER BY UNVANI");
}

QString PatientLetterSelect(const QString &base, const QString &letter)
{
    // Tests the letter as given and its Turkish lower form, so "I" also finds names beginning with
    // "ı" and either case of an initial is matched.
    return selectWith("", base) + QStringLiteral(" AND (ADI like ") +
           QuotedSql(LikePattern(letter) + QLatin1Char('%')) + QStringLiteral(" or ADI like ") +
           QuotedSql(LikePattern(TurkishLower(letter)) + QLatin1Char('%')) + QLatin1Char(')') +
           PatientBranchCondition() + QStringLiteral(" ORDER By UNVANI");
}

QString PatientAllSelect(const QString &base)
{
    return selectWith(DoctorColumn, base) + PatientBranchCondition() + QStringLiteral(" ORDER By UNVANI");
}

QString PatientTodaySelect(const QString &base, const QDate &today)
{
    // Keeps rows registered on or after `today`, ordered by HASTA_ID descending rather than by
    // name.
    return selectWith(DoctorColumn, base) + PatientBranchCondition() + QStringLiteral(" AND KAYITTARIHI >=") +
           QuotedSql(DateToSQL(today)) + QStringLiteral(" ORDER By HASTA_ID DESC");
}

QString PatientChosenSelect(const QString &patientId)
{
    return QStringLiteral("Select * From KARTHASTA Where HASTA_ID = ") + QuotedSql(patientId);
}

QString PatientEmptySelectionSelect()
{
    return QStringLiteral("Select ") + QLatin1String(SearchColumns) +
           QStringLiteral(" From KARTHASTA Where HASTA_ID = 'bos'");
}

QString TurkishLower(const QString &letter)
{
    // These pairs are handled by hand because the locale-free toLower pairs "I" with "i", while in
    // Turkish "I" pairs with dotless "ı" and dotted "İ" pairs with "i".
    if (letter == QLatin1String("I"))
        return QStringLiteral("ı");
    if (letter == QStringLiteral("İ"))
        return QStringLiteral("i");
    return letter.toLower();
}

QStringList SearchLetters()
{
    return QStringLiteral("A B C Ç D E F G H I İ J K L M N O Ö P R S Ş T U Ü V Y Z").split(QLatin1Char(' '));
}

QStringList SearchMonthCaptions()
{
    QStringList out;
    // The entry at index i reads i+1, so the list runs from 1 to 18 months.
    for (int n = 1; n <= 18; ++n)
        out << QString::number(n) + QStringLiteral(" Ay'dan");
    return out;
}
