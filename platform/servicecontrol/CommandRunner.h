// Running outside programs with an argument list (never through a shell),
// and a runner that only records, for the tests of what would be run.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct TCommandResult {
    bool Started = false;
    int ExitCode = -1;
    QString Output; // standard output and error together
    bool Ok() const { return Started && ExitCode == 0; }
};

class TCommandRunner {
  public:
    virtual ~TCommandRunner() = default;
    virtual TCommandResult Run(const QString &program, const QStringList &arguments) = 0;
};

// Starts the program and waits for it (at most `timeoutMs`; a program that
// takes longer is killed and counts as failed).
class TProcessRunner : public TCommandRunner {
  public:
    explicit TProcessRunner(int timeoutMs = 60000) : timeoutMs_(timeoutMs) {}
    TCommandResult Run(const QString &program, const QStringList &arguments) override;

  private:
    int timeoutMs_;
};

// Keeps every call and answers with the results queued by the test, then
// with success.
class TRecordingRunner : public TCommandRunner {
  public:
    struct Call {
        QString Program;
        QStringList Arguments;
        QString Line() const { return (QStringList{Program} + Arguments).join(QLatin1Char(' ')); }
    };
    QList<Call> Calls;
    QList<TCommandResult> Results;

    TCommandResult Run(const QString &program, const QStringList &arguments) override;
    QStringList Lines() const;
};
