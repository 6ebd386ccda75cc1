// The one error of the SMS and e-mail layer.  Its message is Turkish and fit
// to show; it never holds a password.
#pragma once
#include <QString>

#include <stdexcept>

class EMessagingError : public std::runtime_error {
  public:
    enum class Kind {
        Address,   // an address, host, port or recipient that cannot be used
        Transport, // no connection, TLS or protocol failure
        Timeout,   // the connect or the total timeout ran out
        Refused,   // the peer refused: an HTTP status other than 2xx, a login or recipient refused
        Malformed, // the answer is not what the protocol allows
    };
    EMessagingError(Kind kind, const QString &message) : std::runtime_error(message.toStdString()), kind_(kind) {}

    Kind kind() const { return kind_; }
    QString message() const { return QString::fromUtf8(what()); }

  private:
    Kind kind_;
};
