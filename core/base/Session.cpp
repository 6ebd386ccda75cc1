#include "Session.h"

QString ProgramFolder;
qint64 SessionAppHandle = 0;
QString ActivePatientId = QStringLiteral("none");
QString ActivePatientFirstName;
QString ActivePatientSurname;
QString SessionLanguage = QStringLiteral("Tr");
QString SessionUserId = QStringLiteral("0");
QString SessionUserName;
QString SessionServer;
QString SessionSoundOption = QStringLiteral("False");

int ScreenAreaLeft = 0;
int ScreenAreaTop = 0;
int ScreenAreaWidth = 1024;
int ScreenAreaHeight = 600;
QString MenuAlign = QStringLiteral("Left");
QString SessionBusinessId = QStringLiteral("0");
QString SessionUserType;
QString SessionUserTitle;
QString SessionUserAccountId;
QString SessionStoreId;
QString SessionBranchId = QStringLiteral("none");
QString SessionBranchCaption;
bool BranchesInUse = false;
QString SessionPasswordPolicy;
QString SessionImagePath;
QString SessionReportPath;
QString SessionLoginRowNo;
QString SessionCurrency;
QString ReminderTableExists = QStringLiteral("False");
QString LocalIPAddress;
QString LocalMacAddress;
bool LoggedIn = false;
QString DialogResultText;
QString ClinicCustomerCode;
QString ConsentLinkClinicId;
QString ClinicConsentSetting;
