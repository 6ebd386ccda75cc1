/*
 * Builds a small dialog in which a code is typed and compared with ExpectedCode, which the opener
 * sets beforehand. The constructor lays out a label, an edit and two buttons and wires each button
 * to its click handler. showEvent resets DialogResultText to "Iptal" on every showing, so only a
 * matching code, which sets "Tamam" and accepts, leaves the other value behind.
 */
#include "Lib_Ayarlar_KVKKOnay.h"

#include "Session.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OEdit.h"
#include "OLabel.h"

TLib_Ayarlar_FormKVKKOnay::TLib_Ayarlar_FormKVKKOnay(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("KVKK ONAY EKRANI"));
    SetClientSize(300, 104);
    QWidget *c = Client();
    LabelKVKK = new TOLabel(c);
    LabelKVKK->SetCaption(QStringLiteral("KVKK KODU"));
    LabelKVKK->setGeometry(12, 14, 80, 22);
    editKVKK = new TOEdit(c);
    editKVKK->setGeometry(96, 14, 192, 22);
    HastaKartlariKaydet = new TOBitBtn(c);
    HastaKartlariKaydet->SetCaption(QStringLiteral("Onayla"));
    HastaKartlariKaydet->setGeometry(96, 62, 94, 30);
    OBitBtn1 = new TOBitBtn(c);
    OBitBtn1->SetCaption(QStringLiteral("İptal"));
    OBitBtn1->setGeometry(194, 62, 94, 30);
    connect(HastaKartlariKaydet, &QAbstractButton::clicked, this, &TLib_Ayarlar_FormKVKKOnay::HastaKartlariKaydetClick);
    connect(OBitBtn1, &QAbstractButton::clicked, this, &TLib_Ayarlar_FormKVKKOnay::OBitBtn1Click);
}

void TLib_Ayarlar_FormKVKKOnay::showEvent(QShowEvent *event)
{
    // Reset on every show, so a dialog shown again after an earlier success starts out as
    // cancelled.
    DialogResultText = QStringLiteral("Iptal");
    TOForm::showEvent(event);
    // Focus goes to the edit after the base show has run, so the code can be typed at once.
    editKVKK->setFocus();
}

void TLib_Ayarlar_FormKVKKOnay::HastaKartlariKaydetClick()
{
    // The code must match exactly: same characters, same case, nothing trimmed.
    // Without a code sent there is nothing to confirm.
    if (ExpectedCode.isEmpty() || editKVKK->text() != ExpectedCode) {
        ShowMessageForm(MessageWarning, QStringLiteral("Hatalı KVKK Kodu. Tekrar kontrol ediniz"));
        return;
    }
    ShowMessageForm(MessageInfo, QStringLiteral("KVKK Kodu Onaylanmıştır"));
    DialogResultText = QStringLiteral("Tamam");
    accept();
}

void TLib_Ayarlar_FormKVKKOnay::OBitBtn1Click()
{
    // The "#" becomes a line break in the message form.
    ShowMessageForm(MessageWarning,
                    QStringLiteral("KVKK Onayı Yapılmamıştır. #Bu işlemi KVKK ONAY butonuyla daha sonra yapınız."));
    // Cancel closes without touching DialogResultText, so the opener still reads the "Iptal" set
    // in showEvent.
    close();
}
