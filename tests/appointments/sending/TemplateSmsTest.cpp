// The template SMS rules and the sender, against the real test server and
// the fake SMS gateway.
#include "ClinicDatabase.h"
#include "FakeSmsGateway.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "MessageCapture.h"
#include "PatientServices.h"
#include "QtPrinters.h"
#include "SessionGuard.h"
#include "SmsText.h"
#include "TemplateSmsSender.h"

#include <QTemporaryDir>

// {randevutarih} gives day, month name and year. {randevugun} and {randevuay} give the day and the
// month name alone.
TEST(SmsText, PlaceholdersAreFilledInOrder)
{
    TSmsValues v;
    v.Name = "Ayşe Öz";
    v.ClinicName = "Gülüş Kliniği";
    v.ClinicPhone = "0212 555 00 00";
    v.Amount = "150,00 TL";
    v.Link = "https://anket.example/1";
    // Parses day.month.year with an optional hour and minute.
    v.When = ReadSmsDate("05.03.2025 14:30");
    // Every template here names {adsoyad} in some casing, which is what makes it a placeholder
    // template. The later check shows one with only {kliniktel} is not.
    const struct {
        const char *templateText, *expected;
    } cases[] = {
        {"{adsoyad} {randevutarih} {randevusaat}", "Ayşe Öz 05 Mart 2025 14:30"},
        {"{adsoyad}: {randevugun}/{randevuay} {klinikunvani} {kliniktel} {tutar} {anketlink}",
         "Ayşe Öz: 05/Mart Gülüş Kliniği 0212 555 00 00 150,00 TL https://anket.example/1"},
        // Every occurrence; unknown placeholders and unbalanced braces stay.
        {"{adsoyad}{adsoyad} {bilinmez} {adsoyad", "Ayşe ÖzAyşe Öz {bilinmez} {adsoyad"},
        // Written in capitals it is a placeholder template, but not replaced.
        {"{ADSOYAD} {kliniktel} 😀", "{ADSOYAD} 0212 555 00 00 😀"},
    };
    // Each template is checked for detection and for filling.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.templateText);
        EXPECT_TRUE(IsPlaceholderTemplate(c.templateText));
        EXPECT_EQ(FillSmsTemplate(c.templateText, v), QString(c.expected));
    }
    // A date without a time is midnight; text that is no date fills nothing.
    v.When = ReadSmsDate("5.3.2025");
    EXPECT_EQ(FillSmsTemplate("{adsoyad} {randevusaat}", v), "Ayşe Öz 00:00");
    // February has no 31st, so every date placeholder fills with empty text while the name still
    // fills.
    v.When = ReadSmsDate("31.02.2025");
    EXPECT_EQ(FillSmsTemplate("{adsoyad}|{randevutarih}|{randevugun}|{randevuay}|{randevusaat}|", v), "Ayşe Öz|||||");

    EXPECT_FALSE(IsPlaceholderTemplate("Randevunuz var {kliniktel}"));
    // Plain text is "Sn. ", the name, a space, the date, a space and the text. The name's trailing
    // space gives two spaces, and placeholders stay as written.
    EXPECT_EQ(PlainSmsText("Ayşe Öz ", "05.03.2025", "Randevunuz var {kliniktel}"),
              "Sn. Ayşe Öz  05.03.2025 Randevunuz var {kliniktel}");
}

TEST(SmsText, RepliesAreReadByTheirCode)
{
    // The code is the text before the first '-', or the whole reply when there is none. "200" is
    // accepted, and "417" only when followed by ERR_SMS_PKG_DUPLICATION in any casing, even with
    // more after it. An empty reply gives an empty code and is refused.
    const struct {
        const char *reply;
        bool accepted;
        const char *code;
    } cases[] = {
        {"200", true, "200"},
        {"200-12345", true, "200"},
        {"417-ERR_SMS_PKG_DUPLICATION", true, "417"},
        {"417-err_sms_pkg_duplication-x", true, "417"},
        {"417-ERR_BALANCE", false, "417"},
        {"401-Kullanıcı adı veya şifre hatalı", false, "401"},
        {"False", false, "False"},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        // Each reply is read alone, so no case depends on another.
        const TSmsReply r = ReadSmsReply(c.reply);
        EXPECT_EQ(r.Accepted, c.accepted);
        EXPECT_EQ(r.Code, QString(c.code));
    }
}

namespace {

// Contains a quote, which SetUp doubles when storing it in SMSEXPLORER.
const QString Password = "gizli'şifre";

// Fixture that stores the SMS account, templates, patients and one appointment, and routes sending
// to the fake gateway.
class TemplateSms : public ClinicDatabaseTest {
  protected:
    // ProgramFolder is set first, so Tovek.ini is written into the temporary directory.
    void SetUp() override
    {
        ProgramFolder = folder_.path();
        ConsentLinkClinicId = "1234567";
        TIniFile ini(ProgramPath("Tovek.ini"));
        // The slow-gateway fault's 4000 ms delay is expected to fail under this timeout.
        ini.WriteInteger("SMS", "Timeout", 2);
        ini.WriteString("WEB", "Consent", "https://onam.example/");
        // The fake account's user, password and dealer match the SMSEXPLORER row, so sends are
        // accepted by default.
        gateway_.UseAsSmsGateway();
        gateway_.SetAccount("klinik", {Password, "1500", "KLINIKSMS"});
        for (const char *table : {"SMSEXPLORER", "MESAJLAR", "KARTKLINIK", "KARTHASTA", "RANDEVU",
                                  "GONDERILECEKMESAJLAR", "GONDERILECEKMESAJLARLISTESI", "SQL_LOG"})
            Exec(QStringLiteral("DELETE FROM ") + table);
        Exec("INSERT INTO KARTKLINIK (ROWNO, UNVANI, TELEFON1, KENDISMS) VALUES ('0', 'Gülüş', '0212', 'False')");
        Exec("INSERT INTO SMSEXPLORER (ROWNO, BAYI_ID, KULLANICI, SIFRE) VALUES ('1', 'KLINIKSMS', 'klinik', "
             "'gizli''şifre')");
        // The RANDEVU template names {adsoyad}, so it is filled. The debt template does not, so it
        // goes out as plain text with its placeholders.
        Exec("INSERT INTO MESAJLAR (ROWNO, RANDEVU, BORCHATIRLATMA, HOSGELDIN, KVKKMETIN, KVKKLINK) VALUES ('1', "
             "'Sn. {adsoyad}, {randevutarih} {randevusaat} randevunuz var.', 'Borcunuz {tutar}. {kliniktel}', "
             "'Hoş geldiniz {adsoyad}', 'Onaylıyorum', 'https://onam.example/?id=1234567')");
        // H2's name holds a quote, doubled in the statement.
        Exec("INSERT INTO KARTHASTA (HASTA_ID, UNVANI, SMSGONDERILDI) VALUES ('H1', 'Ayşe Öz', NULL), "
             "('H2', 'Can O''Neil', NULL)");
        // R1 is the row the appointment kind marks as sent.
        Exec("INSERT INTO RANDEVU (ROWNO) VALUES ('R1')");
    }

    // One recipient row of the sender's dataset.
    static void add(TTemplateSmsSender &s, const QString &key, const QString &name, const QString &phone,
                    const QString &when, const QString &patient, const QString &amount = QString())
    {
        // Appends and posts one recipient row. The key and the patient id are separate fields, and
        // the amount defaults to empty.
        TClientDataSet &rows = s.DataSetRandevuAktifHasta();
        rows.Append();
        rows.FieldByName("_RANDEVUID")->SetAsString(key);
        rows.FieldByName("_UNVANI")->SetAsString(name);
        rows.FieldByName("_CEPTELEFONU")->SetAsString(phone);
        rows.FieldByName("_ZAMAN")->SetAsString(when);
        rows.FieldByName("_BORC")->SetAsString(amount);
        rows.FieldByName("_HASTAID")->SetAsString(patient);
        rows.Post();
    }

    // Keeps only gateway requests with a "mesaj" field, in request order.
    QStringList sentMessages() const
    {
        QStringList texts;
        for (const auto &r : gateway_.Requests())
            if (r.Fields.contains("mesaj"))
                texts << r.Fields.value("mesaj");
        return texts;
    }

    const TSessionGuard session_;
    QTemporaryDir folder_;
    FakeSmsGateway gateway_;
    MessageCapture messages_;
};

} // namespace

TEST_F(TemplateSms, AcceptedSendsMarkTheirRowsAndJoinOneDailyBatch)
{
    TTemplateSmsSender s;
    // The phone reaches the gateway trimmed, while the name keeps its spaces in the plain text.
    add(s, "H1", " Ayşe Öz ", " 05321112233 ", "05.03.2025 14:30", "H1", "150 TL");
    add(s, "H2", "Can O'Neil", "05321112234", "", "H2", "90 TL");
    s.SendTemplateSms("BORCHATIRLATMA", "");
    EXPECT_EQ(s.LastSendResult, "True");
    // H2 has no time, so the plain text has two spaces where the date would be.
    EXPECT_EQ(sentMessages(), (QStringList{"Sn.  Ayşe Öz  05.03.2025 14:30 Borcunuz {tutar}. {kliniktel}",
                                           "Sn. Can O'Neil  Borcunuz {tutar}. {kliniktel}"}));
    EXPECT_EQ(gateway_.Requests().front().Fields.value("telefon"), "05321112233");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // The debt kind marks each patient as sent with today's date.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(HASTA_ID, SMSGONDERILDI, SMSBORCTARIH) ORDER BY HASTA_ID) FROM "
                     "KARTHASTA"),
              "H1True" + today + ",H2True" + today);
    // Two accepted messages, one batch of the day with two recipients,
    // holding the template as filled (here: not filled, it has no {adsoyad}).
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GONDERILECEKMESAJLAR WHERE MESAJTURU='AutoGunluk' AND ROWNO LIKE 'OT%'"),
              "1");
    // Each recipient row holds the patient, "True" and the reply code 200.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(L.HASTA_ID, L.SMSCEVAPKODU, L.HATA) ORDER BY L.HASTA_ID) FROM "
                     "GONDERILECEKMESAJLARLISTESI L JOIN GONDERILECEKMESAJLAR B ON B.ROWNO = L.MESAJNO"),
              "H1True200,H2True200");
    EXPECT_TRUE(messages_.messages.isEmpty());

    // A later call the same day joins the same batch.
    TTemplateSmsSender later;
    // Key R1 is an appointment row, so the appointment kind marks RANDEVU instead of KARTHASTA.
    add(later, "R1", "Ayşe Öz", "05321112233", "05.03.2025 14:30", "H1");
    later.SendTemplateSms("RANDEVU", "");
    EXPECT_EQ(sentMessages().last(), "Sn. Ayşe Öz, 05 Mart 2025 14:30 randevunuz var.");
    EXPECT_EQ(Scalar("SELECT SMSGONDERILDI FROM RANDEVU WHERE ROWNO='R1'"), "True");
    // Still one batch, now holding three recipients.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GONDERILECEKMESAJLAR"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GONDERILECEKMESAJLARLISTESI"), "3");
    // The password went to the gateway and nowhere else.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SQL_LOG WHERE SQL_STRING LIKE '%gizli%'"), "0");
}

TEST_F(TemplateSms, RefusalsWriteOnlyWhatTheirKindAsks)
{
    const struct {
        const char *kind, *key;
        bool message;         // the single-recipient warning
        const char *debtMark; // KARTHASTA.SMSGONDERILDI of H1 afterwards
    } cases[] = {
        {"BORCHATIRLATMA", "H1", true, "False"},
        {"RANDEVU", "R1", true, ""},
        {"HOSGELDIN", "H1", false, ""},
    };
    // Every send in this test gets the balance refusal.
    gateway_.SetSendReply("417-ERR_BALANCE");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // The mark and the messages are reset, so each case is checked alone.
        Exec("UPDATE KARTHASTA SET SMSGONDERILDI=NULL");
        messages_.messages.clear();
        TTemplateSmsSender s;
        add(s, c.key, "Ayşe Öz", "05321112233", "05.03.2025", "H1");
        s.SendTemplateSms(c.kind, "");
        EXPECT_EQ(s.LastSendResult, "False");
        // Only the debt kind writes "False" to KARTHASTA. The others leave it NULL.
        EXPECT_EQ(Scalar("SELECT IFNULL(SMSGONDERILDI, '') FROM KARTHASTA WHERE HASTA_ID='H1'"), c.debtMark);
        EXPECT_EQ(Scalar("SELECT IFNULL(SMSGONDERILDI, '') FROM RANDEVU WHERE ROWNO='R1'"), "");
        ASSERT_EQ(messages_.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(messages_.messages[0].text, "Bir problemle karşılaşıldı. Hata > 417-ERR_BALANCE");
        }
    }
    // Refused sends add no recipient rows.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GONDERILECEKMESAJLARLISTESI"), "0");
}

TEST_F(TemplateSms, AGatewayDownOrSlowOrGarbledMarksNothingSent)
{
    // Down, too slow for the timeout, and an HTML body with status 200.
    const std::function<void()> faults[] = {
        [&] { gateway_.SetDown(true); },
        [&] { gateway_.SetDelay(4000); },
        [&] {
            gateway_.SetAnswer(FakeSmsGateway::Answer{200, "text/plain", "<html>bakım</html>"});
        },
    };
    for (const auto &fault : faults) {
        // Applies one fault, and the gateway is reset after each try.
        fault();
        TTemplateSmsSender s;
        add(s, "R1", "Ayşe Öz", "05321112233", "05.03.2025 14:30", "H1");
        s.SendTemplateSms("RANDEVU", "");
        EXPECT_EQ(s.LastSendResult, "False");
        gateway_.SetDown(false);
        gateway_.SetDelay(0);
        gateway_.SetAnswer(std::nullopt);
    }
    // None of the three faults marks R1 or adds a recipient row.
    EXPECT_EQ(Scalar("SELECT IFNULL(SMSGONDERILDI, '') FROM RANDEVU WHERE ROWNO='R1'"), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GONDERILECEKMESAJLARLISTESI"), "0");
}

TEST_F(TemplateSms, ApprovalCodeHasThreeOutcomes)
{
    TTemplateSmsSender s;
    // Abroad: silently nothing.
    EXPECT_EQ(s.SendKvkkApprovalCode("1", "Ayşe Öz", "05321112233", "12345"), "False");
    EXPECT_TRUE(gateway_.Requests().empty());
    EXPECT_TRUE(messages_.messages.isEmpty());
    // No mobile number: a message, nothing sent.
    EXPECT_EQ(s.SendKvkkApprovalCode("215", "Ayşe Öz", "", "12345"), "False");
    ASSERT_EQ(messages_.messages.size(), 1);
    EXPECT_EQ(messages_.messages[0].text, "Hasta Cep Telefonu olmadığından KVKK onay kodu gönderilemedi!");
    EXPECT_TRUE(gateway_.Requests().empty());
    // Sent: the consent page of the clinic follows the text.
    EXPECT_EQ(s.SendKvkkApprovalCode("215", "Ayşe Öz", "05321112233", "12345"), "True");
    // The text is "Sn ", the name, " Onay Kodu:", the code, then KVKKMETIN and KVKKLINK, each
    // after a space.
    EXPECT_EQ(sentMessages().last(), "Sn Ayşe Öz Onay Kodu:12345 Onaylıyorum https://onam.example/?id=1234567");
    // A text naming the link gets the stored link in its place.
    Exec("UPDATE MESAJLAR SET KVKKMETIN='Onay için {ANKETLINK}', KVKKLINK='https://k.example/?id=9'");
    // {ANKETLINK} is replaced by KVKKLINK, and the link is not appended again.
    EXPECT_EQ(s.SendKvkkApprovalCode("215", "Ayşe Öz", "05321112233", "7"), "True");
    EXPECT_EQ(sentMessages().last(), "Sn Ayşe Öz Onay Kodu:7 Onay için https://k.example/?id=9");
    // The gateway cannot be reached: the library's "False" and its message.
    gateway_.SetDown(true);
    messages_.messages.clear();
    EXPECT_EQ(s.SendKvkkApprovalCode("215", "Ayşe Öz", "05321112233", "7"), "False");
    ASSERT_EQ(messages_.messages.size(), 1);
    EXPECT_EQ(messages_.messages[0].text,
              "SMS sisteminizde veya cep telefon numarasında problem bulunmaktadır. #KVKK onay kodu gönderilemedi!");
}
