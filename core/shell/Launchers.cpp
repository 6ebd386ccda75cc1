/*
 * Opens the program's module forms by class name and caption. Most launchers go through
 * RunModuleForm. It creates the form and runs a hand-over callback that fills fields before the
 * modal exec. Then an optional read-back callback copies results out, and the form is deleted. The
 * Hand* helpers are the shared hand-over steps for screen area, branch, logo, currency and clinic
 * rows and the doctor restriction. Data goes in from session globals and parameters and comes out
 * through return values, out-parameters and shared globals such as PatientCardMode, the Planner
 * strings, DialogResultText and ActivePatientId. The treatment form is the one form kept alive: it
 * is created once and reused by every later show.
 */
#include "Launchers.h"

#include "DataSets.h"
#include "Database.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "KelvarisHakkinda.h"
#include "Lib_Ayarlar_KVKKOnay.h"
#include "Lib_TovekMessage.h"
#include "ModuleForm.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"
#include "Version.h"

#include <QDir>
#include <QPixmap>

#include <memory>

// Set to "Yeni" for a new card or "Duzelt" for an existing one, just before the patient card form
// is shown.
QString PatientCardMode;
// The Planner globals keep their values between calls: OpenAppointmentBook overwrites the right
// code and scope only for kinds and scopes it recognises.
QString PlannerRightCode;
QString PlannerScope;
QString PlannerPersonId;

namespace {

// Compared with the result text after a dialog closes to decide whether the user confirmed.
const QString Tamam = QStringLiteral("Tamam");

// Null until CreateTreatmentForm first runs; after that it keeps the same form, which nothing here
// deletes.
TModuleForm *g_treatmentForm = nullptr;

// Frees a form when the scope ends, however it ends.
struct TFormDeleter {
    void operator()(QWidget *form) const { delete form; }
};

bool isDoctorUser()
{
    // Trims and upper-cases first, so " doktor " from the session also counts as a doctor user.
    return SessionUserType.trimmed().toUpper() == QLatin1String("DOKTOR");
}

void openRow(TModuleForm &form, const QString &dataSet, const QString &select)
{
    DataSetOpen(form.DataSet(dataSet), select);
}

// The forms that only take the screen area, or the area and the branch.
void runWithArea(const QString &className, const QString &caption)
{
    // The lambda captures nothing, so the same hand-over serves every form opened this way.
    RunModuleForm(className, caption, [](TModuleForm &f) { HandScreenArea(f); });
}

void runWithAreaAndBranch(const QString &className, const QString &caption)
{
    RunModuleForm(className, caption, [](TModuleForm &f) {
        HandScreenArea(f);
        HandBranch(f);
    });
}

// The doctor-figure forms: area, optionally the branch, and the doctor restriction.
void runDoctorFigures(const QString &className, const QString &caption, bool branch, bool withTitle)
{
    // EditDoktor and CDoktor are touched only when withTitle is true; see HandDoctor.
    RunModuleForm(className, caption, [=](TModuleForm &f) {
        HandScreenArea(f);
        if (branch)
            HandBranch(f);
        HandDoctor(f, withTitle);
    });
}

// The treatment reports whose doctor fields start empty for every user.
void runWithEmptyDoctor(const QString &className, const QString &caption, bool withKeyAndTitle)
{
    // Unlike HandDoctor, no doctor is pre-selected here, even for a doctor user.
    RunModuleForm(className, caption, [=](TModuleForm &f) {
        HandScreenArea(f);
        HandBranch(f);
        if (withKeyAndTitle) {
            f.SetText(QStringLiteral("DoktorId"), QString());
            f.SetText(QStringLiteral("DoktorUnvani"), QString());
        }
        // EditDoktor is always cleared; DoktorId and DoktorUnvani only when withKeyAndTitle is
        // true.
        f.SetText(QStringLiteral("EditDoktor"), QString());
    });
}

void openAnamnesisOf(const QString &patientKey, const QString &patientName)
{
    // Without the anamnesis right the function returns before any form is created.
    if (!CheckRight(SessionUserId, YetkiKodu::Anemnez))
        return;
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormAnemnez"), QStringLiteral("ANAMNEZ KAYIT FORMU"),
                  [&](TModuleForm &f) {
                      TClientDataSet &anamnesis = f.DataSet(QStringLiteral("DataSetAnemnez"));
                      // The hand-over runs before exec, so the row is already in edit or insert
                      // state when the form appears; nothing here posts it.
                      DataSetOpen(anamnesis, QStringLiteral("SELECT * From KARTHASTAANEMNEZ Where HASTA_ID = ") +
                                                 QuotedSql(patientKey));
                      // Each patient has at most one anamnesis row.
                      if (anamnesis.RecordCount() > 0) {
                          anamnesis.Edit();
                      } else {
                          anamnesis.Append();
                          // A new row needs the patient key set by hand because no existing row
                          // supplied it.
                          anamnesis.FieldByName(QStringLiteral("HASTA_ID"))->SetAsString(patientKey);
                      }
                      f.SetChecked(QStringLiteral("KayitDurumu"), true);
                      f.SetText(QStringLiteral("HastaAdi"), patientName);
                  });
}

} // namespace

// --- Common steps ----------------------------------------------------------------

void RunModuleForm(const QString &className, const QString &caption, const std::function<void(TModuleForm &)> &handOver,
                   const std::function<void(TModuleForm &)> &readBack, QWidget *owner)
{
    // The unique_ptr deletes the form when this function ends, even if a callback or exec throws.
    std::unique_ptr<TModuleForm, TFormDeleter> form(CreateModuleForm(className, caption, owner));
    // live is declared after form, so it is destroyed first, while the form still exists; it spans
    // hand-over, exec and read-back.
    const TLiveModuleForm live(className, form.get());
    // An empty std::function, such as one built from nullptr, skips this step.
    if (handOver)
        handOver(*form);
    form->exec();
    // Read-back runs only when exec returns normally and before the form is deleted, so it can
    // still read the form's fields.
    if (readBack)
        readBack(*form);
}

void HandScreenArea(TOForm &form)
{
    // Every form placed this way gets the same rectangle from the ScreenArea globals.
    form.setGeometry(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight);
}

void HandBranch(TModuleForm &form)
{
    // SubeId gets the key and EditSube the caption of the session branch.
    form.SetText(QStringLiteral("SubeId"), SessionBranchId);
    form.SetText(QStringLiteral("EditSube"), SessionBranchCaption);
}

void HandLogo(TModuleForm &form)
{
    // A missing or unreadable file gives a null pixmap, and then the form's ImageLogo is left as
    // it was.
    const QPixmap logo(ResolvePath(SessionImagePath, QStringLiteral("Logo.Bmp")));
    if (!logo.isNull())
        form.SetPicture(QStringLiteral("ImageLogo"), logo);
}

void HandCurrencyRow(TModuleForm &form)
{
    openRow(form, QStringLiteral("DataSetKur"), QStringLiteral("Select * From KUR WHERE ROWNO = '0'"));
}

void HandClinicRow(TModuleForm &form)
{
    openRow(form, QStringLiteral("DataSetKlinik"), QStringLiteral("Select * From KARTKLINIK WHERE ROWNO = '0'"));
}

// The doctor fields are cleared first. A non-doctor user, or a doctor with no KARTDOKTOR row,
// therefore starts with no doctor chosen. With withTitle false, EditDoktor and CDoktor keep the
// form's values.
void HandDoctor(TModuleForm &form, bool withTitle)
{
    form.SetText(QStringLiteral("DoktorId"), QString());
    form.SetText(QStringLiteral("DoktorUnvani"), QString());
    if (withTitle)
        form.SetText(QStringLiteral("EditDoktor"), QString());
    if (!isDoctorUser())
        return;
    TClientDataSet &doctor = form.DataSet(QStringLiteral("DataSetDoktorSec"));
    // The doctor row is matched by the user's account id against CARI_ID, not by the user id.
    DataSetOpen(doctor, QStringLiteral("Select * From KARTDOKTOR Where CARI_ID = ") + QuotedSql(SessionUserAccountId));
    if (doctor.RecordCount() == 0)
        return;
    form.SetText(QStringLiteral("DoktorId"), doctor.FieldByName(QStringLiteral("CARI_ID"))->AsString());
    if (withTitle) {
        form.SetText(QStringLiteral("EditDoktor"), doctor.FieldByName(QStringLiteral("UNVANI"))->AsString());
        form.SetChecked(QStringLiteral("CDoktor"), true);
    }
}

// Numbers are not zero-padded: hour 9 and minute 5 give "Saat_9_5". Names therefore sort by text,
// not by time; "Saat_10" comes before "Saat_9".
QString DefaultBackupName(const QDateTime &now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("Yedek_%1_%2_%3_Saat_%4_%5")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute());
}

// --- Patient file ------------------------------------------------------------------

void OpenPatientTracking()
{
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormHastaTakibi"), QStringLiteral("HASTA TAKİP FORMU"),
                  [](TModuleForm &f) {
                      // Clears the referrer, doctor and file-number edits so the list opens
                      // without those filters.
                      for (const char *edit : {"EditReferansii", "EditDoktoru", "EditDosyaNo"})
                          f.SetText(QLatin1String(edit), QString());
                      HandCurrencyRow(f);
                      HandClinicRow(f);
                      TClientDataSet &format = f.DataSet(QStringLiteral("DataSetDosyaNoFormat"));
                      DataSetOpen(format, QStringLiteral("Select * From HASTA_DOSYA_NO_FORMAT Where ROWNO = '0'"));
                      // FindField may return null, so a table without _FORMAT, or with no row,
                      // leaves DosyaNoFormat empty instead of failing.
                      const TField *pattern = format.FindField(QStringLiteral("_FORMAT"));
                      f.SetText(QStringLiteral("DosyaNoFormat"),
                                pattern && format.RecordCount() > 0 ? pattern->AsString() : QString());
                      HandLogo(f);
                      HandScreenArea(f);
                      // Hides the spacer panels and the treatment button, which this entry point
                      // does not offer.
                      for (const char *control : {"Bos2", "Bos3", "ButtonTedavi"})
                          f.SetControlVisible(QLatin1String(control), false);
                  });
}

bool OpenNewPatientCard(QString &patientKey)
{
    // Needs the add right on patient cards; without it the function returns false and patientKey
    // is untouched.
    if (!CheckAddRight(SessionUserId, YetkiKodu::HastaKartlari))
        return false;
    bool confirmed = false;
    RunModuleForm(
        QStringLiteral("TLib_HastaTakip_FormHastaKarti"), QStringLiteral("HASTA KAYIT FORMU"),
        [](TModuleForm &f) {
            PatientCardMode = QStringLiteral("Yeni");
            // Cleared before exec so that a "Tamam" left by an earlier dialog cannot count as
            // confirmation here.
            DialogResultText.clear();
            f.SetText(QStringLiteral("LabelReferansi"), QString());
            f.SetText(QStringLiteral("LabelDoktor"), QString());
        },
        [&](TModuleForm &f) {
            // On cancel patientKey keeps whatever the caller passed in.
            confirmed = DialogResultText == Tamam;
            if (confirmed)
                patientKey = f.Text(QStringLiteral("HastaId"));
        });
    return confirmed;
}

void OpenPatientCard(const QString &patientKey, const QString &firstName, const QString &surname,
                     const QString &identityNumber)
{
    // ActivePatientId is overwritten after every normal close, whether the card was saved or
    // cancelled.
    RunModuleForm(
        QStringLiteral("TLib_HastaTakip_FormHastaKarti"), QStringLiteral("HASTA KAYIT FORMU"),
        [&](TModuleForm &f) {
            f.SetText(QStringLiteral("HastaId"), patientKey);
            f.SetText(QStringLiteral("HastaAdi"), firstName);
            f.SetText(QStringLiteral("HastaSoyadi"), surname);
            f.SetText(QStringLiteral("TcKimlikNo"), identityNumber);
            PatientCardMode = QStringLiteral("Duzelt");
        },
        // The card may have switched to another patient.
        [](TModuleForm &f) { ActivePatientId = f.Text(QStringLiteral("HastaId")); });
}

void OpenPhoneTracking()
{
    runWithArea(QStringLiteral("TLib_TelefonTakip_FormTelArayanlar"), QStringLiteral("HASTA GÖRÜŞME & İŞ TAKİP CRM"));
}

void OpenAnamnesis()
{
    // The name is the first name, a space, then the surname; with both empty it is a single space.
    openAnamnesisOf(ActivePatientId, ActivePatientFirstName + QLatin1Char(' ') + ActivePatientSurname);
}

void OpenAnamnesisForAppointment(const QString &patientKey, const QString &patientName)
{
    openAnamnesisOf(patientKey, patientName);
}

void OpenPatientAccount(const QString &patientKey, const QString &firstName, const QString &secondName)
{
    if (!CheckRight(SessionUserId, YetkiKodu::HastaHesapMenusu))
        return;
    RunModuleForm(QStringLiteral("TLib_HastaTakip_FormHastaHesap"), QStringLiteral("HASTA HESAP FORMU"),
                  [&](TModuleForm &f) {
                      f.SetText(QStringLiteral("HastaId"), patientKey);
                      // The label shows both names joined by one space; only the key goes into
                      // HastaId.
                      f.SetText(QStringLiteral("LabelHastaAdii"), firstName + QLatin1Char(' ') + secondName);
                      HandScreenArea(f);
                  });
}

void OpenPatientImages()
{
    // The imaging form opens only with the Goruntuleme right.
    if (!CheckRight(SessionUserId, YetkiKodu::Goruntuleme))
        return;
    runWithArea(QStringLiteral("TLib_Goruntuleme_FormMain"), QStringLiteral("HASTA GÖRÜNTÜLERİ - [IMAGING-2]"));
}

// --- Treatment and laboratory ----------------------------------------------------------

void CreateTreatmentForm()
{
    // A second call returns at once, so LoadMouthModels and InitSceneViews run only on the first.
    if (g_treatmentForm)
        return;
    g_treatmentForm = CreateModuleForm(QStringLiteral("TLib_Tedavi_Form_Main"), QStringLiteral("TEDAVİ KARTI"));
    g_treatmentForm->Run(QStringLiteral("LoadMouthModels"));
    g_treatmentForm->Run(QStringLiteral("InitSceneViews"));
}

// Returns null before CreateTreatmentForm has run.
TModuleForm *TreatmentForm()
{
    return g_treatmentForm;
}

void ShowTreatmentForm(const QString &startMode)
{
    CreateTreatmentForm(); // made by the login; made here when a caller comes first
    // Screen area and StartMode are set again on every show because the same form object is
    // reused.
    HandScreenArea(*g_treatmentForm);
    g_treatmentForm->SetText(QStringLiteral("StartMode"), startMode);
    // The form is not deleted afterwards; the next show reuses it with whatever state it kept.
    g_treatmentForm->exec();
}

void OpenLaboratory(const QString &mode, const QString &patientKey)
{
    RunModuleForm(
        QStringLiteral("TLib_Labaratuvar_FormLaboratuvar"), QStringLiteral("LABORATUVAR TAKİBİ"), [&](TModuleForm &f) {
            f.SetText(QStringLiteral("Mode"), mode);
            // Mode "1" is the per-patient view: it passes the patient key and hides the search and
            // listing buttons. Mode "2" hides the new-entry buttons. Any other mode shows
            // everything and ignores patientKey.
            if (mode == QLatin1String("1")) {
                f.SetText(QStringLiteral("HastaId"), patientKey);
                for (const char *c : {"ButtonAra", "btnBugunTeslim", "BtnBugunki", "ButtonGeciken", "ButtonTumListele"})
                    f.SetControlVisible(QLatin1String(c), false);
            } else if (mode == QLatin1String("2")) {
                for (const char *c : {"ButtonYeni", "BoslukYeni", "btnTetkik"})
                    f.SetControlVisible(QLatin1String(c), false);
            }
            HandScreenArea(f);
        });
}

// --- Appointments and messaging ----------------------------------------------------------

void OpenAppointmentBook(const QString &kind, const QString &scope, const QString &personKey, const QDate &date)
{
    RunModuleForm(
        QStringLiteral("TLib_Planner_FormRandevuDefteri"), QStringLiteral("RANDEVU DEFTERİ"), [&](TModuleForm &f) {
            // Kind and scope compare case-insensitively. For example, "ajanda" becomes "AJANDA",
            // which sets PlannerRightCode to "2100" and DefterTuru to "AJANDA". An unknown kind
            // leaves both unchanged.
            const QString k = kind.toUpper();
            if (k == QLatin1String("RANDEVU") || k == QLatin1String("AJANDA")) {
                PlannerRightCode = k == QLatin1String("RANDEVU") ? QStringLiteral("2000") : QStringLiteral("2100");
                f.SetText(QStringLiteral("DefterTuru"), k);
            }
            const QString s = scope.toUpper();
            if (s == QLatin1String("PERSONEL") || s == QLatin1String("FULL"))
                PlannerScope = s;
            // The planner lays itself out when it is shown.
            f.setGeometry(0, 0, 0, 0);
            // The calendar gets the passed date even when it is hidden below.
            f.SetDate(QStringLiteral("Calendar"), date);
            HandBranch(f);
            // Without the all-days right the calendar control is hidden.
            if (!HasRight(SessionUserId, YetkiKodu::RandevuTumGunler))
                f.SetControlVisible(QStringLiteral("Calendar"), false);
            // Set on every call, even to an empty key, unlike PlannerScope.
            PlannerPersonId = personKey;
        });
}

void OpenBulkMessages()
{
    RunModuleForm(QStringLiteral("TLib_Message_FormMesaj"), QStringLiteral("TOPLU MESAJ GÖNDERİMİ"),
                  [](TModuleForm &f) {
                      HandLogo(f);
                      HandScreenArea(f);
                      HandBranch(f);
                  });
}

void OpenSmsBalance(const QString &accountFilter)
{
    // The filter is handed over as text; the form gets no screen area or branch.
    RunModuleForm(QStringLiteral("TLib_Ayarlar_FormSMSHesabi"), QStringLiteral("BAKİYE SORGULAMA"),
                  [&](TModuleForm &f) { f.SetText(QStringLiteral("Filtre"), accountFilter); });
}

bool OpenKvkkConsent(const QString &expectedCode)
{
    // Uses its own form class instead of RunModuleForm and passes the expected code through a
    // member; the unique_ptr frees the form on return.
    auto form = std::make_unique<TLib_Ayarlar_FormKVKKOnay>();
    form->ExpectedCode = expectedCode;
    form->exec();
    return DialogResultText == Tamam;
}

// --- Accounts, stock, reports --------------------------------------------------------------

void OpenAccountCards()
{
    RunModuleForm(QStringLiteral("TLib_Cari_FormCariKartlar"), QStringLiteral("CARİ KARTLAR"), [](TModuleForm &f) {
        // The whole session context goes in as text fields, the numeric app handle as its decimal
        // string.
        f.SetText(QStringLiteral("AppHandle"), QString::number(SessionAppHandle));
        f.SetText(QStringLiteral("ImagePath"), SessionImagePath);
        f.SetText(QStringLiteral("ReportPath"), SessionReportPath);
        HandBranch(f);
        f.SetText(QStringLiteral("ProgramFolder"), ProgramFolder);
        f.SetText(QStringLiteral("UserType"), SessionUserType);
        f.SetText(QStringLiteral("UserId"), SessionUserId);
        f.SetText(QStringLiteral("UserAccountId"), SessionUserAccountId);
        f.SetText(QStringLiteral("UserName"), SessionUserName);
        f.SetText(QStringLiteral("Sayac"), QStringLiteral("0"));
        HandCurrencyRow(f);
        // Fills Yetki3000 to Yetki3014, fifteen fields, each holding its own code, so Yetki3004
        // gets "3004".
        for (int code = 3000; code <= 3014; ++code)
            f.SetText(QStringLiteral("Yetki%1").arg(code), QString::number(code));
        const std::pair<const char *, const char *> panels[] = {
            {"PanelDoktor", "3001"},      {"PanelPersonel", "3002"},   {"PanelMedikal", "3003"},
            {"PanelLaboratuvar", "3004"}, {"PanelGenelCarii", "3005"}, {"PanelAnlasmaliKurum", "3006"}};
        // Each panel is visible only when the user holds its code; codes 3000 and 3007 to 3014
        // have no panel here.
        for (const auto &[panel, code] : panels)
            f.SetControlVisible(QLatin1String(panel), HasRight(SessionUserId, QLatin1String(code)));
        f.ShowPage(QStringLiteral("PageMenu"), QStringLiteral("TabDoktor"));
        HandClinicRow(f);
        HandLogo(f);
        HandScreenArea(f);
    });
}

void OpenAccountTransactions()
{
    RunModuleForm(QStringLiteral("TLib_Muhasebe_FormCariOdemeler"), QStringLiteral("ÖDEME İŞLEMLERİ"),
                  [](TModuleForm &f) {
                      HandCurrencyRow(f);
                      HandClinicRow(f);
                      HandLogo(f);
                      HandScreenArea(f);
                      HandBranch(f);
                      // Runs after the data rows, logo, area and branch are in place, and the
                      // account grid takes focus last, all before exec.
                      f.Run(QStringLiteral("ResetTabButtons"));
                      f.Run(QStringLiteral("CollapseGroupPanels"));
                      f.FocusControl(QStringLiteral("GridCari"));
                  });
}

void OpenIncomeExpense()
{
    runWithAreaAndBranch(QStringLiteral("TLib_Muhasebe_FormGelirGider"), QStringLiteral("GELİR - GİDER RAPORU"));
}

void OpenPortfolioBalances()
{
    // The form opens maximised and takes nothing.
    RunModuleForm(QStringLiteral("TLib_Muhasebe_FormPorfoyBakiyeleri"), QStringLiteral("PORTFÖY BAKİYELERİ"), nullptr);
}

void OpenMaterialTracking()
{
    runWithArea(QStringLiteral("TLib_Muhasebe_FormDemirBasKartlari"), QStringLiteral("MALZEME & STERİLİZASYON TAKİBİ"));
}

void OpenStockTracking()
{
    runWithAreaAndBranch(QStringLiteral("TLib_Muhasebe_FormStokKartlari"), QStringLiteral("STOK TAKİBİ"));
}

void OpenDailyTurnover(qint16 year, qint16 month)
{
    RunModuleForm(QStringLiteral("TLib_Sorgulama_FormGunlukCiroRaporu"),
                  QStringLiteral("NAKİT & POS & BANKA GÜNLÜK RAPORLARI"), [=](TModuleForm &f) {
                      // Year and month go in as dynamic Qt properties Yil and Ay, not as text
                      // fields.
                      f.setProperty("Yil", year);
                      f.setProperty("Ay", month);
                      HandScreenArea(f);
                      HandBranch(f);
                  });
}

// Does not use RunModuleForm because the entry count must be written back even when exec throws.
void OpenInstitutionDirectory(int &entryCount, const QString &accountKey)
{
    std::unique_ptr<TModuleForm, TFormDeleter> form(
        CreateModuleForm(QStringLiteral("TLib_Cari_FormKurumRehber"), QStringLiteral("KURUM REHBER TANIMLAMA")));
    const TLiveModuleForm live(QStringLiteral("TLib_Cari_FormKurumRehber"), form.get());
    // The count is read back however the form ends.
    struct TReadCount {
        TModuleForm &Form;
        int &Count;
        // A missing RehberSayisi property converts to 0.
        ~TReadCount() { Count = Form.property("RehberSayisi").toInt(); }
    } readCount{*form, entryCount};
    // readCount is declared after form, so its destructor runs before the form is deleted and can
    // still read the property.
    form->SetText(QStringLiteral("CariId"), accountKey);
    form->exec();
}

void OpenDoctorCredit(const QString &mode, const QString &movementKey, const QString &movementKind,
                      const QString &doctorTitle, const QString &doctorAccountKey, const QString &accountCode,
                      const QString &accountKind)
{
    bool saved = false;
    RunModuleForm(
        QStringLiteral("TLib_Muhasebe_FormYeniCariBorcGirisi"), QStringLiteral("CARİ ALACAKLANDIRMA"),
        [&](TModuleForm &f) {
            f.SetText(QStringLiteral("Mode"), mode);
            // HareketId is handed over only in "Edit" mode; other modes leave it as the form has
            // it.
            if (mode == QLatin1String("Edit"))
                f.SetText(QStringLiteral("HareketId"), movementKey);
            f.SetText(QStringLiteral("HareketTuru"), movementKind);
            f.SetText(QStringLiteral("EditCari"), doctorTitle);
            f.SetText(QStringLiteral("CariId"), doctorAccountKey);
            f.SetText(QStringLiteral("HesapKodu"), accountCode);
            f.SetText(QStringLiteral("HesapTuru"), accountKind);
        },
        [&](TModuleForm &f) { saved = f.Text(QStringLiteral("ResultText")) == Tamam; });
    // Shown after RunModuleForm returns, so the credit form is already closed and deleted; a
    // cancel shows nothing.
    if (saved)
        ShowMessageForm(MessageInfo, QStringLiteral("Doktor alacaklandırması başarıyla yapılmıştır."));
}

void OpenDoctorPremiumTreatmentPayment()
{
    // The three premium reports differ only in whether the branch is handed over; all three use
    // withTitle.
    runDoctorFigures(QStringLiteral("TLib_Sorgulama_FormDoktor_Pirim_Tedavi_Odemeleri"),
                     QStringLiteral("DOKTOR PRİM - TEDAVİ ÖDEMELERİ"), false, true);
}

void OpenDoctorPremiumByPayment()
{
    runDoctorFigures(QStringLiteral("TLib_Sorgulama_FormDoktor_Pirim_Doktor_Odemeleri"),
                     QStringLiteral("DOKTOR PRİM - DOKTOR ÖDEMELERİ"), true, true);
}

void OpenDoctorPremiumByTreatment()
{
    runDoctorFigures(QStringLiteral("TLib_Sorgulama_FormDoktor_Pirim_Tedavi"), QStringLiteral("DOKTOR PRİM - TEDAVİ"),
                     false, true);
}

void OpenStaffLeave()
{
    RunModuleForm(QStringLiteral("TLib_Sorgulama_FormPersonelIzin"), QStringLiteral("PERSONEL İZİN YÖNETİM EKRANI"),
                  [](TModuleForm &f) {
                      HandScreenArea(f);
                      HandBranch(f);
                      // Clears the staff and doctor selections after the branch is set, so the
                      // screen starts unfiltered by person.
                      for (const char *name : {"PersonelId", "DoktorId", "EditDoktor"})
                          f.SetText(QLatin1String(name), QString());
                  });
}

void OpenExchangeRates()
{
    RunModuleForm(QStringLiteral("TFormKur"), QStringLiteral("KUR BİLGİLERİ FORMU"), nullptr);
}

bool OpenCurrencyConversion(TClientDataSet &payments)
{
    bool confirmed = false;
    // Nothing is handed over; the form starts from its own state.
    RunModuleForm(QStringLiteral("TLib_Muhasebe_FormKambiyo"), QStringLiteral("ÖDEME DÖVİZ ÇEVRİM EKRANI"), nullptr,
                  [&](TModuleForm &f) {
                      // This form signals confirmation with "True", not "Tamam".
                      confirmed = f.Text(QStringLiteral("ResultText")) == QLatin1String("True");
                      payments.Close();
                      // payments is replaced with the form's DatasetListe packet even when the
                      // user did not confirm.
                      payments.CopyPacketFrom(f.DataSet(QStringLiteral("DatasetListe")));
                  });
    return confirmed;
}

void OpenQueries()
{
    runWithArea(QStringLiteral("TLib_Sorgulama_FormSorgulamalar"), QStringLiteral("SORGULAMALAR"));
}

void OpenProtocolBook()
{
    // The protocol book and plan query pass withTitle false, so EditDoktor and CDoktor keep the
    // form's values.
    runDoctorFigures(QStringLiteral("TLib_Sorgulama_Form_Protokol"), QStringLiteral("PROTOKOL DEFTERİ"), true, false);
}

void OpenTreatmentPlanQuery()
{
    runDoctorFigures(QStringLiteral("TLib_Sorgulama_Form_Tedavi"), QStringLiteral("TEDAVİ - PLAN SORGULAMASI"), true,
                     true);
}

void OpenTsimTreatmentReport()
{
    // The TSIM and contracted-institution reports clear DoktorId and DoktorUnvani; the two summary
    // reports clear only EditDoktor.
    runWithEmptyDoctor(QStringLiteral("TLib_Sorgulama_Form_TedaviTSIM"), QStringLiteral("TSIM TEDAVİ DETAYLI RAPOR"),
                       true);
}

void OpenContractedTreatmentReport()
{
    runWithEmptyDoctor(QStringLiteral("TLib_Sorgulama_Form_AnlasmaliTedavi"),
                       QStringLiteral("ANLAŞMALI KURUM TEDAVİ RAPORLARI"), true);
}

void OpenTreatmentSummary()
{
    runWithEmptyDoctor(QStringLiteral("TLib_Sorgulama_Form_TedaviOzet"),
                       QStringLiteral("TEDAVİ - ÖZET SORGULAMASI (TSIM)"), false);
}

void OpenTreatmentSummaryEnabiz()
{
    runWithEmptyDoctor(QStringLiteral("TLib_Sorgulama_Form_TedaviOzetEnabiz"),
                       QStringLiteral("TSIM RAPORLARI (ENABIZ GÖNDERİMİNE GÖRE)"), false);
}

void OpenPlanQuery()
{
    runDoctorFigures(QStringLiteral("TLib_Sorgulama_Form_Plan"), QStringLiteral("PLAN SORGULAMASI - CRM"), true, false);
}

void OpenUserLogDetail(const QString &logRowKey)
{
    RunModuleForm(QStringLiteral("TLib_Sorgulama_Form_Log_Detay"), QStringLiteral("KULLANICI LOG RAPORLARI"),
                  [&](TModuleForm &f) {
                      // Takes the screen area's width but keeps the form's own height.
                      f.resize(ScreenAreaWidth, f.height());
                      f.SetText(QStringLiteral("LogId"), logRowKey);
                  });
}

void OpenEnabizMain()
{
    runWithArea(QStringLiteral("TLib_SaglikNet_Form_Main"), QStringLiteral("SAĞLIK BAKANLIĞI E-NABIZ ENTEGRASYONU"));
}

// --- Settings, users, small dialogs ----------------------------------------------------------

void OpenSettings()
{
    RunModuleForm(QStringLiteral("TLib_Ayarlar_FormAyarlar"), QStringLiteral("AYARLAR VE SABİTLER"),
                  [](TModuleForm &f) {
                      HandScreenArea(f);
                      // Opens on the TabBos page of PageMenu.
                      f.ShowPage(QStringLiteral("PageMenu"), QStringLiteral("TabBos"));
                  });
}

void OpenUsers()
{
    RunModuleForm(QStringLiteral("TLib_Kullanici_FormKullanici"), QStringLiteral("KULLANICI İŞLEMLERİ"),
                  [](TModuleForm &f) {
                      HandScreenArea(f);
                      // This form names its branch caption field EditSubeFlitre, so the branch is
                      // set here by hand instead of through HandBranch.
                      f.SetText(QStringLiteral("SubeId"), SessionBranchId);
                      f.SetText(QStringLiteral("EditSubeFlitre"), SessionBranchCaption);
                      f.ShowPage(QStringLiteral("PageAna"), QStringLiteral("TabBos"));
                      f.Run(QStringLiteral("LoadUserList"));
                  });
}

void OpenPasswordChange()
{
    // Nothing is handed over or read back; the form works on its own.
    RunModuleForm(QStringLiteral("TFormUserPasswordChange"), QStringLiteral("ŞİFRE GÜNCELLEME FORMU"), nullptr);
}

void OpenColourDefinitions(const QString &tableName, const QString &rightCode)
{
    // Unlike OpenDefinitionTable, this checks no right before opening and hands over no branch.
    RunModuleForm(QStringLiteral("TLib_Ayarlar_FormTanimlama"), QStringLiteral("TANIMLAMA"), [&](TModuleForm &f) {
        f.SetText(QStringLiteral("TabloAdi"), tableName);
        f.SetText(QStringLiteral("YetkiKodu"), rightCode);
    });
}

void OpenDefinitionTable(const QString &tableName, const QString &rightCode, const QString &branchKey)
{
    // The same right code is checked here and then handed to the form as YetkiKodu.
    if (!CheckRight(SessionUserId, rightCode))
        return;
    RunModuleForm(QStringLiteral("TLib_Utilities_FormTanim"), QStringLiteral("TANIMLAMA"), [&](TModuleForm &f) {
        f.SetText(QStringLiteral("TabloAdi"), tableName);
        f.SetText(QStringLiteral("YetkiKodu"), rightCode);
        f.SetText(QStringLiteral("SubeId"), branchKey);
    });
}

void OpenFieldEntry(const QString &labelText, QString &entered)
{
    // Cleared first, so entered stays empty on cancel or when exec throws; it takes editCaption
    // only after "Tamam".
    entered.clear();
    RunModuleForm(
        QStringLiteral("TLib_Utilities_FormAlanEkle"), QStringLiteral("TANIMLAMA EKRANI"),
        [&](TModuleForm &f) { f.SetText(QStringLiteral("LabelCaption"), labelText); },
        [&](TModuleForm &f) {
            if (f.Text(QStringLiteral("ResultText")) == Tamam)
                entered = f.Text(QStringLiteral("editCaption"));
        });
}

void ShowDataMemo(const QString &text, QString &out)
{
    out.clear();
    RunModuleForm(QStringLiteral("TLib_Utilities_FormMemo"), QStringLiteral("VERİ EKRANI"),
                  [&](TModuleForm &f) { f.SetText(QStringLiteral("memoText"), text); });
}

void ShowAboutBox()
{
    auto form = std::make_unique<TFormKelvarisHakkinda>();
    // Reads the Version key of the TOVEK_CONST section of Settings.ini, with "none" as the
    // fallback.
    form->SettingsVersion =
        TIniFile(ProgramPath(QStringLiteral("Settings.ini")))
            .ReadString(QStringLiteral("TOVEK_CONST"), QStringLiteral("Version"), QStringLiteral("none"));
    // The built-in version text is kept apart from the settings version, so the about box can show
    // both.
    form->VersionText = QString::fromLatin1(ProgramVersionText);
    form->Folder = ProgramFolder;
    form->exec();
}

void OpenBackup(const QString &level, const QString &databaseKind, const QString &mode)
{
    RunModuleForm(QStringLiteral("TLib_Backup_FormYedekleme"), QStringLiteral("YEDEKLEME İŞLEMLERİ"),
                  [&](TModuleForm &f) {
                      // Only "MYSQL" or "ORACLE" is handed over; any other kind leaves
                      // VeritabaniTuru unset here.
                      if (databaseKind == QLatin1String("MYSQL") || databaseKind == QLatin1String("ORACLE"))
                          f.SetText(QStringLiteral("VeritabaniTuru"), databaseKind);
                      f.ShowPage(QStringLiteral("PageMenu"), QStringLiteral("TabAuto"));
                      // The root of the system disk of the original is the user's home folder here.
                      f.SetText(QStringLiteral("editYol"), QDir::homePath() + QLatin1Char('/'));
                      f.SetText(QStringLiteral("EditRestoreYol"), QString());
                      // The default name is built from the current time; hour 14 and minute 3 end
                      // it in "_Saat_14_3".
                      f.SetText(QStringLiteral("editYedekAdi"), DefaultBackupName(QDateTime::currentDateTime()));
                      f.SetText(QStringLiteral("Mode"), mode);
                      // A user with only the partial backup right cannot restore.
                      if (level == QLatin1String("1"))
                          f.SetControlVisible(QStringLiteral("PanelGeriYukle"), false);
                  });
}
