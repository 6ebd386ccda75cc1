/*
 * Wraps one libcurl easy handle. The constructor fixes the protocols, signals, timeouts and write
 * callback, and List and SetUpload add what a request needs. Perform runs the transfer and turns a
 * failure into an ETransferError; Answer, ResponseCode and ContentType read the result afterwards.
 * The receive and send callbacks reach the object through the user pointer, so the object must
 * stay in place while a transfer runs, and the deleted copy operations help keep that.
 */
#include "CurlTransfer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

void initCurlOnce()
{
    // curl_global_init must not run twice or concurrently; call_once makes one call for the whole
    // program, whichever thread starts the first transfer.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

TCurlTransfer::TCurlTransfer(const char *protocols, int connectTimeoutMs, int timeoutMs, qint64 maxAnswerBytes)
    : maxAnswer_(maxAnswerBytes)
{
    initCurlOnce();
    handle_ = curl_easy_init();
    if (!handle_)
        throw ETransferError(ETransferError::Kind::Setup, QStringLiteral("curl_easy_init"));
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, protocols);
    // Without this libcurl may use signals to time out name lookups, which a multi-threaded
    // program cannot allow.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    // libcurl writes its message here on failure. The zero-filled member lives as long as the
    // handle, and Perform reads an empty buffer as "nothing written".
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
}

TCurlTransfer::~TCurlTransfer()
{
    curl_easy_cleanup(handle_);
    for (curl_slist *l : lists_)
        curl_slist_free_all(l);
}

curl_slist *TCurlTransfer::List(const QList<QByteArray> &lines)
{
    curl_slist *list = nullptr;
    for (const QByteArray &line : lines) {
        curl_slist *longer = curl_slist_append(list, line.constData());
        // The partial list is not yet in lists_, so it is freed here before throwing.
        if (!longer) {
            curl_slist_free_all(list);
            throw ETransferError(ETransferError::Kind::Setup, QStringLiteral("curl_slist_append"));
        }
        list = longer;
    }
    lists_.push_back(list);
    return list;
}

void TCurlTransfer::SetUpload(QByteArray data)
{
    upload_ = std::move(data);
    // Resets the read position so send hands out the data from its first byte.
    uploaded_ = 0;
    curl_easy_setopt(handle_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle_, CURLOPT_READFUNCTION, send);
    curl_easy_setopt(handle_, CURLOPT_READDATA, this);
}

void TCurlTransfer::Perform()
{
    using Kind = ETransferError::Kind;
    const CURLcode rc = curl_easy_perform(handle_);
    if (rc == CURLE_OK)
        return;
    const QString detail = QString::fromUtf8(error_[0] ? error_ : curl_easy_strerror(rc));
    if (rc == CURLE_OPERATION_TIMEDOUT)
        throw ETransferError(Kind::Timeout, detail);
    // Checked before the codes below because receive stops an oversized answer by returning 0.
    // libcurl reports that as a write error, which would otherwise end up as Other.
    if (tooLarge_)
        throw ETransferError(Kind::TooLarge, detail);
    if (rc == CURLE_LOGIN_DENIED)
        throw ETransferError(Kind::LoginDenied, detail);
    if (rc == CURLE_USE_SSL_FAILED)
        throw ETransferError(Kind::TlsRequired, detail);
    if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_CONNECT)
        throw ETransferError(Kind::CannotConnect, detail);
    throw ETransferError(Kind::Other, detail);
}

long TCurlTransfer::ResponseCode() const
{
    long code = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

QByteArray TCurlTransfer::ContentType() const
{
    const char *type = nullptr;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_TYPE, &type);
    return type ? QByteArray(type) : QByteArray();
}

size_t TCurlTransfer::receive(char *ptr, size_t size, size_t count, void *user)
{
    auto *t = static_cast<TCurlTransfer *>(user);
    const size_t n = size * count;
    // Example with a 64 KiB limit: 60 KiB kept plus an 8 KiB chunk makes 68 KiB, so the chunk is
    // refused and the 60 KiB already kept stays as it was.
    if (t->answer_.size() + qint64(n) > t->maxAnswer_) {
        t->tooLarge_ = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    t->answer_.append(ptr, qsizetype(n));
    return n;
}

size_t TCurlTransfer::send(char *ptr, size_t size, size_t count, void *user)
{
    auto *t = static_cast<TCurlTransfer *>(user);
    // Copies at most what is left; returning 0 once everything is sent tells libcurl the upload is
    // over.
    const qsizetype n = std::min(qsizetype(size * count), t->upload_.size() - t->uploaded_);
    memcpy(ptr, t->upload_.constData() + t->uploaded_, size_t(n));
    t->uploaded_ += n;
    return size_t(n);
}
