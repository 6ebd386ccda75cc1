/*
 * Tests the login form TFormUserInput against a real test database server, checking what a login
 * writes and what a refusal leaves alone. LoginFolder points ProgramFolder at a temporary folder
 * holding Schema.Xml, Tovek.ini and Database.ini, adds user rows, and drives the form by filling
 * the login page and calling ApplyLoginPage and then LogIn. Each UserInput test starts from SetUp,
 * which reconnects the shared connection, deletes the login files, empties the user, branch,
 * clinic, currency and log tables and adds the user "admin"; TearDown puts back the session
 * globals that SessionSnapshot captured. A refusal is recognised by three checks: a snapshot taken
 * before the login equals one taken after, KULLANICILOG gains no row, and MessageCapture holds
 * exactly the expected text. UserInputNewDatabase repeats the login on a database without tables
 * to check that the first login builds the schema.
 */
#include "AktifParaBirimiDegistir.h"
#include "ClinicDatabase.h"
#include "Database.h"
#include "FakeKelvarisService.h"
#include "FormData.h"
#include "FormInput.h"
#include "IniFiles.h"
#include "Login.h"
#include "LoginFiles.h"
#include "MessageCapture.h"
#include "PaintCount.h"
#include "NextModal.h"
#include "O_ComponentConst.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "ODBCombo.h"
#include "OEdit.h"
#include "Oimage.h"
#include "Passwords.h"
#include "RemoteSql.h"
#include "Schema.h"
#include "SchemaUpdate.h"
#include "SqlText.h"
#include "Session.h"
#include "Workstation.h"
#include "TestDatabase.h"
#include "UEncrypt.h"
#include "User_Input.h"
#include "Version.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected message texts, compared exactly with what MessageCapture records, including the
// trailing spaces and the '#' characters, so they must match the form's strings character for
// character.
const QString WrongUser = QStringLiteral("Kullanıcı adı veya parola yanlış !");
const QString NoServer = QStringLiteral("Ana bilgisayar ile bağlantı kurulamadı. #Ana bilgisayarı kontrol ediniz. ");
const QString Locked =
    QStringLiteral("Kullanıcı Hesabınız Kilitlenmiş !##Hesabınızı Sadece [admin] Kullanıcısı Aktif Hale Getirebilir");
const QString Expired =
    QStringLiteral("Hesabınız süreli şekilde oluşturulmuş##Hesabınızın kullanım süresi dolmuştur...");
const QString OnLeave = QStringLiteral("Şu anda izinli göründüğünüz için sisteme giriş yapamazsınız !");
const QString OtherComputer = QStringLiteral("Farklı bir bilgisayarda Kelvaris oturumunuz açıktır! #Diğer "
                                             "bilgisayardaki oturum kapatılacaktır. #Devam etmek istiyor musunuz ? ");
const QString NewDatabase = QStringLiteral("Otomatik veriler oluşturulacak. Bu işlem sadece bir kere yapılacaktır...");

QString sqlDate(int daysFromToday)
{
    // Gives a quoted ISO date literal counted from today, ready to splice into SQL: sqlDate(1) is
    // tomorrow as 'yyyy-MM-dd' inside single quotes, and sqlDate(0) is today.
    return "'" + QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate) + "'";
}

QStringList texts(const MessageCapture &capture)
{
    // Keeps only the text of each captured message, in order, so a test can compare the result
    // with a plain QStringList.
    QStringList out;
    for (const auto &m : capture.messages)
        out << m.text;
    return out;
}

quint16 closedPort()
{
    // The server listens on a port the system picks and stops listening when probe is destroyed on
    // return, which leaves a local port number with nothing behind it for the refused-connection
    // cases.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The session values a login sets, to tell that a refused login left them alone.
struct SessionSnapshot {
    // The default initializers read the globals at construction, so "const SessionSnapshot
    // before;" records the current session and a later SessionSnapshot() is compared with it.
    QString userId = SessionUserId, userName = SessionUserName, server = SessionServer, type = SessionUserType,
            branch = SessionBranchId, image = SessionImagePath, report = SessionReportPath, row = SessionLoginRowNo,
            currency = SessionCurrency, policy = SessionPasswordPolicy;
    // The trailing underscore is needed because export is a C++ keyword.
    bool loggedIn = LoggedIn, keyboard = TouchKeyboardOn, export_ = GridExportAllowed;
    qint64 handle = SessionAppHandle;
    // Writes every captured value back; grid export goes through SetGridExportAllowed instead of a
    // plain assignment.
    void restore() const
    {
        SessionUserId = userId, SessionUserName = userName, SessionServer = server, SessionUserType = type;
        SessionBranchId = branch, SessionImagePath = image, SessionReportPath = report, SessionLoginRowNo = row;
        SessionCurrency = currency, SessionPasswordPolicy = policy, LoggedIn = loggedIn, TouchKeyboardOn = keyboard;
        SetGridExportAllowed(export_);
        SessionAppHandle = handle;
    }
    // TouchKeyboardOn, GridExportAllowed and SessionAppHandle are left out of the comparison, so
    // changes to them do not count as a difference between two snapshots.
    bool operator==(const SessionSnapshot &o) const
    {
        return userId == o.userId && userName == o.userName && server == o.server && type == o.type &&
               branch == o.branch && image == o.image && report == o.report && row == o.row && currency == o.currency &&
               policy == o.policy && loggedIn == o.loggedIn;
    }
};

// The program folder of a login: the schema file and a Tovek.ini that points
// at the suite's database; the data module the login fills.
struct LoginFolder {
    // Shared by the whole suite: make creates these in SetUpTestSuite and remove frees them in
    // TearDownTestSuite, and path dereferences folder, so nothing may call it outside that span.
    static inline QTemporaryDir *folder = nullptr;
    static inline QString savedFolder;
    static inline TFormData *data = nullptr;

    static void make()
    {
        // ProgramFolder is saved before it is replaced so that remove can put it back; the new
        // data module becomes the FormData global that a login fills.
        folder = new QTemporaryDir;
        savedFolder = ProgramFolder;
        ProgramFolder = folder->path();
        QFile::copy(QStringLiteral(TOVEK_SOURCE_DIR "/data/Schema.Xml"), path("Schema.Xml"));
        data = new TFormData;
        FormData = data;
    }
    static void remove()
    {
        // The global is restored and FormData set to null before the objects are deleted, so
        // FormData never points at a freed module; deleting the QTemporaryDir removes the folder
        // and its files.
        ProgramFolder = savedFolder;
        FormData = nullptr;
        delete data;
        delete folder;
    }

    static QString path(const QString &name) { return folder->filePath(name); }
    // Both split ServerHost at the first colon: "db:3306" gives host "db" and port 3306, and a
    // value without a colon gives port 0, because toInt of an empty string is 0.
    static QString host() { return DatabaseTest::ServerHost().section(':', 0, 0); }
    static int port() { return DatabaseTest::ServerHost().section(':', 1).toInt(); }
    static void writeTovekIni(int databasePort)
    {
        const auto params = TestServerParams();
        // The old file is deleted first, so the TIniFile holds only these four DATABASE keys; the
        // port is a parameter so a test can point it at a refused port.
        QFile::remove(path("Tovek.ini"));
        TIniFile ini(path("Tovek.ini"));
        ini.WriteString("DATABASE", "Name", DatabaseTest::DatabaseName());
        ini.WriteString("DATABASE", "User", params.user);
        ini.WriteString("DATABASE", "Password", params.password);
        ini.WriteInteger("DATABASE", "Port", databasePort);
    }
    static void writeLines(const QString &name, const QStringList &lines)
    {
        // Missing subfolders are created first, as for RavaVOR/Ayar.ini; a failing ASSERT_TRUE
        // returns only from this helper, so the calling test carries on.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        ASSERT_TRUE(WriteLineFile(path(name), lines));
    }
    // Database.ini naming the server, the folder flag, the folders and the manual server check.
    static void writeDatabaseIni(const QString &server, const QString &share = "ShareOn",
                                 const QString &images = QString(), const QString &reports = QString(),
                                 const QString &manual = "-1")
    {
        // The second line holds the user name; writing "admin" there is what a later login
        // replaces (the full login test reads the logged-in name back from that line).
        writeLines("Database.ini",
                   {server, "admin", share, images, reports, "ScreenKeyboard_Off", "localhost_off", manual});
    }

    // Before each test: the shared connection on the suite's database, no
    // files of an earlier login, and nobody logged in.
    static void reset()
    {
        const auto params = TestServerParams();
        // A login sets the connection host itself (the localhost test reads it back as
        // ConnectionHost), so each test reconnects with the suite's parameters.
        InitDBConnection(params.host, DatabaseTest::DatabaseName(), params.user, params.password);
        ASSERT_TRUE(ConnectDatabase());
        for (const char *name : {"Database.ini", "Settings.ini", "Tovekid.ini"})
            QFile::remove(path(name));
        // Settings.ini may be a folder left by the unwritable-file test; QFile::remove does not
        // delete folders, so removeRecursively clears that case.
        QDir(path("Settings.ini")).removeRecursively();
        QDir(path("RavaVOR")).removeRecursively();
        writeTovekIni(port());
        writeDatabaseIni(host());
        // An id that no user has, so a refused login that wrote SessionUserId shows up as a
        // snapshot difference.
        SessionUserId = "önceki";
        LoggedIn = false;
    }

    // A user row with a hashed password and the extra columns given.
    static void addUser(const QString &rowNo, const QString &name, const QString &password,
                        const QString &extraColumns = QString(), const QString &extraValues = QString())
    {
        // The statement is built by concatenation: extraColumns and extraValues must each start
        // with ", " and match in count, e.g. ", KILITLIMI" with ", 'True'". The password is stored
        // as its HashPassword value.
        DatabaseTest::Exec("INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE" + extraColumns + ") VALUES ('" + rowNo +
                           "', '" + name + "', '" + HashPassword(password) + "'" + extraValues + ")");
    }

    // Shows a login form as the main window does, fills in the login page
    // and logs in (without the one-second wait of the button).
    static void logIn(TFormUserInput &form, const QString &user, const QString &password)
    {
        // The texts are set after show, so they replace what showing filled in from Database.ini;
        // the checks after each call expect LogIn to have finished when it returns.
        form.show();
        form.Kullanicii->setText(user);
        form.Parola->setText(password);
        form.ApplyLoginPage();
        form.LogIn();
    }

    // Counts every row; SetUp and the case loops empty the table first, so a count of 1 means this
    // login wrote exactly one row.
    static int loginRecords() { return DatabaseTest::Scalar("SELECT COUNT(*) FROM KULLANICILOG").toInt(); }
};

// A clinic database of this version with one user "admin" (password "admin1").
class UserInput : public ClinicDatabaseTest, protected LoginFolder {
  protected:
    static void SetUpTestSuite()
    {
        // The clinic database comes first, then the folder; the single 'True' row in
        // VERITABANI_INSTALL is the state the new-database test expects after a login on a
        // database in use.
        ClinicDatabaseTest::SetUpTestSuite();
        make();
        Exec("INSERT INTO VERITABANI_INSTALL VALUES ('True')");
    }
    static void TearDownTestSuite()
    {
        // Undoes SetUpTestSuite in reverse order.
        LoginFolder::remove();
        ClinicDatabaseTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // The snapshot is retaken before reset changes SessionUserId and LoggedIn, so TearDown
        // restores the values from before this test.
        snapshot = SessionSnapshot();
        reset();
        // Each table a login reads or writes starts empty; AYAR keeps its row and only has A35
        // set.
        for (const char *table : {"KULLANICI", "KULLANICIYETKILERI", "KULLANICILOG", "KULLANICIHATIRLATMA", "SUBELER",
                                  "KARTDOKTOR", "KARTPERSONEL", "KARTKLINIK", "KUR", "SQL_LOG"})
            Exec(QStringLiteral("DELETE FROM ") + table);
        Exec("INSERT INTO KUR (ROWNO, AKTIFPARABIRIMI) VALUES ('0', 'TL')");
        Exec("INSERT INTO KARTKLINIK (ROWNO, UNVANI, ZORSIFRE) VALUES ('0', 'Gülüş Diş Kliniği', 'False')");
        Exec("UPDATE AYAR SET A35 = 'True' WHERE ROWNO = '0'");
        // The admin changed the password yesterday, well under the 214 days after which the change
        // form opens, so tests that do not expect that form do not get it.
        addUser("0", "admin", "admin1", ", SONSIFRETARIH", ", " + sqlDate(-1));
    }
    // Puts back the globals captured in SetUp, whatever the test changed.
    void TearDown() override { snapshot.restore(); }

    SessionSnapshot snapshot;
};

TEST_F(UserInput, AnEmptyDatabaseIniShowsTheDefaults)
{
    QFile::remove(path("Database.ini"));
    // Preset to true to show that showing the form clears it when Database.ini is missing; 777
    // reappears as the Handle line in Settings.ini.
    TouchKeyboardOn = true;
    SessionAppHandle = 777;
    TFormUserInput form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "KELVARIS KULLANICI GİRİŞİ");
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabGiris);
    EXPECT_EQ(form.Kullanicii->text(), "admin");
    EXPECT_EQ(form.EditSunucu->text(), "");
    EXPECT_EQ(form.EditResimYolu->text(), DefaultImageFolder());
    EXPECT_EQ(form.EditRaporYolu->text(), DefaultReportFolder());
    EXPECT_FALSE(form.CheckKeyboard->Checked());
    EXPECT_FALSE(TouchKeyboardOn);
    EXPECT_FALSE(form.cSunucu->Checked());
    // Showing the form already writes Settings.ini, with only the section line and the handle.
    EXPECT_EQ(ReadLineFile(path("Settings.ini")), (QStringList{"[TOVEK_CONST]", "Handle=777"}));
    EXPECT_FALSE(QFile::exists(path("Database.ini"))) << "showing the page saves nothing";
}

TEST_F(UserInput, RefusalsAreDecidedBeforeAnythingIsWritten)
{
    struct Case {
        const char *name;
        QString user, password;
        QString columns, values; // of the user row of "ayse" (password "Parola1")
        QString message;         // empty: the login goes through
    };
    const QString limit = ", KULLANIMSURESIDOLSUN, KULLANIMSURESI", leave = ", IZINBASTARIH, IZINBITTARIH";
    // The boundaries traced below: a usage limit dated today or earlier refuses, tomorrow passes;
    // leave refuses only when it began before today and ends after today; a NULL end or the flag
    // 'False' never refuses.
    const std::vector<Case> cases = {
        {"wrong password", "ayse", "parola1", "", "", WrongUser},
        {"unknown user", "kemal", "Parola1", "", "", WrongUser},
        {"user name holding SQL", "x' or '1'='1' -- ", "x", "", "", WrongUser},
        {"password holding SQL", "ayse", "' OR '1'='1", "", "", WrongUser},
        // characters the latin5 table cannot hold: a lookup as any other, never the failure form
        {"user name with €", "a€", "Parola1", "", "", WrongUser},
        {"user name in Cyrillic and an emoji", QString::fromUtf8("Иван\xF0\x9F\x98\x80"), "Parola1", "", "", WrongUser},
        {"locked", "ayse", "Parola1", ", KILITLIMI", ", 'True'", Locked},
        {"not locked", "ayse", "Parola1", ", KILITLIMI, HESAPTURU", ", 'False', 'Personel'", ""},
        {"expiry today", "ayse", "Parola1", limit, ", 'True', " + sqlDate(0), Expired},
        {"expiry passed", "ayse", "Parola1", limit, ", 'True', " + sqlDate(-10), Expired},
        {"expiry tomorrow", "ayse", "Parola1", limit, ", 'True', " + sqlDate(1), ""},
        {"expiry date without the flag", "ayse", "Parola1", limit, ", 'False', " + sqlDate(-1), ""},
        {"on leave", "ayse", "Parola1", leave, ", " + sqlDate(-1) + ", " + sqlDate(1), OnLeave},
        {"leave ends today", "ayse", "Parola1", leave, ", " + sqlDate(-5) + ", " + sqlDate(0), ""},
        {"leave begins today", "ayse", "Parola1", leave, ", " + sqlDate(0) + ", " + sqlDate(5), ""},
        {"leave without an end", "ayse", "Parola1", leave, ", " + sqlDate(-5) + ", NULL", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the row of "ayse" and what a login writes are cleared; the admin row from SetUp
        // stays.
        Exec("DELETE FROM KULLANICI WHERE ROWNO = 'U1'");
        Exec("DELETE FROM KULLANICILOG");
        Exec("DELETE FROM KULLANICIHATIRLATMA");
        QFile::remove(path("Settings.ini"));
        addUser("U1", "ayse", "Parola1", c.columns, c.values);
        // Resets the session to how SetUp found it, so a successful earlier case does not leak
        // into "before"; the next two lines repeat what reset sets.
        snapshot.restore();
        SessionUserId = "önceki";
        LoggedIn = false;
        // Taken after the resets above, so a refusal must leave exactly these values.
        const SessionSnapshot before;

        MessageCapture capture;
        TFormUserInput form;
        logIn(form, c.user, c.password);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(texts(capture).isEmpty()) << texts(capture).join('|').toStdString();
            EXPECT_TRUE(LoggedIn);
            EXPECT_EQ(SessionUserId, "U1");
            EXPECT_EQ(loginRecords(), 1);
        } else {
            EXPECT_EQ(texts(capture), QStringList{c.message});
            EXPECT_EQ(SessionSnapshot(), before) << "no half-written session";
            EXPECT_EQ(loginRecords(), 0);
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICIHATIRLATMA"), "0");
            // Settings.ini was deleted before the case and showing the form writes two lines, so a
            // refusal must not have added any.
            EXPECT_EQ(ReadLineFile(path("Settings.ini")).size(), 2);
            EXPECT_TRUE(form.isVisible()) << "the form stays for another try";
        }
    }
}

// A name with a character that latin5 lacks finds the user whose name was
// saved from the same text: both are what the column stores ("a?").
TEST_F(UserInput, ANameTheTableCannotHoldIsTakenAsTheTableStoresIt)
{
    // The name is quoted with QuotedSql and sent by SQLGonder; the next check shows the column
    // stores it as "a?".
    SQLGonder("INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE) VALUES ('U2', " + QuotedSql("a€") + ", " +
              QuotedSql(HashPassword("Parola1")) + ")");
    EXPECT_EQ(Scalar("SELECT KULLANICIADI FROM KULLANICI WHERE ROWNO = 'U2'"), "a?");
    MessageCapture capture;
    TFormUserInput form;
    logIn(form, "a€", "Parola1");
    EXPECT_TRUE(texts(capture).isEmpty()) << texts(capture).join('|').toStdString();
    EXPECT_TRUE(LoggedIn);
    EXPECT_EQ(SessionUserId, "U2");
}

TEST_F(UserInput, ALoginFillsTheSessionTheDataModuleAndTheFiles)
{
    // Both folders exist before the login, which is expected to report them as the session's image
    // and report paths.
    QDir().mkpath(path("resim"));
    QDir().mkpath(path("rapor/Tables"));
    writeDatabaseIni(host(), "ShareOn", path("resim"), path("rapor"));
    // The second line is expected to be replaced by the server ("eski sunucu" becomes host()),
    // while the other two lines stay.
    writeLines("RavaVOR/Ayar.ini", {"sms", "eski sunucu", "3"});
    // S2 is marked SILINDI, so DatasetSube holding only S1 shows that deleted branches are left
    // out.
    Exec("INSERT INTO SUBELER (CARI_ID, UNVANI, SILINDI) VALUES ('S1', 'Kadıköy', 'False'), "
         "('S2', 'Kapanan', 'True')");
    Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, STOKDEPOID) VALUES ('D1', 'Dt. Şeyma Işık', 'DEPO7')");
    // The password has a space and a non-ASCII letter; the last change was 30 days ago, so no
    // change form opens.
    addUser("U7", "seyma", "Gül 42", ", HESAPTURU, HESAPCARIID, SUBE_ID, SONSIFRETARIH",
            ", 'Doktor', 'D1', 'S1', " + sqlDate(-30));
    Exec("INSERT INTO KULLANICIYETKILERI (ROWNO, KULLANICIID, YETKIKODU) VALUES ('Y1', 'U7', '4223')");
    // Read back below as SessionPasswordPolicy "True".
    Exec("UPDATE KARTKLINIK SET ZORSIFRE = 'True'");
    // Starts false so that GridExportAllowed being true afterwards comes from the login and the
    // user's right 4223.
    SetGridExportAllowed(false);
    SessionAppHandle = 4242;

    MessageCapture capture;
    TFormUserInput form;
    form.show();
    form.Kullanicii->clear();
    // Typed as key events rather than setText, so the box's input handling applies: "ŞEYMA"
    // arrives as "seyma".
    typeText(form.Kullanicii, "ŞEYMA");
    EXPECT_EQ(form.Kullanicii->text(), "seyma") << "typed in lower-case ASCII";
    typeText(form.Parola, "Gül 42");
    // Return starts the login through the form's own path: TabBaglaniyor shows first, and the form
    // hides only later, so QTRY polls for up to 15 seconds.
    QTest::keyClick(form.Parola, Qt::Key_Return);
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabBaglaniyor);
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 15000);
    EXPECT_TRUE(texts(capture).isEmpty()) << texts(capture).join('|').toStdString();

    EXPECT_TRUE(LoggedIn);
    EXPECT_EQ(SessionUserId, "U7");
    EXPECT_EQ(SessionUserName, "seyma");
    EXPECT_EQ(SessionServer, host());
    EXPECT_EQ(SessionBusinessId, "0");
    EXPECT_EQ(SessionUserType, "Doktor");
    EXPECT_EQ(SessionUserTitle, "Dt. Şeyma Işık");
    EXPECT_EQ(SessionUserAccountId, "D1");
    EXPECT_EQ(SessionStoreId, "DEPO7");
    EXPECT_TRUE(BranchesInUse);
    EXPECT_EQ(SessionBranchId, "S1");
    EXPECT_EQ(SessionBranchCaption, "ŞUBE : Kadıköy");
    EXPECT_EQ(SessionPasswordPolicy, "True");
    EXPECT_EQ(SessionSoundOption, "True");
    EXPECT_EQ(SessionImagePath, path("resim"));
    EXPECT_EQ(SessionReportPath, path("rapor"));
    EXPECT_EQ(SessionCurrency, "TL");
    EXPECT_EQ(ReminderTableExists, "True");
    EXPECT_EQ(LocalMacAddress, GetLocalMacAddress());
    EXPECT_EQ(LocalIPAddress, GetLocalIPAddress());
    EXPECT_TRUE(GridExportAllowed) << "right 4223";

    ASSERT_NE(FormData, nullptr);
    EXPECT_EQ(FormData->DataSetKullanici->RecordCount(), 1);
    EXPECT_EQ(FormData->DataSetKullanici->FieldByName("KULLANICIADI")->AsString(), "seyma");
    EXPECT_EQ(FormData->DatasetKullaniciYetkileri->RecordCount(), 1);
    EXPECT_EQ(FormData->DataSetIsyeri->FieldByName("UNVANI")->AsString(), "Gülüş Diş Kliniği");
    EXPECT_EQ(FormData->DatasetSube->RecordCount(), 1);
    EXPECT_EQ(FormData->DatasetSube->FieldByName("CARI_ID")->AsString(), "S1");
    EXPECT_EQ(FormData->DataSetKur->FieldByName("AKTIFPARABIRIMI")->AsString(), "TL");

    // SettingsIniLines builds the expected file from these fields in this order.
    EXPECT_EQ(ReadLineFile(path("Settings.ini")), SettingsIniLines({host(), "0", path("resim"), path("rapor"), "U7",
                                                                    "seyma", "Doktor", "Dt. Şeyma Işık", "D1"}));
    EXPECT_EQ(ReadLineFile(path("Settings.ini"))[1], "Handle=4242");
    EXPECT_EQ(ReadLineFile(path("Database.ini"))[1], "seyma");
    EXPECT_EQ(ReadLineFile(path("RavaVOR/Ayar.ini")), (QStringList{"sms", host(), "3"}));
    // CONCAT_WS joins the fields with '|' and IFNULL turns a missing exit date into '-', so the
    // one open session reads "...|-".
    EXPECT_EQ(Scalar("SELECT CONCAT_WS('|', ROWNO, USERID, TARIH, LOCALIP, LOCALMAC, IFNULL(CIKISTARIH, '-')) "
                     "FROM KULLANICILOG"),
              QStringList({SessionLoginRowNo, "U7", QDate::currentDate().toString(Qt::ISODate), LocalIPAddress,
                           LocalMacAddress, "-"})
                  .join('|'));
    // One reminder row for the user, dated today, with BACKUPUYARI 'False'.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS('|', USER_ID, TARIH, BACKUPUYARI) FROM KULLANICIHATIRLATMA"),
              "U7|" + QDate::currentDate().toString(Qt::ISODate) + "|False");
}

TEST_F(UserInput, AdminIsNeverLockedNorExpiredAndSeesAllBranches)
{
    // Every refusal condition is set on the admin row, along with an account kind and a branch;
    // the login still goes through, SessionUserType stays empty, the branch is "none" and no
    // branch row is loaded.
    Exec("UPDATE KULLANICI SET KILITLIMI = 'True', KULLANIMSURESIDOLSUN = 'True', KULLANIMSURESI = " + sqlDate(-1) +
         ", HESAPTURU = 'Doktor', SUBE_ID = 'S1'");
    Exec("INSERT INTO SUBELER (CARI_ID, UNVANI, SILINDI) VALUES ('S1', 'Kadıköy', 'False')");
    MessageCapture capture;
    TFormUserInput form;
    logIn(form, "admin", "admin1");
    EXPECT_TRUE(texts(capture).isEmpty());
    EXPECT_TRUE(LoggedIn);
    EXPECT_EQ(SessionUserId, "0");
    EXPECT_EQ(SessionUserType, "") << "no account kind for admin";
    EXPECT_TRUE(BranchesInUse);
    EXPECT_EQ(SessionBranchId, "none");
    EXPECT_EQ(SessionBranchCaption, "ŞUBE : TÜMÜ");
    EXPECT_EQ(FormData->DatasetSube->RecordCount(), 0);
}

TEST_F(UserInput, ShareOffGivesNoFolders)
{
    // With ShareOff the given folders are ignored: both paths become "none". SUBELER is empty
    // here, so branches are off and the caption reads MERKEZ.
    writeDatabaseIni(host(), "ShareOff", "/resim", "/rapor");
    TFormUserInput form;
    logIn(form, "admin", "admin1");
    ASSERT_TRUE(LoggedIn);
    EXPECT_EQ(SessionImagePath, "none");
    EXPECT_EQ(SessionReportPath, "none");
    EXPECT_TRUE(ReadLineFile(path("Settings.ini")).contains("ImagePath=none"));
    EXPECT_FALSE(BranchesInUse);
    EXPECT_EQ(SessionBranchCaption, "ŞUBE : MERKEZ");
}

TEST_F(UserInput, ThisComputerIsLocalhostAndStaysInDatabaseIni)
{
    // "Bu Bilgisayar" makes the connection use localhost, which reaches the test server only when
    // it runs on this computer.
    if (host() != "127.0.0.1" && host() != "localhost")
        GTEST_SKIP() << "the test server is not on this computer";
    writeDatabaseIni("Bu Bilgisayar");
    TFormUserInput form;
    logIn(form, "admin", "admin1");
    ASSERT_TRUE(LoggedIn);
    EXPECT_EQ(ConnectionHost, QStringLiteral("localhost:%1").arg(port()));
    EXPECT_EQ(SessionServer, "localhost");
    // Database.ini keeps the words as written, while the connection and the session use localhost.
    EXPECT_EQ(ReadLineFile(path("Database.ini"))[0], "Bu Bilgisayar");
    EXPECT_TRUE(ReadLineFile(path("Settings.ini")).contains("ServerIP=localhost"));
}

TEST_F(UserInput, AClearPasswordOfAnOlderDatabaseIsReplacedByItsHash)
{
    const QString password = "Eski-Parola-4321";
    // Stored as plain text, without HashPassword, like a row from an older database.
    Exec("INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE) VALUES ('U3', 'mehmet', '" + password + "')");
    {
        MessageCapture capture;
        TFormUserInput form;
        // A lower-case copy is refused and leaves the stored value unchanged: the comparison is
        // case-sensitive and a refusal rewrites nothing.
        logIn(form, "mehmet", password.toLower());
        EXPECT_EQ(texts(capture), QStringList{WrongUser}) << "letter case counts";
        EXPECT_EQ(Scalar("SELECT SIFRE FROM KULLANICI WHERE ROWNO = 'U3'"), password);
    }
    {
        TFormUserInput form;
        logIn(form, "mehmet", password);
        EXPECT_TRUE(LoggedIn);
    }
    // After the accepted login SIFRE holds a hash that MatchPassword accepts as a hash match for
    // the same password.
    const QString stored = Scalar("SELECT SIFRE FROM KULLANICI WHERE ROWNO = 'U3'");
    EXPECT_TRUE(IsPasswordHash(stored)) << stored.toStdString();
    EXPECT_EQ(MatchPassword(stored, password), TPasswordMatch::Hash);
    // Exactly one journalled UPDATE writes the hash, and no journal line contains the plain
    // password.
    const QStringList journal = Journal();
    EXPECT_EQ(journal.filter("UPDATE KULLANICI SET SIFRE = '" + stored + "'").size(), 1);
    EXPECT_TRUE(journal.filter(password).isEmpty()) << "no journalled statement carries the password";

    // A third login finds the hash and must leave it unchanged, so the password is hashed only
    // once.
    LoggedIn = false;
    TFormUserInput form;
    logIn(form, "mehmet", password);
    EXPECT_TRUE(LoggedIn);
    EXPECT_EQ(Scalar("SELECT SIFRE FROM KULLANICI WHERE ROWNO = 'U3'"), stored) << "hashed once";
}

TEST_F(UserInput, AnOpenSessionOnAnotherComputer)
{
    struct Case {
        const char *name;
        QString policy;
        // answer is the reply given to the question, asked whether the question appears, and
        // otherClosed whether the DIGER row gets today's exit date.
        bool answer, asked, loggedIn, otherClosed;
    };
    const std::vector<Case> cases = {
        {"single session rule, Evet", "True", true, true, true, true},
        {"single session rule, Hayır", "True", false, true, false, false},
        {"no single session rule", "False", true, false, true, false},
    };
    const QString today = sqlDate(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM KULLANICILOG");
        Exec("UPDATE KARTKLINIK SET ZORSIFRE = '" + c.policy + "'");
        // Two open sessions on other computers, both without an exit date: DIGER belongs to admin
        // ('0'), BASKA to U9.
        Exec("INSERT INTO KULLANICILOG VALUES ('DIGER', '0', " + today +
             ", '08:00:00', '10.0.0.99', 'fe-ed-00-00-00-01', NULL, NULL), ('BASKA', 'U9', " + today +
             ", '08:00:00', '10.0.0.98', 'fe-ed-00-00-00-02', NULL, NULL)");
        LoggedIn = false;
        MessageCapture capture;
        // The value the captured question returns.
        capture.answer = c.answer;
        TFormUserInput form;
        logIn(form, "admin", "admin1");
        EXPECT_EQ(texts(capture), c.asked ? QStringList{OtherComputer} : QStringList{});
        EXPECT_EQ(LoggedIn, c.loggedIn);
        // The two seeded rows, plus one when the login succeeds.
        EXPECT_EQ(loginRecords(), c.loggedIn ? 3 : 2);
        EXPECT_EQ(Scalar("SELECT IFNULL(CIKISTARIH, '-') FROM KULLANICILOG WHERE ROWNO = 'DIGER'"),
                  c.otherClosed ? QDate::currentDate().toString(Qt::ISODate) : QString("-"));
        EXPECT_EQ(Scalar("SELECT IFNULL(CIKISTARIH, '-') FROM KULLANICILOG WHERE ROWNO = 'BASKA'"), "-")
            << "another user's session stays";
    }
}

TEST_F(UserInput, ThePasswordChangeIsOfferedAfterSixMonths)
{
    struct Case {
        const char *name;
        QString policy, lastChange;
        bool offered;
    };
    // 214 days since the change offers the form and 200 do not; a NULL date always offers it and a
    // 'False' policy never does.
    const std::vector<Case> cases = {
        {"seven months", "True", sqlDate(-214), true},
        {"never changed", "True", "NULL", true},
        {"six months and some days", "True", sqlDate(-200), false},
        {"no password policy", "False", sqlDate(-400), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE KARTKLINIK SET ZORSIFRE = '" + c.policy + "'");
        Exec("UPDATE KULLANICI SET SONSIFRETARIH = " + c.lastChange + " WHERE ROWNO = '0'");
        Exec("DELETE FROM KULLANICILOG");
        LoggedIn = false;
        QString offered;
        // Any form still open after three seconds was not expected: it is closed.
        QTimer guard;
        // Started only when no form is expected: after three seconds it records and closes any
        // modal window, so logIn returns and the title check fails instead of the test hanging.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                offered = modal->windowTitle();
                modal->close();
            }
        });
        if (c.offered)
            ActOnNextModal([&](QWidget *modal) {
                offered = modal->windowTitle();
                modal->close();
            });
        else
            guard.start(3000);
        TFormUserInput form;
        logIn(form, "admin", "admin1");
        EXPECT_EQ(offered, c.offered ? "ŞİFRE GÜNCELLEME FORMU" : "");
        EXPECT_TRUE(LoggedIn) << "closing it without a change does not stop the login";
    }
    // The boundary, checked directly: 213 days after the last change is not due, 214 is.
    EXPECT_FALSE(PasswordChangeDue(QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(213)));
    EXPECT_TRUE(PasswordChangeDue(QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(214)));
}

// The central service's server list, each entry enciphered as the service sends it.
QByteArray serverListAnswer(const QStringList &entries)
{
    QByteArray items;
    for (const QString &entry : entries)
        items += "<string>" + EncryptString(entry.toUtf8(), CipherSettings().Key) + "</string>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><SunucuBilgileriGetirResponse "
           "xmlns=\"http://tempuri.org/\"><SunucuBilgileriGetirResult>" +
           items + "</SunucuBilgileriGetirResult></SunucuBilgileriGetirResponse></soap:Body></soap:Envelope>";
}

int lookUps(const FakeKelvarisService &central)
{
    int n = 0;
    // Only requests for SunucuBilgileriGetir are counted; other operations add 0.
    for (const auto &request : central.Requests())
        n += request.Operation == "SunucuBilgileriGetir";
    return n;
}

TEST_F(UserInput, WithoutAServerOneLookUpThenTheMessage)
{
    // A port nothing listens on, used as the server port in Database.ini or as the database port
    // in Tovek.ini.
    const QString refused = QString::number(closedPort());
    struct Case {
        const char *name;
        QString server;
        int databasePort;
        QString manual;
        int lookUps;
    };
    // A manual value of "0" lets the login ask the central service once and "-1" skips the
    // look-up; the service answers with the same refused address, so a second attempt would fail
    // again and lookUps allows at most one.
    const std::vector<Case> cases = {
        {"refused port, central look-up", "127.0.0.1:" + refused, port(), "0", 1},
        {"refused port, manual server check", "127.0.0.1:" + refused, port(), "-1", 0},
        {"wrong port in Tovek.ini", host(), refused.toInt(), "-1", 0},
        {"wrong port in Tovek.ini, central look-up", host(), refused.toInt(), "0", 1},
    };
    // The customer code the look-up sends.
    writeLines("Tovekid.ini", {"ABC123456789"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeTovekIni(c.databasePort);
        FakeKelvarisService central;
        // The look-ups counted below are the requests this fake receives.
        central.UseAsCentralService();
        central.SetAnswer("SunucuBilgileriGetir",
                          {200, serverListAnswer({"127.0.0.1:" + refused, "destek", "sa", "x"})});
        writeDatabaseIni(c.server, "ShareOn", "", "", c.manual);
        const SessionSnapshot before;
        MessageCapture capture;
        TFormUserInput form;
        logIn(form, "admin", "admin1");
        EXPECT_EQ(texts(capture), QStringList{NoServer});
        EXPECT_EQ(lookUps(central), c.lookUps) << "never an endless loop";
        EXPECT_EQ(SessionSnapshot(), before);
        EXPECT_TRUE(form.isVisible());
    }
}

TEST_F(UserInput, LookUpServerAsksTheCentralServerForTheCustomerCode)
{
    // The customer table on the test server, which the look-up reaches with the host, database,
    // user and password from the server list answered below.
    Exec("CREATE TABLE IF NOT EXISTS TOVEK_MUSTERILER (_KOD VARCHAR(20), _SERVER_IP VARCHAR(50))");
    Exec("DELETE FROM TOVEK_MUSTERILER");
    // The rows cover an address with spaces around it, an empty address, and a code with a quote
    // doubled for SQL.
    Exec("INSERT INTO TOVEK_MUSTERILER VALUES ('ABC123456789', ' 10.1.2.3 '), ('BOS', ''), ('O''NEIL', '10.9.9.9')");
    FakeKelvarisService central;
    central.UseAsCentralService();
    const auto p = TestServerParams();
    central.SetAnswer("SunucuBilgileriGetir", {200, serverListAnswer({p.host, DatabaseName(), p.user, p.password})});
    TMySqlRemoteConnection remote;
    // Without Tovekid.ini the look-up throws runtime_error instead of returning.
    EXPECT_THROW(LookUpServer(remote), std::runtime_error) << "no Tovekid.ini";

    const std::vector<std::pair<QString, QString>> cases = {
        {"ABC123456789XYZ", "10.1.2.3"}, {"BOS", "False"}, {"YOK", "False"}, {"O'NEIL", "10.9.9.9"}};
    for (const auto &[code, address] : cases) {
        writeLines("Tovekid.ini", {code});
        EXPECT_EQ(LookUpServer(remote), address) << code.toStdString();
    }
    // An empty server entry and an HTTP 500 answer both give "False" instead of throwing.
    central.SetAnswer("SunucuBilgileriGetir", {200, serverListAnswer({"", DatabaseName(), p.user, p.password})});
    EXPECT_EQ(LookUpServer(remote), "False") << "no server in the list";
    central.SetAnswer("SunucuBilgileriGetir", {500, "bozuk"});
    EXPECT_EQ(LookUpServer(remote), "False") << "no list";
}

TEST_F(UserInput, DatabaseIniOfAnyLengthOrGarbage)
{
    QByteArray junk;
    // Fixed bytes from a simple formula, the same on every run: i = 0 gives 13, and i = 1 gives
    // 7932 % 256 = 252.
    for (int i = 0; i < 5000; ++i)
        junk += char((i * 7919 + 13) % 256);
    QFile file(path("Database.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(junk);
    file.close();
    {
        MessageCapture capture;
        TFormUserInput form;
        logIn(form, "admin", "admin1");
        // The garbage file names no reachable server, so the login ends with NoServer and stays
        // logged out.
        EXPECT_EQ(texts(capture), QStringList{NoServer});
        EXPECT_FALSE(LoggedIn);
    }
    // A file of only the server line, one of three lines and one of thirty: short files are padded
    // to eight lines, longer ones keep their extra lines, and the second line becomes "admin".
    for (int length : {1, 3, 30}) {
        SCOPED_TRACE(length);
        QStringList lines{host()};
        while (lines.size() < length)
            lines << "fazla " + QString::number(lines.size());
        writeLines("Database.ini", lines);
        LoggedIn = false;
        MessageCapture capture;
        TFormUserInput form;
        logIn(form, "admin", "admin1");
        EXPECT_TRUE(texts(capture).isEmpty());
        EXPECT_TRUE(LoggedIn);
        const QStringList written = ReadLineFile(path("Database.ini"));
        EXPECT_EQ(written.size(), std::max(length, 8));
        EXPECT_EQ(written.value(1), "admin");
    }
}

TEST_F(UserInput, AnUnwritableSettingsIniRefusesTheLogin)
{
    // A folder at the file's path makes writing Settings.ini fail; the login is refused with no
    // session change and no log row, and reset removes the folder afterwards.
    QDir().mkpath(path("Settings.ini"));
    const SessionSnapshot before;
    MessageCapture capture;
    TFormUserInput form;
    logIn(form, "admin", "admin1");
    EXPECT_EQ(texts(capture), QStringList{"Sistem Hatası !"});
    EXPECT_FALSE(LoggedIn);
    EXPECT_EQ(SessionSnapshot(), before);
    EXPECT_EQ(loginRecords(), 0);
}

TEST_F(UserInput, WithoutActiveCurrencyTheClinicChoosesOne)
{
    // EmptyCurrency keeps row 0 with an empty AKTIFPARABIRIMI, NoRow has no row at all, and Closed
    // has the empty row and a currency form closed without a choice.
    enum Row { EmptyCurrency, NoRow, Closed };
    for (const Row row : {EmptyCurrency, NoRow, Closed}) {
        SCOPED_TRACE(int(row));
        Exec("DELETE FROM KUR");
        if (row != NoRow)
            Exec("INSERT INTO KUR (ROWNO, AKTIFPARABIRIMI) VALUES ('0', '')");
        LoggedIn = false;
        MessageCapture capture;
        bool warnedAndStayed = false;
        // The currency form opens during the login: Return with nothing chosen warns and leaves
        // the form open, three Down presses land on EURO, and Tamam confirms.
        ActOnNextModal([&](QWidget *window) {
            auto *form = qobject_cast<TFormAktifParaBirimiDegistir *>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), "AKTİF PARA BİRİMİ SEÇİM FORMU");
            if (row == Closed) {
                form->close();
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            QTest::keyClick(form, Qt::Key_Return);
            warnedAndStayed = texts(capture) == QStringList{"Lütfen para birimi seçiniz !"} && form->isVisible();
            form->CBrim->setFocus();
            QTest::keyClick(form->CBrim, Qt::Key_Down);
            QTest::keyClick(form->CBrim, Qt::Key_Down);
            QTest::keyClick(form->CBrim, Qt::Key_Down);
            EXPECT_EQ(form->CBrim->currentText(), "EURO");
            form->Tamam->trigger();
        });
        TFormUserInput login;
        logIn(login, "admin", "admin1");
        EXPECT_TRUE(LoggedIn);
        if (row == Closed) {
            // Closing the form without a choice still logs in, with an empty currency.
            EXPECT_EQ(SessionCurrency, "") << "the login goes on without a currency";
            continue;
        }
        EXPECT_TRUE(warnedAndStayed);
        EXPECT_EQ(SessionCurrency, "EURO");
        // CONCAT puts the count next to the value: "1EURO" means exactly one row 0 holding EURO,
        // so a missing row has been inserted.
        EXPECT_EQ(Scalar("SELECT CONCAT(COUNT(*), MAX(AKTIFPARABIRIMI)) FROM KUR WHERE ROWNO = '0'"), "1EURO");
    }
}

// The login form waits for the user without repainting itself (the text
// cursor of the password box, which blinks, is held still here).
TEST_F(UserInput, AnIdleLoginFormDoesNotRepaint)
{
    const int flashTime = QApplication::cursorFlashTime();
    // A flash time of 0 stops the caret blink; qScopeGuard restores the old value on every exit,
    // including an early ASSERT return.
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([&] { QApplication::setCursorFlashTime(flashTime); });
    TFormUserInput form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    PaintCount paints(&form);
    // Paints during the first 500 ms are discarded as the fade-in; after that, at most 5 paints
    // are allowed in one second, and Painters() names them on failure.
    paints.Over(500); // fading in
    EXPECT_LE(paints.Over(1000), 5) << paints.Painters();
}

TEST_F(UserInput, PagesKeysAndTheSettingsPage)
{
    QDir().mkpath(path("Report/Tables"));
    TFormUserInput form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    form.Parola->setText("gizli");
    // The password shows in clear text only while the image is held down.
    QTest::mousePress(form.Oimage4, Qt::LeftButton);
    EXPECT_EQ(form.Parola->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(form.Oimage4, Qt::LeftButton);
    EXPECT_EQ(form.Parola->echoMode(), QLineEdit::Password);

    QTest::mouseClick(form.ButtonSunucu, Qt::LeftButton);
    ASSERT_EQ(form.PageControl->currentWidget(), form.TabSunucu);
    form.EditSunucu->setText("10.9.8.7");
    // The keyboard flag changes at once; Esc on the settings page returns to the login page
    // without saving, and the flag goes back.
    form.CheckKeyboard->click();
    EXPECT_TRUE(TouchKeyboardOn) << "at once";
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabGiris);
    EXPECT_EQ(ReadLineFile(path("Database.ini"))[0], host()) << "going back saves nothing";
    EXPECT_FALSE(TouchKeyboardOn);

    QTest::mouseClick(form.ButtonSunucu, Qt::LeftButton);
    // F2 saves: the server is trimmed, unchecking cSunucu writes "0" as the last line, the
    // keyboard flag is written as ScreenKeyboard_On, and the folders get their defaults.
    form.EditSunucu->setText(" 10.9.8.7 ");
    form.cSunucu->SetChecked(false);
    form.CheckKeyboard->SetChecked(true);
    QTest::keyClick(&form, Qt::Key_F2);
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabGiris);
    EXPECT_EQ(ReadLineFile(path("Database.ini")),
              (QStringList{"10.9.8.7", "admin", "ShareOn", DefaultImageFolder(), DefaultReportFolder(),
                           "ScreenKeyboard_On", "localhost_off", "0"}));
    EXPECT_EQ(form.LoginServer, "10.9.8.7");
    EXPECT_TRUE(TouchKeyboardOn);

    // Esc does nothing on the connecting page; on the login page it hides the form and clears
    // LoggedIn.
    form.PageControl->setCurrentWidget(form.TabBaglaniyor);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "no Esc while connecting";
    form.PageControl->setCurrentWidget(form.TabGiris);
    LoggedIn = true;
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(LoggedIn);
}

// A database without any table: the first login makes the schema.
class UserInputNewDatabase : public DatabaseTest, protected LoginFolder {
  protected:
    static void SetUpTestSuite()
    {
        // DatabaseTest starts with no tables, unlike ClinicDatabaseTest, so the first login has a
        // schema to build.
        DatabaseTest::SetUpTestSuite();
        make();
    }
    static void TearDownTestSuite()
    {
        LoginFolder::remove();
        DatabaseTest::TearDownTestSuite();
    }
    // Only reset: there are no tables yet to empty.
    void SetUp() override { reset(); }
    void TearDown() override { snapshot.restore(); }

    // Filled from the globals when the fixture is constructed, before reset in SetUp changes them,
    // and restored in TearDown.
    SessionSnapshot snapshot;
};

TEST_F(UserInputNewDatabase, TheFirstLoginMakesTheSchemaOfThisVersion)
{
    const QString tables = "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()";
    ASSERT_EQ(Scalar(tables), "0");
    {
        MessageCapture capture;
        TFormUserInput form;
        // No user and no clinic data exist yet, so this first login builds the schema, shows
        // NewDatabase and stays logged out.
        logIn(form, "admin", "admin1");
        // No user and no clinic data yet: the default data is to bring the
        // admin account (this test program has no loader, so none comes).
        EXPECT_EQ(texts(capture), QStringList{NewDatabase});
        EXPECT_FALSE(LoggedIn);
    }
    // The schema now has more than 100 tables, AYAR.A33 holds the program version, kullanicilog
    // has its LOCALMAC column and VERITABANI_INSTALL holds no mark.
    EXPECT_GT(Scalar(tables).toInt(), 100);
    EXPECT_EQ(Scalar("SELECT A33 FROM AYAR WHERE ROWNO = '0'"), ProgramVersionText);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                     "TABLE_NAME = 'kullanicilog' AND COLUMN_NAME = 'LOCALMAC'"),
              "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VERITABANI_INSTALL WHERE _INSTALL = 'True'"), "0")
        << "no default data was loaded";

    // With an admin row and a currency in place, a wrong password only gives the refusal; the
    // retry reuses the same form and calls LogIn without ApplyLoginPage, logs in with no message
    // and adds the single 'True' mark.
    addUser("0", "admin", "admin1");
    Exec("INSERT INTO KUR (ROWNO, AKTIFPARABIRIMI) VALUES ('0', 'TL')");
    MessageCapture capture;
    TFormUserInput form;
    logIn(form, "admin", "yanlis");
    EXPECT_EQ(texts(capture), QStringList{"Kullanıcı adı veya parola yanlış !"}) << "a refused attempt loads nothing";
    capture.messages.clear();
    form.Parola->setText("admin1");
    form.LogIn();
    EXPECT_EQ(texts(capture), QStringList{}) << "a database in use is never loaded over: it only gets the mark";
    EXPECT_TRUE(LoggedIn);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VERITABANI_INSTALL WHERE _INSTALL = 'True'"), "1");
}

} // namespace
