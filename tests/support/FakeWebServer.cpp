/*
 * Serves bytes the test has put under an exact path. The request handler counts the request, reads
 * the delay and looks up the file under the mutex, then writes 200 with the stored content type,
 * or 404, once the delay has passed. Put, SetDelay and Requests share that mutex with the server
 * thread.
 */
#include "FakeWebServer.h"

#include <QTcpSocket>


FakeWebServer::FakeWebServer()
    : server_(HttpRequestHandler([this](QTcpSocket *s, const THttpRequest &http) {
          std::optional<File> file;
          int delay = 0;
          {
              std::lock_guard lock(mutex_);
              ++requests_;
              delay = delayMs_;
              // The file is copied out so the lock is not held while the answer waits.
              const auto it = files_.constFind(QString::fromUtf8(http.Path));
              if (it != files_.constEnd())
                  file = *it;
          }
          SendAfter(s, delay, [s, file] {
              if (file)
                  WriteHttpAnswer(s, 200, file->ContentType, file->Body);
              else
                  WriteHttpAnswer(s, 404, "text/plain", "yok");
          });
      }))
{
}

QString FakeWebServer::Url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.Port()) + path;
}

void FakeWebServer::Put(const QString &path, const QByteArray &contentType, const QByteArray &body)
{
    std::lock_guard lock(mutex_);
    files_.insert(path, {contentType, body});
}

void FakeWebServer::SetDelay(int ms)
{
    std::lock_guard lock(mutex_);
    delayMs_ = ms;
}

int FakeWebServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}
