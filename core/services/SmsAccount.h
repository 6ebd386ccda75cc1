// What the main window, the SMS balance dialog and the table repair do with
// the SMS provider's answer about the clinic's account.  Each works on the
// caller's opened SMSEXPLORER dataset (the row of the clinic or the branch)
// and saves it quietly; none blocks longer than the SMS gateway's timeout.
#pragma once
#include <QDate>
#include <QString>

class TClientDataSet;

// The main window, once a day after the login: when the row has a user name
// and was not asked today, ask the provider, stamp today into
// SONKONTURTARIHI whatever the answer (so a failed query is not repeated that
// day) and, when the account is valid, store the credit into KONTUR.
// Returns the answer's text, empty when nothing was asked.
QString RefreshDailySmsCredit(TClientDataSet &account, const QDate &today);

// The balance dialog: for a valid account stores the sender id into BAYI_ID
// and the credit into KONTUR and returns both; otherwise warns with the
// provider's reason (or why the provider could not be asked), stores nothing
// and returns empty texts.
struct TSmsBalance {
    QString Credit, SenderId;
};
TSmsBalance QuerySmsBalance(TClientDataSet &account);

// The table repair: when the provider answered, its sender-id line goes into
// BAYI_ID; nothing else changes, and a provider that could not be asked
// changes nothing.
void RefreshSmsSenderId(TClientDataSet &account);
