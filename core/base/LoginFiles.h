// The files of the program folder that the login reads and writes:
// Database.ini (the workstation's connection settings, eight lines read by
// position; the backup service reads line 1), Settings.ini [TOVEK_CONST]
// (the session for outside programs), the server line of the SMS service's
// RavaVOR\Ayar.ini, the clinic's customer code in Tovekid.ini and the
// database account of Tovek.ini [DATABASE].
#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// --- Database.ini --------------------------------------------------------------
//  1 server: a host name, an address ("name:port" chooses a port) or "Bu Bilgisayar"
//  2 last user name
//  3 "ShareOn" / "ShareOff": the image and report folders below are in use
//  4 image folder          5 report folder
//  6 "ScreenKeyboard_On" / "ScreenKeyboard_Off"
//  7 always "localhost_off"
//  8 manual server check: "-1" on, "0" off
inline constexpr int DatabaseIniLineCount = 8;
inline const QString ThisComputer = QStringLiteral("Bu Bilgisayar");

QString DatabaseIniPath();
// The file's lines, padded with empty lines to eight; nothing when the file is
// missing or cannot be read.  Lines beyond the eighth are kept.
std::optional<QStringList> ReadDatabaseIni();
// The same, with eight empty lines for a missing file.
QStringList ReadDatabaseIniOrEmpty();
bool WriteDatabaseIni(const QStringList &lines);

// Folders of a clinic that names none: "images" and "Report" in the program folder.
QString DefaultImageFolder();
QString DefaultReportFolder();

// What the login form shows of Database.ini.
struct TLoginSettings {
    QString Server;
    QString UserName;
    bool UseFolders = true; // "Resim ve rapor kullanacagim"
    QString ImageFolder;
    QString ReportFolder;
    bool TouchKeyboard = false;     // "Dokunmatik ekran aktif"
    bool ManualServerCheck = false; // "Sunucu IP Manuel Kontrol"
};

// The page as the lines give it: the user "admin" when line 2 is blank, the
// default folders for blank lines 4 and 5.  The folder check box follows
// whether `reportFolderShown` (the report folder the page shows before this
// load) has sub-folders; line 3 of the file does not count here.
TLoginSettings LoginSettingsFromLines(QStringList lines, const QString &reportFolderShown);

// The eight lines that saving the page writes.
QStringList DatabaseIniLines(const TLoginSettings &settings);

// Before a login: takes server and folders from Database.ini, writes the
// page's user name and the folder flag into it and copies its server line
// into line 2 of RavaVOR\Ayar.ini.  Both files are written only when
// RavaVOR\Ayar.ini has at least two lines.  Returns the page with the
// server, folder flag and folders it read.
TLoginSettings RefreshConnectionFiles(const TLoginSettings &page);

// --- Settings.ini ----------------------------------------------------------------
struct TSettingsIni {
    QString ServerIP, BusinessID, ImagePath, ReportPath, UserID, UserName, UserType, UserPersonnelName, UserPersonnelID;
};

QString SettingsIniPath();
// The section header and the window handle: the file as the login form shows.
QStringList SettingsIniFirstLines();
// The twenty lines of [TOVEK_CONST] after a login.
QStringList SettingsIniLines(const TSettingsIni &values);

// --- Tovekid.ini and the central server look-up ----------------------------------
// The clinic's customer code: the first 12 characters of the first line of
// Tovekid.ini.  std::runtime_error when the file is missing or unreadable.
QString ReadCustomerCode();

// --- Tovek.ini [DATABASE] ----------------------------------------------------------
// The program's database and account: Name ("kelvaris"), User ("root"),
// Password and Port (3306), the server port used when the server text names none.
struct TDatabaseSettings {
    QString Name;
    QString User;
    QString Password;
    int Port = 3306;
};
TDatabaseSettings ReadDatabaseSettings();

// The host text of the connection for a server text of the page: "Bu
// Bilgisayar" and an empty text are "localhost"; the port is added unless
// the text names one.
QString ServerHostText(const QString &server, int port);

// Tovek.ini [KELVARIS] Web: the product's web address that Settings.ini carries.
QString ProductWebAddress();
