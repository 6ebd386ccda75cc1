// The consent-code dialog "KVKK ONAY EKRANI": the staff member types the
// code the patient received by SMS; DialogResultText tells the opener whether
// it matched ("Tamam") or not ("Iptal").
#pragma once
#include "OForms.h"

class TOBitBtn;
class TOEdit;
class TOLabel;

class TLib_Ayarlar_FormKVKKOnay : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormKVKKOnay(QWidget *parent = nullptr);

    QString ExpectedCode; // set by the opener before showing

    TOLabel *LabelKVKK;
    TOEdit *editKVKK;
    TOBitBtn *HastaKartlariKaydet; // "Onayla"
    TOBitBtn *OBitBtn1;            // "İptal"

    void HastaKartlariKaydetClick();
    void OBitBtn1Click();

  protected:
    void showEvent(QShowEvent *event) override;
};
