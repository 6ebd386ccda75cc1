/*
 * Builds the lines of the automatic backup's ini file, reads them back into settings, and installs
 * or removes the backup service. Times are kept as the hour and minute texts of their boxes, and
 * only texts that are box items are read back.
 */
#include "AutoBackupSettings.h"

#include "FileNames.h"

#include <QDir>

QString AutoBackupIniPath()
{
    return ProgramPath(QStringLiteral("AutoBackup/Ayar.ini"));
}

QStringList AutoBackupHourItems()
{
    QStringList items;
    // Zero-padded to two digits, so 7 becomes "07".
    for (int h = 0; h < 24; ++h)
        items << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    return items;
}

QStringList AutoBackupMinuteItems()
{
    QStringList items;
    // Steps of five give twelve items, "00" to "55".
    for (int m = 0; m < 60; m += 5)
        items << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return items;
}

// Example: lines "1", "/yedek", "0230", "1207" give on, folder "/yedek", a first time of 02 and
// 30, and a second time with hour 12 but no minute, because "07" is not a minute item. An empty
// time line leaves that row unset.
TAutoBackupSettings AutoBackupSettingsFromLines(const QStringList &lines, const QString &defaultFolder)
{
    TAutoBackupSettings s;
    s.Folder = defaultFolder;
    if (lines.size() < 2)
        return s;
    // Only an exact "1" counts as on.
    s.On = lines[0].trimmed() == QLatin1String("1");
    if (!lines[1].trimmed().isEmpty())
        s.Folder = lines[1].trimmed();
    const QStringList hours = AutoBackupHourItems(), minutes = AutoBackupMinuteItems();
    for (int row = 0; row < 3 && 2 + row < lines.size(); ++row) {
        const QString line = lines[2 + row].trimmed();
        if (line.isEmpty())
            continue;
        if (hours.contains(line.left(2)))
            s.Times[size_t(row)].Hour = line.left(2);
        if (minutes.contains(line.mid(2, 2)))
            s.Times[size_t(row)].Minute = line.mid(2, 2);
    }
    return s;
}

QStringList AutoBackupLines(const TAutoBackupSettings &s)
{
    // The first time is always written, as an empty line when unset. The second and third are
    // written only when complete, so a third time after an unset second lands on the fourth line
    // and reads back as the second.
    QStringList lines{s.On ? QStringLiteral("1") : QStringLiteral("0"), s.Folder, s.Times[0].Hour + s.Times[0].Minute};
    for (size_t row = 1; row < 3; ++row)
        if (!s.Times[row].Hour.isEmpty() && !s.Times[row].Minute.isEmpty())
            lines << s.Times[row].Hour + s.Times[row].Minute;
    return lines;
}

TServiceSpec AutoBackupServiceSpec(const QString &programFolder)
{
    TServiceSpec spec;
    spec.Name = AutoBackupServiceName;
    spec.Description = QStringLiteral("Kelvaris otomatik yedekleme servisi");
    spec.Program = QDir(programFolder).absoluteFilePath(QStringLiteral("AutoBackup/TovekAutoBackup_Service"));
    spec.WorkingFolder = QDir(programFolder).absolutePath();
    spec.DelayedStart = true;
    spec.RestartDelaySeconds = 60;
    spec.FailureResetSeconds = 30;
    return spec;
}

// The first failing step's result is returned, and the step after it is not tried.
TServiceResult ApplyAutoBackupService(TServiceControl &control, bool on, const QString &programFolder)
{
    if (on) {
        TServiceResult result = control.Install(AutoBackupServiceSpec(programFolder));
        return result.Ok ? control.Start(AutoBackupServiceName) : result;
    }
    TServiceResult result = control.Stop(AutoBackupServiceName);
    return result.Ok ? control.Uninstall(AutoBackupServiceName) : result;
}
