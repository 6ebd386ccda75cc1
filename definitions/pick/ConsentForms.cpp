/*
 * Builds the SQL text that the consent-form dialogs run against SIGNED_DOCUMENTS, and brings
 * waiting forms up to date from the signing service. The condition builders return fragments that
 * start with " AND ", or nothing, so callers append them after a WHERE clause that already holds
 * one condition. The select builders join those fragments to a patient or date-range clause and,
 * for lists shown to the user, to the shared ordering. RefreshSignedDocuments runs one of the
 * waiting selects, collects its DOC_IDs, asks the service and sets LINK_ID to 'True' for each id
 * the service returns, so a list select run afterwards shows those forms as signed.
 */
#include "ConsentForms.h"

#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "PeerCall.h"
#include "Session.h"
#include "SqlText.h"
#include "WebPages.h"
#include "kelvaris.h"

#include <QDate>

namespace {

// Newest signing day first. Within a day, LINK_ID sorts as text, so 'False' (waiting) comes before
// 'True' (signed), and the later SAAT comes first after that.
const QString Order = QStringLiteral(" ORDER BY SIGNED_DATE DESC,LINK_ID,SAAT DESC");

// Quoted SQL date literal in yyyy-MM-dd form, the text both range bounds are written in.
QString sqlDate(const QDate &date)
{
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// SIGNED_DATE keeps a time: the last day counts up to its end.
QString rangeCondition(const QDate &from, const QDate &to)
{
    // The upper bound is the day after `to`, so from == to selects exactly that one day, and a
    // `to` before `from` matches nothing.
    return QStringLiteral("SIGNED_DATE >=") + sqlDate(from) + QStringLiteral(" AND SIGNED_DATE <") +
           sqlDate(to.addDays(1));
}

// Correlated subquery that reads one KARTHASTA value of the row's patient. The column text is
// pasted in as SQL, so it may be a whole expression, as with the CASE in ConsentReportSelect.
QString patientOwned(const char *column)
{
    return QStringLiteral("(SELECT %1 FROM KARTHASTA K WHERE K.HASTA_ID=SIGNED_DOCUMENTS.HASTA_ID)")
        .arg(QLatin1String(column));
}

} // namespace

// Invoice mode "2" wins over any signing type. "00" and "01" match exactly, and "02" also takes
// rows with no ONAMTYPE. Any other type, including an empty one, adds no filter, so every type is
// listed.
QString ConsentTypeCondition(const QString &signingType, const QString &invoiceMode)
{
    if (invoiceMode == QLatin1String("2"))
        return QStringLiteral(" AND ONAMTYPE = '99'");
    if (signingType == QLatin1String("00") || signingType == QLatin1String("01"))
        return QStringLiteral(" AND ONAMTYPE = '") + signingType + QLatin1Char('\'');
    if (signingType == QLatin1String("02"))
        return QStringLiteral(" AND (ONAMTYPE = '02' OR ONAMTYPE IS NULL)");
    return {};
}

// LINK_ID holds the text 'False' while a form waits and 'True' once it is signed. Item 0 and any
// unknown index add no filter.
QString SignatureCondition(int item)
{
    switch (item) {
    case 1:
        return QStringLiteral(" AND LINK_ID = 'False'");
    case 2:
        return QStringLiteral(" AND LINK_ID = 'True'");
    default:
        return {};
    }
}

QString SignedDocumentsOfPatientSelect(const QString &patientId, const QString &typeCondition)
{
    return QStringLiteral("Select * From SIGNED_DOCUMENTS Where  HASTA_ID=") + QuotedSql(patientId) + typeCondition +
           Order;
}

// Only the waiting DOC_IDs and no ordering, because the refresh just collects the ids.
QString WaitingDocumentsOfPatientSelect(const QString &patientId, const QString &typeCondition)
{
    return QStringLiteral("Select DOC_ID From SIGNED_DOCUMENTS Where LINK_ID = 'False' AND HASTA_ID=") +
           QuotedSql(patientId) + typeCondition;
}

// Adds three patient columns through correlated subqueries: HASTAUNVANI, SONRANDEVUTARIHI and
// ISKVKKONAYVAR. ISKVKKONAYVAR is 'True' when KVKKONAYKODU holds non-blank text and 'False'
// otherwise.
QString ConsentReportSelect(const QDate &from, const QDate &to, const QString &typeCondition,
                            const QString &signatureCondition)
{
    return QStringLiteral("Select * , ") + patientOwned("UNVANI") + QStringLiteral(" AS HASTAUNVANI,") +
           patientOwned("CASE  WHEN KVKKONAYKODU IS NOT NULL AND TRIM(KVKKONAYKODU) <> '' THEN 'True' ELSE 'False' "
                        "END AS ISKVKKONAYVAR") +
           QStringLiteral(" AS ISKVKKONAYVAR, ") + patientOwned("SONRANDEVUTARIHI") +
           QStringLiteral(" AS SONRANDEVUTARIHI  From SIGNED_DOCUMENTS Where ") + rangeCondition(from, to) +
           typeCondition + signatureCondition + Order;
}

QString WaitingDocumentsInRangeSelect(const QDate &from, const QDate &to, const QString &typeCondition)
{
    return QStringLiteral("Select DOC_ID From SIGNED_DOCUMENTS Where LINK_ID = 'False' AND ") +
           rangeCondition(from, to) + typeCondition;
}

// The checks run in order: no account row for the branch, then no waiting ids, then an endpoint
// that is not a web address. Only the last of these shows a message.
void RefreshSignedDocuments(const QString &waitingSelect, const QString &signingType, const QString &clinicCode,
                            const QString &patientId)
{
    TClientDataSet account;
    DataSetOpen(account,
                QStringLiteral("Select * From Z_SAGLIK_NET_KULLANICI Where SUBE_ID = ") + QuotedSql(SessionBranchId));
    if (account.IsEmpty())
        return;
    TClientDataSet waiting;
    DataSetOpen(waiting, waitingSelect);
    kelvaris::ArrayOfString ids;
    for (waiting.First(); !waiting.Eof(); waiting.Next())
        ids << waiting.FieldByName(QStringLiteral("DOC_ID"))->AsString();
    if (ids.isEmpty())
        return;
    const TSoapEndpoint endpoint = kelvaris::KelvarisEndpoint();
    if (!IsWebAddress(endpoint.Url)) {
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Servislerde problem bulunmaktadır. Daha sonra tekrar deneyiniz !"));
        return;
    }
    const QString user = account.FieldByName(QStringLiteral("SIGNKULLANICI"))->AsString();
    const QString password = account.FieldByName(QStringLiteral("SIGNSIFRE"))->AsString();
    kelvaris::TovekCevap answer;
    try {
        // For type "01" the request names only the clinic and the patient, so the collected ids,
        // user and password go unused. The call runs through RunPeerCall, whose result becomes
        // answer.
        answer = RunPeerCall<kelvaris::TovekCevap>([&] {
            const kelvaris::KelvarisSoap service(endpoint);
            if (signingType == QLatin1String("01")) {
                kelvaris::HastaOnamFormu form;
                form.klinikId = clinicCode;
                form.hastaId = patientId;
                return service.getOnamTovek(form);
            }
            return service.getSignList(user, password, ids);
        });
    } catch (const std::exception &) {
        return; // the forms stay waiting until the next look
    }
    QStringList statements;
    // One UPDATE for each id the service reports as signed, sent together in one SQLGonderUnit
    // call. An empty answer sends nothing.
    for (const QString &id : std::as_const(answer.signedDocuments))
        statements << QStringLiteral("UPDATE SIGNED_DOCUMENTS SET LINK_ID='True' WHERE DOC_ID=") + QuotedSql(id);
    if (!statements.isEmpty())
        SQLGonderUnit(statements);
}

// Gives separate warnings for a link that is not a web address and for a browser that could not be
// opened.
void OpenSignedDocument(const QString &link)
{
    if (!IsWebAddress(link)) {
        ShowMessageForm(MessageWarning, QStringLiteral("Belgenin adresi geçerli bir web adresi değil; açılamadı."));
        return;
    }
    if (!OpenWebPage(link))
        ShowMessageForm(MessageWarning, QStringLiteral("Belge tarayıcıda açılamadı."));
}
