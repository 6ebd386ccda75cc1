// The rules of the backup module that need neither a server nor a window.
#include "AutoBackupSettings.h"
#include "CommandRunner.h"
#include "DataSets.h"
#include "DefaultDataImport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks each column kind. Numbers are trimmed and written with two decimals, and text that is not
// a number becomes "none". Strings are trimmed, quoted, and have their quote, backslash and
// apostrophe escaped with a backslash. Largeint is quoted like text. Dates are read from ISO or
// day.month.year form and written as ISO. A time keeps only the time part of a date-time value.
TEST(ImportValues, EachColumnKindGetsItsLiteral)
{
    struct Case {
        TFieldType type;
        const char *text;
        const char *literal;
    };
    // For example, " 12 " as Smallint gives "12.00", "07.05.2024" gives the quoted "2024-05-07",
    // and "31.02.2024" gives "none" because February has no 31st.
    const Case cases[] = {
        {TFieldType::Integer, "7", "7.00"},
        {TFieldType::Smallint, " 12 ", "12.00"},
        {TFieldType::Float, "2.5", "2.50"},
        {TFieldType::FMTBcd, "abc", "none"},
        {TFieldType::Integer, "", "none"},
        {TFieldType::String, "   ", "none"},
        {TFieldType::String, " Çağrı ", "\"Çağrı\""},
        {TFieldType::String, "O\"Neil \\ 'x'", "\"O\\\"Neil \\\\ \\'x\\'\""},
        {TFieldType::Memo, "satır", "\"satır\""},
        {TFieldType::Largeint, "12", "\"12\""},
        {TFieldType::Date, "2024-05-07", "\"2024-05-07\""},
        {TFieldType::Date, "07.05.2024", "\"2024-05-07\""},
        {TFieldType::DateTime, "2024-05-07 10:11:12", "\"2024-05-07\""},
        {TFieldType::Date, "31.02.2024", "none"},
        {TFieldType::Time, "09:05:00", "\"09:05:00\""},
        {TFieldType::Time, "2024-05-07 23:59:58", "\"23:59:58\""},
        {TFieldType::Time, "25:00", "none"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImportValueLiteral(c.type, QString::fromUtf8(c.text)), QString::fromUtf8(c.literal)) << c.text;
}

// Columns come from the target's definitions and are matched to packet fields regardless of case,
// so "rowno" fills ROWNO. FAZLA, which the target lacks, is dropped, and KULLANIMSURESI, which the
// packet lacks, is left out. Only for table KULLANICI is SIFRE replaced by the given hash.
TEST(ImportValues, AnInsertLeavesOutBlankAndUnknownColumnsAndGivesUsersThePassword)
{
    // columns describes the target table and packet holds the incoming row.
    TClientDataSet columns, packet;
    columns.FieldDefs = {{"ROWNO", TFieldType::String, 40},
                         {"KULLANICIADI", TFieldType::String, 60},
                         {"SIFRE", TFieldType::String, 255},
                         {"KULLANIMSURESI", TFieldType::Date}};
    columns.CreateDataSet();
    packet.FieldDefs = {{"rowno", TFieldType::String, 40},
                        {"KULLANICIADI", TFieldType::String, 60},
                        {"SIFRE", TFieldType::String, 60},
                        {"FAZLA", TFieldType::String, 60}};
    packet.CreateDataSet();
    packet.Append();
    packet.FieldByName("rowno")->SetAsString("0");
    packet.FieldByName("KULLANICIADI")->SetAsString("admin");
    packet.FieldByName("SIFRE")->SetAsString("düz");
    packet.FieldByName("FAZLA")->SetAsString("x");
    packet.Post();
    EXPECT_EQ(ImportInsertStatement("KULLANICI", columns, packet, "$argon2id$h"),
              "INSERT INTO KULLANICI (ROWNO,KULLANICIADI,SIFRE) Values (\"0\",\"admin\",\"$argon2id$h\")");
    EXPECT_EQ(ImportInsertStatement("BASKA", columns, packet, "$argon2id$h"),
              "INSERT INTO BASKA (ROWNO,KULLANICIADI,SIFRE) Values (\"0\",\"admin\",\"düz\")");
    // A single blank reads as "none" for a string, so every shared column is left out. With no
    // column left, the statement is empty.
    packet.Edit();
    for (const char *f : {"rowno", "KULLANICIADI", "SIFRE"})
        packet.FieldByName(f)->SetAsString(" ");
    packet.Post();
    EXPECT_EQ(ImportInsertStatement("BASKA", columns, packet, QString()), QString());
}

// The first line is the on flag, the second the folder, and the later lines are HHMM times. An
// empty folder line falls back to the given default "/ev", and fewer than two lines leave the
// setting off. Hour and minute are checked separately against the box items. In "2317", 17 is not
// a five-minute step and is dropped. In "9900", hour 99 is dropped and minute 00 is kept.
TEST(AutoBackupFile, ReadingTakesWhatItCanAndAMissingFileIsOff)
{
    struct Case {
        QStringList lines;
        bool on;
        QString folder;
        QString hour1, minute1, hour3, minute3;
    };
    const Case cases[] = {
        {{}, false, "/ev", "", "", "", ""},
        {{"1"}, false, "/ev", "", "", "", ""},
        {{"1", ""}, true, "/ev", "", "", "", ""},
        {{"1", "/yedek", "0230"}, true, "/yedek", "02", "30", "", ""},
        {{"0", "/yedek", "2317"}, false, "/yedek", "23", "", "", ""},
        {{"1", "/yedek", "", "", "1955"}, true, "/yedek", "", "", "19", "55"},
        {{"1", "/yedek", "9900", "", "x"}, true, "/yedek", "", "00", "", ""},
    };
    for (const Case &c : cases) {
        // "/ev" stands for the default folder used when the folder line is absent or empty.
        const TAutoBackupSettings s = AutoBackupSettingsFromLines(c.lines, "/ev");
        const std::string at = c.lines.join('/').toStdString();
        EXPECT_EQ(s.On, c.on) << at;
        EXPECT_EQ(s.Folder, c.folder) << at;
        EXPECT_EQ(s.Times[0].Hour, c.hour1) << at;
        EXPECT_EQ(s.Times[0].Minute, c.minute1) << at;
        EXPECT_EQ(s.Times[2].Hour, c.hour3) << at;
        EXPECT_EQ(s.Times[2].Minute, c.minute3) << at;
    }
}

// The flag is written as "1" or "0", then the folder. A time is written only when both its hour
// and minute are set, so {"", "00"} is skipped and the next time follows directly after "0230".
TEST(AutoBackupFile, SavingWritesLaterTimesOnlyWhenBothBoxesHoldAValue)
{
    TAutoBackupSettings s;
    s.On = true;
    s.Folder = "/yedek";
    s.Times[0] = {"02", "30"};
    s.Times[1] = {"", "00"};
    EXPECT_EQ(AutoBackupLines(s), QStringList({"1", "/yedek", "0230"}));
    s.Times[2] = {"23", "55"};
    EXPECT_EQ(AutoBackupLines(s), QStringList({"1", "/yedek", "0230", "2355"}));
    s.Times[1] = {"12", "05"};
    s.On = false;
    EXPECT_EQ(AutoBackupLines(s), QStringList({"0", "/yedek", "0230", "1205", "2355"}));
    // There are 24 hour items and 12 minute items in five-minute steps, the same items reading
    // accepts.
    EXPECT_EQ(AutoBackupHourItems().size(), 24);
    EXPECT_EQ(AutoBackupMinuteItems(),
              QStringList({"00", "05", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55"}));
}

// With User scope each command is "systemctl --user", and the unit file is written into the
// temporary folder. Turning the service on writes the unit and then runs reload, enable and start.
// Turning it off runs stop, disable and reload. The unit starts the quoted service path under the
// install folder and restarts after 60 seconds.
TEST(AutoBackupService, OnInstallsAndStartsOffStopsAndRemovesAndAFailureEndsTheSteps)
{
    QTemporaryDir units;
    TRecordingRunner runner;
    TSystemdServiceControl control(runner, TSystemdScope::User, units.path());
    EXPECT_TRUE(ApplyAutoBackupService(control, true, "/opt/tovek").Ok);
    const QString unit = [&] {
        QFile f(control.UnitPath(AutoBackupServiceName));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    EXPECT_TRUE(unit.contains("ExecStart=\"/opt/tovek/AutoBackup/TovekAutoBackup_Service\"")) << unit.toStdString();
    EXPECT_TRUE(unit.contains("RestartSec=60"));
    EXPECT_TRUE(ApplyAutoBackupService(control, false, "/opt/tovek").Ok);
    EXPECT_EQ(
        runner.Lines(),
        QStringList({"systemctl --user daemon-reload", "systemctl --user enable TovekAutoBackup.service",
                     "systemctl --user start TovekAutoBackup.service", "systemctl --user stop TovekAutoBackup.service",
                     "systemctl --user disable TovekAutoBackup.service", "systemctl --user daemon-reload"}));

    // The queued results let the first call succeed and the second fail with exit code 1. The
    // failed enable ends the steps after two calls, and its output becomes the Detail.
    runner.Calls.clear();
    TCommandResult refused;
    refused.Started = true;
    refused.ExitCode = 1;
    refused.Output = "Access denied";
    runner.Results = {{true, 0, {}}, refused};
    const TServiceResult r = ApplyAutoBackupService(control, true, "/opt/tovek");
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Detail, "Access denied");
    EXPECT_EQ(runner.Calls.size(), 2) << "not started after a failed install";
}
