/*
 * Builds and sends one plain-text e-mail over SMTP through a libcurl transfer. SendMail checks the
 * host, port, sender and recipient before anything connects, then picks the port and whether TLS
 * starts at once. It gives curl the envelope addresses and the message text that mailText builds.
 * mailText assembles the headers through headerLine, which folds long lines; the display name and
 * subject become RFC 2047 encoded words from encodedWords, and the body is base64 in 76-character
 * lines. Input that fails the checks throws Address errors; transfer errors come from
 * TMessagingTransfer::Perform.
 */
#include "SmtpMail.h"

#include "MessagingTransfer.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

namespace {

using Kind = EMessagingError::Kind;

// The peer name handed to Perform for this transfer.
const QString Peer = QStringLiteral("E-posta sunucusu");

// Letters, digits, dots and hyphens, beginning and ending with a letter or digit. isHost and
// IsMailAddress share it, so a server host and the domain of an address follow one rule.
const QString DomainPattern = QStringLiteral("[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?");

bool isHost(const QString &host)
{
    static const QRegularExpression name(QLatin1Char('^') + DomainPattern + QLatin1Char('$'));
    // Any run of hex digits, colons and dots with at least one colon passes as an IPv6 literal.
    // SendMail puts such a host in brackets in the URL.
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"));
    return name.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

// Line breaks and other control characters would end a header early.
QString oneLine(const QString &text)
{
    QString out = text;
    // Control characters become spaces rather than being removed, so the words on either side stay
    // apart; trimming follows.
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return out.trimmed();
}

// RFC 2047 encoded words (UTF-8, base64) of at most 64 characters, never
// cutting a character.
QList<QByteArray> encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so a character outside the BMP is never
        // split across two words; a lone high surrogate at the very end is taken alone.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = text.mid(i, n).toUtf8();
        i += n - 1;
        // 39 bytes encode to 52 base64 characters, and with the 10 of "=?UTF-8?B?" and the 2 of
        // "?=" that makes 64. Empty text gives no words at all.
        if (chunk.size() + ch.size() > 39) {
            words << chunk;
            chunk.clear();
        }
        chunk += ch;
    }
    if (!chunk.isEmpty())
        words << chunk;
    for (QByteArray &w : words)
        w = "=?UTF-8?B?" + w.toBase64() + "?=";
    return words;
}

// "Name: " and the tokens, folded onto a continuation line wherever the line
// would pass 78 characters.
QByteArray headerLine(const char *name, const QList<QByteArray> &tokens)
{
    QByteArray out = QByteArray(name) + ':';
    qsizetype lineStart = 0;
    for (const QByteArray &token : tokens) {
        // The length counts from the start of the current line, plus 1 for the space. A token that
        // does not fit goes to a new line that begins with that space, which is the folding
        // whitespace; a token longer than 78 still stands alone on its line. Example: "To:" (3)
        // plus a space and an 80-character token is 84, so the token moves down.
        if (out.size() - lineStart + 1 + token.size() > 78) {
            out += "\r\n";
            lineStart = out.size();
        }
        out += ' ' + token;
    }
    return out + "\r\n";
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Lines of 76 characters, the MIME limit for base64 bodies.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray mailText(const QString &from, const TMailMessage &m)
{
    QString body = m.Body;
    // Lone CRs and CR LF pairs are turned into LF first, and then every LF into CR LF, so an
    // existing CR LF does not become CR CR LF.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QString title = oneLine(m.SenderTitle);
    // The text after the '@'. IsMailAddress allows exactly one '@', so this is the sender's
    // domain; it goes into the Message-ID.
    const QString domain = from.section(QLatin1Char('@'), 1);

    QByteArray text;
    text += headerLine("Date", {QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()});
    // The address is made Latin-1 without loss, since IsMailAddress admits only ASCII. An empty
    // title leaves just "<address>".
    text += headerLine("From", encodedWords(title) << '<' + from.toLatin1() + '>');
    text += headerLine("To", {'<' + m.To.toLatin1() + '>'});
    text += headerLine("Subject", encodedWords(oneLine(m.Subject)));
    text += headerLine("Message-ID", {'<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                                      domain.toLatin1() + '>'});
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    // The blank line ends the header block.
    text += "Content-Transfer-Encoding: base64\r\n\r\n";
    text += base64Lines(body.toUtf8());
    return text;
}

} // namespace

bool IsMailAddress(const QString &text)
{
    // The local part is a run of ASCII letters, digits and the listed specials, without quoting.
    static const QRegularExpression address(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@") + DomainPattern +
                                            QLatin1Char('$'));
    return address.match(text).hasMatch();
}

void SendMail(const TSmtpServer &server, const TMailMessage &message)
{
    const QString host = server.Host.trimmed();
    if (!isHost(host))
        throw EMessagingError(Kind::Address, QStringLiteral("E-posta sunucusunun adı geçersiz"));
    if (server.Port < 0 || server.Port > 65535)
        throw EMessagingError(Kind::Address, QStringLiteral("E-posta sunucusunun port numarası geçersiz"));
    // When From is empty, the account user name must serve as the sender address.
    const QString from = message.From.isEmpty() ? server.User.trimmed() : message.From.trimmed();
    if (!IsMailAddress(from))
        throw EMessagingError(Kind::Address, QStringLiteral("Gönderen e-posta adresi geçersiz"));
    const QString to = message.To.trimmed();
    if (!IsMailAddress(to))
        throw EMessagingError(Kind::Address, QStringLiteral("Alıcının e-posta adresi geçersiz: %1").arg(oneLine(to)));

    // Port 0 picks a default: 465 for Tls, 25 for None, and 587 for Auto and StartTls. Auto then
    // starts TLS at once only on 465.
    const int port = server.Port                              ? server.Port
                     : server.Security == TSmtpSecurity::Tls  ? 465
                     : server.Security == TSmtpSecurity::None ? 25
                                                              : 587;
    const bool implicitTls =
        server.Security == TSmtpSecurity::Tls || (server.Security == TSmtpSecurity::Auto && port == 465);
    const QString hostPart = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    const QByteArray url =
        QStringLiteral("%1://%2:%3").arg(implicitTls ? "smtps" : "smtp", hostPart).arg(port).toLatin1();

    // Only smtp and smtps are allowed. 64 KiB is passed where WebGet passes its cap on the answer
    // size.
    TMessagingTransfer t("smtp,smtps", server.ConnectTimeoutMs, server.TimeoutMs, 64 * 1024);
    CURL *c = t.Handle();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // With CURLUSESSL_ALL, curl gives up when TLS cannot be set up, so StartTls sends nothing in
    // plain text, the password included. None never asks for TLS.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(server.Security == TSmtpSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    const QByteArray user = server.User.toUtf8(), password = server.Password.toUtf8();
    // No login is attempted when the user is empty.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray mailFrom = '<' + from.toLatin1() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, t.List({'<' + to.toLatin1() + '>'}));
    // The message is rebuilt with the resolved sender and the trimmed recipient, so the headers
    // match the envelope.
    t.SetUpload(mailText(from, {message.SenderTitle, from, to, message.Subject, message.Body}));
    t.Perform(Peer);
}
