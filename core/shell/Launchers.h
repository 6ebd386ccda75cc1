// The module launchers: one plain routine per module form and per shared
// dialog.  A launcher checks its right (when it has one), creates the form,
// hands it its context, shows it modally, reads back what the form left for
// its caller and frees it, also when a step fails.  The forms of the modules
// come through ModuleForm.h; a module without its form yet opens the shared
// placeholder.
//
// Context names a form receives (see ModuleForm.h):
//   screen area   Left, Top, Width, Height := the measured screen area
//   branch        "SubeId" := SessionBranchId, "EditSube" := SessionBranchCaption
//   logo          "ImageLogo" := Logo.Bmp of the image folder (left empty when it does not load)
//   currency row  dataset "DataSetKur" := the KUR row "0"
//   clinic row    dataset "DataSetKlinik" := the KARTKLINIK row "0"
//   doctor        "DoktorId" and "DoktorUnvani" emptied; with the title also
//                 "EditDoktor"; for a doctor user his KARTDOKTOR row goes into
//                 "DataSetDoktorSec", its CARI_ID into "DoktorId", and with
//                 the title its UNVANI into "EditDoktor" and "CDoktor" ticked
//   result        a form's own result text is "ResultText"
#pragma once
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;
class TClientDataSet;
class TModuleForm;
class TOForm;

// Program-wide values that launchers and the forms they open share; empty at start.
extern QString PatientCardMode;  // "Yeni" or "Duzelt"
extern QString PlannerRightCode; // "2000" appointment book, "2100" agenda
extern QString PlannerScope;     // "FULL" or "PERSONEL"
extern QString PlannerPersonId;  // the person of the book, "none" for none

// --- Common steps ------------------------------------------------------------
// Creates the form of `className` (owned by `owner`, none: the application),
// makes it the live form of its class, lets `handOver` give it its context,
// shows it modally, lets `readBack` read what it left and frees it.  When a
// step throws, the form is freed all the same and the error goes on.
void RunModuleForm(const QString &className, const QString &caption, const std::function<void(TModuleForm &)> &handOver,
                   const std::function<void(TModuleForm &)> &readBack = nullptr, QWidget *owner = nullptr);

void HandScreenArea(TOForm &form);
void HandBranch(TModuleForm &form);
void HandLogo(TModuleForm &form);
void HandCurrencyRow(TModuleForm &form);
void HandClinicRow(TModuleForm &form);
void HandDoctor(TModuleForm &form, bool withTitle);

// "Yedek_" + year + "_" + month + "_" + day + "_Saat_" + hour + "_" + minute,
// each without leading zeros: "Yedek_2024_5_7_Saat_9_3".
QString DefaultBackupName(const QDateTime &now);

// --- Patient file ------------------------------------------------------------
void OpenPatientTracking();
// Registers a new patient; true with his key when the card was confirmed.
bool OpenNewPatientCard(QString &patientKey);
// The card of a patient; afterwards the card's patient is the active patient.
void OpenPatientCard(const QString &patientKey, const QString &firstName, const QString &surname,
                     const QString &identityNumber);
void OpenPhoneTracking();
void OpenAnamnesis(); // of the active patient
void OpenAnamnesisForAppointment(const QString &patientKey, const QString &patientName);
void OpenPatientAccount(const QString &patientKey, const QString &firstName, const QString &secondName);
void OpenPatientImages();

// --- Treatment and laboratory --------------------------------------------------
// The treatment chart is made once after the login and kept for the run.
void CreateTreatmentForm();
void ShowTreatmentForm(const QString &startMode); // "Plan", "Tedavi" or empty
TModuleForm *TreatmentForm();
void OpenLaboratory(const QString &mode, const QString &patientKey); // "1" one patient, "2" every order

// --- Appointments and messaging ------------------------------------------------
void OpenAppointmentBook(const QString &kind, const QString &scope, const QString &personKey, const QDate &date);
void OpenBulkMessages();
void OpenSmsBalance(const QString &accountFilter);
// The consent-code dialog for `expectedCode`; true when the code was confirmed.
bool OpenKvkkConsent(const QString &expectedCode);

// --- Accounts, stock, reports ----------------------------------------------------
void OpenAccountCards();
void OpenAccountTransactions();
void OpenIncomeExpense();
void OpenPortfolioBalances();
void OpenMaterialTracking();
void OpenStockTracking();
void OpenDailyTurnover(qint16 year, qint16 month); // 0, 0: no preset period
// `entryCount` := the directory rows the form holds, also when it ends by an error.
void OpenInstitutionDirectory(int &entryCount, const QString &accountKey);
void OpenDoctorCredit(const QString &mode, const QString &movementKey, const QString &movementKind,
                      const QString &doctorTitle, const QString &doctorAccountKey, const QString &accountCode,
                      const QString &accountKind);
void OpenDoctorPremiumTreatmentPayment();
void OpenDoctorPremiumByPayment();
void OpenDoctorPremiumByTreatment();
void OpenStaffLeave();
void OpenExchangeRates();
// The caller's dataset gets the form's rows whatever the answer; true when
// the conversion was confirmed.
bool OpenCurrencyConversion(TClientDataSet &payments);
void OpenQueries();
void OpenProtocolBook();
void OpenTreatmentPlanQuery();
void OpenTsimTreatmentReport();
void OpenContractedTreatmentReport();
void OpenTreatmentSummary();
void OpenTreatmentSummaryEnabiz();
void OpenPlanQuery();
void OpenUserLogDetail(const QString &logRowKey);
void OpenEnabizMain();

// --- Settings, users, small dialogs ------------------------------------------------
void OpenSettings();
void OpenUsers();
void OpenPasswordChange();
void OpenColourDefinitions(const QString &tableName, const QString &rightCode);
void OpenDefinitionTable(const QString &tableName, const QString &rightCode, const QString &branchKey);
// `entered` := the text typed when the dialog was confirmed, else empty.
void OpenFieldEntry(const QString &labelText, QString &entered);
void ShowDataMemo(const QString &text, QString &out);
void ShowAboutBox();
// level "Tam" or "1" (no restore), database kind "MYSQL" or "ORACLE", mode "Normal" or "DefaultData".
void OpenBackup(const QString &level, const QString &databaseKind, const QString &mode);
