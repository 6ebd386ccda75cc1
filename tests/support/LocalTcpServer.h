// A TCP listener on 127.0.0.1 (ephemeral port) on a thread of its own, for
// the fake peers: the clients under test block the test's thread.  Each new
// connection goes to the handler on the listener's thread; the socket is
// deleted once the peer disconnects.
#pragma once
#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

class TLocalTcpServer {
  public:
    using Handler = std::function<void(QTcpSocket *)>;
    explicit TLocalTcpServer(Handler handler);
    ~TLocalTcpServer();
    TLocalTcpServer(const TLocalTcpServer &) = delete;
    TLocalTcpServer &operator=(const TLocalTcpServer &) = delete;

    quint16 Port() const;
    // Off: the port refuses connections, as a peer that is down; on: it
    // listens again on the same port.
    void SetListening(bool on);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One HTTP/1.1 request as a fake server reads it.
struct THttpRequest {
    QByteArray Method, Path;
    QList<std::pair<QByteArray, QByteArray>> Headers; // names in lower case
    QByteArray Body;

    QByteArray Header(const QByteArray &lowerName) const;
};

// A whole request taken from the front of `buffer`, once its headers and
// Content-Length bytes are in.
std::optional<THttpRequest> TakeHttpRequest(QByteArray &buffer);

// Writes a whole answer and closes the connection.
void WriteHttpAnswer(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body);

// The connection handler of an HTTP fake: gathers each whole request on the
// socket and hands it to `onRequest`.
TLocalTcpServer::Handler HttpRequestHandler(std::function<void(QTcpSocket *, const THttpRequest &)> onRequest);

// Runs `send` now, or `delayMs` later on the socket's thread (a slow peer).
void SendAfter(QTcpSocket *socket, int delayMs, std::function<void()> send);
