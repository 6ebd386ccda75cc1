/*
 * Runs outside programs synchronously, or records the calls for tests. TProcessRunner merges
 * standard output and error, waits for the start and then up to its timeout, and fills a
 * TCommandResult. TRecordingRunner appends every call and answers with queued results in order.
 */
#include "CommandRunner.h"

#include <QProcess>

TCommandResult TProcessRunner::Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TCommandResult result;
    // Not started: Started stays false and Output holds Qt's reason.
    if (!process.waitForStarted()) {
        result.Output = process.errorString();
        return result;
    }
    result.Started = true;
    // On timeout the process is killed and reaped; ExitCode stays -1, so Ok() is false.
    if (!process.waitForFinished(timeoutMs_)) {
        process.kill();
        process.waitForFinished();
        result.Output = QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return result;
    }
    result.Output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // A crashed program counts as exit code -1.
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

TCommandResult TRecordingRunner::Run(const QString &program, const QStringList &arguments)
{
    Calls.append({program, arguments});
    if (!Results.isEmpty())
        return Results.takeFirst();
    TCommandResult ok;
    ok.Started = true;
    ok.ExitCode = 0;
    return ok;
}

QStringList TRecordingRunner::Lines() const
{
    QStringList lines;
    for (const Call &call : Calls)
        lines << call.Line();
    return lines;
}
