// What the patient card asks of other subsystems: the identity check of the
// central web service and the SMS of the messaging module.  The messaging
// module installs its senders when it is built into the program; until then
// no welcome SMS leaves and no approval code is sent.
#pragma once
#include <QString>

#include <functional>

class TClientDataSet;

// True when the central service confirms the number, and also when the
// service cannot be asked (a failing service never blocks a save).
bool CheckIdentityNumber(const QString &firstName, const QString &surname, int birthYear, const QString &number);

// The recipient dataset that every sender of template SMS fills: _RANDEVUID
// (the row the send marks), _UNVANI, _CEPTELEFONU, _ZAMAN ("dd.mm.yyyy" or
// "dd.mm.yyyy hh:nn"), _BORC, _LINK and _HASTAID, all text.
void CreateSmsRecipients(TClientDataSet &dataSet);

struct TPatientMessaging {
    // The welcome SMS ("HOSGELDIN") to the rows of `recipients` from `branchId`.
    std::function<void(const TClientDataSet &recipients, const QString &branchId)> SendWelcomeSms;
    // The approval code to the patient's mobile; "True" when it was sent.
    std::function<QString(const QString &country, const QString &name, const QString &mobile, const QString &code,
                          const QString &branchId)>
        SendKvkkApprovalCode;
};

void SetPatientMessaging(TPatientMessaging messaging);
const TPatientMessaging &PatientMessaging();
