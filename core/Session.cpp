/*
 * Defines the process-wide session globals with their starting values, such as "none" for no
 * active patient and a 1024 x 600 screen area.
 */
#include "Session.h"

QString ProgramFolder;
qint64 SessionAppHandle = 0;
QString ActivePatientId = QStringLiteral("none");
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
