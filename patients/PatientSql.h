// The statements of the patient list and the patient card.  Every typed,
// scanned or stored value goes in quoted and escaped.
#pragma once
#include <QString>

// The columns the patient list shows, in the grid's order, with the patient
// group's name as HASTA_GRUBU; `where` follows " From KARTHASTA".
QString PatientListSelect(const QString &where);
// The list's own rows: not deleted, in the user's branch, newest first;
// `extra` (already quoted) narrows them further.
QString PatientFullListSelect(const QString &extra = QString());
// The full list narrowed to one scanned file number.
QString PatientBarcodeSelect(const QString &fileNumber);
// The active patient's row with its group, institution and branch names.
QString PatientDetailSelect(const QString &patientId);
// The active patient's print row with the doctor's, institution's and
// referrer's names and today's date.
QString PatientPrintSelect(const QString &patientId);

// " AND SUBE_ID='<branch>'" for a user bound to a branch without right
// "4222"; empty otherwise.
QString PatientBranchCondition();

// A not-deleted patient (within the branch condition) whose `column` holds `value`.
QString PatientDuplicateSelect(const QString &column, const QString &value);

QString PatientDeleteStatement(const QString &patientId);
QString PatientRestoreStatement(const QString &patientId);

// Lira treatments of the chart and confirmed lira collections.
QString PatientDebtSelect(const QString &patientId);
QString PatientPaidSelect(const QString &patientId);
// Whether the open balance is above a positive risk limit.
bool PatientOverRisk(double riskLimit, double debt, double paid);

QString PatientPhotoFile(const QString &imagePath, const QString &patientId, const QString &extension);
