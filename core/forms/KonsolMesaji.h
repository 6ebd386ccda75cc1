// The pop-up of one in-clinic message (KULLANICIMESAJLARI), opened by the
// main window's message poll: it covers the screen above every form until
// the user confirms it with "Tamam" or Enter, or until it closes by itself
// after the time that line 3 of Tedavi.ini chooses; either way the message
// is marked read and is not shown again.
#pragma once
#include "OForms.h"

class QTimer;
class TClientDataSet;
class TOLabel;
class TOMemo;

// Seconds after which the pop-up closes by itself for line 3 of Tedavi.ini
// ("1" to "7": 2, 5, 10, 20, 30, 60, 120); 0, never, for anything else.
int MessageAutoCloseSeconds(const QString &setting);

class TFormKonsolMesaj : public TOForm {
    Q_OBJECT
  public:
    explicit TFormKonsolMesaj(QWidget *parent = nullptr);

    TClientDataSet *DataSet; // the message's row, loaded by the opener
    TOLabel *LabelGonderen, *LabelKonu, *LabelTarih, *LabelSaat;
    TOMemo *MemoMesaj;
    QTimer *TimerKapat; // the auto-close, started at show when Tedavi.ini asks for it

    // Marks the message read and closes.
    void TamamClick();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void FormShow();
};

// Loads the message `key` into a new pop-up, shows it modally and frees it.
void ShowUserMessagePopup(const QString &key);
