/*
 * Drives the MariaDB command-line tools for dumps and restores. Each tool gets its login through a
 * temporary option file readable only by the owner, never on its command line. It runs as a child
 * process inside a local event loop, and its error output comes back line by line. A dump is
 * written to a hidden ".part" file and renamed to its ".sql" name only after CheckDumpFile finds
 * both the tool's title and its closing line. A restore loads into a scratch database and then, in
 * one RENAME TABLE, moves the old tables into a trash database and the restored ones into place.
 * Dump progress counts tables from the verbose output; load progress reads how far the client has
 * read its input.
 */
#include "MariaDbTools.h"

#include "DataSets.h"
#include "SqlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace {

const QString DumpProgram = QStringLiteral("mariadb-dump");
const QString ClientProgram = QStringLiteral("mariadb");

// Backtick quoting with inner backticks doubled: a`b becomes `a``b`.
QString identifier(const QString &name)
{
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// An option-file value between double quotes; the file reader knows the
// escapes \\ and \".
QString optionValue(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// ExitCode stays -1 when the tool never started or did not exit normally.
struct TToolRun {
    bool Started = false;
    int ExitCode = -1;
    QString Errors;
};

// Runs a tool while the event loop goes on; `onLine` gets every line of its
// error output, `onTick` the process id four times a second.
TToolRun runTool(const QString &program, const QStringList &arguments, const QString &inputFile,
                 const std::function<void(const QString &)> &onLine, const std::function<void(qint64)> &onTick)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The dump writes through --result-file and the client's output is not needed, so standard
    // output is thrown away.
    process.setStandardOutputFile(QProcess::nullDevice());
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    TToolRun run;
    QByteArray pending;
    // A chunk may end in the middle of a line; the unfinished part waits in `pending` until its
    // newline comes. Lines starting with "-- " are the verbose progress notes: onLine sees them,
    // but they are not kept as errors.
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        pending += process.readAllStandardError();
        for (int end; (end = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (onLine)
                onLine(line);
            if (!line.startsWith(QLatin1String("-- ")))
                run.Errors += line + QLatin1Char('\n');
        }
    });
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (onTick)
            onTick(process.processId());
    });
    process.start();
    // waitForStarted waits up to Qt's default of 30 seconds; a missing program ends here with
    // Started false.
    if (!process.waitForStarted()) {
        run.Errors = process.errorString();
        return run;
    }
    run.Started = true;
    tick.start(250);
    // A tool that has already exited has emitted finished before the loop exists, and exec() would
    // then never return.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // Picks up output still buffered and a last line without a newline; that last piece is kept
    // even if it begins with "-- ".
    run.Errors += QString::fromUtf8(pending + process.readAllStandardError()).trimmed();
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// Known causes get a short text; any other error keeps only its last three lines, so "a\nb\nc\nd"
// gives "b\nc\nd".
QString failureMessage(const TToolRun &run, const QString &program)
{
    QString detail = run.Errors.trimmed();
    if (!run.Started)
        detail = program + QStringLiteral(" programı çalıştırılamadı (mariadb-client kurulu mu?). ") + detail;
    else if (detail.contains(QLatin1String("Access denied")))
        detail = QStringLiteral("Veritabanı kullanıcı adı veya şifresi kabul edilmedi.");
    else if (detail.contains(QLatin1String("errno 28")) || detail.contains(QLatin1String("No space left")))
        detail = QStringLiteral("Diskte yer kalmadı.");
    else
        detail = detail.section(QLatin1Char('\n'), -3);
    return QStringLiteral("Bir Hatayla karşılaşıldı#") + detail;
}

// Bytes of its standard input that a process has read so far.
qint64 inputPosition(qint64 pid)
{
    // Linux's /proc gives the "pos:" offset of descriptor 0. A pid of 0 (no running process) or an
    // unreadable file gives -1, which the caller skips.
    QFile info(QStringLiteral("/proc/%1/fdinfo/0").arg(pid));
    if (pid <= 0 || !info.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : info.readAll().split('\n'))
        if (line.startsWith("pos:"))
            return line.mid(4).trimmed().toLongLong();
    return -1;
}

} // namespace

// The port is split off only when the host has exactly one colon, not in first place, and the rest
// is a number from 1 to 65535. So "db:3307" gives host db and port 3307, while "::1" or "db:x"
// stays whole with the account's default port.
TMariaDbAccount AccountOf(const TDBConnection::Params &params)
{
    TMariaDbAccount a;
    a.Host = params.host;
    const int colon = params.host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && params.host.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const int port = params.host.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            a.Host = params.host.left(colon);
            a.Port = port;
        }
    }
    a.User = params.user;
    a.Password = params.password;
    a.Database = params.database;
    return a;
}

TMariaDbAccount SharedConnectionAccount()
{
    return AccountOf({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword});
}

// The database is given apart from the account so that RestoreDatabase can connect with none
// chosen.
TDBConnection::Params ParamsOf(const TMariaDbAccount &account, const QString &database)
{
    return {account.Host + QLatin1Char(':') + QString::number(account.Port), database, account.User, account.Password};
}

// ok_ stays false on any failed step, and the callers refuse to run a tool then. protocol=TCP
// keeps the client from using a local socket for the host "localhost". The port is the separate
// second arg() because the first call fills only %1 to %3.
TClientOptionFile::TClientOptionFile(const TMariaDbAccount &account)
{
    if (!dir_.isValid())
        return;
    path_ = dir_.filePath(QStringLiteral("client.cnf"));
    QFile file(path_);
    // The file is made unreadable for others before the password goes in.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return;
    const QString text = QStringLiteral("[client]\nuser=%1\npassword=%2\nhost=%3\nport=%4\nprotocol=TCP\n"
                                        "default-character-set=utf8mb4\n")
                             .arg(optionValue(account.User), optionValue(account.Password), optionValue(account.Host))
                             .arg(account.Port);
    ok_ = file.write(text.toUtf8()) > 0 && file.flush();
}

// The MariaDB tools accept --defaults-extra-file only as the first option, which is where both
// argument builders put it.
QString TClientOptionFile::Argument() const
{
    return QStringLiteral("--defaults-extra-file=") + path_;
}

QStringList DumpArguments(const QString &optionArgument, const QString &database, const QStringList &tables,
                          const QString &resultFile)
{
    // One snapshot without locking the writers; every row its own INSERT with
    // its column list and quoted names; binary values in hexadecimal; each
    // table's rows in one transaction so that the restore runs fast.
    return QStringList{optionArgument,
                       QStringLiteral("--single-transaction"),
                       QStringLiteral("--quick"),
                       QStringLiteral("--quote-names"),
                       QStringLiteral("--complete-insert"),
                       QStringLiteral("--skip-extended-insert"),
                       QStringLiteral("--no-autocommit"),
                       QStringLiteral("--hex-blob"),
                       QStringLiteral("--verbose"),
                       QStringLiteral("--result-file=") + resultFile,
                       QStringLiteral("--"),
                       database} +
           tables;
}

QStringList ClientArguments(const QString &optionArgument, const QString &database)
{
    // The dump arrives on standard input, set up by runTool.
    return {optionArgument, QStringLiteral("--batch"), QStringLiteral("--"), database};
}

// Only base tables, with views left out, sorted by name; sql_log is skipped in any letter case.
// Both the dump list and the restore swap use it.
QStringList TablesToDump(TDBConnection &connection, const QString &database)
{
    TClientDataSet rows;
    connection.Query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.tables WHERE table_schema = ") +
                         QuotedSql(database) + QStringLiteral(" AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"),
                     rows);
    QStringList tables;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString name = rows.Fields(0)->AsString();
        if (name.compare(QLatin1String("sql_log"), Qt::CaseInsensitive) != 0)
            tables << name;
    }
    return tables;
}

TToolResult DumpDatabase(const TMariaDbAccount &account, const QString &folder, const QString &name,
                         const TToolProgress &progress)
{
    const QFileInfo where(folder);
    if (!where.isDir())
        return {false, QStringLiteral("Yedeklenecek yer bulunamadı :#") + folder};
    if (!where.isWritable())
        return {false, QStringLiteral("Yedeklenecek yere yazılamıyor :#") + folder};
    // The name becomes a file in `folder`, so a "/" would point into another folder.
    if (name.contains(QLatin1Char('/')))
        return {false, QStringLiteral("Yedek adında / işareti kullanılamaz !")};

    // The connection only lists the tables and is closed at the end of this block, before the tool
    // runs.
    QStringList tables;
    {
        TDBConnection connection;
        if (!connection.Connect(ParamsOf(account, account.Database)))
            return {false, QStringLiteral("Bir Hatayla karşılaşıldı#") + connection.LastError()};
        try {
            tables = TablesToDump(connection, account.Database);
        } catch (const EDatabaseError &e) {
            return {false, QStringLiteral("Bir Hatayla karşılaşıldı#") + e.Message()};
        }
    }
    const TClientOptionFile options(account);
    if (!options.Ok())
        return {false, QStringLiteral("Bir Hatayla karşılaşıldı#Geçici dosya yazılamadı.")};
    const QString target = QDir(folder).filePath(name + QStringLiteral(".sql"));
    // The dot keeps the unfinished file hidden, and its own name keeps an older dump of the same
    // name intact until the rename.
    const QString partial = QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".sql.part"));
    qint64 done = 0;
    const qint64 total = tables.size();
    if (progress)
        progress(0, total);
    const TToolRun run = runTool(
        DumpProgram, DumpArguments(options.Argument(), account.Database, tables, partial), QString(),
        [&](const QString &line) {
            if (line.contains(QLatin1String("Retrieving table structure for table")) && progress)
                progress(++done, total);
        },
        nullptr);
    // A failed run never leaves its partial file behind.
    if (!run.Started || run.ExitCode != 0) {
        QFile::remove(partial);
        return {false, failureMessage(run, DumpProgram)};
    }
    // Both names are in the same folder, so on POSIX the rename swaps in the finished file at once
    // and replaces an older dump of that name.
    if (CheckDumpFile(partial) != TDumpFileState::Ok ||
        std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        return {false, QStringLiteral("Bir Hatayla karşılaşıldı#Yedek dosyası yazılamadı.")};
    }
    return {true, QString()};
}

// Only the first and the last 256 bytes are read. For a file under 256 bytes the seek goes to 0,
// and both reads see the whole file.
TDumpFileState CheckDumpFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TDumpFileState::Missing;
    // Newer tools put a line for the client before their title.
    const QByteArray head = file.read(256);
    if (!head.contains("-- MariaDB dump") && !head.contains("-- MySQL dump"))
        return TDumpFileState::NotADump;
    // The tool's last line; a dump cut short lacks it.
    file.seek(std::max<qint64>(0, file.size() - 256));
    return file.read(256).contains("-- Dump completed") ? TDumpFileState::Ok : TDumpFileState::Truncated;
}

TToolResult LoadDump(const TMariaDbAccount &account, const QString &dumpFile, const TToolProgress &progress)
{
    const TClientOptionFile options(account);
    if (!options.Ok())
        return {false, QStringLiteral("Bir Hatayla karşılaşıldı#Geçici dosya yazılamadı.")};
    // Progress is the client's input position against the file size, checked on every 250 ms tick.
    const qint64 total = QFileInfo(dumpFile).size();
    const TToolRun run = runTool(ClientProgram, ClientArguments(options.Argument(), account.Database), dumpFile,
                                 nullptr, [&](qint64 pid) {
                                     const qint64 at = inputPosition(pid);
                                     if (at >= 0 && progress)
                                         progress(at, total);
                                 });
    if (!run.Started || run.ExitCode != 0)
        return {false, failureMessage(run, ClientProgram)};
    return {true, QString()};
}

TToolResult RestoreDatabase(const TMariaDbAccount &account, const QString &dumpFile, const TToolProgress &progress)
{
    // A missing, foreign or cut-off file is turned away before the server is touched.
    switch (CheckDumpFile(dumpFile)) {
    case TDumpFileState::Missing:
        return {false, QStringLiteral("Yedek dosyası açılamadı :#") + dumpFile};
    case TDumpFileState::NotADump:
        return {false, QStringLiteral("Seçilen dosya bir yedek dosyası değil.#Veritabanı değiştirilmedi.")};
    case TDumpFileState::Truncated:
        return {false, QStringLiteral("Yedek dosyası eksik, yarıda kesilmiş.#Veritabanı değiştirilmedi.")};
    case TDumpFileState::Ok:
        break;
    }
    TDBConnection admin;
    if (!admin.Connect(ParamsOf(account, QString())))
        return {false, QStringLiteral("Bir Hatayla karşılaşıldı#") + admin.LastError()};
    // The process id and a random number below 1,000,000 make the scratch and trash names unlikely
    // to meet those of another restore.
    const QString suffix = QStringLiteral("_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->bounded(1000000));
    const QString scratch = account.Database.left(40) + QStringLiteral("_geriyukle") + suffix;
    const QString trash = account.Database.left(40) + QStringLiteral("_eski") + suffix;
    // Cleanup drops ignore errors, so a failing drop cannot hide the message that caused the
    // cleanup.
    const auto dropQuietly = [&](const QString &database) {
        try {
            admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + identifier(database));
        } catch (const EDatabaseError &) {
        }
    };
    const auto failed = [&](const QString &message) {
        dropQuietly(scratch);
        dropQuietly(trash);
        return TToolResult{false, message + QStringLiteral("#Veritabanı değiştirilmedi.")};
    };
    try {
        // If even the scratch database cannot be made, nothing has been created yet, so there is
        // nothing to drop.
        admin.Execute(QStringLiteral("CREATE DATABASE ") + identifier(scratch));
    } catch (const EDatabaseError &e) {
        return {false, QStringLiteral("Bir Hatayla karşılaşıldı#") + e.Message()};
    }

    const TMariaDbAccount into{account.Host, account.Port, account.User, account.Password, scratch};
    const TToolResult loaded = LoadDump(into, dumpFile, progress);
    if (!loaded.Ok)
        return failed(loaded.Message);

    // The restored tables take the place of their namesakes in one statement.
    try {
        admin.Execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + identifier(account.Database));
        admin.Execute(QStringLiteral("CREATE DATABASE ") + identifier(trash));
        const QStringList restored = TablesToDump(admin, scratch);
        const QStringList present = TablesToDump(admin, account.Database);
        QStringList renames;
        // Restored {A, B} against present {A, C} moves A into trash, then scratch A and B into
        // place, and leaves C as it is. All moves run in one RENAME TABLE statement, which MariaDB
        // carries out atomically.
        for (const QString &table : restored) {
            if (present.contains(table, Qt::CaseInsensitive))
                renames << identifier(account.Database) + QLatin1Char('.') + identifier(table) +
                               QStringLiteral(" TO ") + identifier(trash) + QLatin1Char('.') + identifier(table);
            renames << identifier(scratch) + QLatin1Char('.') + identifier(table) + QStringLiteral(" TO ") +
                           identifier(account.Database) + QLatin1Char('.') + identifier(table);
        }
        if (!renames.isEmpty())
            admin.Execute(QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")));
    } catch (const EDatabaseError &e) {
        return failed(QStringLiteral("Bir Hatayla karşılaşıldı#") + e.Message());
    }
    // By now scratch is empty and trash holds the replaced tables; both go.
    dropQuietly(scratch);
    dropQuietly(trash);
    // The loading progress may stop short of the end, so a success sets the bar full.
    if (progress) {
        const qint64 total = QFileInfo(dumpFile).size();
        progress(total, total);
    }
    return {true, QString()};
}
