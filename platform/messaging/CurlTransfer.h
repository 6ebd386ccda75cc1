// One libcurl transfer of the messaging layer, with what every transfer of it
// needs: only the protocols it names, no signals, the connect and the total
// timeout, the answer kept up to a limit, and every failure turned into an
// EMessagingError.  Internal to the layer.
#pragma once
#include "MessagingError.h"

#include <QByteArray>
#include <QList>

#include <curl/curl.h>

#include <memory>
#include <vector>

class TCurlTransfer {
  public:
    // `protocols` as libcurl spells them ("http,https").  EMessagingError when
    // libcurl cannot make a handle.
    TCurlTransfer(const char *protocols, int connectTimeoutMs, int timeoutMs, qint64 maxAnswerBytes);
    ~TCurlTransfer();
    TCurlTransfer(const TCurlTransfer &) = delete;
    TCurlTransfer &operator=(const TCurlTransfer &) = delete;

    CURL *Handle() const { return handle_; }
    // A libcurl string list that lives as long as the transfer.
    curl_slist *List(const QList<QByteArray> &lines);
    // The data an upload (SMTP) reads.
    void SetUpload(QByteArray data);

    // Runs the transfer; `peer` names the peer in messages ("SMS sunucusu").
    void Perform(const QString &peer);

    const QByteArray &Answer() const { return answer_; }
    long ResponseCode() const;
    QByteArray ContentType() const; // empty when the answer named none

  private:
    static size_t receive(char *ptr, size_t size, size_t count, void *user);
    static size_t send(char *ptr, size_t size, size_t count, void *user);

    CURL *handle_ = nullptr;
    std::vector<curl_slist *> lists_;
    char error_[CURL_ERROR_SIZE] = {};
    QByteArray answer_;
    qint64 maxAnswer_;
    bool tooLarge_ = false;
    QByteArray upload_;
    qsizetype uploaded_ = 0;
};
