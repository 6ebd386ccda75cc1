// TFormLibTovekMessage: the form behind ShowMessageForm, a centred dialog
// with the caption "DİKKAT !", the message, the picture of its type and its
// buttons.  Enter answers yes and Esc no, whatever the type.
#pragma once
#include "OForms.h"

class QAction;
class QLabel;
class TOBitBtn;
class TOTextLabel;

class TFormLibTovekMessage : public TOForm {
    Q_OBJECT
  public:
    TFormLibTovekMessage(int type, const QString &text, QWidget *parent = nullptr);

    // The message as the label shows it: each "#" a line break.
    static QString MessageCaption(const QString &text);

    int MessageType() const { return type_; }
    bool Answer() const { return answer_ == 1; }

    QWidget *MesajPanel;
    QWidget *PanelDikkat; // "Tamam" for types 1, 3 and 4
    QWidget *PanelSoru;   // "Evet" and "Hayır" for type 2
    TOBitBtn *OBitBtn1;   // Tamam
    TOBitBtn *OBitBtn3;   // Evet#[Enter]
    TOBitBtn *OBitBtn4;   // Hayır#[Esc]
    QLabel *Tamam;        // the pictures: information,
    QLabel *Soru;         // question,
    QLabel *Dikkat;       // warning
    QLabel *Yasak;        // and forbidden (shown by no type)
    TOTextLabel *Mesaj;
    QAction *ActionKapat; // Esc
    QAction *ActionEnter; // Enter

  private:
    void answer(int value);

    int type_;
    int answer_ = 0;
};
