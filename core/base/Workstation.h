// The workstation's network addresses.
#pragma once
#include <QList>
#include <QString>

class QNetworkInterface;

// The last IPv4 address of the workstation's running network interfaces,
// loopback left out, as dotted text; empty when it has none.
QString GetLocalIPAddress();

// The hardware address of the first adapter that has one, loopback left
// out, as "aa-bb-cc-dd-ee-ff"; empty when there is none.
QString AdapterMacAddress(const QList<QNetworkInterface> &adapters);
QString GetLocalMacAddress();
