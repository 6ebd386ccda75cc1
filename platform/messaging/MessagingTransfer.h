// The messaging layer's libcurl transfer: failures become EMessagingError,
// worded for the peer ("SMS sunucusu zamanında yanıt vermedi").
#pragma once
#include "CurlTransfer.h"
#include "MessagingError.h"

class TMessagingTransfer : public TCurlTransfer {
  public:
    TMessagingTransfer(const char *protocols, int connectTimeoutMs, int timeoutMs, qint64 maxAnswerBytes);

    curl_slist *List(const QList<QByteArray> &lines);
    // Runs the transfer; `peer` names the peer in messages ("SMS sunucusu").
    void Perform(const QString &peer);
};
