/*
 * Wraps each pick dialog in a named function that fills a TPickLaunch (class name, placeholder
 * caption, the dataset handed back, copy rule, answer kind). It passes the dialog's inputs through
 * a handOver callback and reads extra results through readBack. RunPickDialog does the rest: it
 * shows the dialog, decides whether a choice was made, copies the selection into the caller's
 * dataset and then calls readBack. Inputs are written by field or property name before the dialog
 * is shown, and outputs are read by name after the copy, while the dialog still exists.
 */
#include "PickLaunchers.h"

#include "DataSets.h"
#include "Database.h"
#include "Lib_Search_Puanlandir.h"
#include "Lib_TovekMessage.h"
#include "PickDialog.h"
#include "PickSql.h"
#include "Session.h"
#include "SqlText.h"

namespace {

// Dataset names the launchers hand back; the dialogs' list and selection datasets are looked up by
// these names.
const QString DataSetName = QStringLiteral("DataSet");
const QString SecimName = QStringLiteral("DataSetSecim");

TPickLaunch launch(const char *className, const char *caption, const QString &selection, TPickCopy copy,
                   TPickAnswer answer = TPickAnswer::ResultText)
{
    // Class names are plain ASCII and read as Latin-1. Captions carry Turkish letters and are read
    // as UTF-8.
    return {QString::fromLatin1(className), QString::fromUtf8(caption), selection, copy, answer};
}

// The branch id is captured by value because the returned callback runs later, inside
// RunPickDialog.
std::function<void(TModuleForm &)> handBranch(const QString &branchId)
{
    return [branchId](TModuleForm &f) { f.SetText(QStringLiteral("BranchId"), branchId); };
}

// The card dialog in one of its modes; Kind := the kind of the chosen card.
bool pickCard(TClientDataSet &dataSet, const QString &mode, const QString &branchId, TPickCopy copy, QString *kind)
{
    // The card dialog reports its answer through Chosen. ChosenKind is read only when the caller
    // passed somewhere to put it, whether or not a choice was made.
    return RunPickDialog(
        launch("TLib_Search_FormPersonelSec", "KART SEÇİM FORMU", DataSetName, copy, TPickAnswer::Chosen), &dataSet,
        [&](TModuleForm &f) {
            f.SetText(QStringLiteral("BranchId"), branchId);
            f.SetText(QStringLiteral("Mode"), mode);
        },
        [&](TModuleForm &f, bool) {
            if (kind)
                *kind = f.Text(QStringLiteral("ChosenKind"));
        });
}

} // namespace

bool PickPatient(const QString &mode, TClientDataSet &dataSet)
{
    // "1" to "4" by the first digit; "8" and "9" keep the name or file number after them.
    const QString first = mode.left(1);
    // Example: "3xyz" becomes "3", while "8Ali" and "9123" stay whole, because modes 8 and 9 carry
    // their search text after the digit.
    const QString searchMode = first == QLatin1String("8") || first == QLatin1String("9") ? mode : first;
    return RunPickDialog(
        launch("TLib_Search_FormHastaBul", "HASTA ARAMA", DataSetName, TPickCopy::OnSuccess), &dataSet,
        [&](TModuleForm &f) { f.SetText(QStringLiteral("Mode"), searchMode); },
        [&](TModuleForm &f, bool chosen) {
            // The caller saves edits of the returned rows through the search's select.
            if (chosen)
                dataSet.CommandText = f.DataSet(DataSetName).CommandText;
        });
}

bool PickBranch(TClientDataSet &dataSet)
{
    // Closed first, and copied with Always. A cancelled branch dialog still replaces the dataset
    // with whatever its selection holds, and an unopened selection leaves it closed and empty.
    dataSet.Close();
    return RunPickDialog(launch("TLib_Search_FormSubeSec", "ŞUBE SEÇ", SecimName, TPickCopy::Always), &dataSet);
}

bool PickDoctor(TClientDataSet &dataSet, const QString &branchId)
{
    // Always copies even on cancel, but unlike PickBranch the caller's dataset is not closed
    // first.
    return RunPickDialog(launch("TLib_Search_FormDoktorBul", "DOKTOR SEÇİNİZ", SecimName, TPickCopy::Always), &dataSet,
                         handBranch(branchId));
}

bool PickInsuranceInstitution(TClientDataSet &dataSet)
{
    return RunPickDialog(launch("TLib_Search_FormSigortaKurum", "KURUM SEÇ", SecimName, TPickCopy::OnSuccess),
                         &dataSet);
}

bool PickCaseType(TClientDataSet &dataSet)
{
    return RunPickDialog(launch("TLib_Search_FormVakaTuruSec", "VAKA TÜRÜ SEÇİMİ", SecimName, TPickCopy::OnSuccess),
                         &dataSet);
}

bool PickDischargeType(TClientDataSet &dataSet)
{
    return RunPickDialog(launch("TLib_Search_FormCikisSekliSec", "ÇIKIŞ ŞEKİLLERİ", SecimName, TPickCopy::OnSuccess),
                         &dataSet);
}

bool PickPatientGroup(TClientDataSet &dataSet)
{
    dataSet.Close();
    return RunPickDialog(launch("TLib_Search_FormHastaGrubuSec", "HASTA GRUBU SEÇİNİZ", SecimName, TPickCopy::Always),
                         &dataSet);
}

bool PickLaboratory(TClientDataSet &dataSet, const QString &branchId)
{
    // This dialog hands back its list dataset, not DataSetSecim, and the copy happens whatever the
    // answer.
    return RunPickDialog(launch("TLib_Search_FormDentalLabBul", "LABORATUVAR SEÇİNİZ", DataSetName, TPickCopy::Always),
                         &dataSet, handBranch(branchId));
}

bool PickTariff(TClientDataSet &dataSet)
{
    return RunPickDialog(launch("TLib_Search_FormTarifeSec", "TARİFE SEÇİNİZ", SecimName, TPickCopy::OnSuccess),
                         &dataSet);
}

bool PickSurvey(TClientDataSet &dataSet)
{
    dataSet.Close();
    // Closed before the run, so the caller never keeps its old rows, whatever the answer.
    return RunPickDialog(launch("TLib_Search_FormAnketBul", "ANKET ARAMA", SecimName, TPickCopy::Always), &dataSet);
}

bool PickImagingProcedure(TClientDataSet &dataSet, const QString &patientId, const QString &treatmentNo)
{
    return RunPickDialog(launch("TLib_Search_FormIslemSec", "OPERASYON SEÇİNİZ", SecimName, TPickCopy::OnSuccess),
                         &dataSet, [&](TModuleForm &f) {
                             f.SetText(QStringLiteral("HastaId"), patientId);
                             f.SetText(QStringLiteral("TedaviNo"), treatmentNo);
                         });
}

bool PickStaffCard(TClientDataSet &dataSet, const QString &branchId)
{
    // The card dialog's modes share one launcher. Only the staff card keeps the caller's dataset
    // on a cancel; the other three copy always.
    return pickCard(dataSet, QStringLiteral("P"), branchId, TPickCopy::OnSuccess, nullptr);
}

bool PickEmployee(TClientDataSet &dataSet, QString &kind)
{
    // The employee pick always uses the session's branch, not a branch passed in.
    return pickCard(dataSet, QStringLiteral("Calisan"), SessionBranchId, TPickCopy::Always, &kind);
}

bool PickAppointmentResource(TClientDataSet &dataSet, QString &kind, const QString &branchId)
{
    return pickCard(dataSet, QStringLiteral("Kaynak"), branchId, TPickCopy::Always, &kind);
}

bool PickDentalUnit(TClientDataSet &dataSet, QString &kind, const QString &branchId)
{
    return pickCard(dataSet, QStringLiteral("Unit"), branchId, TPickCopy::Always, &kind);
}

bool PickUsers(const QString &mode, TClientDataSet &dataSet)
{
    return RunPickDialog(launch("TLib_Search_FormKulaniciSec", "KULLANICI SEÇİNİZ",
                                QStringLiteral("DataSetKullanicilar"), TPickCopy::OnSuccess),
                         &dataSet, [&](TModuleForm &f) {
                             // Only modes "1" and "2" are written. Any other mode leaves the
                             // dialog's own Mode as it is.
                             if (mode == QLatin1String("1") || mode == QLatin1String("2"))
                                 f.SetText(QStringLiteral("Mode"), mode);
                         });
}

bool PickDiagnoses(TClientDataSet &dataSet, const QString &recordId, const QString &tableName,
                   const QString &singleChoice)
{
    return RunPickDialog(
        launch("TLib_Search_FormICD10Sec", "TANI SEÇİMİ - ICD10", QStringLiteral("DataSetSec"), TPickCopy::OnSuccess),
        &dataSet, [&](TModuleForm &f) {
            f.SetText(QStringLiteral("RecordId"), recordId);
            f.SetText(QStringLiteral("TableName"), tableName);
            f.SetText(QStringLiteral("SingleChoice"), singleChoice);
        });
}

bool PickTariffProcedures(TClientDataSet &dataSet, const QString &mode)
{
    return RunPickDialog(launch("TLib_Search_FormIslemAra", "OPERASYON SEÇİNİZ", SecimName, TPickCopy::OnSuccess),
                         &dataSet, [&](TModuleForm &f) { f.SetText(QStringLiteral("Mode"), mode); });
}

bool PickLabWork(TClientDataSet &dataSet, const QString &labId)
{
    return RunPickDialog(
        launch("TLib_Search_FormDentalLabIslemBul", "İŞLEM SEÇİNİZ", DataSetName, TPickCopy::Always), &dataSet,
        [&](TModuleForm &f) {
            // The launcher loads the dialog's lab-work list and lab row before the dialog is
            // shown.
            DataSetOpen(f.DataSet(DataSetName), QStringLiteral("Select * From LABISLEM Where CARI_ID = ") +
                                                    QuotedSql(labId) +
                                                    QStringLiteral(" ORDER BY ISLEMGURUBU, ISLEMADI"));
            DataSetOpen(f.DataSet(QStringLiteral("DataSetLab")),
                        RowByKeySelect(QStringLiteral("KARTLABARATUAR"), QStringLiteral("CARI_ID"), labId));
        });
}

bool PickPatientTreatment(TClientDataSet &dataSet, const QString &patientId, const QString &extraCondition)
{
    return RunPickDialog(
        launch("TLib_Labaratuvar_FormTedaviIslem", "OPERASYON SEÇİNİZ", SecimName, TPickCopy::OnSuccess), &dataSet,
        [&](TModuleForm &f) {
            f.SetText(QStringLiteral("HastaId"), patientId);
            f.SetText(QStringLiteral("EkKosul"), extraCondition);
        });
}

bool AskRating(QString &rating, TClientDataSet &scale)
{
    return RunPickDialog(
        launch("TLib_Search_FormPuanlandir", "PUANLAMA", QString(), TPickCopy::None), nullptr,
        [&](TModuleForm &f) {
            f.SetText(QStringLiteral("Rating"), rating);
            // Scale is set only when the form really is the rating dialog. A placeholder form gets
            // just the Rating text.
            if (auto *dialog = qobject_cast<TLib_Search_FormPuanlandir *>(&f))
                dialog->Scale = &scale;
        },
        [&](TModuleForm &f, bool chosen) {
            // The rating is copied back only on a choice; a cancel leaves the caller's value.
            if (chosen)
                rating = f.Text(QStringLiteral("Rating"));
        });
}

void ShowPatientDetails(const QString &patientId)
{
    TClientDataSet patient;
    DataSetOpen(patient, RowByKeySelect(QStringLiteral("KARTHASTA"), QStringLiteral("HASTA_ID"), patientId));
    // When the patient row is missing, only the message appears and no dialog is opened.
    if (patient.IsEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Hasta kaydı bulunamadı; başka bir bilgisayarda silinmiş "
                                                       "olabilir."));
        return;
    }
    RunPickDialog(launch("TLib_Search_FormHastaDetayi", "HASTA DETAYI", QString(), TPickCopy::None), nullptr,
                  [&](TModuleForm &f) { f.DataSet(DataSetName).MovePacketFrom(patient); });
}

namespace {

void showConsentForms(const char *className, const char *caption, const QString *patientId, const QString &signingType,
                      const QString &clinicCode)
{
    RunPickDialog(launch(className, caption, QString(), TPickCopy::None), nullptr, [&](TModuleForm &f) {
        // The report variant passes no patient, so HastaId is then never written.
        if (patientId)
            f.SetText(QStringLiteral("HastaId"), *patientId);
        f.SetText(QStringLiteral("OnamTipi"), signingType);
        f.SetText(QStringLiteral("KlinikKodu"), clinicCode);
    });
}

} // namespace

void ShowSignedConsentForms(const QString &patientId, const QString &signingType, const QString &clinicCode)
{
    showConsentForms("TLib_Search_FormDijitalForm", "İMZALANAN DİJİTAL ONAM FORMLARI", &patientId, signingType,
                     clinicCode);
}

void ShowConsentFormReport(const QString &signingType, const QString &clinicCode)
{
    showConsentForms("TLib_Search_FormDijitalFormAll", "DİJİTAL ONAM FORMLARI RAPOR EKRANI", nullptr, signingType,
                     clinicCode);
}

bool PickTreatmentCard(TClientDataSet &dataSet, const QString &patientId, const QString &kind)
{
    // CloseOnSuccess closes the caller's dataset even on cancel and fills it only when a treatment
    // was chosen.
    return RunPickDialog(launch("TLib_Search_FormTedaviSec", "TEDAVİ SEÇİNİZ", SecimName, TPickCopy::CloseOnSuccess),
                         &dataSet, [&](TModuleForm &f) {
                             f.SetText(QStringLiteral("HastaId"), patientId);
                             f.SetText(QStringLiteral("Kind"), kind);
                         });
}

bool QuickAddPatient(const QString &userId, QString &patientId)
{
    return RunPickDialog(
        launch("TLib_Search_FormHizliHasta", "HIZLI HASTA KAYDI", QString(), TPickCopy::None), nullptr,
        [&](TModuleForm &f) {
            DataSetOpen(f.DataSet(QStringLiteral("DataSetKullanici")),
                        QStringLiteral("Select * From KULLANICI Where ROWNO = ") + QuotedSql(userId));
        },
        [&](TModuleForm &f, bool chosen) {
            // On a cancel the caller gets the text "none" instead of an id.
            patientId = chosen ? f.Text(QStringLiteral("HastaId")) : QStringLiteral("none");
        });
}

// --- Accounts, cash and bank ----------------------------------------------------

namespace {

const QString KasaSecimiName = QStringLiteral("DataSetKasaSecimi");

std::function<void(TModuleForm &)> handProperty(const char *name, const QString &value)
{
    // A dynamic Qt property set by name. The string literals passed in outlive the callback.
    return [name, value](TModuleForm &f) { f.setProperty(name, value); };
}

} // namespace

bool PickCashBox(TClientDataSet &dataSet, const QString &branchId)
{
    // The cash, cheque, bond, bank and POS pickers answer through Chosen; cash box keeps the
    // caller's data on cancel, the others copy always.
    return RunPickDialog(
        launch("TLib_Search_FormKasaSec", "KASA SEÇİNİZ", KasaSecimiName, TPickCopy::OnSuccess, TPickAnswer::Chosen),
        &dataSet, handBranch(branchId));
}

bool PickChequePortfolio(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(launch("TLib_Search_Form_CekSec", "ÇEK PORTFÖYÜ SEÇİNİZ", KasaSecimiName, TPickCopy::Always,
                                TPickAnswer::Chosen),
                         &dataSet, handBranch(branchId));
}

bool PickBondPortfolio(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(launch("TLib_Search_Form_SenetSec", "SENET PORTFÖYÜ SEÇİNİZ", KasaSecimiName,
                                TPickCopy::Always, TPickAnswer::Chosen),
                         &dataSet, handBranch(branchId));
}

bool PickBank(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(
        launch("TLib_Search_FormBankaSec", "BANKA SEÇİNİZ", SecimName, TPickCopy::Always, TPickAnswer::Chosen),
        &dataSet, handBranch(branchId));
}

bool PickPos(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(
        launch("TLib_Search_Form_PosSec", "POS SEÇİM FORMU", SecimName, TPickCopy::Always, TPickAnswer::Chosen),
        &dataSet, handBranch(branchId));
}

bool PickInstalmentCount(TClientDataSet &dataSet, const QString &posId)
{
    // The POS id goes in as a dynamic property, not through SetText.
    return RunPickDialog(launch("TLib_Search_FormTaksitSec", "TAKSİT SAYISI SEÇİNİZ", SecimName, TPickCopy::OnSuccess,
                                TPickAnswer::Chosen),
                         &dataSet, handProperty("PosId", posId));
}

bool PickParentAccount(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(launch("TLib_Search_FormUstHesapSec", "HESAP SEÇİM EKRANI", SecimName, TPickCopy::OnSuccess,
                                TPickAnswer::Chosen),
                         &dataSet, handBranch(branchId));
}

bool PickAccount(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(launch("TLib_Search_FormCariSec", "CARİ SEÇİM EKRANI", SecimName, TPickCopy::OnSuccess),
                         &dataSet, handBranch(branchId));
}

bool PickMedicalFirm(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(launch("TLib_Search_FormMedikalSec", "MEDİKAL FİRMA SEÇİMİ", SecimName, TPickCopy::OnSuccess),
                         &dataSet, handBranch(branchId));
}

bool PickGeneralAccount(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(
        launch("TLib_Search_FormGenelCariSec", "GENEL CARİ KART SEÇİMİ", SecimName, TPickCopy::OnSuccess), &dataSet,
        handBranch(branchId));
}

bool PickAdvanceAccount(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(
        launch("TLib_Search_FormFirmaAvansSec", "FİRMA & AVANS SEÇİMİ", SecimName, TPickCopy::OnSuccess), &dataSet,
        handBranch(branchId));
}

bool PickContractedInstitution(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(launch("TLib_Search_FormAnlasmaliKurumSec", "KURUM SEÇİNİZ", SecimName, TPickCopy::OnSuccess),
                         &dataSet, handBranch(branchId));
}

bool PickContractedInstitutions(const QString &mode, TClientDataSet &dataSet, QString &ids)
{
    // Reuses the institution dialog with a mode and the session branch. The chosen ids are read
    // only on a choice.
    return RunPickDialog(
        launch("TLib_Search_FormAnlasmaliKurumSec", "KURUM SEÇİNİZ", SecimName, TPickCopy::OnSuccess), &dataSet,
        [&](TModuleForm &f) {
            f.SetText(QStringLiteral("Mode"), mode);
            f.SetText(QStringLiteral("BranchId"), SessionBranchId);
        },
        [&](TModuleForm &f, bool chosen) {
            if (chosen)
                ids = f.property("ChosenIds").toString();
        });
}

bool PickInstitutionContact(TClientDataSet &dataSet, const QString &institutionId)
{
    return RunPickDialog(
        launch("TLib_Search_FormKurumRehber", "REHBER SEÇİM", DataSetName, TPickCopy::Always, TPickAnswer::Chosen),
        &dataSet, handProperty("KurumId", institutionId));
}

// --- Stock and places -------------------------------------------------------------

bool PickStockItems(const QString &mode, TClientDataSet &dataSet, const QString &branchId)
{
    // The selection name is used exactly as spelled here.
    return RunPickDialog(launch("TLib_Search_FormStokBul", "STOK ARAMA MENÜSÜ", QStringLiteral("DataSetSecilenListee"),
                                TPickCopy::OnSuccess),
                         &dataSet, [&](TModuleForm &f) {
                             // Modes outside "1", "2", "3" and "8" are not written, so the dialog
                             // keeps its own mode. The branch is written in every case.
                             if (QStringList{"1", "2", "3", "8"}.contains(mode))
                                 f.SetText(QStringLiteral("Mode"), mode);
                             f.SetText(QStringLiteral("BranchId"), branchId);
                         });
}

bool PickCountries(TClientDataSet &dataSet, const QString &mode, QString &ids)
{
    return RunPickDialog(
        launch("TLib_Search_FormUlkesec", "ÜLKE SEÇİNİZ", SecimName, TPickCopy::Always), &dataSet,
        [&](TModuleForm &f) { f.SetText(QStringLiteral("Mode"), mode); },
        [&](TModuleForm &f, bool) { ids = f.property("ChosenIds").toString(); });
}

namespace {

bool pickPlace(const char *mode, const QString &parent, TClientDataSet &dataSet)
{
    return RunPickDialog(launch("TLib_Search_FormIlIlceSec", "SEÇİM YAPINIZ", SecimName, TPickCopy::Always), &dataSet,
                         [&](TModuleForm &f) {
                             f.SetText(QStringLiteral("Mode"), QString::fromLatin1(mode));
                             // The parent code is a dynamic property: a country for mode "1", a
                             // province for "2", a district for "3".
                             f.setProperty("ParentCode", parent);
                         });
}

} // namespace

bool PickProvince(int countryCode, TClientDataSet &dataSet)
{
    // A country code of 0 is replaced by 215 before it is written as text.
    return pickPlace("1", QString::number(countryCode == 0 ? 215 : countryCode), dataSet);
}

bool PickDistrict(const QString &provinceCode, TClientDataSet &dataSet)
{
    return pickPlace("2", provinceCode, dataSet);
}

bool PickNeighbourhood(const QString &districtCode, TClientDataSet &dataSet)
{
    return pickPlace("3", districtCode, dataSet);
}

bool PickAccountFilter(const QString &branchId, QString &accountId, QString &groupCode, QString &name)
{
    // Defaults are set before the run, so a cancel leaves "T", "none" and an empty name.
    accountId = QStringLiteral("T");
    groupCode = QStringLiteral("none");
    name.clear();
    return RunPickDialog(launch("TLib_Search_FormCariKartSec", "CARİ KART SEÇİM FORMU", QString(), TPickCopy::None),
                         nullptr, handBranch(branchId), [&](TModuleForm &f, bool chosen) {
                             if (!chosen)
                                 return;
                             accountId = f.property("AccountId").toString();
                             groupCode = f.property("GroupCode").toString();
                             name = f.Text(QStringLiteral("EditCari"));
                         });
}

bool PickFixedAsset(TClientDataSet &dataSet, const QString &groupCode)
{
    return RunPickDialog(
        launch("TLib_Search_FormDemirbasBul", "MALZEME SEÇİNİZ", SecimName, TPickCopy::OnSuccess, TPickAnswer::Chosen),
        &dataSet, handProperty("GroupCode", groupCode), [&](TModuleForm &f, bool chosen) {
            // The caller saves through the list's select.
            if (chosen)
                dataSet.CommandText = f.DataSet(DataSetName).CommandText;
        });
}

bool PickSterileMaterial(TClientDataSet &dataSet, const QString &branchId)
{
    return RunPickDialog(
        launch("TLib_Search_FormBakimSterilBul", "STERİL MALZEME SEÇİM EKRANI", SecimName, TPickCopy::Always), &dataSet,
        handBranch(branchId));
}

bool AskSterileQuantity(int &count)
{
    return RunPickDialog(
        launch("TLib_Muhasebe_FormSterilAdet", "ADET EKLEME", QString(), TPickCopy::None, TPickAnswer::Chosen), nullptr,
        nullptr, [&](TModuleForm &f, bool chosen) {
            // The count changes only when a choice was made.
            if (chosen)
                count = f.property("Count").toInt();
        });
}

bool PickWarehouse(TClientDataSet &dataSet, const QString &branchId)
{
    // Copied only on a choice, with the branch handed over like the other branch-bound pickers.
    return RunPickDialog(launch("TLib_Muhasebe_FormDepoSec", "DEPO SEÇİM FORMU", SecimName, TPickCopy::OnSuccess),
                         &dataSet, handBranch(branchId));
}
