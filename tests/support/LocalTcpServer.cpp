/*
 * Runs a loopback TCP listener on a worker thread and offers small helpers for fake HTTP peers.
 * The constructor starts the thread and, through Impl::run, builds the listener there, so the
 * listener, its sockets and every handler call live on that thread. The calling thread waits until
 * each such step has finished. Incoming bytes gather in one buffer per socket until
 * TakeHttpRequest can cut a whole request from it. The handler then answers with WriteHttpAnswer,
 * which closes the connection, and SendAfter can delay that answer.
 */
#include "LocalTcpServer.h"

#include <QTimer>

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

struct TLocalTcpServer::Impl {
    QThread Thread;
    QObject *Context = nullptr; // lives in Thread; owns the listener and the sockets
    QTcpServer *Listener = nullptr;
    quint16 Port = 0;
    Handler OnConnection;

    // BlockingQueuedConnection makes the caller wait until `f` has run on Context's thread, so it
    // must be called from another thread, as the constructor and SetListening are.
    void run(const std::function<void()> &f) { QMetaObject::invokeMethod(Context, f, Qt::BlockingQueuedConnection); }
};

TLocalTcpServer::TLocalTcpServer(Handler handler) : impl_(std::make_unique<Impl>())
{
    Impl *d = impl_.get();
    d->OnConnection = std::move(handler);
    d->Context = new QObject;
    // Context has no parent, which moveToThread needs. The destructor deletes it, so the listener
    // and the sockets parented to it go with it.
    d->Context->moveToThread(&d->Thread);
    d->Thread.start();
    d->run([d] {
        d->Listener = new QTcpServer(d->Context);
        // Port 0 lets the system choose a free port. serverPort reads the one chosen, and
        // SetListening reopens on that same port.
        d->Listener->listen(QHostAddress::LocalHost, 0);
        d->Port = d->Listener->serverPort();
        QObject::connect(d->Listener, &QTcpServer::newConnection, d->Listener, [d] {
            while (QTcpSocket *s = d->Listener->nextPendingConnection()) {
                // Parenting to Context ties each socket to the worker thread's object tree, while
                // deleteLater on disconnect frees it as soon as the peer leaves.
                s->setParent(d->Context);
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                d->OnConnection(s);
            }
        });
    });
}

TLocalTcpServer::~TLocalTcpServer()
{
    // Queued before quit, so Context and its children are deleted on Thread as it finishes, before
    // wait returns.
    QObject::connect(&impl_->Thread, &QThread::finished, impl_->Context, &QObject::deleteLater);
    impl_->Thread.quit();
    impl_->Thread.wait();
}

quint16 TLocalTcpServer::Port() const
{
    return impl_->Port;
}

void TLocalTcpServer::SetListening(bool on)
{
    Impl *d = impl_.get();
    d->run([d, on] {
        // Closing frees the port so connections are refused. Reopening asks for the remembered
        // Port, so clients keep the same address.
        if (!on)
            d->Listener->close();
        else if (!d->Listener->isListening())
            d->Listener->listen(QHostAddress::LocalHost, d->Port);
    });
}

QByteArray THttpRequest::Header(const QByteArray &lowerName) const
{
    for (const auto &[name, value] : Headers)
        if (name == lowerName)
            return value;
    return QByteArray();
}

std::optional<THttpRequest> TakeHttpRequest(QByteArray &buffer)
{
    // Example: with "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", headEnd is the start of
    // the blank line, and all headEnd + 4 + 3 bytes must be in before a request is returned.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    THttpRequest r;
    // The first two space-separated words of the request line are the method and the path; value()
    // gives an empty array for a word that is missing.
    const QList<QByteArray> first = lines.front().trimmed().split(' ');
    r.Method = first.value(0);
    r.Path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        r.Headers.append({lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed()});
    }
    // A missing or non-numeric Content-Length reads as 0, so such a request ends at the blank
    // line.
    const qsizetype length = r.Header("content-length").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return std::nullopt;
    r.Body = buffer.mid(headEnd + 4, length);
    // Only this request's bytes are removed; the bytes of a following request stay at the front
    // for the next call.
    buffer.remove(0, headEnd + 4 + length);
    return r;
}

void WriteHttpAnswer(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body)
{
    // Any status other than 200 gets the reason text "Status".
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Status") + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    // "Connection: close" matches the disconnectFromHost below, which closes once the queued bytes
    // are written.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

TLocalTcpServer::Handler HttpRequestHandler(std::function<void(QTcpSocket *, const THttpRequest &)> onRequest)
{
    return [onRequest](QTcpSocket *s) {
        // One buffer per connection, shared with the readyRead lambda so that it lives as long as
        // that lambda's connection.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [onRequest, s, buffer] {
            buffer->append(s->readAll());
            // At most one request is taken on each readyRead, so a second request in the same
            // chunk waits for the next signal.
            if (const std::optional<THttpRequest> http = TakeHttpRequest(*buffer))
                onRequest(s, *http);
        });
    };
}

void SendAfter(QTcpSocket *socket, int delayMs, std::function<void()> send)
{
    // The timer is parented to the socket, so `send` never runs if the socket is deleted first.
    if (delayMs > 0)
        QTimer::singleShot(delayMs, socket, std::move(send));
    else
        send();
}
