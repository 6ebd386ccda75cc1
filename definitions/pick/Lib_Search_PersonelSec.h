// The card dialog "KART SEÇİM FORMU": doctors and staff side by side, staff
// only (mode "P") or dental units only (mode "Unit").  A double-click or
// Enter in a grid takes that grid's row; there is no choose button.
#pragma once
#include "PickDialog.h"

class TLib_Search_FormPersonelSec : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString ChosenKind MEMBER ChosenKind)
  public:
    explicit TLib_Search_FormPersonelSec(QWidget *parent = nullptr);

    QString ChosenKind;
    TClientDataSet *DataSet; // the chosen card row
    TClientDataSet *DataSetDoktor;
    TClientDataSet *DataSetPersonel;
    TClientDataSet *DataSetUnit;
    TODBGrid *GridDoktor;
    TODBGrid *GridPersonel;
    TODBGrid *GridUnit;

  protected:
    void Started() override;
    void LoadList() override;
    void ChooseCurrent() override;

  private:
    void chooseFrom(TODBGrid *grid);
    QWidget *doctorBox_;
    QWidget *staffBox_;
    QWidget *unitBox_;
};
