// Launchers of the forms the patient file opens that live in modules not
// built yet (or in the report and pick layers): each opens the registered
// form, or the shared placeholder, with the context the form reads by name.
#pragma once
#include <QString>

class QImage;
class QWidget;
class TClientDataSet;

// The active patient's name and surname, the heading of patient-bound forms.
QString ActivePatientHeading();

// The new-generation print screen of the list `listFileName`, after the
// template right "4224"; `showPatient` "True" shows its patient panel.
void OpenNewGenerationReport(qint64 appHandle, const QString &reportFolder, const QString &listFileName,
                             const QString &showPatient, const QString &mode);
// The clinic logo of the image folder; a null image when it does not load.
QImage ClinicLogo();

// The forms of the patient list's actions, for the active patient.
void OpenTreatmentStatus();
void OpenPatientRecalls(const TClientDataSet &clinic, const QImage &logo);
void OpenPrescription(const TClientDataSet &clinic, const QImage &logo);
void OpenFamilyGroup(const QString &familyGroupId, const QString &patientTitle);
void OpenReferredPatients();
void OpenPatientAppointments(const TClientDataSet &clinic, const QImage &logo);
void OpenConsentForms();
// The address-label form over `place` (same left, top, width and height).
void OpenAddressLabels(const TClientDataSet &clinic, const QImage &logo, const QWidget &place);
