/*
 * Text helpers for SMS. Placeholder templates are recognised by "{adsoyad}" and filled from a
 * TSmsValues in the fixed order of nine placeholders. Dates are read from the callers' day-first
 * texts, and a provider reply is split into its code and an accepted flag.
 */
#include "SmsText.h"

#include "TextHelpers.h"

QString ReplacePlaceholders(const QStringList &placeholders, const QString &templateText, const QStringList &values)
{
    Q_ASSERT(placeholders.size() == values.size());
    QString text = templateText;
    // The loop stops at the shorter list, so a mismatch that the assert misses in release builds
    // fills only the common part. Replacements run in list order, so a value holding a later
    // placeholder, such as a name containing "{tutar}", is replaced again.
    for (qsizetype i = 0; i < placeholders.size() && i < values.size(); ++i)
        text.replace(placeholders[i], values[i], Qt::CaseSensitive);
    return text;
}

bool IsPlaceholderTemplate(const QString &templateText)
{
    return templateText.contains(QLatin1String("{adsoyad}"), Qt::CaseInsensitive);
}

QDateTime ReadSmsDate(const QString &text)
{
    const QString t = text.simplified();
    // The whitespace-collapsed text is tried with minutes, then with seconds, and single-digit
    // parts are accepted; a date alone reads as midnight.
    for (const char *format : {"d.M.yyyy H:m", "d.M.yyyy H:m:s"}) {
        const QDateTime when = QDateTime::fromString(t, QLatin1String(format));
        if (when.isValid())
            return when;
    }
    const QDate day = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

QString FillSmsTemplate(const QString &templateText, const TSmsValues &v)
{
    static const QStringList placeholders{
        QStringLiteral("{adsoyad}"),   QStringLiteral("{randevutarih}"), QStringLiteral("{randevugun}"),
        QStringLiteral("{randevuay}"), QStringLiteral("{randevusaat}"),  QStringLiteral("{klinikunvani}"),
        QStringLiteral("{kliniktel}"), QStringLiteral("{tutar}"),        QStringLiteral("{anketlink}")};
    QString date, day, month, time;
    if (v.When.isValid()) {
        const QDate d = v.When.date();
        // The day is padded to two digits (5 becomes "05") and used both alone and at the head of
        // the long form "day month year".
        day = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        month = TurkishMonthName(d.month());
        date = day + QLatin1Char(' ') + month + QLatin1Char(' ') + QString::number(d.year());
        time = v.When.time().toString(QStringLiteral("HH:mm"));
    }
    return ReplacePlaceholders(placeholders, templateText,
                               {v.Name, date, day, month, time, v.ClinicName, v.ClinicPhone, v.Amount, v.Link});
}

QString PlainSmsText(const QString &name, const QString &extra, const QString &templateText)
{
    return QStringLiteral("Sn. ") + name + QLatin1Char(' ') + extra + QLatin1Char(' ') + templateText;
}

TSmsReply ReadSmsReply(const QString &reply)
{
    const QStringList parts = reply.split(QLatin1Char('-'));
    TSmsReply r;
    // The code is the text before the first "-", or the whole reply when there is none; "417" is
    // accepted only when the second part names the duplicate package, and an empty reply is
    // refused.
    r.Code = parts.value(0);
    r.Accepted = r.Code == QLatin1String("200") ||
                 (r.Code == QLatin1String("417") &&
                  parts.value(1).contains(QLatin1String("ERR_SMS_PKG_DUPLICATION"), Qt::CaseInsensitive));
    return r;
}
