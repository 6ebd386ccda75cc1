// "TDB GÜNCEL TARİFE AKTARIM": fetches the association's procedure catalogue
// from the central service and writes it into one tariff of ISLEM.  The
// answer is read and checked whole before anything is written; the writes
// are one unit.
#pragma once
#include "ModuleForm.h"

class QTimer;
class TClientDataSet;
class TOCombo;

class TLib_Ayarlar_FormTarifeServis : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString ResultText MEMBER ResultText)
  public:
    explicit TLib_Ayarlar_FormTarifeServis(QWidget *parent = nullptr);

    QString ResultText; // "Tamam" after an import that ran to its end
    TClientDataSet *DataSet, *DataSetTarifeler;
    TOCombo *comboTarifeAdlari;
    QTimer *Timer;

    // "TDB Tarifesini Getir#[F2]": the two questions, then the timer.
    Q_INVOKABLE void Getir();
    // The import, when the timer fires.
    Q_INVOKABLE void Import();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void failed(const QString &message);
    bool shown_ = false;
};
