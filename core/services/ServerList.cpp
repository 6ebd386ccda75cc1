/*
 * Fetches the central web service's server list and deciphers each entry with the program's cipher
 * key; any std::exception becomes an empty optional.
 */
#include "ServerList.h"

#include "UEncrypt.h"
#include "kelvaris.h"

std::optional<QStringList> GetServerConnectionList()
{
    try {
        const QStringList enciphered = kelvaris::GetKelvarisSoap().SunucuBilgileriGetir();
        const quint16 key = CipherSettings().Key;
        QStringList plain;
        for (const QString &entry : enciphered)
            plain << QString::fromUtf8(DecryptString(entry.toLatin1(), key));
        return plain;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
