/*
 * Tests the settings form and its colour, clinic, messaging and appointment pages, plus the SMS
 * balance dialog, through their launchers against the test database. Before each test, the
 * Settings fixture empties the settings tables and resets the session globals. withForm registers
 * a handler for the next modal settings form, then opens it; the test body runs inside and Esc
 * closes it, so checks made after withForm see what the pages stored. enter presses a menu button
 * and returns the page that PageMenu then shows. Text is typed as key events so that the widgets'
 * own input rules apply, and closeWhenAnswered waits on a timer for the balance dialog's provider
 * query.
 */
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "FakeSmsGateway.h"
#include "IniFiles.h"
#include "LaunchContract.h"
#include "Launchers.h"
#include "Lib_Ayarlar_FormAyarlar.h"
#include "Lib_Ayarlar_FormSMSHesabi.h"
#include "Main.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OCheckBox.h"
#include "OLabel.h"
#include "ODBCombo.h"
#include "ODBEdit.h"
#include "OPanel.h"
#include "QtPrinters.h"
#include "SecretEdit.h"
#include "SessionGuard.h"
#include "SettingsAppointmentPage.h"
#include "SettingsClinicPage.h"
#include "SettingsColourPage.h"
#include "SettingsForms.h"
#include "SettingsMessagingPage.h"
#include "SettingsPages.h"
#include "SettingsRows.h"
#include "FileNames.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

namespace {

using Form = TLib_Ayarlar_FormAyarlar;

void typeKeys(QWidget *widget, const QString &text)
{
    // Each character goes as a KeyPress with Key_unknown and the character as its text, so the
    // widget's own key handling runs (for example a length limit), which setText would bypass; no
    // release events are sent.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// The balance dialog asks the provider once it is up, keeping the window
// alive meanwhile: it is read and closed from a timer once it has answered,
// never from inside its own wait.
void closeWhenAnswered(TLib_Ayarlar_FormSMSHesabi *dialog, const std::function<void()> &read)
{
    auto *timer = new QTimer(dialog);
    // After 60000 ms the handler stops waiting and runs anyway, so a dialog that never answers
    // fails on Queried instead of hanging the test.
    const QDeadlineTimer deadline(60000);
    QObject::connect(timer, &QTimer::timeout, dialog, [=] {
        if (!dialog->Queried() && !deadline.hasExpired())
            return;
        timer->stop();
        EXPECT_TRUE(dialog->Queried());
        read();
        dialog->accept();
    });
    // Polling every 20 ms from the event loop keeps read and accept out of the dialog's own call
    // stack; because the timer is the dialog's child, it is destroyed with the dialog.
    timer->start(20);
}

void typeOver(QLineEdit *edit, const QString &text)
{
    // Selecting all first makes the typed text replace the current content rather than being
    // inserted into it.
    edit->selectAll();
    typeKeys(edit, text);
}

class Settings : public ClinicDatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        // Forms are registered once per suite, and broken launch contracts fail the running test
        // instead of passing unnoticed.
        RegisterSettingsForms();
        FailTestsOnBrokenLaunchContracts();
    }

    void SetUp() override
    {
        // Every table the pages read or write is emptied, so each test starts with exactly the
        // rows it inserts.
        for (const char *table :
             {"KARTKLINIK", "SUBELER", "GONDERILECEKMESAJ_AYAR", "MESAJLAR", "SMSEXPLORER", "CALISMASAATLERI",
              "TEDAVI_AYAR", "AYAR", "EMAILSERVIS", "DOKTOR_PRIM_AYARLARI", "ANKETLISTESI", "SQL_LOG"})
            Exec(QStringLiteral("DELETE FROM ") + table);
        // Ini files and logo files written by the pages land in the per-test temporary folder.
        ProgramFolder = folder_.path();
        SessionImagePath = folder_.path();
        SessionUserName = "admin";
        SessionUserId = "0";
        SessionBranchId = "none";
        BranchesInUse = false;
        ConsentLinkClinicId.clear();
    }

    // Opens the settings form through its launcher and runs `act` in it.
    void withForm(const std::function<void(Form &)> &act)
    {
        // This is registered before OpenSettings shows the form modally; Esc after act closes the
        // form, so OpenSettings returns.
        ActOnNextModalOf<Form>([&](Form *form) {
            act(*form);
            form->Esc->trigger();
        });
        OpenSettings();
    }

    template <class Page> Page &enter(Form &form, const char *button)
    {
        form.Press(QLatin1String(button));
        // After the press, the page is taken as PageMenu's current widget.
        auto *page = qobject_cast<Page *>(form.PageMenu->currentWidget());
        EXPECT_NE(page, nullptr) << button;
        return *page;
    }

    const TSessionGuard session_;
    QTemporaryDir folder_;
    MessageCapture messages_;
};

} // namespace

// --- Frame ---------------------------------------------------------------------

TEST_F(Settings, CaptionNamesTheUserAndTheBranchBoxesNeedBranches)
{
    // The caption carries the session user name, and the form starts on TabBos. PanelSubeKendiAyar
    // is visible exactly when BranchesInUse is set.
    for (const bool branches : {false, true}) {
        BranchesInUse = branches;
        withForm([&](Form &form) {
            EXPECT_EQ(form.Caption(), "AYARLAR VE SABİTLER (admin)");
            EXPECT_EQ(form.CurrentPage("PageMenu"), "TabBos");
            EXPECT_EQ(!form.findChild<QWidget *>("PanelSubeKendiAyar")->isHidden(), branches);
        });
    }
}

TEST_F(Settings, RowFiltersFollowTheUsersBranchAndTheClinicFlags)
{
    // KENDISMS is 'True' and KENDIRANDEVU is 'False'. Under branch B1, the SMS filter therefore
    // follows the branch, while the appointment filter stays on central row 0; under 'none', both
    // are central.
    Exec("INSERT INTO KARTKLINIK (ROWNO, KENDISMS, KENDIRANDEVU) VALUES ('0', 'True', 'False')");
    struct Case {
        const char *branch, *sms, *appointment;
    };
    for (const Case c : {Case{"none", " ROWNO = '1'", " ROWNO = '0'"}, Case{"B1", " SUBE_ID= 'B1'", " ROWNO = '0'"}}) {
        SessionBranchId = c.branch;
        withForm([&](Form &form) {
            EXPECT_EQ(form.SmsRowFilter, c.sms);
            EXPECT_EQ(form.AppointmentRowFilter, c.appointment);
        });
    }
}

TEST_F(Settings, AnEntryWithoutItsPageOpensTheSharedPlaceholder)
{
    // Every entry has its page in the program; one is taken away here.
    RegisterSettingsPage("TabTarife", nullptr);
    withForm([&](Form &form) {
        bool placeholder = false;
        ActOnNextModal([&](QWidget *w) {
            placeholder = IsModulePlaceholder(w);
            static_cast<QDialog *>(w)->reject();
        });
        form.Press("B1");
        EXPECT_TRUE(placeholder);
        EXPECT_EQ(form.CurrentPage("PageMenu"), "TabBos");
    });
    // All pages are re-registered so that later tests get TabTarife back.
    RegisterSettingsForms();
}

// --- Colour page -----------------------------------------------------------------

TEST_F(Settings, ColourPageReadsAndWritesTheSchemeFile)
{
    const QString file = folder_.filePath("Renkler.ini");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsColourPage>(form, "OBitBtn16");
        EXPECT_EQ(page.dropRenk->currentIndex(), 1); // no file: scheme 2
        // Index to stored Type: 0 gives 4, 1 gives 2 and 2 gives 3. Index -1 writes the section
        // with no Type, which reads back as index 1.
        const std::pair<int, QByteArray> cases[] = {
            {0, "[COLOR]\nType=4\n"}, {1, "[COLOR]\nType=2\n"}, {2, "[COLOR]\nType=3\n"}, {-1, "[COLOR]\n"}};
        for (const auto &[item, content] : cases) {
            page.dropRenk->setCurrentIndex(item);
            page.Save();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), content);
            page.Enter();
            EXPECT_EQ(page.dropRenk->currentIndex(), item < 0 ? 1 : item); // no Type: scheme 2 again
        }
        EXPECT_EQ(messages_.Texts().last(), "Başarıyla Kaydedilmiştir. Yazılımınız yeniden başlatın");
        // An unknown Type 9 leaves no item selected.
        TIniFile(file).WriteString("COLOR", "Type", "9");
        page.Enter();
        EXPECT_EQ(page.dropRenk->currentIndex(), -1);
    });
}

// --- Clinic page -----------------------------------------------------------------

TEST_F(Settings, ClinicSaveGivesEveryBranchItsMissingRows)
{
    BranchesInUse = true;
    Exec("INSERT INTO KARTKLINIK (ROWNO, UNVANI, EK1) VALUES ('0', 'Eski', 'EF1')");
    // B3 is marked deleted, yet the save below still gives it rows like the live branches B1 and
    // B2.
    Exec("INSERT INTO SUBELER (CARI_ID, UNVANI, SILINDI) VALUES ('B1', 'Bir', 'False'), ('B2', 'İki', 'False'), "
         "('B3', 'Silinmiş', 'True')");
    Exec("INSERT INTO GONDERILECEKMESAJ_AYAR (ROWNO, DOGUMGUNU, SAAT_START) VALUES ('0', '1', '09')");
    Exec("INSERT INTO MESAJLAR (ROWNO, RANDEVU, SUBE_ID) VALUES ('1', 'Merkez metni', NULL), "
         "('7', 'B1 metni', 'B1'), ('X', 'harfli', NULL)");
    Exec("INSERT INTO SMSEXPLORER (ROWNO, KULLANICI, SIFRE) VALUES ('1', 'klinik', 'gizli')");
    Exec("INSERT INTO CALISMASAATLERI (ROWNO, SAATSTART) VALUES ('0', '08')");
    Exec("INSERT INTO TEDAVI_AYAR (ROWNO, C1) VALUES ('1', 'True'), ('12', 'False')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsClinicPage>(form, "B5");
        EXPECT_EQ(form.findChild<QWidget *>("EditUnvan"), page.EditUnvan);
        typeOver(page.EditUnvan, "Gülümse Diş");
        // Index 1 is stored as KVKK '01'.
        page.ComboKvkk->setCurrentIndex(1); // "01.SMS Otomatik "
        page.cSMS->setChecked(true);
        page.Save();
    });
    EXPECT_EQ(Scalar("SELECT UNVANI FROM KARTKLINIK WHERE ROWNO='0'"), "Gülümse Diş");
    EXPECT_EQ(Scalar("SELECT KVKK FROM KARTKLINIK"), "01");
    EXPECT_EQ(Scalar("SELECT KENDISMS FROM KARTKLINIK"), "True");
    EXPECT_EQ(Scalar("SELECT KENDIRANDEVU FROM KARTKLINIK"), "False");
    EXPECT_EQ(Scalar("SELECT KAYDEDEN FROM KARTKLINIK"), "admin");
    EXPECT_EQ(Scalar("SELECT IFNULL(EK1,'') FROM KARTKLINIK"), ""); // a clinic with branches keeps no e-invoice code
    EXPECT_TRUE(
        messages_.Texts().contains("Sistem şubeli olarak kullanılmaktadır. Efatura Kodlarını Şubelere tanımlamanız "
                                   "gerekmektedir.!"));
    EXPECT_EQ(messages_.Texts().last(), "Bilgiler başarı ile kaydedildi...");

    // B1 keeps its own MESAJLAR row; B2 and the deleted B3 get one above the highest number.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(SUBE_ID,'=',ROWNO,':',RANDEVU) ORDER BY SUBE_ID) FROM MESAJLAR "
                     "WHERE SUBE_ID IS NOT NULL"),
              "B1=7:B1 metni,B2=8:Merkez metni,B3=9:Merkez metni");
    // GONDERILECEKMESAJ_AYAR holds only central row 0, so the missing branches get 1, 2 and 3,
    // each copying SAAT_START 09.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(SUBE_ID,'=',ROWNO,':',SAAT_START) ORDER BY SUBE_ID) FROM "
                     "GONDERILECEKMESAJ_AYAR WHERE SUBE_ID IS NOT NULL"),
              "B1=1:09,B2=2:09,B3=3:09");
    // The highest TEDAVI_AYAR number is 12, so the copies are numbered 13 to 15. They carry C1
    // 'True' from row 1, not 'False' from row 12.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(SUBE_ID,'=',ROWNO,':',C1) ORDER BY SUBE_ID) FROM TEDAVI_AYAR "
                     "WHERE SUBE_ID IS NOT NULL"),
              "B1=13:True,B2=14:True,B3=15:True");
    // Each branch gets a copy of the SMS account, password included, and of the working hours, yet
    // the password never reaches the journal.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SMSEXPLORER WHERE SUBE_ID IS NOT NULL AND SIFRE='gizli'"), "3");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CALISMASAATLERI WHERE SUBE_ID IS NOT NULL AND SAATSTART='08'"), "3");
    EXPECT_FALSE(Journal().join('\n').contains("gizli"));

    // A second save finds every row in place.
    const QString before = Scalar("SELECT COUNT(*) FROM MESAJLAR");
    withForm([&](Form &form) { enter<TSettingsClinicPage>(form, "B5").Save(); });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MESAJLAR"), before);
}

TEST_F(Settings, ClinicWithoutBranchesCopiesNothingAndKeepsItsInvoiceCode)
{
    // Without branches, EK1 stays and MESAJLAR keeps its single row.
    Exec("INSERT INTO KARTKLINIK (ROWNO, EK1) VALUES ('0', 'EF1')");
    Exec("INSERT INTO MESAJLAR (ROWNO) VALUES ('1')");
    withForm([&](Form &form) { enter<TSettingsClinicPage>(form, "B5").Save(); });
    EXPECT_EQ(Scalar("SELECT EK1 FROM KARTKLINIK"), "EF1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MESAJLAR"), "1");
}

TEST_F(Settings, LogoWaitsForTheSavedCardAndMustBe180By120)
{
    // Writes a solid blue BMP of the given size into the temporary folder and returns its path.
    const auto picture = [&](const char *name, int w, int h) {
        const QString path = folder_.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path, "BMP");
        return path;
    };
    const QString logo = folder_.filePath("Logo.Bmp");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsClinicPage>(form, "B5"); // an empty KARTKLINIK: a new row "0"
        // Until the card is saved, the logo is refused with the message; the Save below creates
        // row 0, which allows it.
        EXPECT_FALSE(page.LogoAllowed());
        EXPECT_EQ(messages_.Texts().last(), "Resim Yüklemek İçin, Önce Kartı Kaydetmelisiniz!");
        page.Save();
        EXPECT_EQ(Scalar("SELECT ROWNO FROM KARTKLINIK"), "0");
        EXPECT_TRUE(page.LogoAllowed());

        // At 180 by 121 the picture is refused by one pixel, and a text file with a .bmp name is
        // refused as unreadable; neither writes Logo.Bmp. Only exactly 180 by 120 is written and
        // shown.
        page.LoadLogo(picture("genis.bmp", 180, 121));
        EXPECT_EQ(messages_.Texts().last(), "Logo boyutu 180x120 pixel olmalıdır !");
        EXPECT_FALSE(QFile::exists(logo));
        QFile text(folder_.filePath("yazi.bmp"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("bir resim değil");
        text.close();
        page.LoadLogo(text.fileName());
        EXPECT_EQ(messages_.Texts().last(), "Seçilen dosya okunamadı veya bir resim değil !");
        EXPECT_FALSE(QFile::exists(logo));

        page.LoadLogo(picture("dogru.bmp", 180, 120));
        EXPECT_EQ(QImage(logo).size(), QSize(180, 120));
        EXPECT_FALSE(page.ImageLogo->pixmap().isNull());
    });
}

// --- Messaging page ----------------------------------------------------------------

TEST_F(Settings, MessagingPageMakesTheAccountRowAndTheConsentLink)
{
    TIniFile(ProgramPath("Tovek.ini")).WriteString("WEB", "Consent", "https://onay.ornek.test/");
    // The 12-character code gives the id K123456, its last seven characters; the 4-character KISA
    // gives an empty id.
    for (const char *code : {"TVK01K123456", "KISA"}) {
        Exec("DELETE FROM SMSEXPLORER");
        Exec("DELETE FROM MESAJLAR");
        Exec("INSERT INTO MESAJLAR (ROWNO, ANKETLINK_OTOMATIK, HOSGELDIN_OTOMATIK) VALUES ('1', 'A2', 'true')");
        ConsentLinkClinicId = ConsentLinkClinicIdOf(code);
        withForm([&](Form &form) {
            auto &page = enter<TSettingsMessagingPage>(form, "ButtonSMS");
            // Entering the page creates SMSEXPLORER row 1 if it is missing.
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SMSEXPLORER WHERE ROWNO='1'"), "1");
            EXPECT_EQ(page.EditKvkkLink->text(), QString(code).size() == 12 ? "https://onay.ornek.test/?id=K123456"
                                                                            : "https://onay.ornek.test/?id=");
            EXPECT_FALSE(page.CHosgeldin->isChecked()); // only "True" ticks
        });
        EXPECT_EQ(Scalar("SELECT IFNULL(KVKKLINK,'') FROM MESAJLAR"), ""); // saved only with the templates
    }
}

TEST_F(Settings, StoredPasswordsStayHiddenAndOutOfTheJournal)
{
    Exec("INSERT INTO SMSEXPLORER (ROWNO, KULLANICI, SIFRE) VALUES ('1', 'klinik', 'eski-sifre')");
    Exec("INSERT INTO EMAILSERVIS (ROWNO, SMTP, KULLANICI, SIFRE, PORT) VALUES ('1', 'smtp.ornek', 'posta', "
         "'posta-sifre', '587')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsMessagingPage>(form, "ButtonSMS");
        // Stored passwords are shown as a non-empty mask instead of their text.
        EXPECT_NE(page.SMSExSifre->text(), "eski-sifre");
        EXPECT_FALSE(page.SMSExSifre->text().isEmpty());
        EXPECT_NE(page.EmailSifre->text(), "posta-sifre");
        typeOver(page.SMSExKullanici, "yeni");
        page.SaveSmsAccount(); // the stars mean "unchanged"
        // Because the mask was left alone, the old password is kept while the user name changes.
        EXPECT_EQ(Scalar("SELECT CONCAT(KULLANICI,'/',SIFRE) FROM SMSEXPLORER"), "yeni/eski-sifre");
        typeOver(page.SMSExSifre, "Yeni'Şifre");
        page.SaveSmsAccount();
        typeOver(page.EmailSifre, "posta-2");
        page.SaveEmailAccount();
        // After the save, the field is no longer Changed and shows the mask again.
        EXPECT_FALSE(page.SMSExSifre->Changed());
        EXPECT_NE(page.SMSExSifre->text(), "Yeni'Şifre");
    });
    EXPECT_EQ(Scalar("SELECT SIFRE FROM SMSEXPLORER"), "Yeni'Şifre");
    EXPECT_EQ(Scalar("SELECT CONCAT(SMTP,'/',SIFRE) FROM EMAILSERVIS"), "smtp.ornek/posta-2");
    const QString journal = Journal().join('\n');
    // The user name "yeni" may be journalled, but neither the new password (which starts "Yeni")
    // nor any old or new password may be.
    EXPECT_TRUE(journal.contains("yeni"));
    EXPECT_FALSE(journal.contains("Yeni"));
    EXPECT_FALSE(journal.contains("posta-2"));
    EXPECT_FALSE(journal.contains("eski-sifre"));
}

TEST_F(Settings, BranchUserEditsHisBranchsRowsButTheCentralMailAccount)
{
    // KENDISMS is 'True', so branch user B1 loads and saves the B1 rows, SMSEXPLORER 2 and
    // MESAJLAR 4, and leaves the central rows alone. The mail account is the single row 1.
    SessionBranchId = "B1";
    Exec("INSERT INTO KARTKLINIK (ROWNO, KENDISMS) VALUES ('0', 'True')");
    Exec("INSERT INTO SMSEXPLORER (ROWNO, KULLANICI, SUBE_ID) VALUES ('1', 'merkez', NULL), ('2', 'sube', 'B1')");
    Exec("INSERT INTO MESAJLAR (ROWNO, RANDEVU, SUBE_ID) VALUES ('1', 'merkez', NULL), ('4', 'sube', 'B1')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsMessagingPage>(form, "ButtonSMS");
        EXPECT_EQ(page.SMSExKullanici->text(), "sube");
        EXPECT_EQ(page.Memo("RANDEVU")->toPlainText(), "sube");
        typeOver(page.SMSExKullanici, "sube2");
        page.SaveSmsAccount();
        page.Memo("RANDEVU")->setPlainText("sube metni");
        page.SaveTemplates();
        typeOver(page.findChild<QLineEdit *>("EditSmtp"), "smtp.sube");
        page.SaveEmailAccount();
    });
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(KULLANICI ORDER BY ROWNO) FROM SMSEXPLORER"), "merkez,sube2");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(RANDEVU ORDER BY ROWNO) FROM MESAJLAR"), "merkez,sube metni");
    EXPECT_EQ(Scalar("SELECT CONCAT(ROWNO,':',SMTP) FROM EMAILSERVIS"), "1:smtp.sube");
}

TEST_F(Settings, TemplatesTakeOneLineOf200CharactersAndTheirDefaultsWaitForKaydet)
{
    Exec("INSERT INTO MESAJLAR (ROWNO, RANDEVU) VALUES ('1', 'eski')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsMessagingPage>(form, "ButtonSMS");
        TTemplateMemo *memo = page.Memo("RANDEVU");
        memo->setFocus();
        // With 199 characters present, "b" brings the text to 200 and "c" is dropped; Return adds
        // no line break.
        memo->setPlainText(QString(199, 'a'));
        memo->moveCursor(QTextCursor::End);
        typeKeys(memo, "bc");
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->toPlainText(), QString(199, 'a') + "b");

        // The defaults only fill the memos; nothing is stored, because Save is never called before
        // the form closes.
        page.LoadDefaultTexts();
        EXPECT_EQ(page.Memo("HOSGELDIN")->toPlainText(), "Sn. {adsoyad}. Ailemize hoşgeldiniz.");
        EXPECT_EQ(messages_.Texts().last(),
                  "Şablonlar yüklendi. Kaydet tuşuna basarak şablonlarınızı kullanabilirsiniz. ");
    });
    EXPECT_EQ(Scalar("SELECT RANDEVU FROM MESAJLAR"), "eski");
    EXPECT_EQ(Scalar("SELECT IFNULL(HOSGELDIN,'') FROM MESAJLAR"), "");
}

TEST_F(Settings, ConsentLinkMustBeAWebAddress)
{
    Exec("INSERT INTO MESAJLAR (ROWNO, KVKKLINK) VALUES ('1', 'https://onay.ornek/?id=1')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsMessagingPage>(form, "ButtonSMS");
        for (const char *bad : {"javascript:alert(1)", "file:///etc/passwd", "https://", "onay.ornek"}) {
            typeOver(page.EditKvkkLink, bad);
            page.SaveTemplates();
            EXPECT_EQ(messages_.Texts().last(),
                      "KVKK linki http:// veya https:// ile başlayan geçerli bir internet adresi olmalıdır !");
        }
        EXPECT_EQ(Scalar("SELECT KVKKLINK FROM MESAJLAR"), "https://onay.ornek/?id=1");
        typeOver(page.EditKvkkLink, "http://onay.baska/?id=2");
        page.SaveTemplates();
    });
    EXPECT_EQ(Scalar("SELECT KVKKLINK FROM MESAJLAR"), "http://onay.baska/?id=2");
}

TEST_F(Settings, ActiveSurveyCannotLoseItsLink)
{
    Exec("INSERT INTO ANKETLISTESI (ROWNO, BASLIK) VALUES ('A1', 'Memnuniyet')");
    Exec("INSERT INTO MESAJLAR (ROWNO, ANKETLINK_OTOMATIK, ANKET_OTOMATIK) VALUES ('1', 'A1', 'True')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsMessagingPage>(form, "ButtonSMS");
        EXPECT_EQ(page.LabelAnket->text(), "Memnuniyet");
        // Removing the survey is refused while cAnket is ticked. After unticking, the label clears
        // and the save stores an empty link with ANKET_OTOMATIK 'False'.
        page.RemoveSurvey();
        EXPECT_EQ(messages_.Texts().last(), "Anket aktif durumdayken anket linkini silemezsiniz !");
        EXPECT_EQ(page.LabelAnket->text(), "Memnuniyet");
        page.cAnket->setChecked(false);
        page.RemoveSurvey();
        EXPECT_EQ(page.LabelAnket->text(), "");
        page.SaveTemplates();
    });
    EXPECT_EQ(Scalar("SELECT CONCAT(IFNULL(ANKETLINK_OTOMATIK,''),'/',ANKET_OTOMATIK) FROM MESAJLAR"), "/False");
}

TEST_F(Settings, BalanceDialogStoresTheAnswerOfAValidAccountOnly)
{
    FakeSmsGateway gateway;
    gateway.UseAsSmsGateway();
    TIniFile(ProgramPath("Tovek.ini")).WriteInteger("SMS", "Timeout", 10);
    // The fake answers for user klinik with password dogru, credit 1500 and sender KLINIKSMS. The
    // row starts with KONTUR 7 and BAYI_ID ESKI.
    gateway.SetAccount("klinik", {"dogru", "1500", "KLINIKSMS"});
    Exec("INSERT INTO SMSEXPLORER (ROWNO, KULLANICI, SIFRE, BAYI_ID, KONTUR) VALUES ('1', 'klinik', 'dogru', "
         "'ESKI', 7)");
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *credit, *sender, *stored, *message;
    };
    // The cases run in order, each building on the one before. "valid" stores 1500/KLINIKSMS, and
    // "wrong password" resets the row to 7/ESKI. "down" restores the password, and "garbage" lifts
    // the outage but returns HTML. Every failing case keeps 7/ESKI and raises exactly one message
    // starting with the given text.
    const Case cases[] = {
        {"valid", [] {}, "1500", "KLINIKSMS", "1500/KLINIKSMS", nullptr},
        {"wrong password", [&] { Exec("UPDATE SMSEXPLORER SET SIFRE='yanlis', KONTUR=7, BAYI_ID='ESKI'"); }, "", "",
         "7/ESKI", "Kullanıcı adı yada şifre yanlış ! >"},
        {"down",
         [&] {
             Exec("UPDATE SMSEXPLORER SET SIFRE='dogru'");
             gateway.SetDown(true);
         },
         "", "", "7/ESKI", "SMS hesabı sorgulanamadı ! >"},
        {"garbage",
         [&] {
             gateway.SetDown(false);
             gateway.SetAnswer(FakeSmsGateway::Answer{200, "text/html", "<html>Bakım</html>"});
         },
         "", "", "7/ESKI", "SMS hesabı sorgulanamadı ! >"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Messages are cleared per case so that the single expected message belongs to this case.
        messages_.messages.clear();
        QString credit, sender;
        ActOnNextModalOf<TLib_Ayarlar_FormSMSHesabi>([&](TLib_Ayarlar_FormSMSHesabi *dialog) {
            EXPECT_EQ(dialog->Caption(), "BAKİYE SORGULAMA");
            closeWhenAnswered(dialog, [&, dialog] {
                credit = dialog->EditK->text();
                sender = dialog->EditG->text();
            });
        });
        // This call does not return until closeWhenAnswered accepts the dialog.
        OpenSmsBalance(" ROWNO = '1'");
        EXPECT_EQ(credit, c.credit);
        EXPECT_EQ(sender, c.sender);
        EXPECT_EQ(Scalar("SELECT CONCAT(KONTUR,'/',BAYI_ID) FROM SMSEXPLORER"), c.stored);
        if (c.message) {
            ASSERT_EQ(messages_.messages.size(), 1);
            EXPECT_TRUE(messages_.messages[0].text.startsWith(c.message)) << messages_.messages[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages_.messages.isEmpty());
        }
    }
}

TEST_F(Settings, BalanceButtonSavesTheAccountFirstAndAsksForItsRow)
{
    FakeSmsGateway gateway;
    gateway.UseAsSmsGateway();
    gateway.SetAccount("klinik", {"dogru", "42", "GONDEREN"});
    Exec("INSERT INTO SMSEXPLORER (ROWNO, KULLANICI) VALUES ('1', 'klinik')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsMessagingPage>(form, "ButtonSMS");
        // The password is only typed, not saved. ShowBalance saves the account first, then opens
        // the dialog filtered to row 1, so the query uses dogru and stores 42 and GONDEREN.
        typeOver(page.SMSExSifre, "dogru");
        ActOnNextModalOf<TLib_Ayarlar_FormSMSHesabi>([&](TLib_Ayarlar_FormSMSHesabi *dialog) {
            EXPECT_EQ(dialog->Filtre, " ROWNO = '1'");
            closeWhenAnswered(dialog, [] {});
        });
        page.ShowBalance();
    });
    EXPECT_EQ(Scalar("SELECT CONCAT(SIFRE,'/',KONTUR,'/',BAYI_ID) FROM SMSEXPLORER"), "dogru/42/GONDEREN");
}

// --- Appointment page ----------------------------------------------------------------

TEST_F(Settings, AppointmentSwitchesReadOnlyTrueAndSaveTheirRows)
{
    // Only exactly "True" ticks a box. SURUKLEYOK 'true' and A37 'TRUE' read as unticked and are
    // saved as 'False'; MESLEKSHOW and A35 stay 'True'. KaynakTipi index 1 is stored as '02'.
    Exec("INSERT INTO CALISMASAATLERI (ROWNO, SAATSTART, SURUKLEYOK, MESLEKSHOW, KAYNAK_TIPI) VALUES "
         "('0', '09', 'true', 'True', '01')");
    Exec("INSERT INTO AYAR (ROWNO, A35, A37) VALUES ('0', 'True', 'TRUE')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsAppointmentPage>(form, "ButtonRandevu");
        EXPECT_FALSE(page.cSurukle->isChecked());
        EXPECT_TRUE(page.cMeslekShow->isChecked());
        EXPECT_TRUE(page.OCheckSes->isChecked());
        EXPECT_FALSE(page.OCheckDoktorMesaj->isChecked());
        EXPECT_EQ(page.ComboSaatStart->currentText(), "09");
        page.ComboKaynak->setCurrentIndex(1);     // "02. Unitler"
        page.ComboSaatStop->setCurrentText("07"); // before the start: stored as chosen
        page.Save();
    });
    EXPECT_EQ(Scalar("SELECT CONCAT(SURUKLEYOK,'/',MESLEKSHOW,'/',KAYNAK_TIPI,'/',SAATSTOP) FROM CALISMASAATLERI"),
              "False/True/02/07");
    EXPECT_EQ(Scalar("SELECT CONCAT(A35,'/',A37) FROM AYAR"), "True/False");
    EXPECT_TRUE(messages_.messages.isEmpty());
}

TEST_F(Settings, BranchUserGetsHisHoursRowAndTheCentralSwitchesWithoutHisOwn)
{
    // KENDIRANDEVU is 'True', so branch user B1 edits its hours row 3 (10 becomes 11) while
    // central row 0 keeps 09. The switches go to AYAR row 0 because no B1 row exists; once one
    // exists, AppointmentSwitchRow returns B1.
    SessionBranchId = "B1";
    Exec("INSERT INTO KARTKLINIK (ROWNO, KENDIRANDEVU) VALUES ('0', 'True')");
    Exec("INSERT INTO CALISMASAATLERI (ROWNO, SAATSTART, SUBE_ID) VALUES ('0', '09', NULL), ('3', '10', 'B1')");
    Exec("INSERT INTO AYAR (ROWNO, A35) VALUES ('0', 'False')");
    withForm([&](Form &form) {
        auto &page = enter<TSettingsAppointmentPage>(form, "ButtonRandevu");
        EXPECT_EQ(page.SwitchRow, "0");
        EXPECT_EQ(page.ComboSaatStart->currentText(), "10");
        page.ComboSaatStart->setCurrentText("11");
        page.OCheckSes->setChecked(true);
        page.Save();
    });
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(SAATSTART ORDER BY ROWNO) FROM CALISMASAATLERI"), "09,11");
    EXPECT_EQ(Scalar("SELECT A35 FROM AYAR WHERE ROWNO='0'"), "True");
    Exec("INSERT INTO AYAR (ROWNO, A35) VALUES ('B1', 'False')");
    EXPECT_EQ(AppointmentSwitchRow("B1"), "B1");
}
