// The program's SMS and e-mail routines: the SMS gateway and the SMTP
// security come from Tovek.ini of the program folder ([SMS], [EMAIL]); the
// accounts come from the callers (SMSEXPLORER, EMAILSERVIS).  Each call
// blocks for at most the timeouts of its settings and never throws: a gateway
// or mail server that is down, slow or garbled gives the failure answer that
// each routine names.  Passwords are sent to the peer and nowhere else.
#pragma once
#include "SmsGateway.h"
#include "SmtpMail.h"

#include <QString>

// Shipped values of Tovek.ini [SMS] and [EMAIL], also written in data/Tovek.ini.
struct TMessagingSettings {
    const char *SmsServer; // the gateway's address; empty: not set up
    int SmsConnectTimeout; // seconds
    int SmsTimeout;        // seconds, for the whole call
    const char *EmailSecurity;
    const char *EmailFrom; // empty: the account's user name is the sender address
    int EmailConnectTimeout;
    int EmailTimeout;
};
inline constexpr TMessagingSettings ShippedMessagingSettings{"", 5, 15, "Auto", "", 10, 60};

// [SMS] Server, ConnectTimeout, Timeout; an unusable timeout takes the shipped one.
TSmsGateway SmsGatewaySettings();
// [EMAIL] Security ("Auto", "StartTls", "Tls" or "None"; other text: Auto),
// ConnectTimeout, Timeout; host, port and account are the caller's.
TSmtpServer SmtpServerSettings();

// What the SMS library's account query answers: line 1 the remaining credit,
// line 2 the sender id, line 3 the status, "OK" for a valid account.  When
// the gateway could not be asked (down, slow, not set up, garbled answer)
// Answered is false, lines 1 and 2 are empty and the status is our own
// reason, so a caller that only tests for "OK" treats it as a failed query.
struct TSmsAccountAnswer {
    bool Answered = false;
    QString Credit, SenderId, Status;

    bool Valid() const { return Answered && Status == QLatin1String("OK"); }
    QString Text() const; // the three lines, CR LF between them
};

TSmsAccountAnswer SmsKullaniciBilgileri(const QString &kind, const QString &user, const QString &password);

// The provider's reply: a code, "-" and a text ("200-..." when accepted), or
// "False" when the message could not be handed to the gateway.
QString SmsGonder(const QString &senderId, const QString &user, const QString &password, const QString &message,
                  const QString &phone, const QString &sendDate);

// True when the mail server took the mail.  The port is a text as EMAILSERVIS
// keeps it; empty means the default of the security setting.
bool EmailGonder(const QString &senderTitle, const QString &address, const QString &subject, const QString &body,
                 const QString &smtpHost, const QString &user, const QString &password, const QString &port);
