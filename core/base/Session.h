// Process-wide session values.  Start-up sets the program folder, the active
// patient and the screen area; the login sets the user, branch, folders and
// options.  Every other part of the program only reads them.
#pragma once
#include <QString>

// Every session value in one place, so that they can be saved and restored
// together (tests do, with one line).
struct TSession {
    QString ProgramFolder;                       // root of every settings and data path
    qint64 SessionAppHandle = 0;                 // window id of the main window, for Settings.ini
    QString ActivePatientId = QStringLiteral("none"); // Hasta.ini [AKTIF_HASTA] Hasta, "none" when unset
    QString ActivePatientFirstName;              // the active patient's name, set by the patient modules
    QString ActivePatientSurname;
    QString SessionLanguage = QStringLiteral("Tr"); // the only language code the program knows: "Tr"
    QString SessionUserId = QStringLiteral("0"); // ROWNO of the logged-in user ("0" passes every right)
    QString SessionUserName;                     // the login name typed, lower case
    QString SessionServer;                       // database server chosen at login
    QString SessionSoundOption = QStringLiteral("False"); // AYAR.A35: "True" plays sounds
    QString SessionBusinessId = QStringLiteral("0"); // "0", the clinic row of KARTKLINIK
    QString SessionUserType;                     // KULLANICI.HESAPTURU; empty for "admin"
    QString SessionUserTitle;                    // UNVANI of the user's doctor or staff card
    QString SessionUserAccountId;                // CARI_ID of that card
    QString SessionStoreId;                      // KARTDOKTOR.STOKDEPOID of a doctor user
    QString SessionBranchId = QStringLiteral("none"); // branch of the session, "none" for all branches
    QString SessionBranchCaption;
    bool BranchesInUse = false;
    QString SessionPasswordPolicy;               // KARTKLINIK.ZORSIFRE
    QString SessionImagePath;
    QString SessionReportPath;
    QString SessionLoginRowNo;                   // ROWNO of this session's KULLANICILOG row
    QString SessionCurrency;                     // KUR.AKTIFPARABIRIMI
    QString ReminderTableExists = QStringLiteral("False");
    QString LocalIPAddress;
    QString LocalMacAddress;
    bool LoggedIn = false;                       // true after a complete login
    QString DialogResultText;                    // how the last dialog closed: "Tamam", "Iptal", "yok"

    // Set by the main window from the clinic row after the login.
    QString ClinicCustomerCode;                  // KARTKLINIK.MUSTERI_KODU
    QString ConsentLinkClinicId;                 // its characters 6 to 12 when it has exactly 12
    QString ClinicConsentSetting;                // KARTKLINIK.KVKK

    int ScreenAreaLeft = 0;
    int ScreenAreaTop = 0;
    int ScreenAreaWidth = 1024;
    int ScreenAreaHeight = 600;
    QString MenuAlign = QStringLiteral("Left");  // Menu.ini [MENU] Align, "Left" by default
};

// The one session of the process.
extern TSession Session;

// The names the program reads the values by.
inline QString &ProgramFolder = Session.ProgramFolder;
inline qint64 &SessionAppHandle = Session.SessionAppHandle;
inline QString &ActivePatientId = Session.ActivePatientId;
inline QString &ActivePatientFirstName = Session.ActivePatientFirstName;
inline QString &ActivePatientSurname = Session.ActivePatientSurname;
inline QString &SessionLanguage = Session.SessionLanguage;
inline QString &SessionUserId = Session.SessionUserId;
inline QString &SessionUserName = Session.SessionUserName;
inline QString &SessionServer = Session.SessionServer;
inline QString &SessionSoundOption = Session.SessionSoundOption;
inline QString &SessionBusinessId = Session.SessionBusinessId;
inline QString &SessionUserType = Session.SessionUserType;
inline QString &SessionUserTitle = Session.SessionUserTitle;
inline QString &SessionUserAccountId = Session.SessionUserAccountId;
inline QString &SessionStoreId = Session.SessionStoreId;
inline QString &SessionBranchId = Session.SessionBranchId;
inline QString &SessionBranchCaption = Session.SessionBranchCaption;
inline bool &BranchesInUse = Session.BranchesInUse;
inline QString &SessionPasswordPolicy = Session.SessionPasswordPolicy;
inline QString &SessionImagePath = Session.SessionImagePath;
inline QString &SessionReportPath = Session.SessionReportPath;
inline QString &SessionLoginRowNo = Session.SessionLoginRowNo;
inline QString &SessionCurrency = Session.SessionCurrency;
inline QString &ReminderTableExists = Session.ReminderTableExists;
inline QString &LocalIPAddress = Session.LocalIPAddress;
inline QString &LocalMacAddress = Session.LocalMacAddress;
inline bool &LoggedIn = Session.LoggedIn;
inline QString &DialogResultText = Session.DialogResultText;
inline QString &ClinicCustomerCode = Session.ClinicCustomerCode;
inline QString &ConsentLinkClinicId = Session.ConsentLinkClinicId;
inline QString &ClinicConsentSetting = Session.ClinicConsentSetting;
inline int &ScreenAreaLeft = Session.ScreenAreaLeft;
inline int &ScreenAreaTop = Session.ScreenAreaTop;
inline int &ScreenAreaWidth = Session.ScreenAreaWidth;
inline int &ScreenAreaHeight = Session.ScreenAreaHeight;
inline QString &MenuAlign = Session.MenuAlign;
