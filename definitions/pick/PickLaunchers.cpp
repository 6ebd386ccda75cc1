#include "PickLaunchers.h"

#include "DataSets.h"
#include "Database.h"
#include "PickDialog.h"
#include "Session.h"
#include "SqlText.h"

namespace {

const QString DataSetName = QStringLiteral("DataSet");
const QString SecimName = QStringLiteral("DataSetSecim");

TPickLaunch launch(const char *className, const char *caption, const QString &selection, TPickCopy copy,
                   TPickAnswer answer = TPickAnswer::ResultText)
{
    return {QString::fromLatin1(className), QString::fromUtf8(caption), selection, copy, answer};
}

std::function<void(TModuleForm &)> handBranch(const QString &branchId)
{
    return [branchId](TModuleForm &f) { f.SetText(QStringLiteral("BranchId"), branchId); };
}

// The card dialog in one of its modes; Kind := the kind of the chosen card.
bool pickCard(TClientDataSet &dataSet, const QString &mode, const QString &branchId, TPickCopy copy, QString *kind)
{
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
    dataSet.Close();
    return RunPickDialog(launch("TLib_Search_FormSubeSec", "ŞUBE SEÇ", SecimName, TPickCopy::Always), &dataSet);
}

bool PickDoctor(TClientDataSet &dataSet, const QString &branchId)
{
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
    return pickCard(dataSet, QStringLiteral("P"), branchId, TPickCopy::OnSuccess, nullptr);
}

bool PickEmployee(TClientDataSet &dataSet, QString &kind)
{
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

bool PickTreatmentCard(TClientDataSet &dataSet, const QString &patientId, const QString &kind)
{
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
            patientId = chosen ? f.Text(QStringLiteral("HastaId")) : QStringLiteral("none");
        });
}
