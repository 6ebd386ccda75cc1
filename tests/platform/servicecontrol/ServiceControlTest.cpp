/*
 * Tests two service backends. The systemd backend writes a unit file into a given folder and
 * drives systemctl through a recording runner. The process backend launches the program itself and
 * tracks it through a pid file in a state folder. The systemd tests check the exact command
 * sequence for each scope, check that a failed command stops the remaining steps and reports its
 * step and output, and check the generated unit text. The process tests start real /bin/sleep
 * processes. The last test checks that an environment variable picks the backend
 * CreateServiceControl returns.
 */
#include "CommandRunner.h"
#include "ServiceControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Builds the spec the tests share; its Name is what the unit file "TovekAutoBackup.service" and
// the pid file "TovekAutoBackup.pid" checked below are named after.
TServiceSpec backupSpec(const QString &program)
{
    TServiceSpec spec;
    spec.Name = QStringLiteral("TovekAutoBackup");
    spec.Description = QStringLiteral("Tovek otomatik yedekleme");
    spec.Program = program;
    spec.WorkingFolder = QStringLiteral("/opt/tovek");
    return spec;
}

// A command that did run (Started true) but exited with 1, so its Output is what the control
// should pass back as the step's Detail.
TCommandResult failure(const QString &output)
{
    TCommandResult r;
    r.Started = true;
    r.ExitCode = 1;
    r.Output = output;
    return r;
}

} // namespace

TEST(SystemdServiceControl, EachStepRunsItsSystemctlCommandsInOrder)
{
    struct Case {
        TSystemdScope scope;
        QString prefix;
    };
    // The same steps run once per scope; only the systemctl prefix differs, with "--user" for the
    // user scope.
    for (const Case &c : {Case{TSystemdScope::User, "systemctl --user "}, Case{TSystemdScope::System, "systemctl "}}) {
        QTemporaryDir units;
        TRecordingRunner runner;
        TSystemdServiceControl control(runner, c.scope, units.path());
        const TServiceSpec spec = backupSpec("/opt/tovek/AutoBackup/TovekAutoBackup_Service");
        EXPECT_TRUE(control.Install(spec).Ok);
        EXPECT_TRUE(QFile::exists(units.filePath("TovekAutoBackup.service")));
        EXPECT_TRUE(control.Start(spec.Name).Ok);
        EXPECT_TRUE(control.Stop(spec.Name).Ok);
        EXPECT_TRUE(control.Uninstall(spec.Name).Ok);
        EXPECT_FALSE(QFile::exists(units.filePath("TovekAutoBackup.service")));
        const QString p = c.prefix;
        // Install reloads and enables, Start and Stop issue one command each, and Uninstall
        // disables and then reloads again.
        EXPECT_EQ(runner.Lines(), QStringList({p + "daemon-reload", p + "enable TovekAutoBackup.service",
                                               p + "start TovekAutoBackup.service", p + "stop TovekAutoBackup.service",
                                               p + "disable TovekAutoBackup.service", p + "daemon-reload"}));
        // Saving twice runs the steps again.
        runner.Calls.clear();
        EXPECT_TRUE(control.Install(spec).Ok);
        EXPECT_TRUE(control.Install(spec).Ok);
        // Each Install issues daemon-reload and enable, so two Installs give 2 + 2 = 4 calls;
        // installing an already installed service is not skipped.
        EXPECT_EQ(runner.Calls.size(), 4);
    }
}

TEST(SystemdServiceControl, AFailingCommandIsReportedWithWhatSystemdSaid)
{
    QTemporaryDir units;
    TRecordingRunner runner;
    TSystemdServiceControl control(runner, TSystemdScope::User, units.path());
    // Only the first command's result is given, and it fails; Install stops there, so enable never
    // reaches the runner.
    runner.Results = {failure("Failed to connect to bus: No medium found")};
    TServiceResult r = control.Install(backupSpec("/x/y"));
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Step, "systemctl --user daemon-reload");
    EXPECT_EQ(r.Detail, "Failed to connect to bus: No medium found");
    EXPECT_EQ(runner.Calls.size(), 1) << "the steps after a failure do not run";

    // A default-constructed result is the runner's answer here; Start must report it with the
    // cannot-run text rather than with command output.
    TCommandResult notStarted;
    runner.Results = {notStarted};
    r = control.Start("TovekAutoBackup");
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Detail.startsWith("systemctl çalıştırılamadı"));

    // The units folder lies under a directory with owner read and execute but no write, so it
    // cannot be created; the check is skipped for root, whose writes ignore these bits.
    QTemporaryDir readOnly;
    QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TSystemdServiceControl locked(runner, TSystemdScope::System, readOnly.path() + "/units");
    if (::geteuid() != 0) {
        EXPECT_FALSE(locked.Install(backupSpec("/x/y")).Ok);
    }
}

TEST(SystemdServiceControl, StoppingAndRemovingAServiceThatIsNotInstalledRunsNothing)
{
    QTemporaryDir units;
    TRecordingRunner runner;
    TSystemdServiceControl control(runner, TSystemdScope::User, units.path());
    // With no unit file in the folder, Stop and Uninstall succeed without calling systemctl at
    // all.
    EXPECT_TRUE(control.Stop("TovekAutoBackup").Ok);
    EXPECT_TRUE(control.Uninstall("TovekAutoBackup").Ok);
    EXPECT_TRUE(runner.Calls.isEmpty());
}

TEST(SystemdServiceControl, UnitStartsLateRestartsAfterAMinuteAndQuotesItsCommand)
{
    // A program path with a space and arguments holding %, $ and a quote check escaping: the
    // expected ExecStart doubles them to %%h and $$HOME, quotes every word and backslash-escapes
    // the inner quote.
    TServiceSpec spec = backupSpec("/opt/Tovek Klinik/AutoBackup/TovekAutoBackup_Service");
    spec.Arguments = {"%h", "$HOME", "a\"b"};
    const QString unit = SystemdUnitText(spec, TSystemdScope::User);
    // Each expected line must appear whole in the unit split on newlines; on failure the whole
    // unit is printed.
    for (const char *line :
         {"After=network-online.target mariadb.service", "Restart=on-failure", "RestartSec=60",
          "StartLimitIntervalSec=30", "WantedBy=default.target",
          "ExecStart=\"/opt/Tovek Klinik/AutoBackup/TovekAutoBackup_Service\" \"%%h\" \"$$HOME\" \"a\\\"b\"",
          "WorkingDirectory=\"/opt/tovek\""})
        EXPECT_TRUE(unit.split('\n').contains(QString::fromUtf8(line))) << line << "\n" << unit.toStdString();
    // The system scope wants multi-user.target where the user scope wants default.target.
    EXPECT_TRUE(SystemdUnitText(spec, TSystemdScope::System).contains("WantedBy=multi-user.target"));
    // backupSpec leaves these at their defaults, which give RestartSec=60 and the After= line;
    // with zero delay and no delayed start neither Restart= nor After= is written.
    spec.RestartDelaySeconds = 0;
    spec.DelayedStart = false;
    const QString plain = SystemdUnitText(spec, TSystemdScope::User);
    EXPECT_FALSE(plain.contains("Restart="));
    EXPECT_FALSE(plain.contains("After="));
}

TEST(ProcessServiceControl, StartsOneProcessKeepsItsPidAndStopsIt)
{
    QTemporaryDir state;
    TProcessServiceControl control(state.path());
    TServiceSpec spec = backupSpec("/bin/sleep");
    // "sleep 30" runs long enough for the pid checks before Stop ends it.
    spec.Arguments = {"30"};
    spec.WorkingFolder = state.path();
    // Start only works for an installed service.
    EXPECT_FALSE(control.Start(spec.Name).Ok) << "not installed yet";
    ASSERT_TRUE(control.Install(spec).Ok);
    ASSERT_TRUE(control.Start(spec.Name).Ok);
    const qint64 pid = control.RunningPid(spec.Name);
    ASSERT_GT(pid, 0);
    // A second Start while the process lives returns Ok and leaves the same pid in place.
    EXPECT_TRUE(control.Start(spec.Name).Ok);
    EXPECT_EQ(control.RunningPid(spec.Name), pid) << "a running service is not started twice";
    EXPECT_TRUE(control.Stop(spec.Name).Ok);
    EXPECT_EQ(control.RunningPid(spec.Name), 0);
    EXPECT_TRUE(control.Uninstall(spec.Name).Ok);
    EXPECT_FALSE(control.Installed(spec.Name));
}

TEST(ProcessServiceControl, AStalePidFileNamingAnotherProcessIsNotTheService)
{
    QTemporaryDir state;
    TProcessServiceControl control(state.path());
    ASSERT_TRUE(control.Install(backupSpec("/bin/sleep")).Ok);
    // The pid file names the test process itself, which exists but is not the installed program,
    // so RunningPid gives 0 and Stop must not signal it; Stop still removes the stale file.
    QFile pidFile(state.filePath("TovekAutoBackup.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::WriteOnly));
    pidFile.write(QByteArray::number(QCoreApplication::applicationPid()));
    pidFile.close();
    EXPECT_EQ(control.RunningPid("TovekAutoBackup"), 0);
    EXPECT_TRUE(control.Stop("TovekAutoBackup").Ok) << "our own process is never signalled";
    EXPECT_FALSE(QFile::exists(state.filePath("TovekAutoBackup.pid")));
}

TEST(ProcessServiceControl, AMissingProgramIsReported)
{
    QTemporaryDir state;
    TProcessServiceControl control(state.path());
    // The program path points into the fresh state folder where nothing exists, so Install
    // succeeds and only Start fails, with a non-empty Detail.
    ASSERT_TRUE(control.Install(backupSpec(state.filePath("AutoBackup/TovekAutoBackup_Service"))).Ok);
    const TServiceResult r = control.Start("TovekAutoBackup");
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Detail.isEmpty());
}

TEST(ServiceBackend, TheEnvironmentChoosesTheBackend)
{
    TRecordingRunner runner;
    QTemporaryDir state;
    // TOVEK_SERVICE_BACKEND set to "process" or "systemd-user" picks the backend, and dynamic_cast
    // checks the concrete type; it is unset at the end so later tests see the unset environment.
    qputenv("TOVEK_SERVICE_BACKEND", "process");
    EXPECT_NE(dynamic_cast<TProcessServiceControl *>(CreateServiceControl(runner, state.path()).get()), nullptr);
    qputenv("TOVEK_SERVICE_BACKEND", "systemd-user");
    EXPECT_NE(dynamic_cast<TSystemdServiceControl *>(CreateServiceControl(runner, state.path()).get()), nullptr);
    qunsetenv("TOVEK_SERVICE_BACKEND");
}
