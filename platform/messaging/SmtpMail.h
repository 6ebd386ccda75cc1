// Sending one e-mail over SMTP with libcurl: one recipient, a plain UTF-8
// text.  Synchronous on the calling thread; ends within the total timeout.
#pragma once
#include "MessagingError.h"

#include <QString>

enum class TSmtpSecurity {
    Auto,     // port 465: TLS from the start; any other port: as StartTls
    StartTls, // STARTTLS, required: without it nothing is sent, the password least of all
    Tls,      // TLS from the start (SMTPS)
    None,     // plain text: only for a relay on this computer or the clinic's own network
};

struct TSmtpServer {
    QString Host;           // a host name or an IP address, nothing else
    int Port = 0;           // 0: 465 for Tls, 25 for None, otherwise 587
    QString User, Password; // no login when User is empty
    TSmtpSecurity Security = TSmtpSecurity::Auto;
    int ConnectTimeoutMs = 10000;
    int TimeoutMs = 60000;
};

struct TMailMessage {
    QString SenderTitle; // the sender's display name
    QString From;        // sender address; empty: the account user, which must then be an address
    QString To;          // one address
    QString Subject, Body;
};

// Throws EMessagingError: Address for a host, port, sender or recipient that
// cannot be used, Refused for a login the server refuses, Transport or Timeout.
void SendMail(const TSmtpServer &server, const TMailMessage &message);

// A plain address "local@domain" in ASCII, as the recipient and sender must be.
bool IsMailAddress(const QString &text);
