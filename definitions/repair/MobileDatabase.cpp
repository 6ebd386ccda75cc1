/*
 * Creates, fills and drops the clinic's mobile database on the main server, writes the replication
 * service's enciphered config, and installs or removes that service. Create and drop each open a
 * fresh connection through onMainServer and run a single statement. Fill refuses a database that
 * already has tables, then dumps the local database into a temporary folder and loads that dump.
 * Starting installs the service and then starts it; stopping stops it and then uninstalls it, and
 * the second step runs only when the first succeeded.
 */
#include "MobileDatabase.h"

#include "Database.h"
#include "IniFiles.h"
#include "SqlText.h"
#include "ServiceControl.h"
#include "UEncrypt.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

QString MobileDatabaseName(const QString &customerCode)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_]{4}$"));
    // Example: the trimmed code "AB12-X9Y8Z" gives "X9Y8". A shorter code yields fewer than four
    // characters, the pattern fails and the result is empty.
    const QString part = customerCode.trimmed().mid(5, 4);
    return allowed.match(part).hasMatch() ? QStringLiteral("Tovek_") + part : QString();
}

TMariaDbAccount MainServerAccount(const QStringList &serverList, const QString &database)
{
    // A server list shorter than five entries gives an empty Host; the callers check Host before
    // they connect.
    return AccountOf({serverList.value(4).trimmed(), database, ConnectionUser, ConnectionPassword});
}

namespace {

// Runs one statement on the main server over a connection of its own.
TToolResult onMainServer(const TMariaDbAccount &main, const QString &statement, const QString &done)
{
    TDBConnection connection;
    // The connection names no database, because the statement itself creates or drops
    // main.Database.
    if (main.Host.isEmpty() || !connection.Connect(ParamsOf(main, QString())))
        return {false, QStringLiteral("Ana sunucuya bağlanılamadı.#") + connection.LastError()};
    try {
        connection.Execute(statement);
    } catch (const EDatabaseError &e) {
        return {false, e.Message()};
    }
    return {true, done};
}

} // namespace

TToolResult CreateMobileDatabase(const TMariaDbAccount &main)
{
    return onMainServer(main, QStringLiteral("Create database ") + QuotedIdentifier(main.Database),
                        QStringLiteral("Mobil Veritabanı başarıyla oluşturulmuştur"));
}

TToolResult DropMobileDatabase(const TMariaDbAccount &main)
{
    return onMainServer(main, QStringLiteral("drop database ") + QuotedIdentifier(main.Database),
                        QStringLiteral("Database Başarıyla Kaldırılmıştır"));
}

TToolResult FillMobileDatabase(const TMariaDbAccount &local, const TMariaDbAccount &main, const TToolProgress &progress)
{
    const TToolResult refused{
        false, QStringLiteral("Veritabanı bulunmaktadır. Yeniden oluşturmak için kaldırma işlemi yapınız")};
    {
        // The check connection lives only in this block, so it is closed before the long dump
        // starts.
        TDBConnection connection;
        if (main.Host.isEmpty() || !connection.Connect(ParamsOf(main, main.Database)))
            return {false, QStringLiteral("Ana sunucuya bağlanılamadı.#") + connection.LastError()};
        // Loading over tables that are there would mix two clinics' rows.
        if (!TablesToDump(connection, main.Database).isEmpty())
            return refused;
    }
    // The dump holds every patient: a private folder, gone after the load.
    QTemporaryDir folder;
    if (!folder.isValid())
        return {false, QStringLiteral("Bir Hatayla karşılaşıldı#Geçici dosya yazılamadı.")};
    const TToolResult dumped = DumpDatabase(local, folder.path(), QStringLiteral("mobil"), nullptr);
    if (!dumped.Ok)
        return dumped;
    // The file name follows from the base name "mobil" given to DumpDatabase; the two must match.
    const TToolResult loaded = LoadDump(main, folder.filePath(QStringLiteral("mobil.sql")), progress);
    if (!loaded.Ok)
        return loaded;
    return {true, QStringLiteral("Mobil Veritabanı başarıyla gönderilmiştir")};
}

TReplicationConfig ReplicationConfigOf(const QStringList &serverList, const QString &mobileDatabase)
{
    // The local side comes from the program's own connection. Server list entries 4, 6 and 5
    // become the main server, its password and its user, and the mobile database sits between
    // them.
    return {ConnectionHost, ConnectionDatabase,  ConnectionPassword, serverList.value(4),
            mobileDatabase, serverList.value(6), serverList.value(5)};
}

QStringList ReplicationConfigLines(const TReplicationConfig &c)
{
    const quint16 key = CipherSettings().Key;
    QStringList lines;
    for (const QString &value :
         {c.LocalHost, c.LocalDatabase, c.LocalPassword, c.MainServer, c.MainDatabase, c.MainPassword, c.MainUser})
        lines << QString::fromLatin1(EncryptString(value.trimmed().toUtf8(), key));
    return lines;
}

bool WriteReplicationConfig(const QString &programFolder, const TReplicationConfig &config)
{
    const QDir folder(programFolder);
    // mkpath also makes Replikasyon itself, and it succeeds when both folders already exist.
    if (!folder.mkpath(QStringLiteral("Replikasyon/Log")))
        return false;
    // It holds passwords, however enciphered: only this user reads it.
    return WritePrivateFile(folder.filePath(QStringLiteral("Replikasyon/config.ini")),
                            ReplicationConfigLines(config).join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

QString ReplicationServiceName(const QString &database)
{
    return QStringLiteral("TovekReplication_") + database.trimmed();
}

TServiceResult StartReplicationService(TServiceControl &control, const QString &programFolder, const QString &database)
{
    TServiceSpec spec;
    spec.Name = ReplicationServiceName(database);
    spec.Description = QStringLiteral("Kelvaris mobil replikasyon servisi");
    spec.Program = QDir(programFolder).absoluteFilePath(QStringLiteral("Replikasyon/TovekReplication_Service"));
    spec.WorkingFolder = QDir(programFolder).absolutePath();
    spec.DelayedStart = true;
    spec.RestartDelaySeconds = 60;
    spec.FailureResetSeconds = 30;
    // A failed install is returned as it is, and Start is then never tried.
    TServiceResult result = control.Install(spec);
    return result.Ok ? control.Start(spec.Name) : result;
}

TServiceResult StopReplicationService(TServiceControl &control, const QString &database)
{
    const QString name = ReplicationServiceName(database);
    TServiceResult result = control.Stop(name);
    // Uninstall runs only after the service has stopped.
    return result.Ok ? control.Uninstall(name) : result;
}
