// The one sender of template SMS for the whole program: the appointment
// record, the recalls, the patient card, the treatment chart, the patient
// account and the consent screens fill a recipient dataset of the same
// layout, hand it over and send one template kind.  Every accepted SMS
// marks its source row and joins the day's "AutoGunluk" batch; the transport
// is the program's SMS routine (SmsGonder).
#pragma once
#include "DataSets.h"

#include <QString>
#include <memory>

class TTemplateSmsSender {
  public:
    // Opens the clinic card and creates the empty recipient dataset (the
    // layout of CreateSmsRecipients).
    TTemplateSmsSender();
    ~TTemplateSmsSender();

    // Recipients: _RANDEVUID, _UNVANI, _CEPTELEFONU, _ZAMAN, _BORC, _LINK,
    // _HASTAID (text fields).  Callers copy their whole data into it.
    TClientDataSet &DataSetRandevuAktifHasta() { return *recipients_; }
    QString BranchId = QStringLiteral("none");
    // "True" when the SMS of the last recipient was accepted.
    QString LastSendResult = QStringLiteral("False");

    // Kind: the MESAJLAR column of the template ("RANDEVU", "KONTROL",
    // "ODEME", "BORCHATIRLATMA", "ONLINEODEMEMETIN", "ANKETMETIN",
    // "ONAMMETIN", "HOSGELDIN").  SendDate: empty for now, or the provider's
    // date-time text.
    void SendTemplateSms(const QString &kind, const QString &sendDate);
    // "True" when the approval code was accepted, else "False".
    QString SendKvkkApprovalCode(const QString &country, const QString &name, const QString &phone,
                                 const QString &code);

  private:
    void LoadAccountAndFilters();
    QString sendOne(const QString &text, const QString &phone, const QString &sendDate) const;
    void markAccepted(const QString &kind, const QString &key, const QString &patientId) const;
    void logInDailyBatch(const QString &patientId, const QString &code, const QString &filledText);

    std::unique_ptr<TClientDataSet> recipients_, clinic_, account_, templates_, batch_, batchRows_;
};
