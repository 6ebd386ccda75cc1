// The settings file of the automatic backup service, AutoBackup/Ayar.ini in
// the program folder, read by position:
//   1 "1" on / "0" off     2 the folder that receives the dumps
//   3 first time of day HHMM (always written)
//   4, 5 second and third time, written only when hour and minute are chosen
// and the service that reads it, installed and started or stopped and removed.
#pragma once
#include "ServiceControl.h"

#include <QString>
#include <QStringList>

#include <array>

inline const QString AutoBackupServiceName = QStringLiteral("TovekAutoBackup");

QString AutoBackupIniPath();
// The items of the hour boxes ("00" … "23") and of the minute boxes ("00",
// "05" … "55").
QStringList AutoBackupHourItems();
QStringList AutoBackupMinuteItems();

// A time row as its two boxes show it; an empty text is a box without a selection.
struct TBackupTime {
    QString Hour;
    QString Minute;
};

struct TAutoBackupSettings {
    bool On = false;
    QString Folder;
    std::array<TBackupTime, 3> Times;
};

// The page as the lines give it.  A missing or one-line file is "off" with
// `defaultFolder`; a time whose hour or minute is not an item of its box
// leaves that box without a selection.
TAutoBackupSettings AutoBackupSettingsFromLines(const QStringList &lines, const QString &defaultFolder);
// The lines that saving the page writes.
QStringList AutoBackupLines(const TAutoBackupSettings &settings);

// The service program in the program folder and how it runs.
TServiceSpec AutoBackupServiceSpec(const QString &programFolder);
// On: install (delayed start, restart a minute after a failure) and start;
// off: stop and remove.  The first failing step ends the others.
TServiceResult ApplyAutoBackupService(TServiceControl &control, bool on, const QString &programFolder);
