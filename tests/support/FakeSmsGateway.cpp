/*
 * Answers HTTP requests on a local TCP server the way the SMS provider does. Each request is
 * decoded into method, path, content type and form fields, then passed to reply(), which records
 * it and builds a Reply under the mutex. The handler then sends that reply after the set delay, or
 * aborts the connection if hang-up is on. The setters change the same shared state under that
 * mutex, so a test can change behaviour while the server thread is serving. UseAsSmsGateway saves
 * the earlier [SMS] Server entry of Tovek.ini once, and the destructor restores it, or deletes the
 * key if there was none.
 */
#include "FakeSmsGateway.h"

#include "FileNames.h"
#include "IniFiles.h"

#include <QTcpSocket>
#include <QUrl>


const QString FakeSmsGateway::WrongAccount = QStringLiteral("Kullanıcı adı veya şifre hatalı");

namespace {

// Splits a form-encoded body on '&' and then on the first '='. A pair without '=' gives eq = -1,
// so left(-1) makes the whole pair the name and its value empty. A repeated name keeps its last
// value. Example: "kullanici=a+b%21&x" gives kullanici -> "a b!" and x -> "".
QHash<QString, QString> formFields(const QByteArray &body)
{
    QHash<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        // The '+' is turned into a space before percent-decoding, so an encoded "%2B" still comes
        // out as a literal plus.
        const auto decode = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
        fields.insert(decode(pair.left(eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1)));
    }
    return fields;
}

// Every line, the last included, ends with CRLF: {"5", "ID", "OK"} becomes "5\r\nID\r\nOK\r\n".
QByteArray lines(const QStringList &lines)
{
    return (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

} // namespace

FakeSmsGateway::FakeSmsGateway()
    : server_(HttpRequestHandler([this](QTcpSocket *s, const THttpRequest &http) {
          // The reply is worked out as soon as the request arrives, so the request is recorded and
          // the settings read at that moment. The delay only postpones the writing.
          const Request request{http.Method, http.Path, http.Header("content-type"), formFields(http.Body)};
          const Reply r = reply(request);
          // The Reply is captured by value, so a setter called during the delay does not change an
          // answer that is already scheduled.
          SendAfter(s, r.DelayMs, [s, r] {
              if (r.HangUp)
                  s->abort();
              else
                  WriteHttpAnswer(s, r.A.Status, r.A.ContentType, r.A.Body);
          });
      }))
{
}

FakeSmsGateway::~FakeSmsGateway()
{
    // Nothing to restore if UseAsSmsGateway was never called.
    if (!savedSetting_)
        return;
    TIniFile ini(ProgramPath(QStringLiteral("Tovek.ini")));
    // An empty inner optional means the key did not exist before, so it is removed rather than
    // written back empty.
    if (*savedSetting_)
        ini.WriteString(QStringLiteral("SMS"), QStringLiteral("Server"), **savedSetting_);
    else
        ini.DeleteKey(QStringLiteral("SMS"), QStringLiteral("Server"));
}

QString FakeSmsGateway::Address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.Port());
}

void FakeSmsGateway::SetAccount(const QString &user, const Account &account)
{
    std::lock_guard lock(mutex_);
    accounts_.insert(user, account);
}

void FakeSmsGateway::SetSendReply(const QString &reply)
{
    std::lock_guard lock(mutex_);
    sendReply_ = reply;
}

void FakeSmsGateway::SetDelay(int ms)
{
    std::lock_guard lock(mutex_);
    delayMs_ = ms;
}

void FakeSmsGateway::SetAnswer(std::optional<Answer> answer)
{
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

void FakeSmsGateway::SetHangUp(bool on)
{
    std::lock_guard lock(mutex_);
    hangUp_ = on;
}

void FakeSmsGateway::SetDown(bool down)
{
    server_.SetListening(!down);
}

std::vector<FakeSmsGateway::Request> FakeSmsGateway::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakeSmsGateway::UseAsSmsGateway()
{
    TIniFile ini(ProgramPath(QStringLiteral("Tovek.ini")));
    // Only the first call saves the old value, so repeated calls still restore the setting from
    // before this gateway.
    if (!savedSetting_) {
        const bool had = ini.ValueExists(QStringLiteral("SMS"), QStringLiteral("Server"));
        savedSetting_.emplace(
            had ? std::optional<QString>(ini.ReadString(QStringLiteral("SMS"), QStringLiteral("Server"), QString()))
                : std::nullopt);
    }
    ini.WriteString(QStringLiteral("SMS"), QStringLiteral("Server"), Address());
}

// The provider's answer, as the real gateway gives it.
FakeSmsGateway::Reply FakeSmsGateway::reply(const Request &request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The reply starts from the test's own answer, or a default 200 text answer with an empty
    // body, together with the current hang-up and delay. A set answer skips the provider logic,
    // but the request is still recorded.
    Reply r{answer_.value_or(Answer{}), hangUp_, delayMs_};
    if (answer_)
        return r;
    if (request.Method != "POST") {
        r.A = {405, "text/plain; charset=utf-8", "Yalnız POST"};
        return r;
    }
    const QHash<QString, QString> &f = request.Fields;
    const auto account = accounts_.constFind(f.value(QStringLiteral("kullanici")));
    // `account` is dereferenced below only on branches where `valid` is true, so an unknown user
    // never reaches that dereference.
    const bool valid = account != accounts_.cend() && account->Password == f.value(QStringLiteral("sifre"));
    if (request.Path.endsWith("/hesap")) { // after any path prefix of the address
        // Only tur "2" is a known query. Any other value gets two empty lines and a reason on the
        // third, matching the three lines of a good answer (credit, sender id, OK).
        if (f.value(QStringLiteral("tur")) != QLatin1String("2"))
            r.A.Body = lines({QString(), QString(), QStringLiteral("Bilinmeyen sorgu türü")});
        else
            r.A.Body = valid ? lines({account->Credit, account->SenderId, QStringLiteral("OK")})
                             : lines({QString(), QString(), WrongAccount});
    } else if (request.Path.endsWith("/gonder")) {
        // The checks run in order: account, then bayi against the account's SenderId, then a
        // non-empty telefon. The first failure gives a single "<code>-<reason>" line. On success
        // the default reply numbers sends from 1, so the first is "200-1" and the second "200-2".
        // sent_ only advances when no custom reply is set.
        if (!valid)
            r.A.Body = lines({QStringLiteral("401-") + WrongAccount});
        else if (f.value(QStringLiteral("bayi")) != account->SenderId)
            r.A.Body = lines({QStringLiteral("403-Gönderen kimliği hesaba ait değil")});
        else if (f.value(QStringLiteral("telefon")).isEmpty())
            r.A.Body = lines({QStringLiteral("400-Telefon numarası yok")});
        else
            r.A.Body = lines({sendReply_.isEmpty() ? QStringLiteral("200-%1").arg(++sent_) : sendReply_});
    } else {
        // Method is checked first, so a GET to /gonder gets 405 and not this 404.
        r.A = {404, "text/plain; charset=utf-8", "Bilinmeyen işlem"};
    }
    return r;
}
