// "TARİFE EXCEL AKTARIM": one tariff's prices of every active procedure but
// the diagnoses, shown in a grid and written to an Excel workbook.
#pragma once
#include "ModuleForm.h"

class QFileDialog;
class QTimer;
class TClientDataSet;
class TODBGrid;
class TOCombo;

class TLib_Ayarlar_FormTarifeExcel : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString TariffNo MEMBER TariffNo)
    Q_PROPERTY(QString ResultText MEMBER ResultText)
  public:
    explicit TLib_Ayarlar_FormTarifeExcel(QWidget *parent = nullptr);

    QString TariffNo; // the tariff chosen at the start, as text
    QString ResultText;
    TClientDataSet *DataSetIslem, *DataSet, *DataSetKopya, *DataSetTarifeler;
    TOCombo *comboTarifeAdlari;
    TODBGrid *DBAdvGrid1;
    QTimer *Timer;
    QFileDialog *SaveDialog;

    // Builds the list of the chosen tariff.
    Q_INVOKABLE void Build();
    // "Tarifeyi Excele Aktar#[F2]": asks for the file and writes it.
    Q_INVOKABLE void ExportClick();
    // Writes the list to `chosenName` (".XLS" added when missing); false when
    // the user keeps an existing file or the writer fails.
    bool ExportTo(const QString &chosenName);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool shown_ = false;
};
