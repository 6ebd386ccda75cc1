/*
 * Asks the SMS provider about the clinic's account through the peer-call runner and writes the
 * credit, sender id or query date back into the caller's row, which is then saved quietly. Each
 * function reads the user and password from that row.
 */
#include "SmsAccount.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Lib_TovekMessage.h"
#include "PeerCall.h"
#include "TovekSend.h"

namespace {

// The account's value, empty when the dataset has no row.
QString accountValue(const TClientDataSet &account, const char *field)
{
    return account.IsEmpty() ? QString() : account.FieldByName(QLatin1String(field))->AsString();
}

TSmsAccountAnswer ask(const TClientDataSet &account)
{
    // On an empty dataset both values are empty, and the query still goes out with them.
    const QString user = accountValue(account, "KULLANICI"), password = accountValue(account, "SIFRE");
    return RunPeerCall<TSmsAccountAnswer>(
        [&] { return SmsKullaniciBilgileri(QStringLiteral("2"), user, password); });
}

} // namespace

QString RefreshDailySmsCredit(TClientDataSet &account, const QDate &today)
{
    // The check short-circuits, so an empty dataset returns before SONKONTURTARIHI is read.
    // Example: a row already stamped with today returns an empty string and sends no query.
    if (accountValue(account, "KULLANICI").isEmpty() ||
        account.FieldByName(QStringLiteral("SONKONTURTARIHI"))->AsDate() == today)
        return QString();
    const TSmsAccountAnswer answer = ask(account);
    account.Edit();
    account.FieldByName(QStringLiteral("SONKONTURTARIHI"))->SetAsDate(today);
    if (answer.Valid())
        account.FieldByName(QStringLiteral("KONTUR"))->SetAsString(answer.Credit);
    account.Post();
    SaveDataSetQuiet(account);
    // The text is returned even when the query fails; for an unanswered query only the status line
    // carries the reason.
    return answer.Text();
}

TSmsBalance QuerySmsBalance(TClientDataSet &account)
{
    const TSmsAccountAnswer answer = ask(account);
    if (!answer.Valid()) {
        // Answered but not valid means the provider refused the credentials, and not answered
        // means it could not be reached; either way the provider's status follows the ">".
        ShowMessageForm(MessageWarning, (answer.Answered ? QStringLiteral("Kullanıcı adı yada şifre yanlış ! >")
                                                         : QStringLiteral("SMS hesabı sorgulanamadı ! >")) +
                                            answer.Status);
        return {};
    }
    if (!account.IsEmpty()) {
        account.Edit();
        account.FieldByName(QStringLiteral("BAYI_ID"))->SetAsString(answer.SenderId);
        account.FieldByName(QStringLiteral("KONTUR"))->SetAsString(answer.Credit);
        account.Post();
        SaveDataSetQuiet(account);
    }
    return {answer.Credit, answer.SenderId};
}

void RefreshSmsSenderId(TClientDataSet &account)
{
    const TSmsAccountAnswer answer = ask(account);
    // Unlike the other two functions this one needs only Answered, so an answered but invalid
    // account still overwrites BAYI_ID with the sender id that came back.
    if (!answer.Answered || account.IsEmpty())
        return;
    account.Edit();
    account.FieldByName(QStringLiteral("BAYI_ID"))->SetAsString(answer.SenderId);
    account.Post();
    SaveDataSetQuiet(account);
}
