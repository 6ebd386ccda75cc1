// Process-wide session values.  Start-up sets the program folder, the active
// patient and the screen area; the login sets the user, branch, folders and
// options.  Every other part of the program only reads them.
#pragma once
#include <QString>

extern QString ProgramFolder;      // root of every settings and data path
extern qint64 SessionAppHandle;    // window id of the main window, for Settings.ini
extern QString ActivePatientId;    // Hasta.ini [AKTIF_HASTA] Hasta, "none" when unset
extern QString ActivePatientFirstName; // the active patient's name, set by the patient modules
extern QString ActivePatientSurname;
extern QString SessionLanguage;    // the only language code the program knows: "Tr"
extern QString SessionUserId;      // ROWNO of the logged-in user ("0" passes every right)
extern QString SessionUserName;    // the login name typed, lower case
extern QString SessionServer;      // database server chosen at login
extern QString SessionSoundOption; // AYAR.A35: "True" plays sounds
extern QString SessionBusinessId;  // "0", the clinic row of KARTKLINIK
extern QString SessionUserType;    // KULLANICI.HESAPTURU; empty for "admin"
extern QString SessionUserTitle;   // UNVANI of the user's doctor or staff card
extern QString SessionUserAccountId; // CARI_ID of that card
extern QString SessionStoreId;     // KARTDOKTOR.STOKDEPOID of a doctor user
extern QString SessionBranchId;    // branch of the session, "none" for all branches
extern QString SessionBranchCaption;
extern bool BranchesInUse;
extern QString SessionPasswordPolicy; // KARTKLINIK.ZORSIFRE
extern QString SessionImagePath;
extern QString SessionReportPath;
extern QString SessionLoginRowNo;  // ROWNO of this session's KULLANICILOG row
extern QString SessionCurrency;    // KUR.AKTIFPARABIRIMI
extern QString ReminderTableExists;
extern QString LocalIPAddress;
extern QString LocalMacAddress;
extern bool LoggedIn;              // true after a complete login
extern QString DialogResultText;   // how the last dialog closed: "Tamam", "Iptal", "yok"

// Set by the main window from the clinic row after the login.
extern QString ClinicCustomerCode;   // KARTKLINIK.MUSTERI_KODU
extern QString ConsentLinkClinicId;  // its characters 6 to 12 when it has exactly 12
extern QString ClinicConsentSetting; // KARTKLINIK.KVKK

extern int ScreenAreaLeft;
extern int ScreenAreaTop;
extern int ScreenAreaWidth;
extern int ScreenAreaHeight;
extern QString MenuAlign;          // Menu.ini [MENU] Align, "Left" by default
