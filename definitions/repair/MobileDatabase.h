// The clinic's own database on the replication main server (server list
// entry 4), reached with the program's database account, and the
// replication service that keeps it up to date.
#pragma once
#include "MariaDbTools.h"

#include <QString>
#include <QStringList>

class TServiceControl;
struct TServiceResult;

// "Tovek_" + characters 6 to 9 of the trimmed customer code; empty when the
// code is shorter or those characters are not letters, digits or "_".
QString MobileDatabaseName(const QString &customerCode);
inline const char *MobileNameRefused =
    "Müşteri kodunuz mobil veritabanı adı için uygun değil.#Lütfen klinik kartındaki müşteri kodunu kontrol ediniz.";

// The main server's account: entry 4 of the server list, the program's own
// user and password, the mobile database.
TMariaDbAccount MainServerAccount(const QStringList &serverList, const QString &database);

TToolResult CreateMobileDatabase(const TMariaDbAccount &main);
// Dumps the program's database into a private temporary file and loads it
// into the mobile database, which must hold no table yet.
TToolResult FillMobileDatabase(const TMariaDbAccount &local, const TMariaDbAccount &main,
                               const TToolProgress &progress);
TToolResult DropMobileDatabase(const TMariaDbAccount &main);

// Replikasyon/config.ini: seven lines, each trimmed and enciphered with the
// cipher key of the settings; written with mode 0600.
struct TReplicationConfig {
    QString LocalHost, LocalDatabase, LocalPassword, MainServer, MainDatabase, MainPassword, MainUser;
};
TReplicationConfig ReplicationConfigOf(const QStringList &serverList, const QString &mobileDatabase);
QStringList ReplicationConfigLines(const TReplicationConfig &config);
bool WriteReplicationConfig(const QString &programFolder, const TReplicationConfig &config);

// "TovekReplication_" + the trimmed database name.
QString ReplicationServiceName(const QString &database);
TServiceResult StartReplicationService(TServiceControl &control, const QString &programFolder, const QString &database);
TServiceResult StopReplicationService(TServiceControl &control, const QString &database);
