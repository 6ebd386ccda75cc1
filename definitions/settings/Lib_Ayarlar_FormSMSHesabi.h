// "BAKİYE SORGULAMA": asks the SMS provider for the remaining credit and the
// sender id of the account row that `Filtre` selects and, for a valid
// account, keeps both in that row.
#pragma once
#include "ModuleForm.h"

class TClientDataSet;
class QLineEdit;

class TLib_Ayarlar_FormSMSHesabi : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString Filtre MEMBER Filtre)
  public:
    explicit TLib_Ayarlar_FormSMSHesabi(QWidget *parent = nullptr);

    QString Filtre; // the condition after "Where " that selects the SMSEXPLORER row
    TClientDataSet *DataSetSms;
    QLineEdit *EditK, *EditG;

    // Asks the provider; runs once the dialog is up.
    void Query();
    bool Queried() const { return queried_; }

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool started_ = false, queried_ = false;
};
