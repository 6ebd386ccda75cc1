/*
 * Fetches one http or https resource. It checks the address, lets curl follow up to five redirects
 * that stay on http or https, and returns the body only for a 2xx final status. TMessagingTransfer
 * enforces the timeouts and the size cap, and its Perform throws transfer failures.
 */
#include "WebFetch.h"

#include "MessagingTransfer.h"

#include <QUrl>

QByteArray WebGet(const QString &url, const TWebFetch &limits)
{
    // StrictMode makes ill-formed input, such as bad percent-encoding, invalid rather than quietly
    // corrected.
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        address.host().isEmpty())
        throw EMessagingError(EMessagingError::Kind::Address, QStringLiteral("Geçersiz web adresi"));
    TMessagingTransfer transfer("http,https", limits.ConnectTimeoutMs, limits.TimeoutMs, limits.MaxBytes);
    // The percent-encoded form is what curl expects.
    const QByteArray encoded = address.toEncoded();
    curl_easy_setopt(transfer.Handle(), CURLOPT_URL, encoded.constData());
    curl_easy_setopt(transfer.Handle(), CURLOPT_FOLLOWLOCATION, 1L);
    // Redirects may not switch to any other protocol, such as file or ftp.
    curl_easy_setopt(transfer.Handle(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer.Handle(), CURLOPT_MAXREDIRS, 5L);
    transfer.Perform(QStringLiteral("Web sunucusu"));
    // The status of the last answer, after any redirects.
    const long status = transfer.ResponseCode();
    if (status < 200 || status > 299)
        throw EMessagingError(EMessagingError::Kind::Refused,
                              QStringLiteral("Web sunucusu isteği geri çevirdi (HTTP %1)").arg(status));
    return transfer.Answer();
}
