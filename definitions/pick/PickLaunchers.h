// The launchers of the pick dialogs: one routine per dialog.  Each writes
// the dialog's inputs, shows it modally and hands its selection to the
// caller's dataset by its copy rule (PickCopy.h):
//   on success   PickDiagnoses, PickCaseType, PickDischargeType,
//                PickInsuranceInstitution, PickPatient, PickStaffCard,
//                PickUsers, PickTariff, PickImagingProcedure,
//                PickTariffProcedures, PickPatientTreatment
//   always       PickBranch, PickDoctor, PickSurvey, PickPatientGroup,
//                PickEmployee, PickAppointmentResource, PickDentalUnit,
//                PickLaboratory, PickLabWork (a cancel leaves the caller's
//                dataset as the dialog's selection then is: closed and empty
//                when nothing was chosen)
//   closed, copied on success   PickTreatmentCard
// Every launcher returns whether a choice was made.
#pragma once
#include <QString>

class TClientDataSet;

// Whose dialogs belong to other modules: these open the shared placeholder
// until their module registers the dialog class.
bool PickPatient(const QString &mode, TClientDataSet &dataSet); // TLib_Search_FormHastaBul
bool PickBranch(TClientDataSet &dataSet);                       // TLib_Search_FormSubeSec

bool PickDoctor(TClientDataSet &dataSet, const QString &branchId);
bool PickInsuranceInstitution(TClientDataSet &dataSet);
bool PickCaseType(TClientDataSet &dataSet);
bool PickDischargeType(TClientDataSet &dataSet);
bool PickPatientGroup(TClientDataSet &dataSet);
bool PickLaboratory(TClientDataSet &dataSet, const QString &branchId);
bool PickTariff(TClientDataSet &dataSet);
bool PickSurvey(TClientDataSet &dataSet);
bool PickImagingProcedure(TClientDataSet &dataSet, const QString &patientId, const QString &treatmentNo);

// The card dialog: one KARTPERSONEL row; or a doctor, staff or unit row with its kind.
bool PickStaffCard(TClientDataSet &dataSet, const QString &branchId);
bool PickEmployee(TClientDataSet &dataSet, QString &kind);
bool PickAppointmentResource(TClientDataSet &dataSet, QString &kind, const QString &branchId);
bool PickDentalUnit(TClientDataSet &dataSet, QString &kind, const QString &branchId);

// Mode "1" one user, "2" the ticked users.
bool PickUsers(const QString &mode, TClientDataSet &dataSet);
// The diagnoses of record `recordId` in `tableName` (TEDAVI_TANI,
// SKS_AMELIYAT_TANI, SKS_KONSULTASYON_TANI), with the additions and removals
// as pending changes that the caller saves; `singleChoice` "True" keeps one.
bool PickDiagnoses(TClientDataSet &dataSet, const QString &recordId, const QString &tableName,
                   const QString &singleChoice);
// Mode "1" one procedure of the tariff, "2" the ticked ones (ISLEM rows).
bool PickTariffProcedures(TClientDataSet &dataSet, const QString &mode);
// A work of laboratory `labId`'s price list (a LABISLEM row); after a cancel
// the caller gets the whole list.
bool PickLabWork(TClientDataSet &dataSet, const QString &labId);
// A treatment row of the patient for the laboratory (the treatment module's
// dialog): `extraCondition`, an SQL condition of the caller's own code,
// is appended to the dialog's select.
bool PickPatientTreatment(TClientDataSet &dataSet, const QString &patientId, const QString &extraCondition);
// A score of the caller's `scale` (rows PUAN, PUANTEXT), the current one
// `rating`; on success `rating` := "PUAN:PUANTEXT" of the choice.  The scale
// is left after its last row.
bool AskRating(QString &rating, TClientDataSet &scale);
// The patient's card read only; a warning when the patient is not there.
void ShowPatientDetails(const QString &patientId);
// The consent forms the patient signed electronically, and those of every
// patient by date: `signingType` "00", "01" or "02", `clinicCode` the
// clinic's code at the signing service.
void ShowSignedConsentForms(const QString &patientId, const QString &signingType, const QString &clinicCode);
void ShowConsentFormReport(const QString &signingType, const QString &clinicCode);
// Kind "T" lists the patient's treatment cards.
bool PickTreatmentCard(TClientDataSet &dataSet, const QString &patientId, const QString &kind);
// A new patient in a few fields; true with his key when he was saved.
bool QuickAddPatient(const QString &userId, QString &patientId);

// Boxes, banks and accounts; the boolean says whether a choice was made.
bool PickCashBox(TClientDataSet &dataSet, const QString &branchId);         // copied on success
bool PickChequePortfolio(TClientDataSet &dataSet, const QString &branchId); // always
bool PickBondPortfolio(TClientDataSet &dataSet, const QString &branchId);   // always
bool PickBank(TClientDataSet &dataSet, const QString &branchId);            // always
bool PickPos(TClientDataSet &dataSet, const QString &branchId);             // always
bool PickInstalmentCount(TClientDataSet &dataSet, const QString &posId);
bool PickParentAccount(TClientDataSet &dataSet, const QString &branchId);
bool PickAccount(TClientDataSet &dataSet, const QString &branchId);
bool PickMedicalFirm(TClientDataSet &dataSet, const QString &branchId);
bool PickGeneralAccount(TClientDataSet &dataSet, const QString &branchId);
bool PickAdvanceAccount(TClientDataSet &dataSet, const QString &branchId);
bool PickContractedInstitution(TClientDataSet &dataSet, const QString &branchId);
// Mode "2": `ids` the ticked institutions as an SQL IN list, on success.
bool PickContractedInstitutions(const QString &mode, TClientDataSet &dataSet, QString &ids);
bool PickInstitutionContact(TClientDataSet &dataSet, const QString &institutionId); // always

// Stock and places.
bool PickStockItems(const QString &mode, TClientDataSet &dataSet, const QString &branchId);
// `ids` is the dialog's ChosenIds also after a cancel; copied always.
bool PickCountries(TClientDataSet &dataSet, const QString &mode, QString &ids);
bool PickProvince(int countryCode, TClientDataSet &dataSet); // 0 is 215
bool PickDistrict(const QString &provinceCode, TClientDataSet &dataSet);
bool PickNeighbourhood(const QString &districtCode, TClientDataSet &dataSet);
// An account group ("1" patients … "199" contracted institutions) and a card
// of it ("T" the whole group) with the text shown for it, after "Tamam".
bool PickAccountFilter(const QString &branchId, QString &accountId, QString &groupCode, QString &name);
// Fixed assets ("" every group), sterile items, a quantity, a warehouse.
bool PickFixedAsset(TClientDataSet &dataSet, const QString &groupCode);
bool PickSterileMaterial(TClientDataSet &dataSet, const QString &branchId); // always
bool AskSterileQuantity(int &count);
bool PickWarehouse(TClientDataSet &dataSet, const QString &branchId);
