// The rules every SMS of the system obeys: which templates carry
// placeholders, how they are filled, and how the provider's reply is read.
// Plain functions, shared by the template sender and the bulk messages.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// Each placeholder replaced, every occurrence, by the value at its position
// (exact, case-sensitive).  The lists have the same length.
QString ReplacePlaceholders(const QStringList &placeholders, const QString &templateText, const QStringList &values);

// A template holding "{adsoyad}" in any case has its placeholders filled.
bool IsPlaceholderTemplate(const QString &templateText);

// "dd.mm.yyyy" or "dd.mm.yyyy hh:nn" as the callers write it; invalid when
// the text is neither.
QDateTime ReadSmsDate(const QString &text);

struct TSmsValues {
    QString Name;
    QDateTime When; // invalid: the four date placeholders stay empty
    QString ClinicName, ClinicPhone, Amount, Link;
};

// A placeholder template filled in the fixed order of the nine placeholders.
QString FillSmsTemplate(const QString &templateText, const TSmsValues &values);

// The text of a template without placeholders: "Sn. " + name + " " + extra +
// " " + the template as stored, nothing of it filled.
QString PlainSmsText(const QString &name, const QString &extra, const QString &templateText);

// The provider's reply: "200-…" is accepted, and "417-…" with the
// provider's duplicate-package code; the code is what precedes the first "-".
struct TSmsReply {
    bool Accepted = false;
    QString Code;
};
TSmsReply ReadSmsReply(const QString &reply);
