// The treatment-card dialog "TEDAVİ SEÇİNİZ": the cards of a patient's
// treatments done (kind "T"), one per card number.
#pragma once
#include "PickDialog.h"

class TLib_Search_FormTedaviSec : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString HastaId MEMBER HastaId)
    Q_PROPERTY(QString Kind MEMBER Kind)
  public:
    explicit TLib_Search_FormTedaviSec(QWidget *parent = nullptr);

    QString HastaId;
    QString Kind;
    TClientDataSet *DataSet;      // _TEDAVI_NO, _TARIH, _TEDAVI_ADI, _DOKTOR
    TClientDataSet *DataSetSecim; // _NUMARA, _TARIH, _NAME, _DOCTOR
    TODBGrid *Grid;

  protected:
    void LoadList() override;
    void ChooseCurrent() override;
};
