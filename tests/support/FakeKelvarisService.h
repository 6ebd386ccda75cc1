// A stand-in for the maker's central web service: an HTTP server on
// 127.0.0.1 (ephemeral port, own thread, since the client blocks the test's
// thread) that records every request and answers each operation with its
// recorded answer from tests/core/data/soap/<operation>.xml, or with an
// answer the test sets.
#pragma once
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FakeKelvarisService {
  public:
    struct Answer {
        int Status = 200;
        QByteArray Body;
        int DelayMs = 0; // the answer leaves this long after the request came
    };

    struct Request {
        QByteArray Method, Path, SoapAction, ContentType, Body;
        QString Operation;         // local name of the body's first element
        QString Namespace;         // its namespace
        bool OneNamespace = false; // every element below it is in that namespace too
        // The request's elements in order, leaves with their text:
        // "getPaketAlim(_token=t,param(SourceGln=1,...))".
        QString Outline;
    };

    FakeKelvarisService();
    ~FakeKelvarisService();
    FakeKelvarisService(const FakeKelvarisService &) = delete;
    FakeKelvarisService &operator=(const FakeKelvarisService &) = delete;

    QString ServerAddress() const; // "http://127.0.0.1:<port>"
    QString Url() const;           // the endpoint: ServerAddress() + "/kelvaris.asmx"

    // From now on `operation` gets `answer` instead of its recorded one.
    void SetAnswer(const QString &operation, const Answer &answer);
    std::vector<Request> Requests() const;

    // Points Tovek.ini [KELVARIS] Server of the program folder at this service
    // until the service is destroyed, for code that uses the default endpoint.
    void UseAsCentralService();

    static QByteArray RecordedAnswer(const QString &operation);

  private:
    struct Server;
    std::unique_ptr<Server> server_;
    std::optional<QString> savedServerSetting_;
    bool usedAsCentral_ = false;
};
