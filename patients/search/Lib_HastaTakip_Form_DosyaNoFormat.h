// "DOSYA NUMARASI FORMAT AYARI": a patient's file numbers and the clinic-wide
// prefix of every displayed file number (HASTA_DOSYA_NO_FORMAT, row '0').
#pragma once
#include "ModuleForm.h"

class QAction;
class TClientDataSet;
class TODBEdit;
class TOEdit;

// What the patient card hands the dialog and takes back from it.
struct TFileNumbers {
    qint64 DosyaNo = 0;
    qint64 SubeDosyaNo = 0;
    QString AltDosyaNo;
    QString Format; // the prefix
};

class TLib_HastaTakip_Form_DosyaNoFormat : public TModuleForm {
    Q_OBJECT
  public:
    explicit TLib_HastaTakip_Form_DosyaNoFormat(QWidget *parent = nullptr);

    // The numbers shown; after the dialog, those saved or else those handed in.
    TFileNumbers Numbers;

    TClientDataSet *DataSetFormat;
    TODBEdit *EditFormat, *EditAciklama;
    TOEdit *EditDosyaNo, *EditAltDosyaNo, *EditSubeDosyaNo;
    QAction *ActionKaydet, *ActionKapat;

  public slots:
    void Save();  // "Kaydet#F2"
    void Close(); // "Kapat#Esc"

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool started_ = false;
};

// The card's file-number button: needs the edit right "1161"; shows the
// dialog over `numbers` and puts back what it hands over (the numbers and
// the prefix, also after "Kapat").  False when the right was refused.
bool EditFileNumbers(TFileNumbers &numbers);
