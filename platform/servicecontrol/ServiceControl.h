// Installing, starting, stopping and removing a background service of the
// program.  Two back-ends: systemd units (user units for an ordinary user,
// system units for root), and plain processes with a pid file where no
// systemd runs.  Every step reports whether it worked and, when not, what
// the system answered.
#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class TCommandRunner;

struct TServiceSpec {
    QString Name; // "TovekAutoBackup"
    QString Description;
    QString Program; // absolute path of the service program
    QStringList Arguments;
    QString WorkingFolder; // the program folder
    // Starts once the machine is up and the database server runs, not
    // among the first programs of the boot.
    bool DelayedStart = true;
    // Restarted this many seconds after it failed (0: never).
    int RestartDelaySeconds = 60;
    // The failure count is forgotten after this many seconds without failure.
    int FailureResetSeconds = 30;
};

struct TServiceResult {
    bool Ok = true;
    QString Step;   // the command or action that failed
    QString Detail; // what the system said
    static TServiceResult Failed(const QString &step, const QString &detail) { return {false, step, detail}; }
};

class TServiceControl {
  public:
    virtual ~TServiceControl() = default;
    // Registers the service with its start mode and restart rule; installing
    // an installed service replaces its definition.
    virtual TServiceResult Install(const TServiceSpec &spec) = 0;
    virtual TServiceResult Start(const QString &name) = 0;
    // Stopping or removing a service that is not installed succeeds.
    virtual TServiceResult Stop(const QString &name) = 0;
    virtual TServiceResult Uninstall(const QString &name) = 0;
    virtual bool Installed(const QString &name) const = 0;
};

enum class TSystemdScope { User, System };

// systemd through `systemctl`; unit files go to `unitFolder`.
class TSystemdServiceControl : public TServiceControl {
  public:
    TSystemdServiceControl(TCommandRunner &runner, TSystemdScope scope, const QString &unitFolder);
    TServiceResult Install(const TServiceSpec &spec) override;
    TServiceResult Start(const QString &name) override;
    TServiceResult Stop(const QString &name) override;
    TServiceResult Uninstall(const QString &name) override;
    bool Installed(const QString &name) const override;

    QString UnitPath(const QString &name) const;

  private:
    TServiceResult systemctl(QStringList arguments);
    TCommandRunner &runner_;
    TSystemdScope scope_;
    QString unitFolder_;
};

// The unit file of a service.
QString SystemdUnitText(const TServiceSpec &spec, TSystemdScope scope);

// A detached process whose id is kept in `stateFolder`/<name>.pid; the
// definition in `stateFolder`/<name>.service.  No automatic start or restart:
// the machine has no service manager to do it.
class TProcessServiceControl : public TServiceControl {
  public:
    explicit TProcessServiceControl(const QString &stateFolder);
    TServiceResult Install(const TServiceSpec &spec) override;
    TServiceResult Start(const QString &name) override;
    TServiceResult Stop(const QString &name) override;
    TServiceResult Uninstall(const QString &name) override;
    bool Installed(const QString &name) const override;

    // The id of the running service process, 0 when none runs.
    qint64 RunningPid(const QString &name) const;

  private:
    QString definitionPath(const QString &name) const;
    QString pidPath(const QString &name) const;
    QString stateFolder_;
};

// The back-end for this machine: systemd when it is the service manager
// (system units for root, user units otherwise), else plain processes kept
// in `stateFolder`.  TOVEK_SERVICE_BACKEND ("systemd-user", "systemd-system",
// "process") overrides the choice.
std::unique_ptr<TServiceControl> CreateServiceControl(TCommandRunner &runner, const QString &stateFolder);
