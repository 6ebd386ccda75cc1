// Quick patient registration "HIZLI HASTA KAYDI": a new KARTHASTA row with
// name, surname and three phone numbers.  The row is prepared once, when the
// dialog opens, so the values typed survive the duplicate-name question.
#pragma once
#include "PickDialog.h"

class TODBEdit;

class TLib_Search_FormHizliHasta : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString HastaId MEMBER HastaId)
  public:
    explicit TLib_Search_FormHizliHasta(QWidget *parent = nullptr);

    QString HastaId; // the saved patient's key; "none" after a cancel
    TClientDataSet *DataSetKullanici;
    TClientDataSet *DataSetHasta;
    TODBEdit *EditAdi;
    TODBEdit *EditSoyadi;
    TODBEdit *EditCep;
    TODBEdit *EditEv;
    TODBEdit *EditIs;
    QAction *ActionKaydet;

    void Save();

  protected:
    void Started() override;
    void CancelDialog() override;
};
