/*
 * Talks to the SMS gateway over HTTP. Each operation posts a form-encoded body to the configured
 * address plus the operation name: "hesap" for the account state, "gonder" to send. operationUrl
 * checks the address, formBody encodes the fields, and post runs one TMessagingTransfer.
 * answerLines then checks the status, type and text before the operation parses its lines. Each
 * failure reaches the caller as an EMessagingError.
 */
#include "SmsGateway.h"

#include "MessagingTransfer.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

using Kind = EMessagingError::Kind;

const QString Peer = QStringLiteral("SMS sunucusu");
constexpr qint64 MaxAnswerBytes = 64 * 1024;
constexpr qsizetype MaxLine = 500;

EMessagingError malformed(const QString &why)
{
    return EMessagingError(Kind::Malformed, QStringLiteral("SMS sunucusunun yanıtı okunamadı: %1").arg(why));
}

// The operation's address, or Address when the setting is outside the protocol.
QByteArray operationUrl(const QString &address, const char *operation)
{
    QString base = address.trimmed();
    // Trailing slashes are removed so a base ending in "/api/" gives "/api/hesap" rather than
    // "/api//hesap".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (base.isEmpty())
        throw EMessagingError(Kind::Address, QStringLiteral("SMS sunucusunun adresi ayarlanmamış"));
    // User info, a query or a fragment are refused because the operation name is appended to the
    // end of the text and would land inside them.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        throw EMessagingError(
            Kind::Address, QStringLiteral("SMS sunucusunun adresi kullanılamaz: yalnız http veya https adresi olur"));
    return (base + QLatin1Char('/') + QLatin1String(operation)).toUtf8();
}

QByteArray formBody(std::initializer_list<std::pair<const char *, QString>> fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name;
        body += '=';
        // Values are percent-encoded so an "&" or "=" in a password or message cannot split a
        // field; for example ("tur", "a b") becomes "tur=a%20b".
        body += QUrl::toPercentEncoding(value);
    }
    return body;
}

// The answer's lines, checked against the protocol's answer rules.
QStringList answerLines(const TMessagingTransfer &t)
{
    const long status = t.ResponseCode();
    if (status < 200 || status > 299)
        throw EMessagingError(Kind::Refused, QStringLiteral("SMS sunucusu HTTP %1 hatası verdi").arg(status));
    // Lower-cased with blanks removed, so "Text/Plain; Charset=UTF-8" is read as
    // "text/plain;charset=utf-8". A type that names no charset is read as UTF-8.
    const QByteArray type = t.ContentType().toLower().replace(' ', "");
    if (!type.startsWith("text/plain") || (type.contains("charset=") && !type.contains("charset=utf-8")))
        throw malformed(QStringLiteral("düz UTF-8 metin değil"));

    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(t.Answer());
    if (decode.hasError())
        throw malformed(QStringLiteral("geçersiz UTF-8"));
    // One final newline is dropped so "OK\n" gives one line rather than a trailing empty one; an
    // empty answer still gives one empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = line.trimmed();
        if (line.size() > MaxLine)
            throw malformed(QStringLiteral("satır çok uzun"));
        if (std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            throw malformed(QStringLiteral("denetim karakteri var"));
    }
    return lines;
}

QStringList post(const TSmsGateway &gateway, const char *operation, const QByteArray &body)
{
    const QByteArray url = operationUrl(gateway.Address, operation);
    TMessagingTransfer t("http,https", gateway.ConnectTimeoutMs, gateway.TimeoutMs, MaxAnswerBytes);
    CURL *c = t.Handle();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // The size is set before COPYPOSTFIELDS so libcurl copies exactly that many bytes rather than
    // measuring the text itself.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.constData());
    // "Expect:" keeps libcurl from waiting for a "100 Continue".
    curl_easy_setopt(
        c, CURLOPT_HTTPHEADER,
        t.List({"Content-Type: application/x-www-form-urlencoded; charset=utf-8", "Accept: text/plain", "Expect:"}));
    t.Perform(Peer);
    return answerLines(t);
}

} // namespace

TSmsAccountState SmsAccountQuery(const TSmsGateway &gateway, const QString &kind, const QString &user,
                                 const QString &password)
{
    const QStringList lines =
        post(gateway, "hesap", formBody({{"tur", kind}, {"kullanici", user}, {"sifre", password}}));
    if (lines.size() != 3)
        throw malformed(QStringLiteral("üç satır beklenirken %1 satır geldi").arg(lines.size()));
    TSmsAccountState s{lines[0], lines[1], lines[2]};
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,9}$"));
    if (s.Status.isEmpty())
        throw malformed(QStringLiteral("durum satırı boş"));
    // The credit must be a number of one to nine digits, optionally negative, when the status is
    // "OK" or any credit was sent. For example, status "ERR" with an empty credit passes, but "OK"
    // with "abc" does not.
    if ((s.Status == QLatin1String("OK") || !s.Credit.isEmpty()) && !number.match(s.Credit).hasMatch())
        throw malformed(QStringLiteral("kalan kredi bir sayı değil"));
    return s;
}

QString SmsSend(const TSmsGateway &gateway, const QString &senderId, const QString &user, const QString &password,
                const QString &message, const QString &phone, const QString &sendDate)
{
    const QStringList lines = post(gateway, "gonder",
                                   formBody({{"bayi", senderId},
                                             {"kullanici", user},
                                             {"sifre", password},
                                             {"mesaj", message},
                                             {"telefon", phone},
                                             {"tarih", sendDate}}));
    static const QRegularExpression reply(QStringLiteral("^[0-9]{1,10}(-.*)?$"));
    // Requires exactly one line of one to ten digits, optionally followed by "-" and any text,
    // such as "17-abc". The line is returned as it stands for the caller to read.
    if (lines.size() != 1 || !reply.match(lines[0]).hasMatch())
        throw malformed(QStringLiteral("kod ve metin satırı değil"));
    return lines[0];
}
