// A small SOAP 1.1 client: document/literal messages posted over HTTP or
// HTTPS with libcurl, UTF-8, synchronous on the calling thread.  Messages are
// plain element trees; the caller maps them to its own types.
#pragma once
#include <QString>

#include <stdexcept>
#include <vector>

// One XML element: its local name, the character data directly inside it and
// its child elements in document order.
struct TSoapElement {
    QString Name;
    QString Text;
    bool Nil = false; // xsi:nil="true" (answers only)
    std::vector<TSoapElement> Children;

    TSoapElement &Add(const QString &name, const QString &text = QString());
    // First child of that local name, or nullptr.
    const TSoapElement *Child(const QString &name) const;
};

struct TSoapEndpoint {
    QString Url;       // scheme included: http or https
    QString Namespace; // target namespace of the service, ending in "/"
    int ConnectTimeoutMs = 15000;
    int TimeoutMs = 120000; // the whole call, answer included
    qint64 MaxAnswerBytes = 128 * 1024 * 1024;
};

// Every failure of a call: the caller decides what to show.
class ESoapError : public std::runtime_error {
  public:
    enum class Kind {
        Transport, // no connection, TLS or protocol failure
        Timeout,   // connect or total timeout
        Http,      // an HTTP status other than 2xx without a SOAP fault
        Fault,     // the service answered with a SOAP fault
        Malformed, // the answer is no SOAP message we can read
    };
    ESoapError(Kind kind, const QString &message, int httpStatus = 0, const QString &faultCode = QString());

    Kind kind() const { return kind_; }
    QString message() const { return QString::fromUtf8(what()); }
    int httpStatus() const { return httpStatus_; }
    const QString &faultCode() const { return faultCode_; }

  private:
    Kind kind_;
    int httpStatus_;
    QString faultCode_;
};

// Posts `request` inside a SOAP envelope: the element carries the operation's
// name and the endpoint's namespace, its descendants take that namespace too;
// the SOAP action is namespace + operation name.  Returns the first element of
// the answer's body.  Throws ESoapError.
TSoapElement SoapCall(const TSoapEndpoint &endpoint, const TSoapElement &request);

// Reads the answer of a call (`httpStatus` its HTTP status) and returns the
// first element of its body; a SOAP fault, a non-2xx status without one, or a
// text that is no SOAP 1.1 message throws ESoapError.
TSoapElement ParseSoapAnswer(const QByteArray &answer, int httpStatus);
