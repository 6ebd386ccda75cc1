// The rating dialog "PUANLAMA": one choice per row of the caller's scale
// (PUAN, PUANTEXT), the current rating chosen when a row carries it.
#pragma once
#include "PickDialog.h"

class QGroupBox;
class TORadioButton;

class TLib_Search_FormPuanlandir : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString Rating MEMBER Rating)
  public:
    explicit TLib_Search_FormPuanlandir(QWidget *parent = nullptr);

    // In: the current rating (a PUAN); out: "PUAN:PUANTEXT" of the choice.
    QString Rating;
    // The caller's own scale; the dialog walks it, it is no copy.
    TClientDataSet *Scale = nullptr;
    QGroupBox *RadioGroup1;
    QList<TORadioButton *> Items;

  protected:
    void Started() override;
    void ChooseCurrent() override;
};
