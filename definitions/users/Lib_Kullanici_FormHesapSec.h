// "KULLANICI PERSONEL EŞLEŞTİRME FORMU": picks the doctor or staff card that
// a user account stands for.  Two tab-style buttons choose the list; "Seç",
// a double-click or Enter takes the row, Esc closes without a choice.
#pragma once
#include "PickDialog.h"

class QStackedWidget;

class TLib_Kullanici_FormHesapSec : public TPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Kullanici_FormHesapSec(QWidget *parent = nullptr);

    // The choice: the card's key, "Doktor" or "Personel", and its names.
    QString ChosenId, ChosenKind, ChosenFirstName, ChosenSurname, ChosenEmail;

    TClientDataSet *DataSetDoktor, *DataSetPersonel;
    TODBGrid *GridDoktor, *GridPersonel;
    TOBitBtn *ButtonDoktor, *ButtonPersonel;
    QStackedWidget *PageHesap;

    void ShowKind(const QString &kind); // the "Doktor" or "Personel" button

  protected:
    void Started() override;
    void LoadList() override;
    void ChooseCurrent() override;

  private:
    QString kind_;
};
