// One libcurl transfer, with what every transfer of the program needs: only
// the protocols it names, no signals, the connect and the total timeout, the
// answer kept up to a limit, TLS certificates checked, no redirects, and every
// failure turned into an ETransferError.  The SOAP client and the messaging
// layer build their own errors from it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <curl/curl.h>

#include <memory>
#include <stdexcept>
#include <vector>

class ETransferError : public std::runtime_error {
  public:
    enum class Kind {
        Setup,         // libcurl could not make a handle or a list
        Timeout,       // the connect or the total timeout ran out
        TooLarge,      // the answer passed the limit
        LoginDenied,   // the peer refused the user name or password
        TlsRequired,   // the peer offers no TLS where it was required
        CannotConnect, // the host is unknown or refuses the connection
        Other,         // any other failure of the transfer
    };
    ETransferError(Kind kind, const QString &detail)
        : std::runtime_error(detail.toStdString()), kind_(kind), detail_(detail) {}
    Kind kind() const { return kind_; }
    const QString &Detail() const { return detail_; } // libcurl's own words

  private:
    Kind kind_;
    QString detail_;
};

class TCurlTransfer {
  public:
    // `protocols` as libcurl spells them ("http,https").  ETransferError when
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

    // Runs the transfer; ETransferError when it fails.
    void Perform();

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
