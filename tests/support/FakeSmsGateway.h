// A stand-in for the SMS gateway: an HTTP server on 127.0.0.1 (ephemeral
// port, own thread, since the client blocks the test's thread) that speaks
// the gateway protocol of platform/messaging/SmsGateway.h, answers as the
// provider would for the accounts the test sets up, records every request,
// and can be slow, down or answer garbage.
#pragma once
#include "LocalTcpServer.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

class FakeSmsGateway {
  public:
    struct Account {
        QString Password, Credit, SenderId;
    };
    // A whole answer of the test's own, in place of the provider's.
    struct Answer {
        int Status = 200;
        QByteArray ContentType = "text/plain; charset=utf-8";
        QByteArray Body;
    };
    struct Request {
        QByteArray Method, Path, ContentType;
        QHash<QString, QString> Fields; // the decoded form fields
    };

    FakeSmsGateway();
    ~FakeSmsGateway();

    QString Address() const; // "http://127.0.0.1:<port>"

    void SetAccount(const QString &user, const Account &account);
    // The reply to a send from a valid account; "200-<number>" by default.
    void SetSendReply(const QString &reply);
    // Every answer leaves this long after its request came.
    void SetDelay(int ms);
    // Every request gets `answer` instead of the provider's; nullopt: the provider again.
    void SetAnswer(std::optional<Answer> answer);
    // Every connection is closed as soon as its request is in, without an answer.
    void SetHangUp(bool on);
    // The port refuses connections while down.
    void SetDown(bool down);

    std::vector<Request> Requests() const;

    // Points Tovek.ini [SMS] Server of the program folder at this gateway
    // until the gateway is destroyed.
    void UseAsSmsGateway();

    // The provider's reason for a wrong user name or password.
    static const QString WrongAccount;

  private:
    struct Reply {
        Answer A;
        bool HangUp = false;
        int DelayMs = 0;
    };
    Reply reply(const Request &request);

    mutable std::mutex mutex_;
    QHash<QString, Account> accounts_;
    QString sendReply_;
    int sent_ = 0;
    int delayMs_ = 0;
    std::optional<Answer> answer_;
    bool hangUp_ = false;
    std::vector<Request> requests_;
    std::optional<std::optional<QString>> savedSetting_; // set once used: the setting it replaced, if any
    TLocalTcpServer server_;                             // last: stopped before the state it uses goes
};
