/*
 * Tests the SMS account routines against a fake SMS gateway and a test database: the once-a-day
 * credit refresh, the balance query, the sender-id refresh, the settings readers and the send
 * routines. The SmsAccount fixture creates the SMSEXPLORER table once per suite. Before each test
 * it points the program folder at a temporary directory whose ini file names the fake gateway with
 * a one-second timeout. It also gives the fake one account and resets the table to a single row.
 * The table-driven tests loop over the Gateway cases: behave sets the fake's failure mode and
 * reopens the row, the routine runs, and stored reads the columns back.
 */
#include "FakeSmsGateway.h"
#include "FakeSmtpServer.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "MessageCapture.h"
#include "Session.h"
#include "SmsAccount.h"
#include "TestDatabase.h"
#include "TovekSend.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

// Holds an apostrophe and a non-ASCII letter, so it tests the quote doubling in openAccount and
// the latin5 column. Its first word is what the journal and message checks search for.
const QString Password = "gizli'şifre";

// What the gateway does in one case of the tables below.
enum class Gateway { Valid, Invalid, Down, Slow, Garbage };

// Labels each loop iteration for SCOPED_TRACE, so a failure names its gateway case. The final
// return covers values outside the enum.
const char *name(Gateway g)
{
    switch (g) {
    case Gateway::Valid:
        return "valid account";
    case Gateway::Invalid:
        return "invalid account";
    case Gateway::Down:
        return "gateway down";
    case Gateway::Slow:
        return "gateway slow";
    case Gateway::Garbage:
        return "garbage answer";
    }
    return "";
}

// Lists every Gateway value in declaration order. The table-driven tests iterate this array, so a
// new case must be added here to be covered.
const Gateway AllCases[] = {Gateway::Valid, Gateway::Invalid, Gateway::Down, Gateway::Slow, Gateway::Garbage};

class SmsAccount : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        // ROWNO is the primary key, and every test works on row '1'. The latin5 charset is what
        // the non-ASCII password is stored in.
        Exec("CREATE TABLE SMSEXPLORER (ROWNO VARCHAR(2) NOT NULL PRIMARY KEY, KULLANICI VARCHAR(50), "
             "SIFRE VARCHAR(50), BAYI_ID VARCHAR(50), KONTUR INTEGER, SONKONTURTARIHI DATE, SUBE_ID VARCHAR(40)) "
             "DEFAULT CHARSET=latin5");
    }

    void SetUp() override
    {
        // ProgramFolder is global, so it is saved here and restored in TearDown. While the test
        // runs, ProgramPath resolves inside the temporary directory.
        savedFolder_ = ProgramFolder;
        ProgramFolder = dir_.path();
        TIniFile ini(ProgramPath("Tovek.ini"));
        ini.WriteString("SMS", "Server", gateway_.Address());
        // A timeout of 1 is read back as 1000 ms (see GatewayComesFromTheSettings). It is far
        // below the 30000 ms delay of the Slow case, so that case ends early.
        ini.WriteInteger("SMS", "Timeout", 1);
        // The fake answers requests for "klinik" with this password with credit "1500" and sender
        // id "KLINIKSMS".
        gateway_.SetAccount("klinik", {Password, "1500", "KLINIKSMS"});
        // Emptying the log makes the journal checks see only what this test wrote.
        Exec("DELETE FROM SQL_LOG");
        Exec("DELETE FROM SMSEXPLORER");
        // The seeded row has the old sender id ESKIID, credit 7 and an old stamp, so any change a
        // routine makes shows up. The quote in the password is doubled for SQL.
        Exec("INSERT INTO SMSEXPLORER VALUES ('1', 'klinik', 'gizli''şifre', 'ESKIID', 7, '2025-01-01', NULL)");
    }
    void TearDown() override { ProgramFolder = savedFolder_; }

    // The account row as the callers open it, with the password `password`.
    void openAccount(const QString &password = Password)
    {
        // Doubles each single quote so the password stays inside the SQL literal. The row is
        // reopened afterwards so account_ carries the new value.
        Exec("UPDATE SMSEXPLORER SET SIFRE = '" + QString(password).replace("'", "''") + "'");
        DataSetOpen(account_, "Select * From SMSEXPLORER WHERE  ROWNO = '1'");
    }

    void behave(Gateway g)
    {
        // Sets exactly one failure mode per case. Down makes the fake unreachable, Slow delays its
        // answer 30 s, and Garbage answers 200 with an HTML body. Invalid alone changes the
        // password on the row, so the fake rejects the login while the other cases send the right
        // one.
        gateway_.SetDown(g == Gateway::Down);
        gateway_.SetDelay(g == Gateway::Slow ? 30000 : 0);
        gateway_.SetAnswer(g == Gateway::Garbage ? std::optional(FakeSmsGateway::Answer{
                                                       200, "text/html", "<html><body>Bakım</body></html>"})
                                                 : std::nullopt);
        openAccount(g == Gateway::Invalid ? "yanlış" : Password);
    }

    static QString stored(const QString &column)
    {
        // Reads one column of row '1' as text. The column name is pasted into the SQL, so callers
        // pass constant names.
        return Scalar("SELECT " + column + " FROM SMSEXPLORER WHERE ROWNO = '1'");
    }

    QTemporaryDir dir_;
    QString savedFolder_;
    FakeSmsGateway gateway_;
    TClientDataSet account_;
};

} // namespace

// Every answer, good or bad, must stamp today's date and come back quickly. Only a valid answer
// may change the stored credit.
TEST_F(SmsAccount, DailyCreditIsStampedWhateverTheAnswer)
{
    const QDate today(2025, 3, 5);
    for (const Gateway g : AllCases) {
        SCOPED_TRACE(name(g));
        // Stamps the row with the day before `today`, so each case is due for a refresh.
        Exec("UPDATE SMSEXPLORER SET KONTUR = 7, SONKONTURTARIHI = '2025-03-04'");
        behave(g);
        QElapsedTimer clock;
        clock.start();
        const QString text = RefreshDailySmsCredit(account_, today);
        // The Slow case's answer comes after 30 s, so finishing under 4 s shows the 1 s timeout
        // cut it short.
        EXPECT_LT(clock.elapsed(), 4000); // the slow gateway's answer is not waited for

        EXPECT_EQ(stored("SONKONTURTARIHI"), "2025-03-05");
        EXPECT_EQ(stored("KONTUR"), g == Gateway::Valid ? "1500" : "7");
        // The sender id stays ESKIID even on a valid answer, so the daily refresh never writes
        // BAYI_ID.
        EXPECT_EQ(stored("BAYI_ID"), "ESKIID");
        // The result is always three CRLF-separated lines: credit, sender id and status. A valid
        // answer gives "1500", "KLINIKSMS" and "OK". A rejected login gives two empty lines, then
        // the provider's text.
        EXPECT_EQ(text.split("\r\n").size(), 3);
        if (g == Gateway::Valid) {
            EXPECT_EQ(text, "1500\r\nKLINIKSMS\r\nOK");
        } else if (g == Gateway::Invalid) {
            EXPECT_EQ(text, "\r\n\r\n" + FakeSmsGateway::WrongAccount);
        }
    }

    // Asked once a day: the next login of the day does not ask again.
    behave(Gateway::Valid);
    // Counts the requests made so far. A second call on an already stamped day must return ""
    // without sending any.
    const auto asked = gateway_.Requests().size();
    EXPECT_EQ(RefreshDailySmsCredit(account_, today), "");
    EXPECT_EQ(gateway_.Requests().size(), asked);
    // The next day it does.
    EXPECT_EQ(RefreshDailySmsCredit(account_, today.addDays(1)), "1500\r\nKLINIKSMS\r\nOK");
    EXPECT_EQ(stored("SONKONTURTARIHI"), "2025-03-06");

    // The journal holds the stamps and credits, never the password.
    EXPECT_TRUE(Journal().join('\n').contains("SONKONTURTARIHI"));
    // The password's first word must not appear anywhere in the journal, even though the row
    // holding it was read and updated.
    EXPECT_FALSE(Journal().join('\n').contains("gizli"));
}

TEST_F(SmsAccount, DailyCreditNeedsAUserName)
{
    // With an empty user name no request is sent and the old stamp stays, so a later valid login
    // is still due.
    Exec("UPDATE SMSEXPLORER SET KULLANICI = ''");
    openAccount();
    EXPECT_EQ(RefreshDailySmsCredit(account_, QDate(2025, 3, 5)), "");
    EXPECT_TRUE(gateway_.Requests().empty());
    EXPECT_EQ(stored("SONKONTURTARIHI"), "2025-01-01");

    // No row at all: nothing to ask for.
    DataSetOpen(account_, "Select * From SMSEXPLORER WHERE  SUBE_ID= 'B9'");
    EXPECT_EQ(RefreshDailySmsCredit(account_, QDate(2025, 3, 5)), "");
    EXPECT_TRUE(gateway_.Requests().empty());
}

// QuerySmsBalance stores the credit and sender id only from a valid answer. Every other case
// leaves both columns alone and shows one warning.
TEST_F(SmsAccount, BalanceStoresAValidAccountAndWarnsOtherwise)
{
    for (const Gateway g : AllCases) {
        SCOPED_TRACE(name(g));
        Exec("UPDATE SMSEXPLORER SET KONTUR = 7, BAYI_ID = 'ESKIID'");
        behave(g);
        MessageCapture capture;
        // A valid answer fills both fields and writes both columns, with no message.
        const TSmsBalance balance = QuerySmsBalance(account_);

        if (g == Gateway::Valid) {
            EXPECT_EQ(balance.Credit, "1500");
            EXPECT_EQ(balance.SenderId, "KLINIKSMS");
            EXPECT_TRUE(capture.messages.isEmpty());
            EXPECT_EQ(stored("KONTUR"), "1500");
            EXPECT_EQ(stored("BAYI_ID"), "KLINIKSMS");
            continue;
        }
        EXPECT_EQ(balance.Credit, "");
        EXPECT_EQ(balance.SenderId, "");
        EXPECT_EQ(stored("KONTUR"), "7");
        EXPECT_EQ(stored("BAYI_ID"), "ESKIID");
        // Each failure shows exactly one warning, and its fields stay empty.
        ASSERT_EQ(capture.messages.size(), 1);
        EXPECT_EQ(capture.messages[0].type, MessageWarning);
        const QString &text = capture.messages[0].text;
        if (g == Gateway::Invalid) {
            // A rejected login shows the provider's own text after ">". The other failures carry
            // the routine's fixed prefix, then a reason about the server.
            EXPECT_EQ(text, "Kullanıcı adı yada şifre yanlış ! >" + FakeSmsGateway::WrongAccount);
        } else {
            EXPECT_TRUE(text.startsWith("SMS hesabı sorgulanamadı ! >SMS sunucusu")) << text.toStdString();
        }
        // The warning text must not contain the password either.
        EXPECT_FALSE(text.contains("gizli"));
    }
    EXPECT_FALSE(Journal().join('\n').contains("gizli"));
}

TEST_F(SmsAccount, SenderIdFollowsEveryAnswerTheProviderGives)
{
    // The provider's second line is taken whatever the status, as its answer
    // to a wrong password (an empty sender id) is an answer too.
    const std::pair<Gateway, const char *> cases[] = {{Gateway::Valid, "KLINIKSMS"},
                                                      {Gateway::Invalid, ""},
                                                      {Gateway::Down, "ESKIID"},
                                                      {Gateway::Slow, "ESKIID"},
                                                      {Gateway::Garbage, "ESKIID"}};
    // Invalid blanks BAYI_ID because the provider did answer. Down, Slow and Garbage keep ESKIID.
    // The credit stays 7 in every case.
    for (const auto &[g, senderId] : cases) {
        SCOPED_TRACE(name(g));
        Exec("UPDATE SMSEXPLORER SET KONTUR = 7, BAYI_ID = 'ESKIID'");
        behave(g);
        RefreshSmsSenderId(account_);
        EXPECT_EQ(stored("BAYI_ID"), senderId);
        EXPECT_EQ(stored("KONTUR"), "7");
    }
}

TEST_F(SmsAccount, GatewayComesFromTheSettings)
{
    // Shipped values, also in the shipped file.
    const QString dataDir = qEnvironmentVariable("TOVEK_DATA_DIR", QStringLiteral(TOVEK_SOURCE_DIR "/data"));
    const TIniFile shipped(dataDir + "/Tovek.ini");
    const TMessagingSettings &s = ShippedMessagingSettings;
    // Each shipped ini value must equal ShippedMessagingSettings. Defaults unlike the real values
    // make a missing key fail.
    EXPECT_EQ(shipped.ReadString("SMS", "Server", "x"), s.SmsServer);
    EXPECT_EQ(shipped.ReadInteger("SMS", "ConnectTimeout", 0), s.SmsConnectTimeout);
    EXPECT_EQ(shipped.ReadInteger("SMS", "Timeout", 0), s.SmsTimeout);
    EXPECT_EQ(shipped.ReadString("EMAIL", "Security", ""), s.EmailSecurity);
    EXPECT_EQ(shipped.ReadString("EMAIL", "From", "x"), s.EmailFrom);
    EXPECT_EQ(shipped.ReadInteger("EMAIL", "ConnectTimeout", 0), s.EmailConnectTimeout);
    EXPECT_EQ(shipped.ReadInteger("EMAIL", "Timeout", 0), s.EmailTimeout);

    TIniFile ini(ProgramPath("Tovek.ini"));
    // A non-numeric connect timeout falls back to the shipped value in seconds, times 1000. The
    // Timeout of 1 from SetUp becomes 1000 ms.
    ini.WriteString("SMS", "ConnectTimeout", "yok");
    const TSmsGateway g = SmsGatewaySettings();
    EXPECT_EQ(g.Address, gateway_.Address());
    EXPECT_EQ(g.ConnectTimeoutMs, s.SmsConnectTimeout * 1000);
    EXPECT_EQ(g.TimeoutMs, 1000);
    {
        // A fake gateway points the setting at itself while it lives.
        FakeSmsGateway other;
        other.SetAccount("klinik", {Password, "3", "DIGER"});
        other.UseAsSmsGateway();
        EXPECT_EQ(SmsKullaniciBilgileri("2", "klinik", Password).SenderId, "DIGER");
    }
    EXPECT_EQ(SmsGatewaySettings().Address, gateway_.Address());

    // Without an address the query fails at once, with our own reason.
    ini.WriteString("SMS", "Server", "");
    // With an empty server address the query is not Answered, not Valid, and carries its own
    // status text. No request reaches the fake.
    const TSmsAccountAnswer a = SmsKullaniciBilgileri("2", "klinik", Password);
    EXPECT_FALSE(a.Answered);
    EXPECT_FALSE(a.Valid());
    EXPECT_EQ(a.Status, "SMS sunucusunun adresi ayarlanmamış");
    EXPECT_TRUE(gateway_.Requests().empty());

    // "tls" maps to Tls. An unknown word maps to Auto, not to an error.
    ini.WriteString("EMAIL", "Security", "tls");
    EXPECT_EQ(SmtpServerSettings().Security, TSmtpSecurity::Tls);
    ini.WriteString("EMAIL", "Security", "bilinmez");
    EXPECT_EQ(SmtpServerSettings().Security, TSmtpSecurity::Auto);
}

TEST_F(SmsAccount, SendRoutinesAnswerAsTheirCallersExpect)
{
    // SmsGonder returns the status and text joined by "-": "200-1" when accepted and "401-" plus
    // the provider's text for a wrong password. It returns "False" when the gateway is
    // unreachable.
    EXPECT_EQ(SmsGonder("KLINIKSMS", "klinik", Password, "Sn. Ayşe Öz", "05321234567", ""), "200-1");
    EXPECT_EQ(SmsGonder("KLINIKSMS", "klinik", "yanlış", "x", "05321234567", ""),
              "401-" + FakeSmsGateway::WrongAccount);
    gateway_.SetDown(true);
    EXPECT_EQ(SmsGonder("KLINIKSMS", "klinik", Password, "x", "05321234567", ""), "False");

    // A local SMTP sink records each mail it accepts with its sender and login.
    FakeSmtpServer sink;
    const QString port = QString::number(sink.Port());
    TIniFile ini(ProgramPath("Tovek.ini"));
    // Auto: the sink offers no STARTTLS, so nothing goes out.
    EXPECT_FALSE(EmailGonder("Klinik", "hasta@ornek.com", "Konu", "Metin", "127.0.0.1", "k@ornek.com", "p", port));
    // With security None the mail goes out. A non-numeric port makes the next call fail.
    ini.WriteString("EMAIL", "Security", "None");
    EXPECT_TRUE(EmailGonder("Klinik", "hasta@ornek.com", "Konu", "Metin", "127.0.0.1", "k@ornek.com", "p", port));
    EXPECT_FALSE(
        EmailGonder("Klinik", "hasta@ornek.com", "Konu", "Metin", "127.0.0.1", "k@ornek.com", "p", "yirmibeş"));
    // A login that is no address takes the sender from the settings.
    EXPECT_FALSE(EmailGonder("Klinik", "hasta@ornek.com", "Konu", "Metin", "127.0.0.1", "klinik", "p", port));
    ini.WriteString("EMAIL", "From", "bilgi@ornek.com");
    EXPECT_TRUE(EmailGonder("Klinik", "hasta@ornek.com", "Konu", "Metin", "127.0.0.1", "klinik", "p", port));
    const auto mails = sink.Mails();
    // Only the two successful sends reached the sink. The first takes its sender from the login,
    // the second from the settings, and the second still logs in as "klinik".
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].From, "<k@ornek.com>");
    EXPECT_EQ(mails[1].From, "<bilgi@ornek.com>");
    EXPECT_EQ(mails[1].User, "klinik");
}
