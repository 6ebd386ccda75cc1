// Fetching one resource over HTTP or HTTPS (a picture of the news), with the
// same limits as every transfer of the layer: only those two protocols, a
// connect and a total timeout, and a cap on the size of the answer.
#pragma once
#include "MessagingError.h"

#include <QByteArray>
#include <QString>

struct TWebFetch {
    int ConnectTimeoutMs = 5000;
    int TimeoutMs = 15000;
    qint64 MaxBytes = 8 * 1024 * 1024;
};

// The body of a 2xx answer to a GET of `url`.  Throws EMessagingError:
// Address for anything but an http or https address with a host, Transport,
// Timeout, Refused (another status) or Malformed (an answer over the cap).
QByteArray WebGet(const QString &url, const TWebFetch &limits = TWebFetch());
