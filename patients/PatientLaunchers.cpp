/*
 * Opens patient-related module forms by class name through RunModuleForm. Each launcher gives a
 * caption and a setup callback that writes named text fields, datasets or pictures into the form.
 * Most take their context from the active patient's session globals. The clinic dataset and logo
 * are handed in by the caller; ClinicLogo loads the logo.
 */
#include "PatientLaunchers.h"

#include "DataSets.h"
#include "Database.h"
#include "FileNames.h"
#include "Launchers.h"
#include "ModuleForm.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

// Copies the clinic data packet into the form's DataSetKlinik. ImageLogo is set only when the logo
// loaded, so a missing file leaves the form's picture as it is.
void handClinicAndLogo(TModuleForm &f, const TClientDataSet &clinic, const QImage &logo)
{
    f.DataSet(QStringLiteral("DataSetKlinik")).CopyPacketFrom(clinic);
    if (!logo.isNull())
        f.SetPicture(QStringLiteral("ImageLogo"), QPixmap::fromImage(logo));
}

} // namespace

QString ActivePatientHeading()
{
    // Name and surname joined by one space; an empty name leaves a leading space.
    return ActivePatientFirstName + QLatin1Char(' ') + ActivePatientSurname;
}

void OpenNewGenerationReport(qint64 appHandle, const QString &reportFolder, const QString &listFileName,
                             const QString &showPatient, const QString &mode)
{
    // Without right "4224" the print screen is not opened at all.
    if (!CheckRight(SessionUserId, QStringLiteral("4224")))
        return;
    // Every argument goes to the form as text; appHandle is written as its decimal digits.
    RunModuleForm(QStringLiteral("TLib_TovekPageOnamForms_FormYazdir"), QStringLiteral("YAZDIR"), [&](TModuleForm &f) {
        f.SetText(QStringLiteral("AppHandle"), QString::number(appHandle));
        f.SetText(QStringLiteral("ReportPath"), reportFolder);
        f.SetText(QStringLiteral("ListFileName"), listFileName);
        f.SetText(QStringLiteral("ShowPatient"), showPatient);
        f.SetText(QStringLiteral("Mode"), mode);
    });
}

QImage ClinicLogo()
{
    // ResolvePath joins the session image folder with Logo.Bmp. QImage returns a null image when
    // the file is missing or unreadable.
    return QImage(ResolvePath(SessionImagePath, QStringLiteral("Logo.Bmp")));
}

void OpenTreatmentStatus()
{
    // DialogResultText is set to "Iptal" before the form runs, so it holds "Iptal" unless the form
    // changes it.
    DialogResultText = QStringLiteral("Iptal");
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormTakip"), QStringLiteral("HASTA DURUMU KAYIT FORMU"),
                  [](TModuleForm &f) { f.SetText(QStringLiteral("LabelBaslik"), ActivePatientHeading()); });
}

void OpenPatientRecalls(const TClientDataSet &clinic, const QImage &logo)
{
    // Recalls, prescription and appointments all get the patient heading plus the clinic data and
    // logo for printing.
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormKontroller"), QStringLiteral("HASTA KONTROLLERİ"),
                  [&](TModuleForm &f) {
                      f.SetText(QStringLiteral("LabelBaslik"), ActivePatientHeading());
                      handClinicAndLogo(f, clinic, logo);
                  });
}

void OpenPrescription(const TClientDataSet &clinic, const QImage &logo)
{
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormRecete"), QStringLiteral("REÇETE KAYIT FORMU"),
                  [&](TModuleForm &f) {
                      f.SetText(QStringLiteral("HastaAdi"), ActivePatientHeading());
                      handClinicAndLogo(f, clinic, logo);
                  });
}

void OpenFamilyGroup(const QString &familyGroupId, const QString &patientTitle)
{
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormAileGurubu"), QStringLiteral("AİLE GRUBU KAYIT FORMU"),
                  [&](TModuleForm &f) {
                      // The dataset holds every KARTHASTA row with this family group id, with no
                      // deleted-row or branch filter applied.
                      DataSetOpen(f.DataSet(QStringLiteral("DataSetAileGurubu")),
                                  QStringLiteral("SELECT * From KARTHASTA WHERE AILEGURUBU = ") +
                                      QuotedSql(familyGroupId));
                      f.SetText(QStringLiteral("AileGurubuID"), familyGroupId);
                      f.SetText(QStringLiteral("Hasta"), patientTitle);
                      // The tool panel is made visible explicitly whenever the form is opened from
                      // here.
                      f.SetControlVisible(QStringLiteral("PanelTool"), true);
                  });
}

void OpenReferredPatients()
{
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormGonderdigiReferanslar"), QStringLiteral("REFERANS FORMU"),
                  [](TModuleForm &f) { f.SetText(QStringLiteral("HastaAdi"), ActivePatientHeading()); });
}

void OpenPatientAppointments(const TClientDataSet &clinic, const QImage &logo)
{
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormRandevulari"), QStringLiteral("HASTA RANDEVU LİSTESİ"),
                  [&](TModuleForm &f) {
                      // Only the appointment form receives the patient id as well as the heading.
                      f.SetText(QStringLiteral("HastaId"), ActivePatientId);
                      f.SetText(QStringLiteral("LabelBaslik"), ActivePatientHeading());
                      handClinicAndLogo(f, clinic, logo);
                  });
}

void OpenConsentForms()
{
    RunModuleForm(QStringLiteral("TLib_TovekOnamForms_FormYazdir"), QStringLiteral("HASTA ONAM FORMLARI"),
                  [](TModuleForm &f) {
                      // The consent form gets the session branch and the active patient id, with
                      // no heading.
                      f.SetText(QStringLiteral("SubeId"), SessionBranchId);
                      f.SetText(QStringLiteral("HastaId"), ActivePatientId);
                  });
}

void OpenAddressLabels(const TClientDataSet &clinic, const QImage &logo, const QWidget &place)
{
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormHastaEtiketBas"), QStringLiteral("ETİKET BASIM FORMU"),
                  [&](TModuleForm &f) {
                      handClinicAndLogo(f, clinic, logo);
                      // The label form takes the exact left, top, width and height of `place`, so
                      // it opens on top of it.
                      f.setGeometry(place.geometry());
                  });
}
