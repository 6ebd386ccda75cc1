// Client of the SMS gateway: the HTTP service that stands between the program
// and the SMS provider.  Calls are synchronous on the calling thread and end
// within the gateway's total timeout.
//
// The gateway protocol (ours; the gateway speaks the provider's own):
//
//   Address    a setting: "http://" or "https://", host, optional port and
//              path prefix, nothing else (no user, query or fragment).
//   Requests   POST <address>/<operation>, body
//              "application/x-www-form-urlencoded; charset=utf-8" with UTF-8
//              percent-encoded fields.  The account travels only in the body,
//              never in the address, so it stays out of server and proxy logs.
//   Answers    HTTP 200, "text/plain; charset=utf-8" (charset utf-8 assumed
//              when none is named), lines separated by LF or CR LF, a last line
//              break optional, each line at most 500 characters without
//              control characters; blanks around a line do not count.  Any
//              other status, type or shape is a failure of the gateway, not an
//              answer of the provider.
//
//   hesap      account query.  Fields: tur (the kind of query, "2" for the
//              account's state), kullanici, sifre.  Answer: exactly three lines:
//                1  remaining credit, a whole number (may be empty when line 3
//                   is not "OK")
//                2  sender id of the account (empty when line 3 is not "OK")
//                3  "OK" when the user name and password are valid, otherwise
//                   the provider's reason (never empty)
//
//   gonder     send one SMS.  Fields: bayi (sender id), kullanici, sifre, mesaj,
//              telefon, tarih (empty: now; else "yyyy-mm-ddThh:mm:ss", the
//              moment the provider sends).  Answer: one line, the provider's
//              code (1 to 10 digits; "200" accepted), optionally followed by
//              "-" and its text: "200-1234567", "401-Hatalı şifre".
#pragma once
#include "MessagingError.h"

#include <QString>

struct TSmsGateway {
    QString Address; // see above; a final "/" is allowed
    int ConnectTimeoutMs = 5000;
    int TimeoutMs = 15000; // the whole call, answer included
};

// The three lines of an account query's answer.
struct TSmsAccountState {
    QString Credit, SenderId, Status;
};

// Throws EMessagingError: Address for an address outside the protocol,
// Transport, Timeout, Refused (an HTTP status other than 2xx) or Malformed.
TSmsAccountState SmsAccountQuery(const TSmsGateway &gateway, const QString &kind, const QString &user,
                                 const QString &password);

// The provider's answer line ("code" or "code-text").  Throws as above.
QString SmsSend(const TSmsGateway &gateway, const QString &senderId, const QString &user, const QString &password,
                const QString &message, const QString &phone, const QString &sendDate);
