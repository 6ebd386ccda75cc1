#include "FakeSmsGateway.h"
#include "FakeSmtpServer.h"
#include "SmsGateway.h"
#include "SmtpMail.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Kind = EMessagingError::Kind;

// The kind of error a call ends with, or none.
std::optional<Kind> failure(const std::function<void()> &call, QString *message = nullptr)
{
    try {
        call();
    } catch (const EMessagingError &e) {
        if (message)
            *message = e.message();
        return e.kind();
    }
    return std::nullopt;
}

class SmsGatewayTest : public ::testing::Test {
  protected:
    void SetUp() override { fake.SetAccount("klinik", {"gizli&şifre=+ %", "1500", "KLINIKSMS"}); }

    TSmsGateway gateway(int timeoutMs = 5000) const { return {fake.Address(), 2000, timeoutMs}; }
    TSmsAccountState query(const QString &user = "klinik", const QString &password = "gizli&şifre=+ %") const
    {
        return SmsAccountQuery(gateway(), "2", user, password);
    }

    FakeSmsGateway fake;
};

} // namespace

TEST_F(SmsGatewayTest, AccountQueryAnswersTheProvidersThreeLines)
{
    TSmsAccountState s = query();
    EXPECT_EQ(s.Credit, "1500");
    EXPECT_EQ(s.SenderId, "KLINIKSMS");
    EXPECT_EQ(s.Status, "OK");

    s = query("klinik", "yanlış");
    EXPECT_EQ(s.Credit, "");
    EXPECT_EQ(s.SenderId, "");
    EXPECT_EQ(s.Status, FakeSmsGateway::WrongAccount);

    // The account goes as form fields in the body, the address carries none of it.
    const auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/hesap");
    EXPECT_EQ(requests[0].ContentType, "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(requests[0].Fields.value("tur"), "2");
    EXPECT_EQ(requests[0].Fields.value("kullanici"), "klinik");
    EXPECT_EQ(requests[0].Fields.value("sifre"), "gizli&şifre=+ %");
}

TEST_F(SmsGatewayTest, AddressesOutsideHttpAreRefusedBeforeAnyRequest)
{
    const QString port = fake.Address().section(':', -1);
    for (const QString &address :
         {QString(), QString("127.0.0.1:%1").arg(port), QString("ftp://127.0.0.1:%1").arg(port),
          QString("file:///etc/passwd"), QString("http://klinik:gizli@127.0.0.1:%1").arg(port),
          QString("http://127.0.0.1:%1/?x=1").arg(port), QString("http://127.0.0.1:%1/#a").arg(port),
          QString("http:///hesap")}) {
        EXPECT_EQ(failure([&] {
                      SmsAccountQuery({address, 2000, 5000}, "2", "klinik", "p");
                  }),
                  Kind::Address)
            << address.toStdString();
    }
    EXPECT_TRUE(fake.Requests().empty());

    // A path prefix and a final "/" are part of the address; the scheme's case is not.
    const TSmsAccountState s = SmsAccountQuery({QString("HTTP://127.0.0.1:%1/sms/v1/").arg(port), 2000, 5000}, "2",
                                               "klinik", "gizli&şifre=+ %");
    EXPECT_EQ(s.Status, "OK");
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].Path, "/sms/v1/hesap");
}

TEST_F(SmsGatewayTest, GatewayThatIsDownSlowOrHangsUpFails)
{
    fake.SetDown(true);
    EXPECT_EQ(failure([&] { query(); }), Kind::Transport);
    fake.SetDown(false);
    EXPECT_EQ(query().Status, "OK");

    fake.SetHangUp(true);
    EXPECT_EQ(failure([&] { query(); }), Kind::Transport);
    fake.SetHangUp(false);

    // The call gives up at its timeout instead of waiting for the late answer.
    fake.SetDelay(30000);
    QElapsedTimer clock;
    clock.start();
    QString message;
    EXPECT_EQ(failure([&] { SmsAccountQuery(gateway(300), "2", "klinik", "p"); }, &message), Kind::Timeout);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(message, "SMS sunucusu zamanında yanıt vermedi");
}

TEST_F(SmsGatewayTest, AnswersOutsideTheProtocolAreGarbage)
{
    using A = FakeSmsGateway::Answer;
    const QByteArray text = "text/plain; charset=utf-8";
    const struct {
        const char *what;
        A answer;
        Kind kind;
    } cases[] = {
        {"two lines", {200, text, "150\r\nX\r\n"}, Kind::Malformed},
        {"four lines", {200, text, "150\r\nX\r\nOK\r\nfazla\r\n"}, Kind::Malformed},
        {"empty body", {200, text, ""}, Kind::Malformed},
        {"credit not a number", {200, text, "çok\r\nX\r\nOK\r\n"}, Kind::Malformed},
        {"fractional credit", {200, text, "12.5\nX\nOK"}, Kind::Malformed},
        {"empty status", {200, text, "150\r\nX\r\n\r\n"}, Kind::Malformed},
        {"HTML page", {200, "text/html", "<html>\n<body>\nOK</body></html>"}, Kind::Malformed},
        {"no content type", {200, "", "150\nX\nOK"}, Kind::Malformed},
        {"other charset", {200, "text/plain; charset=iso-8859-9", "150\nX\nOK"}, Kind::Malformed},
        {"invalid UTF-8", {200, text, "150\nX\xff\xfe\nOK"}, Kind::Malformed},
        {"control character", {200, text, "150\nX\x1b[2J\nOK"}, Kind::Malformed},
        {"overlong line", {200, text, "150\n" + QByteArray(501, 'x') + "\nOK"}, Kind::Malformed},
        {"huge answer", {200, text, QByteArray(100 * 1024, 'x')}, Kind::Malformed},
        {"server error", {500, text, "150\nX\nOK"}, Kind::Refused},
        {"not found", {404, text, "Bulunamadı"}, Kind::Refused},
    };
    for (const auto &c : cases) {
        fake.SetAnswer(c.answer);
        QString message;
        EXPECT_EQ(failure([&] { query(); }, &message), c.kind) << c.what;
        EXPECT_TRUE(message.startsWith("SMS sunucusu")) << c.what << ": " << message.toStdString();
        EXPECT_FALSE(message.contains("gizli")) << c.what;
    }

    // Blanks around the lines, LF alone, no final line break and a negative
    // credit are within the protocol.
    fake.SetAnswer(A{200, "text/plain", " -3 \n KLINIKSMS\nOK"});
    const TSmsAccountState s = query();
    EXPECT_EQ(s.Credit, "-3");
    EXPECT_EQ(s.SenderId, "KLINIKSMS");
    EXPECT_EQ(s.Status, "OK");
}

TEST_F(SmsGatewayTest, SendAnswersTheProvidersCodeLine)
{
    EXPECT_EQ(SmsSend(gateway(), "KLINIKSMS", "klinik", "gizli&şifre=+ %", "Sn. Ayşe Öz, randevunuz 05.03.2025 14:30",
                      "05321234567", "2025-03-04T12:00:00"),
              "200-1");
    const auto sent = fake.Requests().back();
    EXPECT_EQ(sent.Path, "/gonder");
    EXPECT_EQ(sent.Fields.value("bayi"), "KLINIKSMS");
    EXPECT_EQ(sent.Fields.value("mesaj"), "Sn. Ayşe Öz, randevunuz 05.03.2025 14:30");
    EXPECT_EQ(sent.Fields.value("telefon"), "05321234567");
    EXPECT_EQ(sent.Fields.value("tarih"), "2025-03-04T12:00:00");

    EXPECT_EQ(SmsSend(gateway(), "KLINIKSMS", "klinik", "yanlış", "x", "05321234567", ""),
              "401-" + FakeSmsGateway::WrongAccount);
    fake.SetSendReply("417-ERR_SMS_PKG_DUPLICATION");
    EXPECT_EQ(SmsSend(gateway(), "KLINIKSMS", "klinik", "gizli&şifre=+ %", "x", "05321234567", ""),
              "417-ERR_SMS_PKG_DUPLICATION");

    for (const QByteArray &body : {QByteArray("OK"), QByteArray("200-a\n200-b"), QByteArray("-200"), QByteArray("")}) {
        fake.SetAnswer(FakeSmsGateway::Answer{200, "text/plain", body});
        EXPECT_EQ(failure([&] { SmsSend(gateway(), "K", "klinik", "p", "x", "1", ""); }), Kind::Malformed)
            << body.toStdString();
    }
}

namespace {

class SmtpMailTest : public ::testing::Test {
  protected:
    TSmtpServer server(TSmtpSecurity security = TSmtpSecurity::None) const
    {
        return {"127.0.0.1", sink.Port(), "klinik@ornek.com.tr", "posta-şifre", security, 2000, 5000};
    }

    // The value of a header of `data`, folded lines joined, encoded words decoded.
    static QString header(const QByteArray &data, const QString &name)
    {
        const QByteArray head = data.left(data.indexOf("\r\n\r\n"));
        QRegularExpression line("(?:^|\r\n)" + QRegularExpression::escape(name) + ": ((?:[^\r]|\r\n )*)");
        const QString raw = line.match(QString::fromLatin1(head)).captured(1).replace("\r\n ", " ");
        QString out = raw;
        static const QRegularExpression word("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=( (?==\\?))?");
        auto it = word.globalMatch(raw);
        while (it.hasNext()) {
            const auto m = it.next();
            out.replace(m.captured(0), QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1())));
        }
        return out;
    }

    FakeSmtpServer sink;
};

} // namespace

TEST_F(SmtpMailTest, SendsOneUtf8MailWithTheLogin)
{
    sink.SetLogin("klinik@ornek.com.tr", "posta-şifre");
    const QString subject = "Randevu hatırlatma — Çarşamba günü, saat 14:30; lütfen zamanında gelin";
    SendMail(server(), {"Gülüş Ağız ve Diş Sağlığı", "", "hasta@ornek.com", subject,
                        "Sn. Ayşe Öz,\n.nokta ile başlayan satır\r\nSaygılarımızla."});

    const auto mails = sink.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto &m = mails[0];
    EXPECT_EQ(m.User, "klinik@ornek.com.tr");
    EXPECT_EQ(m.Password, "posta-şifre");
    EXPECT_EQ(m.From, "<klinik@ornek.com.tr>");
    EXPECT_EQ(m.Recipients, QList<QByteArray>{"<hasta@ornek.com>"});
    EXPECT_EQ(header(m.Data, "Subject"), subject);
    EXPECT_EQ(header(m.Data, "From"), "Gülüş Ağız ve Diş Sağlığı <klinik@ornek.com.tr>");
    EXPECT_EQ(header(m.Data, "To"), "<hasta@ornek.com>");
    EXPECT_EQ(header(m.Data, "Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_FALSE(header(m.Data, "Date").isEmpty());
    const QByteArray body = m.Data.mid(m.Data.indexOf("\r\n\r\n") + 4);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(body)),
              "Sn. Ayşe Öz,\r\n.nokta ile başlayan satır\r\nSaygılarımızla.");
    for (const QByteArray &line : m.Data.split('\n'))
        EXPECT_LE(line.trimmed().size(), 78) << line.toStdString();
}

TEST_F(SmtpMailTest, HeadersCannotBeInjected)
{
    SendMail(server(), {"Klinik\r\nBcc: gizli@kotu.com", "", "hasta@ornek.com",
                        "Merhaba\r\nBcc: gizli@kotu.com\r\n\r\nsahte gövde", "x"});
    const auto mails = sink.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Recipients, QList<QByteArray>{"<hasta@ornek.com>"});
    EXPECT_FALSE(mails[0].Data.contains("\nBcc:"));
    EXPECT_EQ(header(mails[0].Data, "Subject"), "Merhaba  Bcc: gizli@kotu.com    sahte gövde");

    // Addresses and hosts that are not plain ones never reach the server.
    const auto before = sink.Commands().size();
    for (const QString &to : {QString(""), QString("hasta"), QString("a@b.com>\r\nRCPT TO:<c@d.com"),
                              QString("a b@c.com"), QString("hasta@ornek.com,diger@ornek.com")})
        EXPECT_EQ(failure([&] { SendMail(server(), {"K", "", to, "s", "b"}); }), Kind::Address) << to.toStdString();
    TSmtpServer bad = server();
    bad.Host = "smtp://127.0.0.1";
    EXPECT_EQ(failure([&] { SendMail(bad, {"K", "", "hasta@ornek.com", "s", "b"}); }), Kind::Address);
    bad = server();
    bad.User = "klinik"; // no sender address
    EXPECT_EQ(failure([&] { SendMail(bad, {"K", "", "hasta@ornek.com", "s", "b"}); }), Kind::Address);
    bad.Port = 70000;
    EXPECT_EQ(failure([&] { SendMail(bad, {"K", "k@ornek.com", "hasta@ornek.com", "s", "b"}); }), Kind::Address);
    EXPECT_EQ(sink.Commands().size(), before);
}

TEST_F(SmtpMailTest, RefusedLoginAndMissingTlsSendNothing)
{
    sink.SetLogin("klinik@ornek.com.tr", "başka");
    EXPECT_EQ(failure([&] { SendMail(server(), {"K", "", "hasta@ornek.com", "s", "b"}); }), Kind::Refused);
    EXPECT_FALSE(sink.Commands().contains("MAIL"));

    // STARTTLS is required unless the settings say None: a server without it
    // never sees the login.
    for (const TSmtpSecurity security : {TSmtpSecurity::Auto, TSmtpSecurity::StartTls}) {
        QString message;
        EXPECT_EQ(failure(
                      [&] {
                          SendMail(server(security), {"K", "", "hasta@ornek.com", "s", "b"});
                      },
                      &message),
                  Kind::Transport);
        EXPECT_EQ(message, "E-posta sunucusu şifreli bağlantı (TLS) sunmuyor");
    }
    EXPECT_EQ(sink.Commands().count("AUTH"), 1);
    EXPECT_TRUE(sink.Mails().empty());
}
