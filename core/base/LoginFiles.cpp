/*
 * Reads and writes the login's files in the program folder, each found through ProgramPath.
 * Database.ini is a line list padded to eight lines and mapped to and from TLoginSettings by
 * position. Settings.ini lines are built from TSettingsIni and session values, Tovek.ini is read
 * through TIniFile, and Tovekid.ini gives the customer code. RefreshConnectionFiles writes
 * Database.ini only after RavaVOR\Ayar.ini was written.
 */
#include "LoginFiles.h"

#include "FileNames.h"
#include "IniFiles.h"
#include "Session.h"
#include "TextHelpers.h"
#include "Version.h"

#include <QFile>

#include <stdexcept>

namespace {

const QString ShareOn = QStringLiteral("ShareOn");
const QString ShareOff = QStringLiteral("ShareOff");
const QString KeyboardOn = QStringLiteral("ScreenKeyboard_On");
const QString KeyboardOff = QStringLiteral("ScreenKeyboard_Off");

QStringList paddedToEight(QStringList lines)
{
    while (lines.size() < DatabaseIniLineCount)
        lines << QString();
    return lines;
}

// Trimming is used only for the test, so a non-blank value is returned untrimmed.
QString orDefault(const QString &value, const QString &def)
{
    return value.trimmed().isEmpty() ? def : value;
}

// The folder flag as the page sets it: on when the report folder shown has sub-folders.
QString shareFlagOf(const QString &reportFolderShown)
{
    // Any sub-folder count above zero gives ShareOn.
    return CountSubfolders(reportFolderShown) > 0 ? ShareOn : ShareOff;
}

} // namespace

// --- Database.ini ------------------------------------------------------------------

QString DatabaseIniPath()
{
    return ProgramPath(QStringLiteral("Database.ini"));
}

std::optional<QStringList> ReadDatabaseIni()
{
    // The open only tells a missing file (nullopt) from an empty one; the file is then read again
    // by its path.
    QFile file(DatabaseIniPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    file.close();
    return paddedToEight(ReadLineFile(DatabaseIniPath()));
}

QStringList ReadDatabaseIniOrEmpty()
{
    return ReadDatabaseIni().value_or(paddedToEight({}));
}

bool WriteDatabaseIni(const QStringList &lines)
{
    return WriteLineFile(DatabaseIniPath(), lines);
}

QString DefaultImageFolder()
{
    return ProgramPath(QStringLiteral("images"));
}

QString DefaultReportFolder()
{
    return ProgramPath(QStringLiteral("Report"));
}

TLoginSettings LoginSettingsFromLines(QStringList lines, const QString &reportFolderShown)
{
    lines = paddedToEight(lines);
    TLoginSettings s;
    s.Server = lines[0];
    s.UserName = orDefault(lines[1], QStringLiteral("admin"));
    s.UseFolders = shareFlagOf(reportFolderShown) == ShareOn;
    s.ImageFolder = orDefault(lines[3], DefaultImageFolder());
    s.ReportFolder = orDefault(lines[4], DefaultReportFolder());
    // A file of an older version has seven lines: its keypad line is not trusted.
    if (lines[7].isEmpty())
        lines[5] = QStringLiteral("0");
    // Only "-1" turns the check on; "0", a blank line or any other text leaves it off.
    s.ManualServerCheck = lines[7].trimmed() == QLatin1String("-1");
    s.TouchKeyboard = lines[5].trimmed() == KeyboardOn;
    return s;
}

QStringList DatabaseIniLines(const TLoginSettings &s)
{
    return {s.Server,
            s.UserName,
            s.UseFolders ? ShareOn : ShareOff,
            s.ImageFolder,
            s.ReportFolder,
            s.TouchKeyboard ? KeyboardOn : KeyboardOff,
            QStringLiteral("localhost_off"),
            s.ManualServerCheck ? QStringLiteral("-1") : QStringLiteral("0")};
}

TLoginSettings RefreshConnectionFiles(const TLoginSettings &page)
{
    // The lines are padded, so the writes to lines[1] and lines[2] stay in range even when there
    // is no file.
    QStringList lines = ReadDatabaseIniOrEmpty();
    const QString smsSettingsPath = ProgramPath(QStringLiteral("RavaVOR\\Ayar.ini"));
    QStringList smsSettings = ReadLineFile(smsSettingsPath);

    TLoginSettings out = page;
    out.Server = lines[0];
    lines[2] = shareFlagOf(page.ReportFolder);
    lines[1] = page.UserName;
    out.UseFolders = lines[2] == ShareOn;
    // The folders come from the file, not from the page, with the defaults for blank lines.
    out.ImageFolder = orDefault(lines[3], DefaultImageFolder());
    out.ReportFolder = orDefault(lines[4], DefaultReportFolder());

    // The SMS service connects to the server of this workstation's last login.
    if (smsSettings.size() >= 2) {
        smsSettings[1] = lines[0];
        // A failed Ayar.ini write leaves Database.ini untouched. Write results are not returned,
        // and `out` comes back either way.
        if (WriteLineFile(smsSettingsPath, smsSettings))
            WriteDatabaseIni(lines);
    }
    return out;
}

// --- Settings.ini --------------------------------------------------------------------

QString SettingsIniPath()
{
    return ProgramPath(QStringLiteral("Settings.ini"));
}

QStringList SettingsIniFirstLines()
{
    return {QStringLiteral("[TOVEK_CONST]"), QStringLiteral("Handle=") + QString::number(SessionAppHandle)};
}

QStringList SettingsIniLines(const TSettingsIni &v)
{
    // With the two first lines this makes twenty lines, three of them blank. ActivePath, the
    // language and the customer id come from the session, and Web is read from Tovek.ini on each
    // call.
    return SettingsIniFirstLines() + QStringList{QStringLiteral("ServerIP=") + v.ServerIP,
                                                 QStringLiteral("BusinessID=") + v.BusinessID,
                                                 QStringLiteral("ActivePath=") + ProgramFolder,
                                                 QStringLiteral("ImagePath=") + v.ImagePath,
                                                 QStringLiteral("ReportPath=") + v.ReportPath,
                                                 QString(),
                                                 QStringLiteral("ActiveLanguage=") + SessionLanguage,
                                                 QStringLiteral("UserID=") + v.UserID,
                                                 QStringLiteral("UserName=") + v.UserName,
                                                 QStringLiteral("UserType=") + v.UserType,
                                                 QStringLiteral("UserPersonnelName=") + v.UserPersonnelName,
                                                 QStringLiteral("UserPersonnelID=") + v.UserPersonnelID,
                                                 QString(),
                                                 QStringLiteral("ActiveCustomerID=") + ActivePatientId,
                                                 QString(),
                                                 QStringLiteral("Product=Kelvaris"),
                                                 QStringLiteral("Version=") + QLatin1String(ProgramVersionText),
                                                 QStringLiteral("Web=") + ProductWebAddress()};
}

// --- Tovekid.ini ---------------------------------------------------------------------

QString ReadCustomerCode()
{
    const QString path = ProgramPath(QStringLiteral("Tovekid.ini"));
    QFile file(path);
    // The open only detects a missing or unreadable file, so that case throws instead of giving
    // empty text.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Tovekid.ini cannot be read");
    file.close();
    // A line shorter than 12 characters is returned whole, and an empty file gives empty text.
    return ReadLineAt(path, 0).left(12);
}

// --- Tovek.ini -----------------------------------------------------------------------

TDatabaseSettings ReadDatabaseSettings()
{
    const TIniFile ini(ProgramPath(QStringLiteral("Tovek.ini")));
    const QString section = QStringLiteral("DATABASE");
    TDatabaseSettings s;
    s.Name = ini.ReadString(section, QStringLiteral("Name"), QStringLiteral("kelvaris"));
    s.User = ini.ReadString(section, QStringLiteral("User"), QStringLiteral("root"));
    s.Password = ini.ReadString(section, QStringLiteral("Password"), QString());
    const int port = ini.ReadInteger(section, QStringLiteral("Port"), 3306);
    // A port outside 1 to 65535 falls back to 3306, so "Port=70000" and "Port=0" both give 3306;
    // non-numeric text already gave 3306 through ReadInteger.
    s.Port = port > 0 && port < 65536 ? port : 3306;
    return s;
}

QString ServerHostText(const QString &server, int port)
{
    const QString trimmed = server.trimmed();
    // The comparison with ThisComputer is exact after trimming, so letter case counts.
    const QString host = trimmed.isEmpty() || trimmed == ThisComputer ? QStringLiteral("localhost") : trimmed;
    // Any colon counts as a named port, and 3306 is never added. So "db" gives "db" with 3306 and
    // "db:3307" with 3307, while "db:3310" stays as it is.
    if (host.contains(QLatin1Char(':')) || port == 3306)
        return host;
    return host + QLatin1Char(':') + QString::number(port);
}

QString ProductWebAddress()
{
    // The file is read again on every call.
    return TIniFile(ProgramPath(QStringLiteral("Tovek.ini")))
        .ReadString(QStringLiteral("KELVARIS"), QStringLiteral("Web"), QStringLiteral("http://www.kelvaris.invalid"));
}
