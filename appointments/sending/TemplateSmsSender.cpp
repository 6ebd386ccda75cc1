/*
 * Sends template SMS to the rows of a recipient dataset, and the KVKK approval code, through
 * SmsGonder, then records the accepted messages. The constructor creates six datasets and reads
 * the clinic row once. Both sends first call LoadAccountAndFilters, which opens the SMS account,
 * the templates and today's "AutoGunluk" batch for the clinic, or for the branch under KENDISMS.
 * For each recipient SendTemplateSms fills or prefixes the template, sends it and reads the reply;
 * when it is accepted, it runs the kind's UPDATEs and adds a row under the day's batch header.
 */
#include "TemplateSmsSender.h"

#include "DataSetSave.h"
#include "DateUtils.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "PatientServices.h"
#include "Session.h"
#include "SmsText.h"
#include "SqlText.h"
#include "TovekSend.h"
#include "WebPages.h"

namespace {

// What an accepted SMS of each kind writes: one UPDATE per row, each naming
// its key; "ODEME" also dates the patient's last payment SMS.
QStringList acceptedWrites(const QString &kind, const QString &key, const QString &patientId)
{
    // Every statement quotes its key, and the date written is today's in DateToSQL form.
    const QString k = QuotedSql(key), day = QuotedSql(DateToSQL(QDate::currentDate()));
    const auto update = [&](const char *table, const QString &set, const char *keyField, const QString &value) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3=%4")
            .arg(QLatin1String(table), set, QLatin1String(keyField), value);
    };
    // Each kind marks its own source row; for "ODEME" the second statement is keyed by the patient
    // id, all others by `key`. A kind not named here writes nothing.
    if (kind == QLatin1String("RANDEVU"))
        return {update("RANDEVU", QStringLiteral("SMSGONDERILDI='True'"), "ROWNO", k)};
    if (kind == QLatin1String("KONTROL"))
        return {update("KONTROL", QStringLiteral("SMSGONDERILDI='True'"), "ROWNO", k)};
    if (kind == QLatin1String("ODEME"))
        return {update("CARIHAREKET", QStringLiteral("SMSGONDERILDI='True'"), "ROWNO", k),
                update("KARTHASTA", QStringLiteral("SMSODEMETARIHI=") + day, "HASTA_ID", QuotedSql(patientId))};
    if (kind == QLatin1String("BORCHATIRLATMA"))
        return {update("KARTHASTA", QStringLiteral("SMSGONDERILDI='True', SMSBORCTARIH=") + day, "HASTA_ID", k)};
    if (kind == QLatin1String("ONLINEODEMEMETIN"))
        return {update("ONLINEODEMELISTE", QStringLiteral("ODEMESMS='True'"), "ROWNO", k)};
    if (kind == QLatin1String("ANKETMETIN"))
        return {update("KARTHASTA", QStringLiteral("SONANKETTARIHI=") + day, "HASTA_ID", k)};
    if (kind == QLatin1String("ONAMMETIN"))
        return {update("SIGNED_DOCUMENTS", QStringLiteral("SMSGONDERIM='True'"), "DOC_ID", k)};
    return {}; // "HOSGELDIN": only the daily batch
}

} // namespace

TTemplateSmsSender::TTemplateSmsSender()
    : recipients_(std::make_unique<TClientDataSet>()), clinic_(std::make_unique<TClientDataSet>()),
      account_(std::make_unique<TClientDataSet>()), templates_(std::make_unique<TClientDataSet>()),
      batch_(std::make_unique<TClientDataSet>()), batchRows_(std::make_unique<TClientDataSet>())
{
    CreateSmsRecipients(*recipients_);
    // The clinic row '0' is read once per sender, so a change of KENDISMS takes effect with a new
    // sender.
    DataSetOpen(*clinic_, QStringLiteral("SELECT * FROM KARTKLINIK WHERE ROWNO='0'"));
}

TTemplateSmsSender::~TTemplateSmsSender() = default;

void TTemplateSmsSender::LoadAccountAndFilters()
{
    // By default the account and templates come from row '1', and the batch is sought without a
    // branch condition.
    QString smsAccountFilter = QStringLiteral(" ROWNO = '1'"), batchFilter;
    // A clinic whose branches send their own SMS keeps an account and
    // templates per branch.
    if (BranchId != QLatin1String("none") && FieldText(*clinic_, "KENDISMS") == QLatin1String("True")) {
        smsAccountFilter = QStringLiteral(" SUBE_ID= ") + QuotedSql(BranchId);
        batchFilter = QStringLiteral(" AND SUBE_ID= ") + QuotedSql(BranchId);
    }
    DataSetOpen(*account_, QStringLiteral("Select * From SMSEXPLORER WHERE ") + smsAccountFilter);
    DataSetOpen(*templates_, QStringLiteral("Select * From MESAJLAR WHERE ") + smsAccountFilter);
    // ROWNO 'yok' opens an empty set of the batch-row table, used only to append log rows into it.
    DataSetOpen(*batchRows_, QStringLiteral("SELECT * FROM GONDERILECEKMESAJLARLISTESI WHERE ROWNO='yok'"));
    // Today's header for automatic messages, per branch when the branch sends its own SMS;
    // logInDailyBatch creates it when none is found.
    DataSetOpen(*batch_, QStringLiteral("SELECT * FROM GONDERILECEKMESAJLAR WHERE TARIH=") +
                             QuotedSql(DateToSQL(QDate::currentDate())) +
                             QStringLiteral(" AND MESAJTURU='AutoGunluk'") + batchFilter);
}

QString TTemplateSmsSender::sendOne(const QString &message, const QString &phone, const QString &sendDate) const
{
    // The dealer, user and password come from the account's current row.
    return SmsGonder(FieldText(*account_, "BAYI_ID"), FieldText(*account_, "KULLANICI"), FieldText(*account_, "SIFRE"),
                     message, phone, sendDate);
}

void TTemplateSmsSender::SendTemplateSms(const QString &kind, const QString &sendDate)
{
    LoadAccountAndFilters();
    // A kind that names no template column is the caller's mistake: the
    // field lookup raises.
    const QString templateText = templates_->IsEmpty() ? QString() : templates_->FieldByName(kind)->AsString();
    const bool placeholders = IsPlaceholderTemplate(templateText);
    TSmsValues values;
    values.ClinicName = FieldText(*clinic_, "UNVANI");
    values.ClinicPhone = FieldText(*clinic_, "TELEFON1");
    QString reply;
    TClientDataSet &rows = *recipients_;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The raw name and time text feed the plain greeting, while the filled template gets
        // trimmed values and the parsed date.
        const QString name = FieldText(rows, "_UNVANI"), when = FieldText(rows, "_ZAMAN");
        values.Name = name.trimmed();
        values.Amount = FieldText(rows, "_BORC").trimmed();
        values.Link = FieldText(rows, "_LINK").trimmed();
        values.When = ReadSmsDate(when);
        // Filled even for a plain template, since this text is what the batch log stores.
        const QString filled = FillSmsTemplate(templateText, values);
        reply = sendOne(placeholders ? filled : PlainSmsText(name, when, templateText),
                        FieldText(rows, "_CEPTELEFONU").trimmed(), sendDate);
        // Reset for each recipient, so after the loop it tells only whether the last one was
        // accepted.
        LastSendResult = QStringLiteral("False");
        const TSmsReply answer = ReadSmsReply(reply);
        const QString key = FieldText(rows, "_RANDEVUID"), patientId = FieldText(rows, "_HASTAID");
        if (answer.Accepted) {
            for (const QString &statement : acceptedWrites(kind, key, patientId))
                SQLGonderWithCursor(statement);
            LastSendResult = QStringLiteral("True");
            logInDailyBatch(patientId, answer.Code, filled);
        } else if (kind == QLatin1String("BORCHATIRLATMA")) {
            SQLGonderWithCursor(QStringLiteral("UPDATE KARTHASTA SET SMSGONDERILDI='False' WHERE HASTA_ID=") +
                                QuotedSql(key));
        }
    }
    // Callers that send to one patient wait for an answer; the automatic
    // welcome, survey and payment-link messages stay silent.
    static const QStringList silent{QStringLiteral("HOSGELDIN"), QStringLiteral("ANKETMETIN"),
                                    QStringLiteral("ONLINEODEMEMETIN")};
    // The warning shows only for a single recipient whose send failed, outside the silent kinds,
    // and quotes the provider's raw reply.
    if (LastSendResult == QLatin1String("False") && rows.RecordCount() == 1 && !silent.contains(kind))
        ShowMessageForm(MessageWarning, QStringLiteral("Bir problemle karşılaşıldı. Hata > ") + reply);
}

void TTemplateSmsSender::logInDailyBatch(const QString &patientId, const QString &code, const QString &filledText)
{
    // The header is created on the first accepted message when none was found, and is saved at
    // once so its ROWNO exists before rows refer to it; later calls find it present.
    if (batch_->IsEmpty()) {
        batch_->Append();
        batch_->FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("OT") + NewRowNo());
        batch_->FieldByName(QStringLiteral("TARIH"))->SetAsString(DateToSQL(QDate::currentDate()));
        batch_->FieldByName(QStringLiteral("MESAJTURU"))->SetAsString(QStringLiteral("AutoGunluk"));
        batch_->FieldByName(QStringLiteral("MESAJADI"))
            ->SetAsString(QStringLiteral(">> Günlük mesaj gönderilen hastalar"));
        batch_->FieldByName(QStringLiteral("KONU"))
            ->SetAsString(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(" tarihinde hastalara gönderilen mesajlar"));
        if (BranchId != QLatin1String("none"))
            batch_->FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(BranchId);
        batch_->Post();
        SaveDataSetQuiet(*batch_);
    }
    TClientDataSet &row = *batchRows_;
    row.Append();
    row.FieldByName(QStringLiteral("ROWNO"))->SetAsString(NewRowNo());
    // MESAJNO ties the row to the day's header.
    row.FieldByName(QStringLiteral("MESAJNO"))->SetAsString(FieldText(*batch_, "ROWNO"));
    row.FieldByName(QStringLiteral("HASTA_ID"))->SetAsString(patientId);
    // SMSCEVAPKODU is "True" on every row because only accepted messages are logged; HATA keeps
    // the provider's code, such as "200".
    row.FieldByName(QStringLiteral("SMSCEVAPKODU"))->SetAsString(QStringLiteral("True"));
    row.FieldByName(QStringLiteral("HATA"))->SetAsString(code);
    row.FieldByName(QStringLiteral("MESAJICERIK"))->SetAsString(filledText);
    row.Post();
    SaveDataSetQuiet(row);
}

QString TTemplateSmsSender::SendKvkkApprovalCode(const QString &country, const QString &name, const QString &phone,
                                                 const QString &code)
{
    // The approval code is a Turkish legal step: abroad nothing is sent.
    if (country != QLatin1String("215"))
        return QStringLiteral("False");
    // Loaded as in SendTemplateSms, so the branch's own account and consent text apply under
    // KENDISMS.
    LoadAccountAndFilters();
    const QString consentText = FieldText(*templates_, "KVKKMETIN");
    const QString start = QStringLiteral("Sn ") + name + QStringLiteral(" Onay Kodu:") + code + QLatin1Char(' ');
    // A consent text holding "{anketlink}" in any case gets KVKKLINK in its place; otherwise the
    // consent page link is appended after a space. Replacing on a copy leaves the stored text
    // unchanged.
    const QString message = consentText.contains(QLatin1String("{anketlink}"), Qt::CaseInsensitive)
                                ? start + QString(consentText)
                                              .replace(QLatin1String("{anketlink}"), FieldText(*templates_, "KVKKLINK"),
                                                       Qt::CaseInsensitive)
                                : start + consentText + QLatin1Char(' ') + ConsentPageLink();
    if (phone.isEmpty()) {
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Hasta Cep Telefonu olmadığından KVKK onay kodu gönderilemedi!"));
        return QStringLiteral("False");
    }
    const QString reply = sendOne(message, phone, QString());
    // The literal reply "False" draws a warning; any other refused reply returns "False" without
    // one.
    if (reply == QLatin1String("False"))
        ShowMessageForm(MessageWarning, QStringLiteral("SMS sisteminizde veya cep telefon numarasında problem "
                                                       "bulunmaktadır. #KVKK onay kodu gönderilemedi!"));
    // Accepted by the same rule as template SMS, so a duplicate-package "417" also counts as sent.
    return ReadSmsReply(reply).Accepted ? QStringLiteral("True") : QStringLiteral("False");
}
