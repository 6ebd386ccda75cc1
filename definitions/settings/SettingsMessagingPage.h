// "SMS VE EMAİL AYARLARI": the clinic's (or the branch's) SMS account, the
// outgoing e-mail account and the message templates with their placeholders.
#pragma once
#include "ODBMemo.h"
#include "SettingsPages.h"

class TClientDataSet;
class TODBEdit;
class TOCheckBox;
class TOLabel;
class TSecretEdit;
class QLineEdit;

// A template memo: one line of at most TemplateMaxLength characters.
class TTemplateMemo : public TODBMemo {
    Q_OBJECT
  public:
    explicit TTemplateMemo(QWidget *parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

  private:
    int room() const; // characters that still fit, the selection being replaced
};

class TSettingsMessagingPage : public TSettingsPage {
    Q_OBJECT
  public:
    explicit TSettingsMessagingPage(TLib_Ayarlar_FormAyarlar &form);

    TClientDataSet *DataSetSms, *DataSetMesajlar, *DataSetEmail, *DataSetAnket;
    TODBEdit *SMSExKullanici, *EditKvkkLink;
    TSecretEdit *SMSExSifre, *EmailSifre;
    TOCheckBox *cAnket, *CHosgeldin, *cOnlineOdeme;
    QLineEdit *LabelAnket;

    void Enter() override;
    void SaveSmsAccount();   // "Kaydet" of the SMS box
    void ShowBalance();      // "Kalan Kredi Durumunu Göster"
    void SaveEmailAccount(); // "Kaydet" of the e-mail box
    void SaveTemplates();    // "Kaydet" of the templates
    void LoadDefaultTexts(); // "Mesaj Şablonları Yükle"
    void ChooseSurvey();
    void RemoveSurvey();
    TTemplateMemo *Memo(const QString &column) const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool storeSmsAccount();
    void openSmsAccount();
    QString text(TClientDataSet &dataSet, const char *field) const;
    void set(TClientDataSet &dataSet, const char *field, const QString &value);
};
