/*
 * Tests for the main window TFormMain and the free functions it relies on. The first group checks
 * pure rules with plain TEST and no fixture. The rest use the MainForm fixture, which saves the
 * global session variables and points ProgramFolder at a temporary folder. It also writes
 * Tovek.ini with one-second peer timeouts, links the fake central service and SMS gateway, and
 * seeds a clinic card and one open login record for user "0". MessageCapture records the messages
 * shown and supplies the yes/no answer, and ModalLog records the captions of any modal windows
 * opened during its lifetime.
 */
#include "Main.h"

#include "ClinicDatabase.h"
#include "DataSets.h"
#include "DateUtils.h"
#include "FakeKelvarisService.h"
#include "FakeSmsGateway.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "KonsolMesaji.h"
#include "Launchers.h"
#include "MessageCapture.h"
#include "ModalLog.h"
#include "ModuleForm.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Oimage.h"
#include "PaintCount.h"
#include "Session.h"
#include "Version.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The expected texts are compared exactly, including the '#' line separators and the trailing
// spaces, so any change to a message in the form must be repeated here.
const QString kEntry = "Bu menüye giriş yetkiniz bulunmuyor !";
const QString kQuit = "Programı kapatmak istediğinizden emin misiniz ?";
const QString kReminder = "Sisteminizde Otomatik Yedekleme çalışmıyor. #Bu durum data güvenliği açısından risk "
                          "oluşturmaktadır. #Otomatik Yedeklemeyi ayarlamak istiyor musunuz ? ";
const QString kOtherComputer =
    "Farklı bir bilgisayarda Kelvaris oturumunuz açıldı. #Bu bilgisayardaki oturumunuz kapatılacaktır ! ";
const QString kNoDetail =
    "Kullanıcı Detayınız Bulunmamaktadır.#Bu Menüye Hesabı Oluşturulan Doktor veya Personel Girebilir";
// The password contains an apostrophe, so the SMS row exercises SQL quoting. smsAccount stores
// this same value, and the gateway accepts the credit query only with it.
const QString SmsPassword = "sms'şifre";

// Formatted with DateToSQL so it compares equal to the DATE columns that Scalar reads back.
QString today()
{
    return DateToSQL(QDate::currentDate());
}

// Keeps only the texts, in the order they were shown, so a comparison checks both the count and
// the order of messages.
QStringList texts(const MessageCapture &capture)
{
    QStringList out;
    for (const auto &m : capture.messages)
        out << m.text;
    return out;
}

class MainForm : public ClinicDatabaseTest {
  protected:
    // The globals are saved before they are overwritten. The tuple order here must match the
    // std::tie in TearDown, or the values are restored into the wrong variables.
    void SetUp() override
    {
        saved_ = {ProgramFolder,       SessionUserId,   SessionUserName,      SessionUserType,       SessionLoginRowNo,
                  ReminderTableExists, SessionBranchId, SessionBranchCaption, SessionPasswordPolicy, ConnectionHost};
        savedBranches_ = BranchesInUse;
        savedArea_ = {ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight};
        ProgramFolder = dir_.path();
        // Written after ProgramFolder is switched, so ProgramPath resolves inside the temporary
        // folder. The one-second timeouts keep the slow-peer tests under their 3.5 and 4 second
        // limits.
        TIniFile ini(ProgramPath("Tovek.ini"));
        ini.WriteInteger("KELVARIS", "ConnectTimeout", 1);
        ini.WriteInteger("KELVARIS", "Timeout", 1);
        ini.WriteString("SMS", "Server", gateway_.Address());
        ini.WriteInteger("SMS", "ConnectTimeout", 1);
        ini.WriteInteger("SMS", "Timeout", 1);
        service_.UseAsCentralService();
        // The account's answer values are what DailySmsCreditIsAskedOncePerDay expects back in
        // lblSMS and memoSonuc.
        gateway_.SetAccount("klinik", {SmsPassword, "1500", "KLINIKSMS"});

        // A logged-in admin with id "0". The login row number "L-1" matches the KULLANICILOG row
        // inserted below, so the closing stamp has a record to update.
        LoggedIn = true;
        SessionUserId = "0";
        SessionUserName = "admin";
        SessionUserType.clear();
        SessionLoginRowNo = "L-1";
        ReminderTableExists = "True";
        BranchesInUse = false;
        SessionBranchId = "none";
        SessionPasswordPolicy.clear();

        // These tables are emptied before each test so that rows left by an earlier test cannot
        // change counts, reminders or messages.
        for (const char *table : {"KULLANICIMESAJLARI", "KULLANICILOG", "KULLANICIHATIRLATMA", "SMSEXPLORER",
                                  "KULLANICIYETKILERI", "KARTKLINIK", "SQL_LOG"})
            Exec(QString("DELETE FROM ") + table);
        // The customer code has exactly twelve characters, which yields the consent link id
        // "K123456". A REKLAMCOUNT of 42 is the seen value for which the news test expects no
        // picture.
        Exec("INSERT INTO KARTKLINIK (ROWNO, UNVANI, MUSTERI_KODU, KVKK, REKLAMCOUNT) "
             "VALUES ('0', 'Klinik', 'TVK01K123456', '1', 42)");
        // An open login: CIKISTARIH is NULL until the closing path stamps it.
        Exec("INSERT INTO KULLANICILOG (ROWNO, USERID, TARIH, CIKISTARIH) VALUES ('L-1', '0', CURDATE(), NULL)");
    }

    // LoggedIn is reset to false rather than restored, because SetUp did not save it.
    void TearDown() override
    {
        LoggedIn = false;
        std::tie(ProgramFolder, SessionUserId, SessionUserName, SessionUserType, SessionLoginRowNo, ReminderTableExists,
                 SessionBranchId, SessionBranchCaption, SessionPasswordPolicy, ConnectionHost) = saved_;
        BranchesInUse = savedBranches_;
        std::tie(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight) = savedArea_;
    }

    // Row '1' is the row SmsAccountFilter selects when branches do not keep their own account.
    // lastQuery is the day of the last credit query: yesterday makes FinishLogin ask the gateway,
    // today does not. The \\' in the source becomes \' in SQL, so the stored password equals
    // SmsPassword.
    static void smsAccount(const QString &lastQuery)
    {
        Exec("INSERT INTO SMSEXPLORER (ROWNO, KULLANICI, SIFRE, BAYI_ID, KONTUR, SONKONTURTARIHI) VALUES "
             "('1', 'klinik', 'sms\\'şifre', 'KLINIKSMS', 7, '" +
             lastQuery + "')");
    }

    // A reminder row of today not yet shown, and the database on this workstation.
    void reminderDue()
    {
        // BACKUPUYARI 'False' means the backup reminder has not been shown for this row yet.
        // Answering the reminder sets it to 'True'.
        Exec("INSERT INTO KULLANICIHATIRLATMA (ROWNO, USER_ID, TARIH, BACKUPUYARI) VALUES ('H1', '0', CURDATE(), "
             "'False')");
        ConnectionHost = "localhost:" + ConnectionHost.section(':', 1);
    }

    // The rules test shows the settings file is found whatever the case of its path, so this
    // mixed-case name is read as well.
    void autoBackupFile(const QStringList &lines)
    {
        QDir(dir_.path()).mkpath("AutoBackup");
        WriteLineFile(ProgramPath("AutoBackup/Ayar.ini"), lines);
    }

    // The row is addressed to the SessionUserId current at the time of the call. Tests must
    // therefore call this before switching the user id, as UnreadMessagesMakeTheMailButtonBlink
    // does.
    static void message(const QString &key, const QString &date, const QString &read = "False")
    {
        Exec(QString("INSERT INTO KULLANICIMESAJLARI (ROWNO, TARIH, SAAT, GONDEREN, KULLANICIID, KONU, MESAJ, OKUNDU) "
                     "VALUES ('%1', '%2', '10:15', 'Sekreter', '%3', 'Randevu - Hasta Geldi', 'Hasta geldi.', '%4')")
                 .arg(key, date, SessionUserId, read));
    }

    // Constructed with the fixture before SetUp runs, so the folder, fake service and gateway
    // exist for the whole test and go away after TearDown.
    QTemporaryDir dir_;
    FakeKelvarisService service_;
    FakeSmsGateway gateway_;
    MessageCapture capture_;
    std::tuple<QString, QString, QString, QString, QString, QString, QString, QString, QString, QString> saved_;
    bool savedBranches_ = false;
    std::tuple<int, int, int, int> savedArea_;
};

// --- Computations -------------------------------------------------------------------

TEST(MainFormRules, SmsAccountFilterPicksTheBranchRowOnlyWhenBranchesKeepTheirOwn)
{
    // The branch's own row is chosen only when the branch id is not "none" and the second argument
    // is exactly "True". An empty or "False" value falls back to row '1', and an apostrophe in the
    // id is escaped with a backslash.
    EXPECT_EQ(SmsAccountFilter("none", "True"), " ROWNO = '1'");
    EXPECT_EQ(SmsAccountFilter("5", "False"), " ROWNO = '1'");
    EXPECT_EQ(SmsAccountFilter("5", ""), " ROWNO = '1'");
    EXPECT_EQ(SmsAccountFilter("5", "True"), " SUBE_ID= '5'");
    EXPECT_EQ(SmsAccountFilter("5'x", "True"), " SUBE_ID= '5\\'x'");
}

TEST(MainFormRules, AutomaticBackupStateFromItsSettingsFile)
{
    // The state is "True" only when the file exists, has at least two lines, and its first line is
    // not "0". An empty first line still counts as on, as the last case shows.
    const struct {
        std::optional<QStringList> lines;
        const char *state;
    } cases[] = {
        {std::nullopt, "False"},
        {QStringList{}, "False"},
        {QStringList{"1"}, "False"},
        {QStringList{"0", "x"}, "False"},
        {QStringList{"1", "02:00"}, "True"},
        {QStringList{"", "x"}, "True"},
    };
    for (const auto &c : cases) {
        // A fresh folder for each case, so a file written by one case is never seen by the next.
        QTemporaryDir dir;
        if (c.lines) {
            QDir(dir.path()).mkpath("autobackup");
            WriteLineFile(dir.filePath("autobackup/AYAR.INI"), *c.lines); // found whatever its case
        }
        EXPECT_EQ(AutomaticBackupState(dir.path()), c.state)
            << (c.lines ? c.lines->join('|') : "no file").toStdString();
    }
}

TEST(MainFormRules, ConsentLinkNeedsExactlyTwelveCharacters)
{
    // The last seven characters are taken only from a code of exactly twelve characters. Eleven,
    // thirteen or empty give "".
    EXPECT_EQ(ConsentLinkClinicIdOf("TVK01K123456"), "K123456");
    EXPECT_EQ(ConsentLinkClinicIdOf("TVK01K12345"), "");
    EXPECT_EQ(ConsentLinkClinicIdOf("TVK01K1234567"), "");
    EXPECT_EQ(ConsentLinkClinicIdOf(""), "");
}

TEST(MainFormRules, OnlyLocalhostIsThisWorkstation)
{
    // The comparison ignores case and allows a port suffix. Any other host name or address, and
    // the empty string, count as another machine.
    EXPECT_TRUE(IsLocalDatabaseHost("localhost"));
    EXPECT_TRUE(IsLocalDatabaseHost("LocalHost:3306"));
    EXPECT_FALSE(IsLocalDatabaseHost("192.168.1.10"));
    EXPECT_FALSE(IsLocalDatabaseHost("sunucu"));
    EXPECT_FALSE(IsLocalDatabaseHost(""));
}

TEST(MainFormRules, LogoutStampHasTwoBlanksAfterSet)
{
    // The double blank after SET is part of the expected statement. The date is written yyyy-MM-dd
    // and the time HH:mm:ss, both from the arguments rather than the clock.
    EXPECT_EQ(LogoutStatement("2024-05-07-09-03-01-0001", QDate(2024, 5, 7), QTime(18, 4, 5)),
              "UPDATE KULLANICILOG SET  CIKISTARIH='2024-05-07',CIKISZAMAN='18:04:05' WHERE "
              "ROWNO='2024-05-07-09-03-01-0001'");
}

// --- Keys and menus -------------------------------------------------------------------

TEST_F(MainForm, KeysRunTheFirstActionThatCarriesThem)
{
    // The form keeps 26 actions in a fixed order. ActionForKey returns the first action whose key
    // matches, and a key that no action carries, such as F5, gives nullptr.
    TFormMain form;
    ASSERT_EQ(form.Actions().size(), 26u);
    EXPECT_EQ(form.Actions().front(), form.ActionHastaTakip);
    EXPECT_EQ(form.Actions().back(), form.ActionDokumanYonetim);
    const std::pair<const char *, QAction *> keys[] = {
        {"Alt+F1", form.ActionHastaTakip},         {"Alt+F6", form.ActionSorgulamalar},
        {"Ctrl+2", form.ActionTelefonTakibi},      {"Ctrl+F2", form.ActionHastaBakiyeleri},
        {"Ctrl+F9", form.ActionDigerSorgulamalar}, {"Esc", form.ActionKapat},
        {"Ctrl+4", form.ActionDokumanYonetim},     {"F5", nullptr}};
    for (const auto &[key, action] : keys)
        EXPECT_EQ(form.ActionForKey(QKeySequence(key)), action) << key;
    // The stock module shares Alt+F6 with the queries and is reached by its button only.
    EXPECT_EQ(ActionKey(form.ActionStokTakibi->text()), QKeySequence("Alt+F6"));
    // An action whose text carries no key gives an empty sequence, so it is reachable only by its
    // button or menu.
    EXPECT_EQ(ActionKey(form.ActionYedekleme->text()), QKeySequence());
}

TEST_F(MainForm, ExactlyOneMenuIsOpen)
{
    TFormMain form;
    // Heights read in the order main, reports, accounting. A folded menu is 24 pixels high, while
    // an open one takes its own height: 175, 235 or 200.
    const auto heights = [&] {
        return std::vector<int>{form.PanelAnaMenu->height(), form.PanelRaporlamaMenu->height(),
                                form.PanelMuhasebeMenu->height()};
    };
    EXPECT_EQ(heights(), (std::vector<int>{175, 24, 24}));
    QTest::mouseClick(form.FooterMuhasebe, Qt::LeftButton);
    EXPECT_EQ(form.OpenMenu(), form.PanelMuhasebeMenu);
    EXPECT_EQ(heights(), (std::vector<int>{24, 24, 200}));
    // A click at y=199 falls inside the 200-pixel open accounting menu and must not fold it or
    // open another.
    QTest::mouseClick(form.PanelMuhasebeMenu, Qt::LeftButton, {}, QPoint(5, 199)); // the body of the open menu
    EXPECT_EQ(heights(), (std::vector<int>{24, 24, 200}));
    QTest::mouseClick(form.FooterRaporlama, Qt::LeftButton);
    EXPECT_EQ(heights(), (std::vector<int>{24, 235, 24}));
    // The open-state arrow shows on the open menu only.
    const auto arrows = form.FooterRaporlama->findChildren<TOimage *>();
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_NE(arrows[0]->isHidden(), arrows[1]->isHidden());
    // Clicking the branch label brings back the start layout with the main menu open.
    QTest::mouseClick(form.LabelSube, Qt::LeftButton);
    EXPECT_EQ(heights(), (std::vector<int>{175, 24, 24}));
    // Every button of a menu runs its action.
    EXPECT_EQ(form.PanelRaporlamaMenu->findChildren<TOBitBtn *>().size(), 9);
    EXPECT_EQ(form.PanelMuhasebeMenu->findChild<TOBitBtn *>("ButtonTelefonTakibi")->Caption(),
              "Görüşme&İş Takip#Ctrl+2");
    EXPECT_EQ(form.PanelMuhasebeMenu->findChild<TOBitBtn *>("ButtonTelefonTakibi")->FontColor(), QColor(Qt::red));
    EXPECT_TRUE(form.PanelAnaMenu->findChild<TOBitBtn *>("ButtonAjanda"));
}

// --- Actions: open or refuse ----------------------------------------------------------

struct TActionCase {
    // The objectName of the QAction, looked up with findChild.
    const char *action;
    const char *right; // nullptr: no right is checked
    // The caption of the modal the action is expected to open.
    const char *caption;
    // Whether the main window becomes narrower while that module is open.
    bool folds;
};

// Two actions open the same "RANDEVU DEFTERİ" caption and two open "SORGULAMALAR". The three
// entries without a right code open for any user.
const TActionCase ActionCases[] = {
    {"ActionHastaTakip", "1010", "HASTA TAKİP FORMU", true},
    {"ActionRandevuDefteri", "2009", "RANDEVU DEFTERİ", true},
    {"ActionSMSIslemleri", "2300", "TOPLU MESAJ GÖNDERİMİ", true},
    {"ActionCariIslemler", "3110", "ÖDEME İŞLEMLERİ", true},
    {"ActionAjandaDefteri", "2100", "RANDEVU DEFTERİ", true},
    {"ActionSorgulamalar", nullptr, "SORGULAMALAR", true},
    {"ActionStokTakibi", "3410", "STOK TAKİBİ", true},
    {"ActionCariKartlar", "3001", "CARİ KARTLAR", true},
    {"ActionTelefonTakibi", "2200", "HASTA GÖRÜŞME & İŞ TAKİP CRM", true},
    {"ActionDemirbasTakibi", "3310", "MALZEME & STERİLİZASYON TAKİBİ", true},
    {"ActionDokumanYonetim", "4300", "BELGE YÖNETİM EKRANI", false},
    {"ActionKurlar", "3700", "KUR BİLGİLERİ FORMU", false},
    {"ActionKullaniciIslemleri", "4000", "KULLANICI İŞLEMLERİ", true},
    {"ActionAyarlarveSabitler", "4100", "AYARLAR VE SABİTLER", true},
    {"ActionGelirGiderRaporu", "3200", "GELİR - GİDER RAPORU", true},
    {"ActionHastaBakiyeleri", "2430", "ALACAK BAKİYELERİ", false},
    {"ActionKlinikPerformans", "2419", "KLİNİK PERFORMANS RAPORU", false},
    {"ActionTSIM", "2416", "TEDAVİ - ÖZET SORGULAMASI (TSIM)", false},
    {"ActionAylikGider", "2422", "AYLIK GİDER RAPORLARI", false},
    {"ActionDoktorPrim", "2410", "DOKTOR PRİM - DOKTOR ÖDEMELERİ", false},
    {"ActionDoktorPerformans", "2423", "AYLIK DOKTOR CİROLARI", false},
    {"ActionPortfoyRaporu", "3600", "PORTFÖY BAKİYELERİ", false},
    {"ActionDigerSorgulamalar", nullptr, "SORGULAMALAR", true},
    {"ActionYedekleme", "4200", "YEDEKLEME İŞLEMLERİ", false},
    {"ActionSoru", nullptr, "TEKNİK DESTEK ONLİNE ", false},
};

TEST_F(MainForm, EveryActionRefusesAUserWithoutItsRight)
{
    // User 77 is granted nothing, so every action with a right code must refuse it.
    SessionUserId = "77";
    TFormMain form;
    for (const TActionCase &c : ActionCases) {
        SCOPED_TRACE(c.action);
        // Cleared for each case so that every case expects exactly one refusal or none.
        capture_.messages.clear();
        ModalLog opened;
        form.findChild<QAction *>(c.action)->trigger();
        if (!c.right) {
            EXPECT_EQ(opened.Captions, QStringList{c.caption});
            EXPECT_TRUE(capture_.messages.isEmpty());
            continue;
        }
        EXPECT_TRUE(opened.Captions.isEmpty());
        // The backup action uses its own refusal text instead of kEntry.
        const QString refusal = QString(c.action) == "ActionYedekleme" ? "Bu menüye giriş yetkiniz yok !" : kEntry;
        EXPECT_EQ(texts(capture_), QStringList{refusal});
    }
}

TEST_F(MainForm, EveryActionOpensItsModuleForAUserWithItsRight)
{
    // User 78 receives every right code in the table before the form is built.
    SessionUserId = "78";
    for (const TActionCase &c : ActionCases)
        if (c.right)
            Grant("78", c.right);
    TFormMain form;
    const int unfolded = form.width();
    for (const TActionCase &c : ActionCases) {
        SCOPED_TRACE(c.action);
        // Both values are set only inside the modal callback. A still -1 width would mean no modal
        // was shown.
        int widthWhileOpen = -1;
        bool placeholder = false;
        {
            // The callback runs while the modal is up, which is the only time the folded width can
            // be measured.
            ModalLog opened([&](QWidget *modal) {
                widthWhileOpen = form.width();
                placeholder = IsModulePlaceholder(modal);
            });
            form.findChild<QAction *>(c.action)->trigger();
            EXPECT_EQ(opened.Captions, QStringList{c.caption});
        }
        EXPECT_TRUE(placeholder);
        // Every module must return the window to its full width once it closes, whether or not it
        // folded it.
        EXPECT_EQ(widthWhileOpen < unfolded, c.folds) << widthWhileOpen;
        EXPECT_EQ(form.width(), unfolded);
        EXPECT_TRUE(capture_.messages.isEmpty());
    }
}

TEST_F(MainForm, ShortcutButtonsRunTheirActionsAndTheEnabizButtonChecksItsRight)
{
    SessionUserId = "79";
    TFormMain form;
    {
        ModalLog opened;
        // The reports button opens the queries with no right check, while OBitBtn25 is refused for
        // user 79 until 3910 is granted.
        form.OBitBtn30->click(); // the reports button opens the queries
        form.OBitBtn25->click();
        EXPECT_EQ(opened.Captions, QStringList{"SORGULAMALAR"});
        EXPECT_EQ(texts(capture_), QStringList{kEntry});
    }
    Grant("79", "3910");
    ModalLog opened;
    form.OBitBtn25->click();
    EXPECT_EQ(opened.Captions, QStringList{"SAĞLIK BAKANLIĞI E-NABIZ ENTEGRASYONU"});
}

TEST_F(MainForm, BackupActionOpensAtTheHighestLevelTheUserHolds)
{
    const struct {
        const char *user;
        QStringList rights;
        bool restorePanel;
    } cases[] = {{"81", {"4200"}, false}, {"82", {"4210"}, true}, {"83", {"4200", "4210"}, true}};
    for (const auto &c : cases) {
        for (const QString &r : c.rights)
            Grant(c.user, r);
        SessionUserId = c.user;
        TFormMain form;
        bool restore = false;
        // The opened widget is taken to be a TModuleForm so its restore panel can be queried.
        ModalLog opened([&](QWidget *w) { restore = static_cast<TModuleForm *>(w)->ControlVisible("PanelGeriYukle"); });
        form.ActionYedekleme->trigger();
        EXPECT_EQ(opened.Captions, QStringList{"YEDEKLEME İŞLEMLERİ"});
        EXPECT_EQ(restore, c.restorePanel) << c.user;
    }
}

TEST_F(MainForm, OwnBookAndAgenda)
{
    // The form reads the session globals when a button is clicked, so changing them after
    // construction changes the behaviour.
    TFormMain form;
    // admin: the whole appointment book, through its action and right check.
    SessionUserId = "90";
    SessionUserName = "admin";
    {
        ModalLog opened;
        form.OBitBtn7->click();
        EXPECT_TRUE(opened.Captions.isEmpty());
        // User 90 as admin holds no 2009 right, so the whole appointment book is refused.
        EXPECT_EQ(texts(capture_), QStringList{kEntry});
    }
    // admin on the agenda button without a doctor or staff account.
    capture_.messages.clear();
    form.OBitBtn8->click();
    // The agenda button needs a doctor or staff account, which admin lacks, so it shows kNoDetail
    // instead of checking a right.
    EXPECT_EQ(texts(capture_), QStringList{kNoDetail});
    // yonetici: the whole agenda.
    capture_.messages.clear();
    SessionUserName = "yonetici";
    Grant("90", "2100");
    {
        ModalLog opened;
        form.OBitBtn8->click();
        EXPECT_EQ(opened.Captions, QStringList{"RANDEVU DEFTERİ"});
        EXPECT_EQ(PlannerRightCode, "2100");
        // With right 2100 and a non-admin name, the agenda opens for everyone under the code 2100.
        EXPECT_EQ(PlannerScope, "FULL");
    }
    // A doctor without the right 2009 opens his own book: no right on this road.
    SessionUserName = "hekim";
    // A user of type "Doktor" gets a book limited to himself ("PERSONEL") from either button,
    // under 2000 or 2100, without any right check. The window narrows while it is open.
    SessionUserType = "Doktor";
    for (const auto &[button, code] : {std::pair{form.OBitBtn7, "2000"}, std::pair{form.OBitBtn8, "2100"}}) {
        int widthWhileOpen = -1;
        ModalLog opened([&](QWidget *) { widthWhileOpen = form.width(); });
        button->click();
        EXPECT_EQ(opened.Captions, QStringList{"RANDEVU DEFTERİ"});
        EXPECT_EQ(PlannerRightCode, code);
        EXPECT_EQ(PlannerScope, "PERSONEL");
        EXPECT_EQ(PlannerPersonId, "none");
        EXPECT_LT(widthWhileOpen, form.width());
    }
    EXPECT_TRUE(capture_.messages.isEmpty());
}

// --- Single session, closing -----------------------------------------------------------

TEST_F(MainForm, PatientTrackingEndsASessionThatAnotherComputerClosed)
{
    // Simulates the login record having been closed elsewhere at 08:00, which the session check
    // reads as a login on another computer.
    Exec("UPDATE KULLANICILOG SET CIKISTARIH = CURDATE(), CIKISZAMAN = '08:00:00' WHERE ROWNO = 'L-1'");
    // Without the strong-password policy the module opens all the same.
    SessionPasswordPolicy = "False";
    {
        TFormMain form;
        ModalLog opened;
        form.ActionHastaTakip->trigger();
        EXPECT_EQ(opened.Captions, QStringList{"HASTA TAKİP FORMU"});
    }
    // With the policy set to "True" the session check runs. It shows only kOtherComputer, finishes
    // the dialog, stops the message poll and leaves the existing 08:00 stamp untouched.
    SessionPasswordPolicy = "True";
    TFormMain form;
    form.show();
    QSignalSpy finished(&form, &QDialog::finished);
    form.TimerEmail->start();
    ModalLog opened;
    form.ActionHastaTakip->trigger();
    EXPECT_TRUE(opened.Captions.isEmpty());
    EXPECT_EQ(texts(capture_), QStringList{kOtherComputer}); // no closing question
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(form.TimerEmail->isActive());
    EXPECT_EQ(Scalar("SELECT CIKISZAMAN FROM KULLANICILOG WHERE ROWNO = 'L-1'"), "08:00:00"); // no stamp
}

TEST_F(MainForm, ClosingAsksAndStampsTheLoginRecord)
{
    TFormMain form;
    form.show();
    QSignalSpy finished(&form, &QDialog::finished);
    // "Hayır" keeps the program running and writes nothing.
    capture_.answer = false;
    // Escape closes the window through the close event, which asks kQuit first.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(texts(capture_), QStringList{kQuit});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICILOG WHERE CIKISTARIH IS NULL"), "1");
    // Declining writes neither the logout stamp nor a journal entry.
    EXPECT_TRUE(Journal().isEmpty());
    // "Evet": the stamp, then the window closes.
    capture_.answer = true;
    // Taken one second early, and compared with one more second of slack, so a stamp written in
    // the same second always passes.
    const QTime before = QTime::currentTime().addSecs(-1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(Scalar("SELECT CIKISTARIH FROM KULLANICILOG WHERE ROWNO = 'L-1'"), today());
    const QTime stamped = QTime::fromString(Scalar("SELECT CIKISZAMAN FROM KULLANICILOG WHERE ROWNO = 'L-1'"));
    EXPECT_GE(stamped, before.addSecs(-1));
    // The accepted close leaves exactly one journal entry, for the logout statement.
    EXPECT_EQ(Journal().size(), 1);
}

TEST_F(MainForm, WithoutALoginTheWindowClosesWithoutAsking)
{
    // Without a login there is no session to stamp: the close is accepted at once and the login
    // row stays open.
    LoggedIn = false;
    TFormMain form;
    QCloseEvent close;
    QCoreApplication::sendEvent(&form, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(capture_.messages.isEmpty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICILOG WHERE CIKISTARIH IS NULL"), "1");
}

TEST_F(MainForm, AFailedStampDoesNotKeepTheProgramOpen)
{
    // The logout update matches no row, yet after the question the close is still accepted, so a
    // failed stamp cannot trap the user.
    SessionLoginRowNo = "L-9"; // no such record
    TFormMain form;
    QCloseEvent close;
    QCoreApplication::sendEvent(&form, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(texts(capture_), QStringList{kQuit});
}

TEST_F(MainForm, FirstShowWithoutALoginClosesTheWindow)
{
    LoggedIn = false;
    TFormMain form;
    form.show();
    QSignalSpy finished(&form, &QDialog::finished);
    // ModalLog closes the login dialog without an answer, so LoggedIn stays false and FormShow
    // ends the window before the poll timer starts.
    ModalLog login; // whatever the login shows is closed unanswered
    form.FormShow();
    EXPECT_FALSE(LoggedIn);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(form.TimerEmail->isActive());
    EXPECT_TRUE(capture_.messages.isEmpty());
}

// --- The set-up after the login ---------------------------------------------------------

TEST_F(MainForm, SchemaUpgradeRunsOnlyOnAVersionChange)
{
    // AYAR.A33 holds the version the schema was last upgraded for. The same version skips the
    // upgrade, while an empty or different stamp runs it and writes the current version back.
    const QString version = QString::fromLatin1(ProgramVersionText);
    for (const QString &stamp : {version, QString(), QString("2.9.9.9")}) {
        SCOPED_TRACE(stamp.toStdString());
        Exec("UPDATE AYAR SET A33 = '" + stamp + "' WHERE ROWNO = '0'");
        // The column is dropped before each form so that its return shows whether the upgrade ran.
        Exec("ALTER TABLE KARTKLINIK DROP COLUMN IF EXISTS EMAILGONDERME");
        TFormMain form;
        form.FinishLogin();
        const bool upgraded =
            Scalar("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                   "DATABASE() AND TABLE_NAME = 'kartklinik' AND COLUMN_NAME = 'EMAILGONDERME'") == "1";
        EXPECT_EQ(upgraded, stamp != version);
        EXPECT_EQ(Scalar("SELECT A33 FROM AYAR WHERE ROWNO = '0'"), stamp != version ? version : stamp);
    }
    // Restored for the tests that follow, since the last case leaves it present only if the
    // upgrade ran.
    Exec("ALTER TABLE KARTKLINIK ADD COLUMN IF NOT EXISTS EMAILGONDERME VARCHAR(5) AFTER REKLAMCOUNT");
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(MainForm, BranchBarAndClinicValues)
{
    {
        TFormMain form;
        // Without branches the branch label is hidden and the user panel shrinks by its 22 pixels.
        // The caption falls back to "ŞUBE : MERKEZ".
        const int full = form.PanelKullanici->height();
        form.FinishLogin();
        EXPECT_TRUE(form.LabelSube->isHidden());
        EXPECT_EQ(form.PanelKullanici->height(), full - 22);
        EXPECT_EQ(SessionBranchId, "none");
        EXPECT_EQ(SessionBranchCaption, "ŞUBE : MERKEZ");
        EXPECT_EQ(form.LabelSube->Caption(), "ŞUBE : MERKEZ");
        EXPECT_EQ(ClinicCustomerCode, "TVK01K123456");
        EXPECT_EQ(ConsentLinkClinicId, "K123456");
        EXPECT_EQ(ClinicConsentSetting, "1");
        EXPECT_EQ(form.OpenMenu(), form.PanelAnaMenu);
        EXPECT_TRUE(form.TimerEmail->isActive());
        // FinishLogin starts the message poll every 8000 ms.
        EXPECT_EQ(form.TimerEmail->interval(), 8000);
    }
    BranchesInUse = true;
    SessionBranchId = "S1";
    SessionBranchCaption = "ŞUBE : KADIKÖY";
    // A four-character code fails the twelve-character rule, so the consent link id becomes empty.
    Exec("UPDATE KARTKLINIK SET MUSTERI_KODU = 'KISA'");
    TFormMain form;
    form.FinishLogin();
    EXPECT_FALSE(form.LabelSube->isHidden());
    EXPECT_EQ(form.LabelSube->Caption(), "ŞUBE : KADIKÖY");
    EXPECT_EQ(SessionBranchId, "S1");
    EXPECT_EQ(ConsentLinkClinicId, "");
}

TEST_F(MainForm, DailySmsCreditIsAskedOncePerDay)
{
    // A last query date of yesterday makes the credit due.
    const QString yesterday = DateToSQL(QDate::currentDate().addDays(-1));
    smsAccount(yesterday);
    {
        TFormMain form;
        form.FinishLogin();
        EXPECT_EQ(form.lblSMS->text(), "Kalan SMS : 1500");
        // memoSonuc keeps the gateway's raw answer split by CRLF, while lblSMS shows only the
        // credit.
        EXPECT_EQ(form.memoSonuc.split("\r\n"), (QStringList{"1500", "KLINIKSMS", "OK"}));
    }
    EXPECT_EQ(Scalar("SELECT SONKONTURTARIHI FROM SMSEXPLORER"), today());
    EXPECT_EQ(gateway_.Requests().size(), 1u);
    // The next login of the same day does not ask again.
    TFormMain again;
    again.FinishLogin();
    EXPECT_EQ(gateway_.Requests().size(), 1u);
    EXPECT_EQ(again.lblSMS->text(), "Kalan SMS : 1500");
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(MainForm, AFailedSmsQueryKeepsTheCreditButStampsTheDay)
{
    const QString yesterday = DateToSQL(QDate::currentDate().addDays(-1));
    enum class Gateway { Invalid, Down, Slow, Garbage };
    // Four failures: a wrong password, a gateway that is down, a 30-second delay and an HTML
    // answer. Each must finish under 3.5 seconds thanks to the one-second timeouts.
    for (const Gateway g : {Gateway::Invalid, Gateway::Down, Gateway::Slow, Gateway::Garbage}) {
        SCOPED_TRACE(int(g));
        Exec("DELETE FROM SMSEXPLORER");
        smsAccount(yesterday);
        if (g == Gateway::Invalid)
            Exec("UPDATE SMSEXPLORER SET SIFRE = 'yanlış'");
        gateway_.SetDown(g == Gateway::Down);
        gateway_.SetDelay(g == Gateway::Slow ? 30000 : 0);
        gateway_.SetAnswer(g == Gateway::Garbage ? std::optional(FakeSmsGateway::Answer{200, "text/html", "<html/>"})
                                                 : std::nullopt);
        TFormMain form;
        QElapsedTimer clock;
        clock.start();
        form.FinishLogin();
        EXPECT_LT(clock.elapsed(), 3500);
        // The stored credit of 7 survives each failure and is shown, but the day is stamped, so
        // the failing gateway is not asked again the same day.
        EXPECT_EQ(Scalar("SELECT KONTUR FROM SMSEXPLORER"), "7");
        EXPECT_EQ(Scalar("SELECT SONKONTURTARIHI FROM SMSEXPLORER"), today());
        EXPECT_EQ(form.lblSMS->text(), "Kalan SMS : 7");
    }
    gateway_.SetDown(false);
    gateway_.SetDelay(0);
    gateway_.SetAnswer(std::nullopt);
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(MainForm, ABranchWithItsOwnSmsAccountUsesItsRow)
{
    smsAccount(DateToSQL(QDate::currentDate().addDays(-1)));
    // Row '2' belongs to branch S1 and was already queried today.
    Exec("INSERT INTO SMSEXPLORER (ROWNO, KULLANICI, SIFRE, KONTUR, SONKONTURTARIHI, SUBE_ID) VALUES "
         "('2', 'sube', 'x', 55, CURDATE(), 'S1')");
    // With KENDISMS 'True' and branch S1, SmsAccountFilter selects SUBE_ID 'S1', so the label
    // shows 55 and no request is made.
    Exec("UPDATE KARTKLINIK SET KENDISMS = 'True'");
    BranchesInUse = true;
    SessionBranchId = "S1";
    TFormMain form;
    form.FinishLogin();
    EXPECT_EQ(form.lblSMS->text(), "Kalan SMS : 55");
    EXPECT_EQ(gateway_.Requests().size(), 0u); // the branch's row was asked today already
}

TEST_F(MainForm, NewsPictureShowsWhileTheLatestItemIsUnseen)
{
    const struct {
        const char *seen;
        bool serviceUp;
        bool news;
    } cases[] = {{"42", true, false}, {"7", true, true}, {"0", true, true}, {"7", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seen);
        Exec(QString("UPDATE KARTKLINIK SET REKLAMCOUNT = ") + c.seen);
        service_.SetAnswer("getReklams", c.serviceUp
                                             ? FakeKelvarisService::Answer{200, service_.RecordedAnswer("getReklams")}
                                             : FakeKelvarisService::Answer{500, "bozuk"});
        TFormMain form;
        form.FinishLogin();
        EXPECT_EQ(form.ImageHaber->isHidden(), !c.news);
        // The logo and the news picture take turns: exactly one of them is visible.
        EXPECT_EQ(form.ImageLogoVarlune->isHidden(), c.news);
    }
    EXPECT_TRUE(capture_.messages.isEmpty());
}

// Nothing repaints by itself: a control that schedules its own repaint keeps
// a processor core busy while the program waits for the user.
TEST_F(MainForm, AnIdleWindowDoesNotRepaint)
{
    TFormMain form;
    form.FinishLogin();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    PaintCount paints(&form);
    // Paints within the first 300 ms after showing or clicking are discarded. Afterwards at most
    // five paints in a second are allowed, which rules out a control repainting on its own.
    paints.Over(300); // the paints of showing the window
    for (TOPanel *menu : {form.FooterRaporlama, form.FooterMuhasebe}) {
        QTest::mouseClick(menu, Qt::LeftButton);
        paints.Over(300);
        EXPECT_LE(paints.Over(1000), 5) << paints.Painters();
    }
}

TEST_F(MainForm, SlowOrBrokenPeersNeverHoldTheWindowPastTheirTimeout)
{
    smsAccount(DateToSQL(QDate::currentDate().addDays(-1)));
    // Both peers are made to answer only after 30 seconds, so FinishLogin must rely on the
    // timeouts to finish under 4 seconds. The news answer then arrives too late to show the
    // picture.
    gateway_.SetDelay(30000);
    service_.SetAnswer("getReklams", {200, service_.RecordedAnswer("getReklams"), 30000});
    TFormMain form;
    QElapsedTimer clock;
    clock.start();
    form.FinishLogin();
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_TRUE(form.ImageHaber->isHidden());
    EXPECT_TRUE(capture_.messages.isEmpty());
    gateway_.SetDelay(0);
    // A central service that is not there at all.
    TIniFile(ProgramPath("Tovek.ini")).WriteString("KELVARIS", "Server", "http://127.0.0.1:1");
    TFormMain other;
    other.FinishLogin();
    EXPECT_TRUE(other.LatestNewsId().isEmpty());
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(MainForm, BackupReminderComesOnceADayOnTheServerComputer)
{
    reminderDue();
    // The address that the IP label is expected to show.
    LocalIPAddress = "192.168.1.20";
    // The reminder is declined, so no backup window opens, yet the row is still marked as shown.
    capture_.answer = false;
    {
        TFormMain form;
        form.FinishLogin();
        EXPECT_EQ(form.AutoBackupState(), "False");
        EXPECT_EQ(texts(capture_), QStringList{kReminder});
        EXPECT_FALSE(form.lblmachineIp->isHidden());
        EXPECT_EQ(form.lblmachineIp->text(), "Server IP: 192.168.1.20");
    }
    // The mark is what stops the question at the next login on the same day.
    EXPECT_EQ(Scalar("SELECT BACKUPUYARI FROM KULLANICIHATIRLATMA WHERE ROWNO = 'H1'"), "True");
    // The same day again: no question.
    capture_.messages.clear();
    TFormMain again;
    again.FinishLogin();
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(MainForm, NoReminderWhileTheAutomaticBackupRunsOrTheDatabaseIsElsewhere)
{
    reminderDue();
    // A settings file with "1" on its first line counts as an automatic backup that runs, so no
    // reminder is asked.
    autoBackupFile({"1", "02:00"});
    {
        TFormMain form;
        form.FinishLogin();
        EXPECT_EQ(form.AutoBackupState(), "True");
        EXPECT_TRUE(capture_.messages.isEmpty());
    }
    autoBackupFile({"0", "02:00"});
    // Automatic backup is now off, but the database host is another machine. There is still no
    // reminder, the IP label stays hidden and the row stays unmarked.
    ConnectionHost = "192.168.1.5:" + ConnectionHost.section(':', 1);
    TFormMain form;
    form.FinishLogin();
    EXPECT_EQ(form.AutoBackupState(), "False");
    EXPECT_TRUE(capture_.messages.isEmpty());
    EXPECT_TRUE(form.lblmachineIp->isHidden());
    EXPECT_EQ(Scalar("SELECT BACKUPUYARI FROM KULLANICIHATIRLATMA WHERE ROWNO = 'H1'"), "False");
}

TEST_F(MainForm, ReminderAnsweredYesOpensTheBackupTheUserMayUse)
{
    const struct {
        const char *user;
        const char *right;
        bool opens;
    } cases[] = {{"91", nullptr, false}, {"92", "4200", true}, {"0", nullptr, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        Exec("DELETE FROM KULLANICIHATIRLATMA");
        reminderDue();
        SessionUserId = c.user;
        if (c.right)
            Grant(c.user, c.right);
        capture_.messages.clear();
        TFormMain form;
        ModalLog opened;
        form.FinishLogin();
        EXPECT_EQ(opened.Captions, c.opens ? QStringList{"YEDEKLEME İŞLEMLERİ"} : QStringList{});
        QStringList expected{kReminder};
        if (!c.opens)
            expected << "Yedekleme menüsüne giriş yetkiniz yok! Yetkili bir kullanıcıyla işlem yapın";
        EXPECT_EQ(texts(capture_), expected);
    }
}

// --- The message poll ------------------------------------------------------------------

TEST_F(MainForm, TodaysReminderPopsUpOnceAndIsMarkedRead)
{
    // A "K-" message of today arrives as a pop-up on the next poll.
    message("K-1", today());
    TFormMain form;
    form.TimerEmail->start();
    bool pollTimerRan = true;
    QString subject;
    // Handles the pop-up while it is up: it records whether the poll timer runs, reads the
    // subject, then presses its OK button.
    ActOnNextModal([&](QWidget *w) {
        auto *popup = qobject_cast<TFormKonsolMesaj *>(w);
        ASSERT_TRUE(popup);
        pollTimerRan = form.TimerEmail->isActive();
        subject = popup->LabelKonu->text();
        popup->TamamClick();
    });
    form.TimerEmailTimer();
    EXPECT_FALSE(pollTimerRan); // the poll stops its timer while the pop-up is up
    EXPECT_EQ(subject, "Randevu - Hasta Geldi");
    // The poll restarts its timer after the pop-up closes, and the message is marked read.
    EXPECT_TRUE(form.TimerEmail->isActive());
    EXPECT_EQ(Scalar("SELECT OKUNDU FROM KULLANICIMESAJLARI WHERE ROWNO = 'K-1'"), "True");
    // Read: the next poll shows nothing and the button stays steady.
    ModalLog opened;
    form.TimerEmailTimer();
    EXPECT_TRUE(opened.Captions.isEmpty());
    // With nothing unread the blink timer stays off and the button keeps its full envelope
    // picture.
    EXPECT_FALSE(form.TimerMektupYanipSonsun->isActive());
    EXPECT_EQ(form.ButtonMail->Picture().cacheKey(), form.ImageMektup.cacheKey());
}

TEST_F(MainForm, UnreadMessagesMakeTheMailButtonBlink)
{
    // Neither message pops up: the "K-" row is of an earlier day. Both are unread for user "0",
    // which starts the blink.
    message("K-OLD", DateToSQL(QDate::currentDate().addDays(-1))); // a reminder of an earlier day
    message("M-1", today());
    SessionUserId = "0";
    TFormMain form;
    ModalLog opened;
    form.TimerEmailTimer();
    EXPECT_TRUE(opened.Captions.isEmpty());
    EXPECT_TRUE(form.TimerMektupYanipSonsun->isActive());
    EXPECT_EQ(form.TimerMektupYanipSonsun->interval(), 400);
    // The blink starts from the off state, and each tick toggles between the empty and the full
    // envelope picture.
    EXPECT_FALSE(form.BlinkState());
    form.TimerMektupYanipSonsunTimer();
    EXPECT_EQ(form.ButtonMail->Picture().cacheKey(), form.ImageMektupBos.cacheKey());
    form.TimerMektupYanipSonsunTimer();
    EXPECT_EQ(form.ButtonMail->Picture().cacheKey(), form.ImageMektup.cacheKey());
    // Another user's messages do not count.
    SessionUserId = "5";
    form.TimerEmailTimer();
    EXPECT_FALSE(form.TimerMektupYanipSonsun->isActive());
    EXPECT_EQ(form.ButtonMail->Picture().cacheKey(), form.ImageMektup.cacheKey());
}

TEST_F(MainForm, PollSurvivesALostTable)
{
    TFormMain form;
    // Renaming the table makes the poll's query fail. The poll must keep its timer running and
    // show no message, and the table is renamed back for later tests.
    Exec("RENAME TABLE KULLANICIMESAJLARI TO KULLANICIMESAJLARI_X");
    form.TimerEmailTimer();
    Exec("RENAME TABLE KULLANICIMESAJLARI_X TO KULLANICIMESAJLARI");
    EXPECT_TRUE(form.TimerEmail->isActive());
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST(MessagePopup, AutoCloseSecondsFromTheThirdLineOfTedaviIni)
{
    // The setting is an index from 0 to 7 into the seconds table, with surrounding blanks ignored.
    // An index out of range, empty text or a non-number gives 0.
    const std::pair<const char *, int> cases[] = {{"0", 0},  {"1", 2},    {"2", 5},   {"3", 10}, {"4", 20},
                                                  {"5", 30}, {"6", 60},   {"7", 120}, {"8", 0},  {"", 0},
                                                  {"x", 0},  {" 3 ", 10}, {"-1", 0}};
    for (const auto &[setting, seconds] : cases)
        EXPECT_EQ(MessageAutoCloseSeconds(setting), seconds) << setting;
}

TEST_F(MainForm, PopupClosesByItselfAndMarksTheMessageRead)
{
    // The third line "1" maps to a two-second auto close.
    WriteLineFile(ProgramPath("Tedavi.ini"), {"a", "b", "1"});
    message("K-2", today());
    QElapsedTimer clock;
    clock.start();
    // The call returns only after the pop-up has closed itself, and it marks the message read.
    ShowUserMessagePopup("K-2");
    EXPECT_GE(clock.elapsed(), 1800);  // coarse timers may fire up to 5% early
    EXPECT_EQ(Scalar("SELECT OKUNDU FROM KULLANICIMESAJLARI WHERE ROWNO = 'K-2'"), "True");
}

} // namespace
