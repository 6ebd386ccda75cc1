// The barcode dialog "BARKOD OKUYUCU": one edit that a scanner types into
// (or the user); Enter takes the text, Esc reads nothing.
#pragma once
#include "PickDialog.h"

class TLib_Search_FormBarkod : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString Okunan MEMBER Okunan)
  public:
    explicit TLib_Search_FormBarkod(QWidget *parent = nullptr);

    QString Okunan; // the text read, trimmed
    TOEdit *EditBarkod;

  protected:
    void Started() override;
    void ChooseCurrent() override;
    void CancelDialog() override;
};
