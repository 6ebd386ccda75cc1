/*
 * Reads the SMS gateway and SMTP settings from the [SMS] and [EMAIL] sections of Tovek.ini,
 * falling back to the shipped messaging settings, and wraps the gateway and mail calls. Messaging
 * errors become return values: "False" for SMS sends, false for e-mail and a status text for
 * account queries. Every call opens Tovek.ini anew.
 */
#include "TovekSend.h"

#include "FileNames.h"
#include "IniFiles.h"

namespace {

const QString SmsSection = QStringLiteral("SMS");
const QString EmailSection = QStringLiteral("EMAIL");

TIniFile settings()
{
    return TIniFile(ProgramPath(QStringLiteral("Tovek.ini")));
}

int milliseconds(const TIniFile &ini, const QString &section, const char *key, int shipped)
{
    const int v = ini.ReadInteger(section, QLatin1String(key), shipped);
    // Only 1 to 3600 seconds are accepted. Example: 30 gives 30000 ms, while 0, -5 or 5000 fall
    // back to the shipped value, which is not range-checked itself.
    return 1000 * (v > 0 && v <= 3600 ? v : shipped);
}

} // namespace

TSmsGateway SmsGatewaySettings()
{
    const TIniFile ini = settings();
    const TMessagingSettings &s = ShippedMessagingSettings;
    TSmsGateway g;
    g.Address = ini.ReadString(SmsSection, QStringLiteral("Server"), QLatin1String(s.SmsServer));
    g.ConnectTimeoutMs = milliseconds(ini, SmsSection, "ConnectTimeout", s.SmsConnectTimeout);
    g.TimeoutMs = milliseconds(ini, SmsSection, "Timeout", s.SmsTimeout);
    return g;
}

TSmtpServer SmtpServerSettings()
{
    const TIniFile ini = settings();
    const TMessagingSettings &s = ShippedMessagingSettings;
    const QString security = ini.ReadString(EmailSection, QStringLiteral("Security"), QLatin1String(s.EmailSecurity));
    TSmtpServer server;
    // The comparison ignores case; any other text leaves Security at the default of TSmtpServer.
    if (security.compare(QLatin1String("StartTls"), Qt::CaseInsensitive) == 0)
        server.Security = TSmtpSecurity::StartTls;
    else if (security.compare(QLatin1String("Tls"), Qt::CaseInsensitive) == 0)
        server.Security = TSmtpSecurity::Tls;
    else if (security.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        server.Security = TSmtpSecurity::None;
    server.ConnectTimeoutMs = milliseconds(ini, EmailSection, "ConnectTimeout", s.EmailConnectTimeout);
    server.TimeoutMs = milliseconds(ini, EmailSection, "Timeout", s.EmailTimeout);
    return server;
}

QString TSmsAccountAnswer::Text() const
{
    // Credit, sender id and status, one per line, separated by CRLF.
    return Credit + QLatin1String("\r\n") + SenderId + QLatin1String("\r\n") + Status;
}

TSmsAccountAnswer SmsKullaniciBilgileri(const QString &kind, const QString &user, const QString &password)
{
    TSmsAccountAnswer a;
    try {
        const TSmsAccountState s = SmsAccountQuery(SmsGatewaySettings(), kind, user, password);
        // Only a query that returns sets Answered to true; a messaging error leaves only its
        // message in Status, and exceptions of other types propagate.
        a = {true, s.Credit, s.SenderId, s.Status};
    } catch (const EMessagingError &e) {
        a.Status = e.message();
    }
    return a;
}

QString SmsGonder(const QString &senderId, const QString &user, const QString &password, const QString &message,
                  const QString &phone, const QString &sendDate)
{
    try {
        return SmsSend(SmsGatewaySettings(), senderId, user, password, message, phone, sendDate);
    } catch (const EMessagingError &) {
        // Callers get the text "False" instead of the messaging error; other exception types
        // propagate.
        return QStringLiteral("False");
    }
}

bool EmailGonder(const QString &senderTitle, const QString &address, const QString &subject, const QString &body,
                 const QString &smtpHost, const QString &user, const QString &password, const QString &port)
{
    TSmtpServer server = SmtpServerSettings();
    server.Host = smtpHost;
    server.User = user;
    server.Password = password;
    // A blank port keeps the configured one. Example: " 587 " becomes 587, while "abc" or "0"
    // returns false before anything is sent.
    if (!port.trimmed().isEmpty()) {
        bool ok = false;
        server.Port = port.trimmed().toInt(&ok);
        if (!ok || server.Port <= 0)
            return false;
    }
    // The sender address always comes from [EMAIL] From in Tovek.ini; the caller supplies only the
    // sender title.
    const QString from =
        settings().ReadString(EmailSection, QStringLiteral("From"), QLatin1String(ShippedMessagingSettings.EmailFrom));
    try {
        SendMail(server, {senderTitle, from, address, subject, body});
        return true;
    } catch (const EMessagingError &) {
        return false;
    }
}
