/*
 * Reads the workstation's IPv4 and hardware addresses from Qt's list of network interfaces; each
 * lookup walks the whole list.
 */
#include "Workstation.h"

#include <QNetworkInterface>

QString GetLocalIPAddress()
{
    QString address;
    for (const QNetworkInterface &card : QNetworkInterface::allInterfaces()) {
        const auto flags = card.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : card.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                address = entry.ip().toString(); // the last one wins
    }
    return address;
}

QString AdapterMacAddress(const QList<QNetworkInterface> &adapters)
{
    for (const QNetworkInterface &adapter : adapters) {
        if (adapter.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = adapter.hardwareAddress();
        // An adapter is skipped when it has no address, one not made of six colon-separated
        // groups, or the all-zero one; an adapter that is down is not skipped.
        if (address.isEmpty() || address.count(QLatin1Char(':')) != 5 || address == QLatin1String("00:00:00:00:00:00"))
            continue;
        return address.toLower().replace(QLatin1Char(':'), QLatin1Char('-'));
    }
    return QString();
}

QString GetLocalMacAddress()
{
    return AdapterMacAddress(QNetworkInterface::allInterfaces());
}
