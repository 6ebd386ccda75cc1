// A stand-in for a mail server: an SMTP sink on 127.0.0.1 (ephemeral port,
// own thread) that speaks plain ESMTP with AUTH PLAIN, offers no STARTTLS,
// keeps every mail it accepts and every command it was sent.
#pragma once
#include "LocalTcpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

class FakeSmtpServer {
  public:
    struct Mail {
        QString User, Password; // of the login, empty without one
        QByteArray From;        // the MAIL FROM address, brackets included
        QList<QByteArray> Recipients;
        QByteArray Data; // the message as sent, dots unstuffed, without the final "."
    };

    FakeSmtpServer();
    quint16 Port() const { return server_.Port(); }

    // Only this login is accepted (any login is, until this is called).
    void SetLogin(const QString &user, const QString &password);
    std::vector<Mail> Mails() const;
    // The command words received, in order: "EHLO", "AUTH", "MAIL", ...
    QList<QByteArray> Commands() const;

  private:
    struct Session;
    QByteArray answer(Session &session, const QByteArray &line);
    bool loginAccepted(const QByteArray &base64, Session &session);

    mutable std::mutex mutex_;
    std::optional<std::pair<QString, QString>> login_;
    std::vector<Mail> mails_;
    QList<QByteArray> commands_;
    TLocalTcpServer server_; // last: stopped before the state it uses goes
};
