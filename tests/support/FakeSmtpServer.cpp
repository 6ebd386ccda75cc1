/*
 * Runs a small ESMTP dialogue for each connection. The connect handler greets with 220, buffers
 * incoming bytes and hands each CRLF-terminated line to answer(). answer() moves the
 * per-connection Session between command, AUTH PLAIN continuation and DATA states. Accepted mails
 * and every command word go into lists shared under the mutex, which the test reads through
 * Mails() and Commands(). A 221 reply ends the connection.
 */
#include "FakeSmtpServer.h"

#include <QTcpSocket>

#include <memory>

// The readyRead lambda holds this through a shared_ptr, which keeps it across reads. Buffer holds
// bytes not yet ended by CRLF, and User and Password hold the last AUTH attempt.
struct FakeSmtpServer::Session {
    enum class State { Command, AuthPlain, Data } At = State::Command;
    QByteArray Buffer;
    Mail Current;
    QString User, Password;
};

FakeSmtpServer::FakeSmtpServer()
    : server_([this](QTcpSocket *s) {
          auto session = std::make_shared<Session>();
          QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, session] {
              session->Buffer.append(s->readAll());
              qsizetype end;
              // A line split across reads waits in Buffer until its CRLF arrives, and a bare "\n"
              // never ends a line. Several lines that arrive in one read are answered in order.
              while ((end = session->Buffer.indexOf("\r\n")) >= 0) {
                  const QByteArray line = session->Buffer.left(end);
                  session->Buffer.remove(0, end + 2);
                  const QByteArray reply = answer(*session, line);
                  if (!reply.isEmpty())
                      s->write(reply + "\r\n");
                  // Only QUIT produces 221. The connection is closed after the reply has been
                  // queued.
                  if (reply.startsWith("221"))
                      s->disconnectFromHost();
              }
          });
          s->write("220 fake.smtp ESMTP\r\n");
      })
{
}

void FakeSmtpServer::SetLogin(const QString &user, const QString &password)
{
    std::lock_guard lock(mutex_);
    login_ = {user, password};
}

std::vector<FakeSmtpServer::Mail> FakeSmtpServer::Mails() const
{
    std::lock_guard lock(mutex_);
    return mails_;
}

QList<QByteArray> FakeSmtpServer::Commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

// "\0user\0password" in base64, checked against the login set by the test.
bool FakeSmtpServer::loginAccepted(const QByteArray &base64, Session &session)
{
    // Decoding "\0user\0password" gives three parts, the first empty. value() returns an empty
    // array for a missing part, so short input does not index out of range.
    const QList<QByteArray> parts = QByteArray::fromBase64(base64).split('\0');
    session.User = QString::fromUtf8(parts.value(1));
    session.Password = QString::fromUtf8(parts.value(2));
    // The user and password are kept in the session even when rejected, and later copied into the
    // mail.
    return parts.size() == 3 && (!login_ || (login_->first == session.User && login_->second == session.Password));
}

// The reply to one line of the client; empty while a mail's data comes in.
QByteArray FakeSmtpServer::answer(Session &session, const QByteArray &line)
{
    // The lock covers the whole reply because commands_, mails_ and login_ are read by the test
    // thread.
    std::lock_guard lock(mutex_);
    using State = Session::State;
    if (session.At == State::Data) {
        if (line != ".") {
            // A leading dot is removed (dot-unstuffing), so "..x" is stored as ".x". Each stored
            // line gets its CRLF back.
            session.Current.Data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
            return QByteArray();
        }
        session.At = State::Command;
        session.Current.User = session.User;
        session.Current.Password = session.Password;
        // The login is copied in and Current is reset, ready for the next mail on the same
        // connection.
        mails_.push_back(std::exchange(session.Current, Mail()));
        return "250 2.0.0 Ok: queued";
    }
    if (session.At == State::AuthPlain) {
        // The line after a bare "AUTH PLAIN" is the base64 credentials. The state goes back to
        // Command whatever the outcome.
        session.At = State::Command;
        return loginAccepted(line, session) ? "235 2.7.0 Authentication successful" : "535 5.7.8 Authentication failed";
    }

    const QList<QByteArray> words = line.split(' ');
    const QByteArray verb = words.value(0).toUpper();
    // Words are stored uppercased, unknown ones included. Lines sent during DATA or the AUTH
    // continuation are not stored here.
    commands_ << verb;
    if (verb == "EHLO")
        return "250-fake.smtp\r\n250-AUTH PLAIN\r\n250 8BITMIME";
    if (verb == "HELO" || verb == "RSET" || verb == "NOOP")
        return "250 Ok";
    if (verb == "AUTH" && words.value(1).toUpper() == "PLAIN") {
        if (words.size() > 2)
            return loginAccepted(words[2], session) ? "235 2.7.0 Authentication successful"
                                                    : "535 5.7.8 Authentication failed";
        session.At = State::AuthPlain;
        return "334 ";
    }
    if (verb == "MAIL" && line.toUpper().startsWith("MAIL FROM:")) {
        session.Current = Mail();
        // Takes the first word after the 10 characters of "MAIL FROM:", so "MAIL FROM:<a@b>
        // SIZE=10" gives "<a@b>". This also drops any unfinished mail's recipients.
        session.Current.From = line.mid(10).trimmed().split(' ').value(0);
        return "250 2.1.0 Ok";
    }
    if (verb == "RCPT" && line.toUpper().startsWith("RCPT TO:")) {
        // The whole rest of the line is kept, parameters included.
        session.Current.Recipients << line.mid(8).trimmed();
        return "250 2.1.5 Ok";
    }
    if (verb == "DATA") {
        session.At = State::Data;
        return "354 End data with <CR><LF>.<CR><LF>";
    }
    if (verb == "QUIT")
        return "221 2.0.0 Bye";
    if (verb == "STARTTLS")
        return "454 4.7.0 TLS not available";
    return "502 5.5.2 Command not recognized";
}
