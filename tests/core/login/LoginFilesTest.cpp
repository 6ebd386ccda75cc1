/*
 * Tests the login helpers that read and write the program folder's text files and build login SQL
 * text. LoginSettingsFromLines and DatabaseIniLines convert between the eight DATABASE.INI lines
 * and TLoginSettings, and RefreshConnectionFiles keeps the server line of Database.ini and
 * ravavor/ayar.ini in step. Further tests cover the settings ini layout, database account settings
 * and host text, the customer code, user name folding, MAC address text, KULLANICILOG statements
 * and password matching. The LoginFiles fixture points ProgramFolder at a fresh temporary folder
 * for each test and restores it afterwards, so file lookups only see what the test wrote.
 */
#include "Login.h"
#include "LoginFiles.h"
#include "IniFiles.h"
#include "Passwords.h"
#include "Session.h"
#include "SqlText.h"
#include "Version.h"
#include "Workstation.h"

#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder of its own for each test.
class LoginFiles : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Asserted before ProgramFolder changes, so a failed temporary folder stops the test
        // early.
        ASSERT_TRUE(dir_.isValid());
        savedFolder_ = ProgramFolder;
        ProgramFolder = dir_.path();
    }
    void TearDown() override { ProgramFolder = savedFolder_; }

    QString path(const QString &name) const { return dir_.path() + QLatin1Char('/') + name; }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        // Creates parent folders, so names such as ravavor/ayar.ini can be written.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A report folder with one sub-folder, so that the folder flag is on.
    QString reportFolderWithTemplates() const
    {
        // Report/Tables makes the Report folder exist with one sub-folder inside it.
        QDir().mkpath(path("Report/Tables"));
        return path("Report");
    }

    QTemporaryDir dir_;
    QString savedFolder_;
};

// Empty or blank lines fall back to user admin and the folder's images and Report paths. The
// keypad needs the exact ScreenKeyboard_On text and the manual check needs an eighth line of -1,
// so the seven-line case has both off.
TEST_F(LoginFiles, LoginPageFromDatabaseIniLines)
{
    const QString images = path("images"), report = path("Report");
    struct Case {
        const char *name;
        QStringList lines;
        TLoginSettings expected;
    };
    const std::vector<Case> cases = {
        {"empty file", {}, {"", "admin", false, images, report, false, false}},
        {"eight lines",
         {"srv1", "ayse", "ShareOff", "/img", "/rep", "ScreenKeyboard_On", "localhost_off", "-1"},
         {"srv1", "ayse", false, "/img", "/rep", true, true}},
        {"seven lines of an older version: the keypad goes off",
         {"srv1", "ayse", "ShareOn", "/img", "/rep", "ScreenKeyboard_On", "localhost_off"},
         {"srv1", "ayse", false, "/img", "/rep", false, false}},
        {"manual check off",
         {"Bu Bilgisayar", "", "", "", "", "", "", "0"},
         {"Bu Bilgisayar", "admin", false, images, report, false, false}},
        {"garbage and extra lines",
         {"\x01\xff", "  ", "ShareOnX", "", "", "ScreenKeyboard_Onn", "x", "-12", "9", "10", "11", "12", "13", "14"},
         {"\x01\xff", "admin", false, images, report, false, false}},
    };
    for (const Case &c : cases) {
        // With an empty report folder, UseFolders comes out false in every case, ShareOn included.
        const TLoginSettings s = LoginSettingsFromLines(c.lines, QString());
        EXPECT_EQ(s.Server, c.expected.Server) << c.name;
        EXPECT_EQ(s.UserName, c.expected.UserName) << c.name;
        EXPECT_EQ(s.UseFolders, c.expected.UseFolders) << c.name;
        EXPECT_EQ(s.ImageFolder, c.expected.ImageFolder) << c.name;
        EXPECT_EQ(s.ReportFolder, c.expected.ReportFolder) << c.name;
        EXPECT_EQ(s.TouchKeyboard, c.expected.TouchKeyboard) << c.name;
        EXPECT_EQ(s.ManualServerCheck, c.expected.ManualServerCheck) << c.name;
    }
    // The folder flag follows the report folder shown, not line 3.
    EXPECT_TRUE(LoginSettingsFromLines({"", "", "ShareOff"}, reportFolderWithTemplates()).UseFolders);
}

TEST_F(LoginFiles, SavedPageHasTheEightLines)
{
    // Line three follows UseFolders and line eight is -1 for a manual check, 0 otherwise; line
    // seven is localhost_off in both cases.
    EXPECT_EQ(
        DatabaseIniLines({"Bu Bilgisayar", "ayse", true, "/img", "/rep", false, true}),
        (QStringList{"Bu Bilgisayar", "ayse", "ShareOn", "/img", "/rep", "ScreenKeyboard_Off", "localhost_off", "-1"}));
    EXPECT_EQ(
        DatabaseIniLines({"10.0.0.5", "admin", false, "/img", "/rep", true, false}),
        (QStringList{"10.0.0.5", "admin", "ShareOff", "/img", "/rep", "ScreenKeyboard_On", "localhost_off", "0"}));
}

TEST_F(LoginFiles, ReadDatabaseIniPadsAndTellsAMissingFile)
{
    // A missing file gives no value, while the OrEmpty variant gives eight empty lines.
    EXPECT_FALSE(ReadDatabaseIni().has_value());
    EXPECT_EQ(ReadDatabaseIniOrEmpty(), QStringList(8, QString()));
    // The two-line file is padded with empty lines up to eight.
    writeFile("DATABASE.INI", "srv\r\nuser\r\n");
    EXPECT_EQ(ReadDatabaseIni(), (QStringList{"srv", "user", "", "", "", "", "", ""})) << "found in any letter case";
}

TEST_F(LoginFiles, RefreshWritesBothFilesOnlyWithTheSmsSettings)
{
    const QString report = reportFolderWithTemplates();
    const QByteArray database = "10.0.0.7\nold\nShareOff\n/img\n\nScreenKeyboard_On\nlocalhost_off\n-1\n";
    writeFile("Database.ini", database);
    // The page's server and image folder are empty, so the result takes them from Database.ini.
    TLoginSettings page{"", "ayse", false, "", report, false, false};

    // Without RavaVOR\Ayar.ini (or with one line) nothing is written.
    TLoginSettings out = RefreshConnectionFiles(page);
    EXPECT_EQ(out.Server, "10.0.0.7");
    EXPECT_TRUE(out.UseFolders);
    EXPECT_EQ(out.ImageFolder, "/img");
    // ReportFolder keeps the page's path, and since that folder has a sub-folder, UseFolders comes
    // out true.
    EXPECT_EQ(out.ReportFolder, path("Report"));
    // The second line is still old, because nothing is written while ravavor/ayar.ini is missing.
    EXPECT_EQ(ReadLineFile(path("Database.ini"))[1], "old");
    writeFile("ravavor/ayar.ini", "one\n");
    RefreshConnectionFiles(page);
    EXPECT_EQ(ReadLineFile(path("Database.ini"))[1], "old");

    writeFile("ravavor/ayar.ini", "one\nold server\nthree\n");
    RefreshConnectionFiles(page);
    // The server goes into ayar.ini's second line. Database.ini takes the page's user and ShareOn,
    // and its other lines stay as they were.
    EXPECT_EQ(ReadLineFile(path("ravavor/ayar.ini")), (QStringList{"one", "10.0.0.7", "three"}));
    EXPECT_EQ(ReadLineFile(path("Database.ini")),
              (QStringList{"10.0.0.7", "ayse", "ShareOn", "/img", "", "ScreenKeyboard_On", "localhost_off", "-1"}));
}

TEST_F(LoginFiles, SettingsIniLayout)
{
    // These globals are saved and restored by hand, since the fixture restores only ProgramFolder.
    const qint64 savedHandle = SessionAppHandle;
    const QString savedPatient = ActivePatientId;
    SessionAppHandle = 4711;
    ActivePatientId = "H-12";
    writeFile("Tovek.ini", "[KELVARIS]\nWeb=https://example.invalid\n");
    EXPECT_EQ(SettingsIniFirstLines(), (QStringList{"[TOVEK_CONST]", "Handle=4711"}));
    // The nine values fill ServerIP through UserPersonnelID in order. ActivePath is the program
    // folder, and the Web line is copied from Tovek.ini.
    const QStringList lines =
        SettingsIniLines({"localhost", "0", "/img", "/rep", "U1", "ayse", "Doktor", "Dr. Ayşe", "D1"});
    EXPECT_EQ(lines, (QStringList{"[TOVEK_CONST]",
                                  "Handle=4711",
                                  "ServerIP=localhost",
                                  "BusinessID=0",
                                  "ActivePath=" + dir_.path(),
                                  "ImagePath=/img",
                                  "ReportPath=/rep",
                                  "",
                                  "ActiveLanguage=Tr",
                                  "UserID=U1",
                                  "UserName=ayse",
                                  "UserType=Doktor",
                                  "UserPersonnelName=Dr. Ayşe",
                                  "UserPersonnelID=D1",
                                  "",
                                  "ActiveCustomerID=H-12",
                                  "",
                                  "Product=Kelvaris",
                                  QStringLiteral("Version=") + ProgramVersionText,
                                  "Web=https://example.invalid"}));
    SessionAppHandle = savedHandle;
    ActivePatientId = savedPatient;
}

TEST_F(LoginFiles, DatabaseAccountAndServerText)
{
    // With no Tovek.ini, the defaults kelvaris, root and 3306 apply.
    TDatabaseSettings s = ReadDatabaseSettings();
    EXPECT_EQ(s.Name, "kelvaris");
    EXPECT_EQ(s.User, "root");
    EXPECT_EQ(s.Port, 3306);
    writeFile("Tovek.ini", "[DATABASE]\nName=klinik2\nUser=tovek\nPassword=p'w\nPort=33061\n");
    s = ReadDatabaseSettings();
    EXPECT_EQ(s.Name, "klinik2");
    EXPECT_EQ(s.User, "tovek");
    EXPECT_EQ(s.Password, "p'w");
    EXPECT_EQ(s.Port, 33061);
    // 99999 is outside the port range, so the default 3306 comes back.
    writeFile("Tovek.ini", "[DATABASE]\nPort=99999\n");
    EXPECT_EQ(ReadDatabaseSettings().Port, 3306);

    // Bu Bilgisayar and an empty server both map to localhost, and spaces are trimmed. The port is
    // added only when it is not 3306, and a server that already names a port keeps it.
    const std::vector<std::tuple<QString, int, QString>> cases = {
        {"Bu Bilgisayar", 3306, "localhost"},    {"Bu Bilgisayar", 33061, "localhost:33061"},
        {"", 33061, "localhost:33061"},          {" 10.0.0.5 ", 3306, "10.0.0.5"},
        {"db.klinik", 33062, "db.klinik:33062"}, {"10.0.0.5:3307", 33061, "10.0.0.5:3307"},
    };
    for (const auto &[server, port, host] : cases)
        EXPECT_EQ(ServerHostText(server, port), host) << server.toStdString();
}

TEST_F(LoginFiles, CustomerCodeIsTheFirstTwelveCharacters)
{
    // Throws when TOVEKID.ini is missing, while an empty file gives an empty code.
    EXPECT_THROW(ReadCustomerCode(), std::runtime_error);
    writeFile("TOVEKID.ini", "ABC123456789XYZ\nsecond\n");
    // Only the first line counts, cut to twelve characters.
    EXPECT_EQ(ReadCustomerCode(), "ABC123456789");
    writeFile("TOVEKID.ini", "");
    EXPECT_EQ(ReadCustomerCode(), "");
}

TEST(LoginText, UserNameFolding)
{
    // Turkish letters fold to ASCII lower case; quotes and spaces pass through unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {"ŞEYMA", "seyma"}, {"şeyma", "seyma"}, {"IŞIK", "isik"},
        {"ılık", "ilik"},   {"İPEK", "ipek"},   {"ĞÜÇÖ", "guco"},
        {"ğüçö", "guco"},   {"Admin", "admin"}, {"x' OR '1'='1' -- ", "x' or '1'='1' -- "},
    };
    for (const auto &[typed, sent] : cases)
        EXPECT_EQ(FoldUserName(typed), sent) << typed.toStdString();
}

TEST(LoginText, NoAdapterGivesNoMacAddress)
{
    // No adapters gives an empty string. A real address must be six lower-case hex pairs joined by
    // dashes.
    EXPECT_EQ(AdapterMacAddress({}), "");
    const QString mac = GetLocalMacAddress();
    // Skipped on machines where no address is found.
    if (!mac.isEmpty()) {
        EXPECT_TRUE(QRegularExpression("^([0-9a-f]{2}-){5}[0-9a-f]{2}$").match(mac).hasMatch()) << mac.toStdString();
    }
}

TEST(LoginText, LoginRecordStatements)
{
    const QDate day(2025, 3, 7);
    // The KULLANICILOG statements escape quotes with a backslash. CustomerServerSelect instead
    // doubles quotes inside an N'' literal and leaves the backslash as it is.
    EXPECT_EQ(OtherOpenSessionSelect(day, "aa-bb", "U'1"),
              "SELECT ROWNO FROM KULLANICILOG WHERE TARIH='2025-03-07' AND LOCALMAC<>'aa-bb' AND CIKISTARIH is NULL "
              "AND USERID='U\\'1'");
    // An empty MAC stays an empty literal, and the two closing fields are NULL.
    EXPECT_EQ(LoginRecordInsert("R1", "U1", day, "09:05:03", "10.0.0.2", ""),
              "INSERT INTO KULLANICILOG VALUES('R1','U1','2025-03-07','09:05:03','10.0.0.2','',NULL,NULL)");
    EXPECT_EQ(CloseOtherSessionsUpdate(day, "09:05:03", "R1", "U1"),
              "UPDATE KULLANICILOG SET CIKISTARIH='2025-03-07',CIKISZAMAN='09:05:03' WHERE ROWNO<>'R1' AND "
              "CIKISTARIH IS NULL AND USERID='U1'");
    EXPECT_EQ(CustomerServerSelect("AB'C\\"), "Select _SERVER_IP From TOVEK_MUSTERILER Where _KOD = N'AB''C\\'");
}

TEST(Passwords, SaltedHashesAndOldClearValues)
{
    // Hashes are argon2id strings with a random salt, so two hashes of the same password differ.
    const QString hash = HashPassword("Gizli şifre 1");
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_NE(HashPassword("Gizli şifre 1"), hash) << "a fresh salt every time";
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_EQ(MatchPassword(hash, "Gizli şifre 1"), TPasswordMatch::Hash);
    // Letter case matters, and an empty input never matches a hash.
    EXPECT_EQ(MatchPassword(hash, "gizli şifre 1"), TPasswordMatch::NoMatch);
    EXPECT_EQ(MatchPassword(hash, ""), TPasswordMatch::NoMatch);

    EXPECT_FALSE(IsPasswordHash("12345"));
    // A stored value that is not a hash is compared as clear text and reported as ClearValue, so
    // callers can tell the two kinds apart; two empty values match.
    EXPECT_EQ(MatchPassword("12345", "12345"), TPasswordMatch::ClearValue);
    EXPECT_EQ(MatchPassword("12345", "1234"), TPasswordMatch::NoMatch);
    EXPECT_EQ(MatchPassword("abc", "ABC"), TPasswordMatch::NoMatch);
    EXPECT_EQ(MatchPassword("", ""), TPasswordMatch::ClearValue);
}

} // namespace
