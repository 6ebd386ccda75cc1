// The consent forms that patients sign electronically (SIGNED_DOCUMENTS):
// the selects of the two consent dialogs, the refresh of the waiting forms
// from the signing service and the opening of a signed document.
#pragma once
#include <QString>

class QDate;

// The condition of the signing type ("00", "01", "02"; others none); with
// the invoice mode "2" of the reports only the type "99" is shown.
QString ConsentTypeCondition(const QString &signingType, const QString &invoiceMode);
// The item of the signature combo: 0 every form, 1 the waiting, 2 the signed.
QString SignatureCondition(int item);

QString SignedDocumentsOfPatientSelect(const QString &patientId, const QString &typeCondition);
QString WaitingDocumentsOfPatientSelect(const QString &patientId, const QString &typeCondition);
// The forms signed from `from` to `to`, both days whole, with the patient's
// name, whether he gave his KVKK consent and his last appointment.
QString ConsentReportSelect(const QDate &from, const QDate &to, const QString &typeCondition,
                            const QString &signatureCondition);
QString WaitingDocumentsInRangeSelect(const QDate &from, const QDate &to, const QString &typeCondition);

// Asks the signing service, with the account of the session's branch, which
// of the waiting forms that `waitingSelect` finds are signed now and marks
// them signed.  Type "01" asks by clinic code and patient, the others by the
// forms' DOC_IDs.  A branch without an account or no waiting form asks
// nothing; a service that cannot be reached shows a warning; a failed call
// leaves the forms as they are.
void RefreshSignedDocuments(const QString &waitingSelect, const QString &signingType, const QString &clinicCode,
                            const QString &patientId);

// Opens the form's address in the browser when it is an http or https
// address with a host; warns for anything else.
void OpenSignedDocument(const QString &link);
