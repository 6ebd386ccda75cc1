// A web server on 127.0.0.1 (ephemeral port, own thread) that serves the
// files a test puts on it, for the pictures of the news.  A path it does not
// hold gets 404.
#pragma once
#include "LocalTcpServer.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>

class FakeWebServer {
  public:
    FakeWebServer();

    QString Url(const QString &path) const; // "http://127.0.0.1:<port>" + path
    void Put(const QString &path, const QByteArray &contentType, const QByteArray &body);
    void SetDelay(int ms); // every answer leaves this long after its request came
    int Requests() const;

  private:
    struct File {
        QByteArray ContentType, Body;
    };
    mutable std::mutex mutex_;
    QHash<QString, File> files_;
    int delayMs_ = 0;
    int requests_ = 0;
    TLocalTcpServer server_; // last: stopped before the state it uses goes
};
