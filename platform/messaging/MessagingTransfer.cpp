/*
 * Wraps TCurlTransfer so the messaging layer only sees EMessagingError. Each ETransferError is
 * caught and thrown again as an EMessagingError with a Turkish message that names the peer. List
 * and Perform hide the base versions rather than override them, so this wording applies only when
 * they are called through a TMessagingTransfer.
 */
#include "MessagingTransfer.h"

namespace {

[[noreturn]] void setupFailed()
{
    throw EMessagingError(EMessagingError::Kind::Transport, QStringLiteral("Bağlantı istemcisi oluşturulamadı"));
}

} // namespace

TMessagingTransfer::TMessagingTransfer(const char *protocols, int connectTimeoutMs, int timeoutMs,
                                       qint64 maxAnswerBytes) try
    : TCurlTransfer(protocols, connectTimeoutMs, timeoutMs, maxAnswerBytes)
{
} catch (const ETransferError &) {
    // A constructor's handler would rethrow the caught ETransferError at its end; throwing from
    // setupFailed replaces it.
    setupFailed();
}

curl_slist *TMessagingTransfer::List(const QList<QByteArray> &lines)
{
    try {
        return TCurlTransfer::List(lines);
    } catch (const ETransferError &) {
        setupFailed();
    }
}

void TMessagingTransfer::Perform(const QString &peer)
{
    using Kind = EMessagingError::Kind;
    try {
        TCurlTransfer::Perform();
    } catch (const ETransferError &e) {
        switch (e.kind()) {
        case ETransferError::Kind::Timeout:
            throw EMessagingError(Kind::Timeout, QStringLiteral("%1 zamanında yanıt vermedi").arg(peer));
        case ETransferError::Kind::TooLarge:
            throw EMessagingError(Kind::Malformed, QStringLiteral("%1 yanıtı çok büyük").arg(peer));
        case ETransferError::Kind::LoginDenied:
            throw EMessagingError(Kind::Refused, QStringLiteral("%1 kullanıcı adını veya şifreyi kabul etmedi").arg(peer));
        case ETransferError::Kind::TlsRequired:
            throw EMessagingError(Kind::Transport, QStringLiteral("%1 şifreli bağlantı (TLS) sunmuyor").arg(peer));
        case ETransferError::Kind::CannotConnect:
            throw EMessagingError(Kind::Transport,
                                  QStringLiteral("%1 ile bağlantı kurulamadı: %2").arg(peer, e.Detail()));
        case ETransferError::Kind::Setup:
            // setupFailed never returns, so this case does not fall through into Other.
            setupFailed();
        case ETransferError::Kind::Other:
            break;
        }
        // Other ends here, with libcurl's own wording after the peer's name.
        throw EMessagingError(Kind::Transport, QStringLiteral("%1 ile iletişimde hata: %2").arg(peer, e.Detail()));
    }
}
