/*
 * Tests the launchers that open module forms, and the registry behind them. TTestForm stands in
 * for a real module form: it has named controls, a HastaId property, a dataset and an invokable
 * routine. When shown it runs WhileShown, then rejects itself on the next event-loop turn, so the
 * launcher's modal call returns. Registered installs a factory for a class name while it lives.
 * Classes without one get a shared placeholder type that stores whatever it is handed. The
 * Launchers fixture seeds the clinic database once, sets and later restores the session globals,
 * and writes a logo. Tests read what a launcher handed over from inside ModalLog callbacks while
 * the form is shown.
 */
#include "Launchers.h"

#include "ClinicDatabase.h"
#include "DataSets.h"
#include "MessageCapture.h"
#include "ModalLog.h"
#include "ModuleForm.h"
#include "Session.h"

#include <QCheckBox>
#include <gtest/gtest-spi.h>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kEntry = "Bu menüye giriş yetkiniz bulunmuyor !";
const QString kAdd = "Bu menü için, veri ekleme yetkiniz yok !";

// A module form as a module would register it: a few named controls, a
// declared field and a routine; while shown it does what the test asks, then closes.
class TTestForm : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString HastaId MEMBER HastaId)

  public:
    TTestForm() : TModuleForm(5)
    {
        SetCaption("TEST FORMU");
        // Controls are children of Client(), so the name lookups in TModuleForm reach them.
        auto *edit = new QLineEdit(Client());
        edit->setObjectName("EditSube");
        auto *check = new QCheckBox(Client());
        check->setObjectName("CDoktor");
        auto *pages = new QTabWidget(Client());
        pages->setObjectName("PageMenu");
        for (const char *name : {"TabBos", "TabDoktor"}) {
            auto *page = new QWidget;
            page->setObjectName(name);
            pages->addTab(page, name);
        }
        // The other names that the launchers under test hand over.
        for (const char *name : {"CariId", "EditCari", "HareketId", "HareketTuru", "HesapKodu", "HesapTuru",
                                 "LabelCaption", "Mode", "ResultText", "editCaption", "HastaAdi", "HastaSoyadi",
                                 "TcKimlikNo", "LabelDoktor", "LabelReferansi"}) {
            auto *field = new QLineEdit(Client());
            field->setObjectName(name);
        }
        // The unnamed dataset is found again and named DatasetListe, which the currency test
        // fills.
        new TClientDataSet(this);
        findChild<TClientDataSet *>()->setObjectName("DatasetListe");
    }

    // Because HastaId is also a Q_PROPERTY, SetText("HastaId") writes this member through the
    // property system.
    QString HastaId;
    int Resets = 0;
    std::function<void(TTestForm &)> WhileShown;

    // Q_INVOKABLE lets Run call it by name. Resets counts the calls.
    Q_INVOKABLE void ResetTabButtons() { ++Resets; }

  protected:
    void showEvent(QShowEvent *event) override
    {
        TModuleForm::showEvent(event);
        // WhileShown runs before the queued reject, so the fields and DialogResultText it sets are
        // in place when the launcher reads them back.
        if (WhileShown)
            WhileShown(*this);
        // A zero-delay timer rejects once the modal loop is running. Rejecting at once would end
        // the loop before it started.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

// Registers the test form for a class while it lives.
struct Registered {
    QString ClassName;
    QPointer<TTestForm> Last;
    // The factory captures `this`, so a Registered must outlive every form opened under its class
    // name. Last is a QPointer and goes null when the form is freed.
    Registered(const QString &className, std::function<void(TTestForm &)> whileShown = nullptr) : ClassName(className)
    {
        RegisterModuleForm(className, [this, whileShown] {
            auto *form = new TTestForm;
            form->WhileShown = whileShown;
            Last = form;
            return form;
        });
    }
    // Clearing the factory puts the class back on the placeholder.
    ~Registered() { RegisterModuleForm(ClassName, nullptr); }
};

class Launchers : public ClinicDatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        // One row each for the currency, the clinic and the file-number format, and a doctor card
        // D7 whose title the doctor tests expect.
        Exec("INSERT INTO KUR (ROWNO, AKTIFPARABIRIMI) VALUES ('0', 'TL')");
        Exec("INSERT INTO KARTKLINIK (ROWNO, UNVANI) VALUES ('0', 'Klinik')");
        Exec("INSERT INTO HASTA_DOSYA_NO_FORMAT (ROWNO, _FORMAT) VALUES ('0', 'YYYY-####')");
        Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI) VALUES ('D7', 'Dt. Ayşe Kaya')");
    }

    void SetUp() override
    {
        // Saves the session globals the tests change, and TearDown restores them.
        saved_ = {SessionUserId,        SessionUserType,  SessionUserAccountId, SessionBranchId,
                  SessionBranchCaption, SessionImagePath, ActivePatientId};
        SessionUserId = "0";
        SessionUserType.clear();
        SessionUserAccountId.clear();
        SessionBranchId = "S1";
        SessionBranchCaption = "ŞUBE : MODA";
        // The image folder is the temporary directory, where the logo is written next.
        SessionImagePath = dir_.path();
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        logo.save(dir_.filePath("logo.bmp"), "BMP"); // found whatever its case
        Exec("DELETE FROM KULLANICIYETKILERI");
        Exec("DELETE FROM KARTHASTAANEMNEZ");
        // A leftover "Tamam" from an earlier test would otherwise count as a confirmed dialog.
        DialogResultText.clear();
    }

    void TearDown() override
    {
        std::tie(SessionUserId, SessionUserType, SessionUserAccountId, SessionBranchId, SessionBranchCaption,
                 SessionImagePath, ActivePatientId) = saved_;
    }

    QTemporaryDir dir_;
    MessageCapture capture_;
    std::tuple<QString, QString, QString, QString, QString, QString, QString> saved_;
};

} // namespace

TEST(LauncherRules, DefaultBackupNameWritesNumbersWithoutLeadingZeros)
{
    // Parts are written without zero padding and seconds are dropped, so 09:03 gives "Saat_9_3"
    // and 23:59:59 gives "Saat_23_59".
    const std::pair<QDateTime, const char *> cases[] = {
        {QDateTime(QDate(2024, 5, 7), QTime(9, 3)), "Yedek_2024_5_7_Saat_9_3"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "Yedek_2024_12_31_Saat_23_59"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), "Yedek_2025_1_1_Saat_0_0"},
    };
    for (const auto &[at, name] : cases)
        EXPECT_EQ(DefaultBackupName(at), name);
}

TEST(ModuleForms, OneSharedPlaceholderCaptionedWithTheModule)
{
    // Both unregistered classes get the same placeholder type, each with the caption it was given.
    std::unique_ptr<TModuleForm> a(CreateModuleForm("TLib_Yok_A", "BİRİNCİ MODÜL"));
    std::unique_ptr<TModuleForm> b(CreateModuleForm("TLib_Yok_B", "İKİNCİ MODÜL"));
    EXPECT_TRUE(IsModulePlaceholder(a.get()));
    EXPECT_EQ(typeid(*a), typeid(*b));
    EXPECT_EQ(a->Caption(), "BİRİNCİ MODÜL");
    EXPECT_EQ(b->Caption(), "İKİNCİ MODÜL");
    // What a placeholder is handed, it keeps under the same names.
    a->SetText("HastaId", "H1");
    a->SetControlVisible("Bos2", false);
    a->ShowPage("PageMenu", "TabAuto");
    EXPECT_EQ(a->Text("HastaId"), "H1");
    EXPECT_FALSE(a->ControlVisible("Bos2"));
    // A control never hidden counts as visible, and any routine run on a placeholder returns
    // false.
    EXPECT_TRUE(a->ControlVisible("Bos3"));
    EXPECT_EQ(a->CurrentPage("PageMenu"), "TabAuto");
    EXPECT_FALSE(a->Run("LoadUsers"));
}

TEST(ModuleForms, ARegisteredFormTakesTheContextInItsOwnControls)
{
    Registered registered("TLib_Test_Form");
    // A registered form keeps its own caption and ignores the one passed in.
    std::unique_ptr<TModuleForm> form(CreateModuleForm("TLib_Test_Form", "YEDEK BAŞLIK"));
    ASSERT_FALSE(IsModulePlaceholder(form.get()));
    EXPECT_EQ(form->Caption(), "TEST FORMU");
    form->SetText("EditSube", "ŞUBE : MODA");
    form->SetText("HastaId", "H9");
    form->SetChecked("CDoktor", true);
    form->ShowPage("PageMenu", "TabDoktor");
    EXPECT_EQ(form->findChild<QLineEdit *>("EditSube")->text(), "ŞUBE : MODA");
    EXPECT_EQ(static_cast<TTestForm *>(form.get())->HastaId, "H9");
    EXPECT_TRUE(form->findChild<QCheckBox *>("CDoktor")->isChecked());
    EXPECT_EQ(form->findChild<QTabWidget *>("PageMenu")->currentWidget()->objectName(), "TabDoktor");
    EXPECT_TRUE(form->Run("ResetTabButtons"));
    EXPECT_EQ(static_cast<TTestForm *>(form.get())->Resets, 1);
}

TEST(ModuleForms, TheFormIsLiveWhileShownAndFreedEvenWhenAStepFails)
{
    QPointer<TModuleForm> form;
    TModuleForm *handed = nullptr, *liveWhileShown = nullptr;
    {
        ModalLog opened([&](QWidget *) { liveWhileShown = LiveModuleForm("TLib_Yok_Live"); });
        // The form handed to the setup step is the live one while shown. Afterwards it is freed
        // and no longer live.
        RunModuleForm("TLib_Yok_Live", "CANLI", [&](TModuleForm &f) { form = handed = &f; });
    }
    EXPECT_NE(handed, nullptr);
    EXPECT_EQ(liveWhileShown, handed);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(LiveModuleForm("TLib_Yok_Live"), nullptr);

    // A throw in the setup step propagates, yet the form is still freed and unregistered as live.
    EXPECT_THROW(RunModuleForm("TLib_Yok_Live", "CANLI",
                               [&](TModuleForm &f) {
                                   form = &f;
                                   throw std::runtime_error("kurulum hatası");
                               }),
                 std::runtime_error);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(LiveModuleForm("TLib_Yok_Live"), nullptr);

    // A form of the same class opened from inside it: the outer one is live again afterwards.
    TModuleForm *outer = nullptr, *afterInner = nullptr;
    ModalLog opened([&](QWidget *) {});
    // Opening the same class from inside a shown form makes the inner one live. When it closes,
    // the outer one is live again.
    RunModuleForm("TLib_Yok_Live", "DIŞ", [&](TModuleForm &f) {
        outer = &f;
        RunModuleForm("TLib_Yok_Live", "İÇ", nullptr);
        afterInner = LiveModuleForm("TLib_Yok_Live");
    });
    EXPECT_EQ(afterInner, outer);
}

TEST_F(Launchers, PatientTrackingGetsItsWholeContext)
{
    QRect geometry;
    QString format, kur, klinik, sube, subeId;
    bool logo = false, hidden = false, emptied = false;
    {
        // Reads, while the form is shown, the geometry, format, currency, clinic and logo it was
        // given, and whether the three controls are hidden.
        ModalLog opened([&](QWidget *w) {
            auto *f = static_cast<TModuleForm *>(w);
            geometry = f->geometry();
            format = f->Text("DosyaNoFormat");
            kur = f->DataSet("DataSetKur").FieldByName("AKTIFPARABIRIMI")->AsString();
            klinik = f->DataSet("DataSetKlinik").FieldByName("UNVANI")->AsString();
            logo = !f->Picture("ImageLogo").isNull();
            hidden = !f->ControlVisible("Bos2") && !f->ControlVisible("Bos3") && !f->ControlVisible("ButtonTedavi");
            emptied = f->property("EditReferansii").toString().isEmpty() && f->property("EditDosyaNo").isValid();
        });
        OpenPatientTracking();
        EXPECT_EQ(opened.Captions, QStringList{"HASTA TAKİP FORMU"});
    }
    // The form fills the screen-area rectangle.
    EXPECT_EQ(geometry, QRect(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight));
    EXPECT_EQ(format, "YYYY-####");
    EXPECT_EQ(kur, "TL");
    EXPECT_EQ(klinik, "Klinik");
    EXPECT_TRUE(logo);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(emptied);

    // A missing logo is left out without a word; the branch goes with the stock form.
    SessionImagePath = "none";
    ModalLog stock([&](QWidget *w) {
        auto *f = static_cast<TModuleForm *>(w);
        logo = !f->Picture("ImageLogo").isNull();
        sube = f->Text("EditSube");
        subeId = f->Text("SubeId");
    });
    OpenBulkMessages();
    EXPECT_FALSE(logo);
    EXPECT_EQ(sube, "ŞUBE : MODA");
    EXPECT_EQ(subeId, "S1");
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(Launchers, ADoctorSeesOnlyHisOwnFigures)
{
    // Opens one launcher and returns the doctor key, the doctor title and the CDoktor tick the
    // form received.
    const auto open = [](void (*launcher)()) {
        QString key, edit;
        bool ticked = false;
        ModalLog opened([&](QWidget *w) {
            auto *f = static_cast<TModuleForm *>(w);
            key = f->Text("DoktorId");
            edit = f->Text("EditDoktor");
            ticked = f->Checked("CDoktor");
        });
        launcher();
        return std::tuple{key, edit, ticked};
    };
    // Another user: the doctor fields start empty.
    SessionUserType = "Personel";
    SessionUserAccountId = "D7";
    EXPECT_EQ(open(OpenTreatmentPlanQuery), std::tuple(QString(), QString(), false));
    // A doctor: his card, with the title where the form shows one.
    SessionUserType = " doktor ";
    EXPECT_EQ(open(OpenTreatmentPlanQuery), std::tuple(QString("D7"), QString("Dt. Ayşe Kaya"), true));
    EXPECT_EQ(open(OpenDoctorPremiumByTreatment), std::tuple(QString("D7"), QString("Dt. Ayşe Kaya"), true));
    // The protocol book gets the key only, with no title and no tick.
    EXPECT_EQ(open(OpenProtocolBook), std::tuple(QString("D7"), QString(), false));
    // The TSIM reports start empty even for a doctor.
    EXPECT_EQ(open(OpenTsimTreatmentReport), std::tuple(QString(), QString(), false));
}

TEST_F(Launchers, AppointmentBookKindScopeCalendar)
{
    const auto open = [](const QString &kind, const QString &scope) {
        QString book;
        bool calendar = false;
        QDate date;
        ModalLog opened([&](QWidget *w) {
            auto *f = static_cast<TModuleForm *>(w);
            book = f->Text("DefterTuru");
            calendar = f->ControlVisible("Calendar");
            date = f->Date("Calendar");
        });
        OpenAppointmentBook(kind, scope, "P5", QDate(2024, 5, 7));
        return std::tuple{book, calendar, date};
    };
    // Sets the planner globals to junk, so the checks show the launcher wrote them.
    PlannerRightCode = "x";
    PlannerScope = "x";
    // "randevu" opens book RANDEVU with right code 2000. The scope is upper-cased, and the person
    // and date are handed to the form.
    EXPECT_EQ(open("randevu", "personel"), std::tuple(QString("RANDEVU"), true, QDate(2024, 5, 7)));
    EXPECT_EQ(PlannerRightCode, "2000");
    EXPECT_EQ(PlannerScope, "PERSONEL");
    EXPECT_EQ(PlannerPersonId, "P5");
    EXPECT_EQ(std::get<0>(open("Ajanda", "FULL")), "AJANDA");
    EXPECT_EQ(PlannerRightCode, "2100");
    EXPECT_EQ(PlannerScope, "FULL");
    // Another kind or scope keeps the earlier values.
    EXPECT_EQ(std::get<0>(open("TAKVIM", "HEPSI")), "");
    EXPECT_EQ(PlannerRightCode, "2100");
    EXPECT_EQ(PlannerScope, "FULL");
    // Without the right 2004 the book opens without its month calendar.
    SessionUserId = "31";
    EXPECT_FALSE(std::get<1>(open("RANDEVU", "FULL")));
    Grant("31", "2004");
    EXPECT_TRUE(std::get<1>(open("RANDEVU", "FULL")));
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(Launchers, NewPatientCardCountsOnlyAConfirmedCard)
{
    // The card saves a patient on the way but is closed without "Tamam".
    Registered card("TLib_HastaTakip_FormHastaKarti", [](TTestForm &f) { f.HastaId = "H-SAVED"; });
    // The form sets HastaId, but it closes without "Tamam", so the launcher returns false and
    // leaves `key` unchanged.
    QString key = "eski";
    EXPECT_FALSE(OpenNewPatientCard(key));
    EXPECT_EQ(key, "eski");
    EXPECT_EQ(PatientCardMode, "Yeni");
    Registered confirmed("TLib_HastaTakip_FormHastaKarti", [](TTestForm &f) {
        EXPECT_EQ(f.Text("LabelReferansi"), "");
        f.HastaId = "H-NEW";
        DialogResultText = "Tamam";
    });
    EXPECT_TRUE(OpenNewPatientCard(key));
    EXPECT_EQ(key, "H-NEW");
    // Without the adding right nothing opens.
    SessionUserId = "32";
    // The rights row for 1010 exists, but with EKLEME 'False' the launcher refuses with the add
    // warning and opens nothing.
    Grant("32", "1010"); // entry, but the row's adding flag is what counts
    Exec("UPDATE KULLANICIYETKILERI SET EKLEME = 'False' WHERE KULLANICIID = '32'");
    ModalLog opened;
    EXPECT_FALSE(OpenNewPatientCard(key));
    EXPECT_TRUE(opened.Captions.isEmpty());
    EXPECT_EQ(capture_.messages.size(), 1);
    EXPECT_EQ(capture_.messages[0].text, kAdd);
}

TEST_F(Launchers, PatientCardMakesItsPatientTheActiveOne)
{
    // The card gets the patient's id and names, and the id the form holds at closing becomes the
    // active patient.
    Registered card("TLib_HastaTakip_FormHastaKarti", [](TTestForm &f) {
        EXPECT_EQ(f.HastaId, "H1");
        EXPECT_EQ(f.Text("HastaSoyadi"), "Yılmaz");
        f.HastaId = "H2"; // the user moved to another patient
    });
    OpenPatientCard("H1", "Ali", "Yılmaz", "12345678901");
    EXPECT_EQ(PatientCardMode, "Duzelt");
    EXPECT_EQ(ActivePatientId, "H2");
}

TEST_F(Launchers, CurrencyConversionHandsBackItsRowsWhateverTheAnswer)
{
    // Both answers are tried. The rows come back either way, and only "True" makes the launcher
    // return true.
    for (const char *answer : {"False", "True"}) {
        Registered form("TLib_Muhasebe_FormKambiyo", [answer](TTestForm &f) {
            TClientDataSet &list = f.DataSet("DatasetListe");
            list.FieldDefs = {{"TUTAR", TFieldType::String, 20}};
            list.CreateDataSet();
            list.Append();
            list.FieldByName("TUTAR")->SetAsString("150,00");
            list.Post();
            f.SetText("ResultText", answer);
        });
        TClientDataSet payments;
        payments.FieldDefs = {{"ESKI", TFieldType::String, 10}};
        payments.CreateDataSet();
        EXPECT_EQ(OpenCurrencyConversion(payments), QString(answer) == "True");
        // The form's field list replaces the caller's, so ESKI is gone and TUTAR holds the one
        // row.
        EXPECT_EQ(payments.FieldNames(), QStringList{"TUTAR"});
        ASSERT_EQ(payments.RecordCount(), 1);
        EXPECT_EQ(payments.FieldByName("TUTAR")->AsString(), "150,00");
    }
}

TEST_F(Launchers, SmallDialogsReadBackOnlyAConfirmedAnswer)
{
    QString entered = "eski";
    {
        // The placeholder closes without "Tamam", so the entry is read back as empty, not kept.
        ModalLog opened;
        OpenFieldEntry("Yeni alan", entered);
        EXPECT_EQ(opened.Captions, QStringList{"TANIMLAMA EKRANI"});
    }
    EXPECT_EQ(entered, "");
    Registered form("TLib_Utilities_FormAlanEkle", [](TTestForm &f) {
        EXPECT_EQ(f.Text("LabelCaption"), "Yeni alan");
        f.SetText("editCaption", "Kan grubu");
        f.SetText("ResultText", "Tamam");
    });
    OpenFieldEntry("Yeni alan", entered);
    EXPECT_EQ(entered, "Kan grubu");

    Registered credit("TLib_Muhasebe_FormYeniCariBorcGirisi", [](TTestForm &f) {
        EXPECT_EQ(f.Text("HareketId"), "");
        EXPECT_EQ(f.Text("EditCari"), "Dt. Ayşe Kaya");
        f.SetText("ResultText", "Tamam");
    });
    // An Insert hands over no movement id and the doctor's title. A confirmed form brings the
    // success message.
    OpenDoctorCredit("Insert", "M1", "B", "Dt. Ayşe Kaya", "D7", "320.D7", "2");
    ASSERT_EQ(capture_.messages.size(), 1);
    EXPECT_EQ(capture_.messages[0].text, "Doktor alacaklandırması başarıyla yapılmıştır.");

    Registered directory("TLib_Cari_FormKurumRehber", [](TTestForm &f) {
        EXPECT_EQ(f.Text("CariId"), "K1");
        // The count is read back from this dynamic property of the form.
        f.setProperty("RehberSayisi", 4);
    });
    int count = -1;
    OpenInstitutionDirectory(count, "K1");
    EXPECT_EQ(count, 4);
}

TEST_F(Launchers, BackupOpensWithItsDefaultNameAndRestoreOnlyForTheWholeLevel)
{
    // Restore shows only for level "Tam". The other values are handed over the same at both
    // levels.
    for (const char *level : {"1", "Tam"}) {
        bool restore = false;
        QString name, kind, mode, page;
        ModalLog opened([&](QWidget *w) {
            auto *f = static_cast<TModuleForm *>(w);
            restore = f->ControlVisible("PanelGeriYukle");
            name = f->Text("editYedekAdi");
            kind = f->Text("VeritabaniTuru");
            mode = f->Text("Mode");
            page = f->CurrentPage("PageMenu");
        });
        const QDateTime before = QDateTime::currentDateTime();
        OpenBackup(level, "MYSQL", "DefaultData");
        EXPECT_EQ(opened.Captions, QStringList{"YEDEKLEME İŞLEMLERİ"});
        EXPECT_EQ(restore, QString(level) == "Tam");
        // The minute may change during the call, so the name may match either the time before or
        // the time after.
        EXPECT_TRUE(name == DefaultBackupName(before) || name == DefaultBackupName(QDateTime::currentDateTime()))
            << name.toStdString();
        EXPECT_EQ(kind, "MYSQL");
        EXPECT_EQ(mode, "DefaultData");
        EXPECT_EQ(page, "TabAuto");
    }
}

TEST_F(Launchers, AnamnesisEditsTheRowOrStartsOne)
{
    ActivePatientId = "H5";
    ActivePatientFirstName = "Ali";
    ActivePatientSurname = "Veli";
    const auto open = [](void (*launcher)()) {
        TDataSetState state{};
        QString patient, name;
        ModalLog opened([&](QWidget *w) {
            auto *f = static_cast<TModuleForm *>(w);
            TClientDataSet &row = f->DataSet("DataSetAnemnez");
            state = row.State();
            patient = row.FieldByName("HASTA_ID")->AsString();
            name = f->Text("HastaAdi");
        });
        launcher();
        return std::tuple{state, patient, name};
    };
    // With no anamnesis row for the patient the dataset is in Insert state. Once a row exists it
    // is in Edit state. The name is given as first name and surname.
    EXPECT_EQ(open(OpenAnamnesis), std::tuple(TDataSetState::Insert, QString("H5"), QString("Ali Veli")));
    Exec("INSERT INTO KARTHASTAANEMNEZ (HASTA_ID) VALUES ('H5')");
    EXPECT_EQ(open(OpenAnamnesis), std::tuple(TDataSetState::Edit, QString("H5"), QString("Ali Veli")));
}

TEST_F(Launchers, LaunchersWithTheirOwnRightRefuseWithoutIt)
{
    // User 33 holds no rights, so each of the four launchers refuses with the entry warning and
    // opens nothing.
    SessionUserId = "33";
    ModalLog opened;
    OpenPatientImages();
    OpenPatientAccount("H1", "Ali", "Veli");
    OpenAnamnesisForAppointment("H1", "Ali Veli");
    OpenDefinitionTable("TELEFON_KONU", "4110", "none");
    EXPECT_TRUE(opened.Captions.isEmpty());
    EXPECT_EQ(capture_.messages.size(), 4);
    for (const auto &m : capture_.messages)
        EXPECT_EQ(m.text, kEntry);
    // After these two grants only the first two launchers are tried, and they open in call order.
    Grant("33", "1070");
    Grant("33", "1050");
    OpenPatientImages();
    OpenPatientAccount("H1", "Ali", "Veli");
    EXPECT_EQ(opened.Captions, (QStringList{"HASTA GÖRÜNTÜLERİ - [IMAGING-2]", "HASTA HESAP FORMU"}));
}

TEST_F(Launchers, AccountCardsShowThePanelsOfTheUsersRights)
{
    SessionUserId = "34";
    // Only the panels of the granted rights show. The page is TabDoktor, and the form gets the
    // code 3014.
    Grant("34", "3002");
    Grant("34", "3005");
    QStringList shown;
    QString page, code;
    ModalLog opened([&](QWidget *w) {
        auto *f = static_cast<TModuleForm *>(w);
        for (const char *panel : {"PanelDoktor", "PanelPersonel", "PanelMedikal", "PanelLaboratuvar", "PanelGenelCarii",
                                  "PanelAnlasmaliKurum"})
            if (f->ControlVisible(panel))
                shown << panel;
        page = f->CurrentPage("PageMenu");
        code = f->Text("Yetki3014");
    });
    OpenAccountCards();
    EXPECT_EQ(shown, (QStringList{"PanelPersonel", "PanelGenelCarii"}));
    EXPECT_EQ(page, "TabDoktor");
    EXPECT_EQ(code, "3014");
}

TEST_F(Launchers, TreatmentFormIsMadeOnceAndKept)
{
    // The treatment form is made once. A second create keeps the same form, and showing it does
    // not free it.
    CreateTreatmentForm();
    TModuleForm *form = TreatmentForm();
    ASSERT_TRUE(form);
    CreateTreatmentForm();
    EXPECT_EQ(TreatmentForm(), form);
    QString mode;
    ModalLog opened([&](QWidget *w) { mode = static_cast<TModuleForm *>(w)->Text("StartMode"); });
    ShowTreatmentForm("Plan");
    EXPECT_EQ(mode, "Plan");
    EXPECT_EQ(TreatmentForm(), form);
    EXPECT_EQ(form->geometry(), QRect(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight));
}

#include "LaunchersTest.moc"

// A launcher that hands a real form a name it lacks fails loudly; the
// placeholder takes any name.
TEST(ModuleForms, ANameTheFormLacksBreaksTheLaunchContract)
{
    Registered registered("TLib_Test_Form");
    // EXPECT_NONFATAL_FAILURE checks that each unknown name on a real form records a test failure
    // with this text. The same calls on a placeholder pass.
    EXPECT_NONFATAL_FAILURE(RunModuleForm("TLib_Test_Form", "TEST", [](TModuleForm &f) { f.SetText("YokAlan", "x"); }),
                            "has no control or property YokAlan");
    EXPECT_NONFATAL_FAILURE(RunModuleForm("TLib_Test_Form", "TEST", [](TModuleForm &f) { (void)f.Run("YokRutin"); }),
                            "has no routine YokRutin");
    EXPECT_NONFATAL_FAILURE(RunModuleForm("TLib_Test_Form", "TEST", [](TModuleForm &f) { f.DataSet("YokVeri"); }),
                            "has no dataset YokVeri");
    std::unique_ptr<TModuleForm> placeholder(CreateModuleForm("TLib_Yok_Form", "YOK"));
    placeholder->SetText("YokAlan", "x");
    EXPECT_EQ(placeholder->Text("YokAlan"), "x");
    EXPECT_FALSE(placeholder->Run("YokRutin"));
}
