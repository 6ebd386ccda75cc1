/*
 * Installs, starts, stops and removes background services through one of two back-ends. The
 * systemd back-end writes a unit file built by SystemdUnitText and drives systemctl through a
 * TCommandRunner, adding --user in user scope. The process back-end keeps a JSON definition and a
 * pid file per service in a state folder, starts the program detached and checks /proc before
 * trusting a saved pid. CreateServiceControl picks the back-end from an environment variable, or,
 * when it is unset, from whether systemd is running and whether the process runs as root.
 */
#include "ServiceControl.h"

#include "CommandRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

QString unitName(const QString &name)
{
    // The process back-end uses the same file name for its JSON definition.
    return name + QStringLiteral(".service");
}

// One word of ExecStart: systemd splits on blanks, expands % and $.
QString systemdWord(QString word)
{
    // Backslashes are doubled first so the backslashes added before quotes are not doubled again.
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    word.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    // Percent and dollar are doubled so systemd takes them literally: 50%$X becomes "50%%$$X".
    word.replace(QLatin1Char('%'), QStringLiteral("%%"));
    word.replace(QLatin1Char('$'), QStringLiteral("$$"));
    // Quoted so blanks inside the word do not split it.
    return QLatin1Char('"') + word + QLatin1Char('"');
}

bool writeWhole(const QString &path, const QByteArray &content, QString *error)
{
    // The parent folder is created first; QSaveFile replaces the target only on commit, so a
    // failed write leaves any old file untouched.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

// --- systemd ---------------------------------------------------------------------

QString SystemdUnitText(const TServiceSpec &spec, TSystemdScope scope)
{
    // Program and each argument are quoted separately so ExecStart keeps the argument boundaries.
    QStringList command{systemdWord(spec.Program)};
    for (const QString &argument : spec.Arguments)
        command << systemdWord(argument);
    QStringList lines{QStringLiteral("[Unit]"), QStringLiteral("Description=") + spec.Description};
    if (spec.DelayedStart) {
        // Started after the network and the database server are up rather
        // than among the first programs of the boot.
        lines << QStringLiteral("Wants=network-online.target")
              << QStringLiteral("After=network-online.target mariadb.service");
    }
    // The start limit is written only when restarts are on: at most 5 starts within
    // FailureResetSeconds.
    if (spec.RestartDelaySeconds > 0)
        lines << QStringLiteral("StartLimitIntervalSec=%1").arg(spec.FailureResetSeconds)
              << QStringLiteral("StartLimitBurst=5");
    lines << QString() << QStringLiteral("[Service]") << QStringLiteral("Type=simple")
          << QStringLiteral("WorkingDirectory=") + systemdWord(spec.WorkingFolder)
          << QStringLiteral("ExecStart=") + command.join(QLatin1Char(' '));
    if (spec.RestartDelaySeconds > 0)
        lines << QStringLiteral("Restart=on-failure") << QStringLiteral("RestartSec=%1").arg(spec.RestartDelaySeconds);
    // The target that enable links the unit into; the last empty entry ends the text with a
    // newline.
    lines << QString() << QStringLiteral("[Install]")
          << (scope == TSystemdScope::User ? QStringLiteral("WantedBy=default.target")
                                           : QStringLiteral("WantedBy=multi-user.target"))
          << QString();
    return lines.join(QLatin1Char('\n'));
}

TSystemdServiceControl::TSystemdServiceControl(TCommandRunner &runner, TSystemdScope scope, const QString &unitFolder)
    : runner_(runner), scope_(scope), unitFolder_(unitFolder)
{
}

QString TSystemdServiceControl::UnitPath(const QString &name) const
{
    return QDir(unitFolder_).filePath(unitName(name));
}

// Installed means only that the unit file exists in the folder; systemd itself is not asked.
bool TSystemdServiceControl::Installed(const QString &name) const
{
    return QFileInfo::exists(UnitPath(name));
}

TServiceResult TSystemdServiceControl::systemctl(QStringList arguments)
{
    if (scope_ == TSystemdScope::User)
        arguments.prepend(QStringLiteral("--user"));
    const TCommandResult result = runner_.Run(QStringLiteral("systemctl"), arguments);
    if (result.Ok())
        return {};
    // The failure names the whole command line, and says systemctl could not be run when it never
    // started.
    return TServiceResult::Failed(QStringLiteral("systemctl ") + arguments.join(QLatin1Char(' ')),
                                  result.Started ? result.Output
                                                 : QStringLiteral("systemctl çalıştırılamadı. ") + result.Output);
}

TServiceResult TSystemdServiceControl::Install(const TServiceSpec &spec)
{
    QString error;
    // The unit is written before daemon-reload so systemd sees it; enable runs only if the reload
    // succeeded.
    if (!writeWhole(UnitPath(spec.Name), SystemdUnitText(spec, scope_).toUtf8(), &error))
        return TServiceResult::Failed(UnitPath(spec.Name), error);
    TServiceResult result = systemctl({QStringLiteral("daemon-reload")});
    if (result.Ok)
        result = systemctl({QStringLiteral("enable"), unitName(spec.Name)});
    return result;
}

TServiceResult TSystemdServiceControl::Start(const QString &name)
{
    return systemctl({QStringLiteral("start"), unitName(name)});
}

TServiceResult TSystemdServiceControl::Stop(const QString &name)
{
    // Stopping a service that has no unit file succeeds without calling systemctl.
    if (!Installed(name))
        return {};
    return systemctl({QStringLiteral("stop"), unitName(name)});
}

TServiceResult TSystemdServiceControl::Uninstall(const QString &name)
{
    if (!Installed(name))
        return {};
    // Disabled before the file is removed and reloaded after, so systemd drops both its links and
    // the unit.
    TServiceResult result = systemctl({QStringLiteral("disable"), unitName(name)});
    if (!result.Ok)
        return result;
    if (!QFile::remove(UnitPath(name)))
        return TServiceResult::Failed(UnitPath(name), QStringLiteral("Dosya silinemedi."));
    return systemctl({QStringLiteral("daemon-reload")});
}

// --- plain processes ---------------------------------------------------------------

namespace {

// Whether a live process runs `program`, itself or as the script of an
// interpreter (a zombie has no command line left).
bool runsProgram(qint64 pid, const QString &program)
{
    // /proc/PID/cmdline holds the argument words separated by NUL bytes; it cannot be opened when
    // there is no such process.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> words = cmdline.readAll().split('\0');
    // Only the first two words are compared, as exact strings: the program itself, or an
    // interpreter followed by the script, as in "python3 /opt/x/run.py" for program
    // "/opt/x/run.py".
    for (int i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        if (QFile::decodeName(words[i]) == program)
            return true;
    return false;
}

struct TProcessDefinition {
    QString Program;
    QStringList Arguments;
    QString WorkingFolder;
};

std::optional<TProcessDefinition> readDefinition(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Unparsable JSON yields an empty object, so Program is empty and the definition counts as
    // absent.
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    TProcessDefinition d;
    d.Program = o.value(QStringLiteral("program")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("arguments")).toArray())
        d.Arguments << v.toString();
    d.WorkingFolder = o.value(QStringLiteral("workingFolder")).toString();
    if (d.Program.isEmpty())
        return std::nullopt;
    return d;
}

} // namespace

TProcessServiceControl::TProcessServiceControl(const QString &stateFolder) : stateFolder_(stateFolder) {}

QString TProcessServiceControl::definitionPath(const QString &name) const
{
    return QDir(stateFolder_).filePath(unitName(name));
}

QString TProcessServiceControl::pidPath(const QString &name) const
{
    return QDir(stateFolder_).filePath(name + QStringLiteral(".pid"));
}

bool TProcessServiceControl::Installed(const QString &name) const
{
    return QFileInfo::exists(definitionPath(name));
}

TServiceResult TProcessServiceControl::Install(const TServiceSpec &spec)
{
    QJsonObject o;
    o.insert(QStringLiteral("program"), spec.Program);
    o.insert(QStringLiteral("arguments"), QJsonArray::fromStringList(spec.Arguments));
    o.insert(QStringLiteral("workingFolder"), spec.WorkingFolder);
    QString error;
    // Install only stores the definition; nothing is started.
    if (!writeWhole(definitionPath(spec.Name), QJsonDocument(o).toJson(), &error))
        return TServiceResult::Failed(definitionPath(spec.Name), error);
    return {};
}

qint64 TProcessServiceControl::RunningPid(const QString &name) const
{
    const auto definition = readDefinition(definitionPath(name));
    QFile file(pidPath(name));
    // A missing definition or a missing pid file both mean not running (0).
    if (!definition || !file.open(QIODevice::ReadOnly))
        return 0;
    // Unreadable pid text converts to 0, which also means not running.
    const qint64 pid = file.readAll().trimmed().toLongLong();
    // A pid file outliving its process may name an unrelated process now.
    return pid > 0 && runsProgram(pid, definition->Program) ? pid : 0;
}

TServiceResult TProcessServiceControl::Start(const QString &name)
{
    const auto definition = readDefinition(definitionPath(name));
    if (!definition)
        return TServiceResult::Failed(name, QStringLiteral("Servis kurulu değil."));
    // A service already running is not started twice, and that counts as success.
    if (RunningPid(name))
        return {};
    qint64 pid = 0;
    // Started detached so it outlives this process; `pid` receives its id.
    if (!QProcess::startDetached(definition->Program, definition->Arguments, definition->WorkingFolder, &pid))
        return TServiceResult::Failed(definition->Program, QStringLiteral("Program başlatılamadı."));
    QString error;
    // When the pid cannot be saved, the new process is terminated, since RunningPid could never
    // find it again.
    if (!writeWhole(pidPath(name), QByteArray::number(pid) + '\n', &error)) {
        ::kill(pid_t(pid), SIGTERM);
        return TServiceResult::Failed(pidPath(name), error);
    }
    return {};
}

TServiceResult TProcessServiceControl::Stop(const QString &name)
{
    const qint64 pid = RunningPid(name);
    if (pid) {
        ::kill(pid_t(pid), SIGTERM);
        // A service finishes its current step; then it is ended by force.
        for (int i = 0; i < 50 && RunningPid(name); ++i)
            QThread::msleep(100);
        if (RunningPid(name)) {
            ::kill(pid_t(pid), SIGKILL);
            QThread::msleep(100);
        }
        if (RunningPid(name))
            return TServiceResult::Failed(name, QStringLiteral("Servis durdurulamadı."));
    }
    // The pid file is removed even when nothing was running, clearing stale entries.
    QFile::remove(pidPath(name));
    return {};
}

TServiceResult TProcessServiceControl::Uninstall(const QString &name)
{
    // Stop comes first; the definition is removed only if stopping succeeded, and a service not
    // installed returns the Stop result.
    TServiceResult result = Stop(name);
    if (result.Ok && Installed(name) && !QFile::remove(definitionPath(name)))
        return TServiceResult::Failed(definitionPath(name), QStringLiteral("Dosya silinemedi."));
    return result;
}

// --- choice of back-end -----------------------------------------------------------------

std::unique_ptr<TServiceControl> CreateServiceControl(TCommandRunner &runner, const QString &stateFolder)
{
    // The variable chooses directly: "systemd-system", "systemd-user", and any other value gives
    // the process back-end.
    QString backend = qEnvironmentVariable("TOVEK_SERVICE_BACKEND");
    if (backend.isEmpty()) {
        // /run/systemd/system is a folder only when systemd is the running init; without it plain
        // processes are used.
        if (!QFileInfo(QStringLiteral("/run/systemd/system")).isDir())
            backend = QStringLiteral("process");
        else
            backend = geteuid() == 0 ? QStringLiteral("systemd-system") : QStringLiteral("systemd-user");
    }
    if (backend == QLatin1String("systemd-system"))
        return std::make_unique<TSystemdServiceControl>(runner, TSystemdScope::System,
                                                        QStringLiteral("/etc/systemd/system"));
    if (backend == QLatin1String("systemd-user"))
        return std::make_unique<TSystemdServiceControl>(
            runner, TSystemdScope::User,
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/systemd/user"));
    return std::make_unique<TProcessServiceControl>(stateFolder);
}
