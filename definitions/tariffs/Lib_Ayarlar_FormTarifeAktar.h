// The transfer of prices or costs from one tariff to another: the menu
// "AKTARIM TİPİNİ SEÇİNİZ" chooses the kind, "TARİFELER ARASI VERİ AKTARIM
// FORMU" the two tariffs and the percentage.
#pragma once
#include "ModuleForm.h"

class QProgressBar;
class TClientDataSet;
class TOCombo;
class TOEdit;

class TLib_Ayarlar_FormTarifeAktar : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString Suffix MEMBER Suffix)
  public:
    explicit TLib_Ayarlar_FormTarifeAktar(QWidget *parent = nullptr);

    QString Suffix; // "_MASRAF": costs; empty: prices
    TClientDataSet *DataSet;
    TOCombo *ComboTarife1, *ComboTarife2;
    TOEdit *ArtiYuzde, *EksiYuzde;
    QProgressBar *ProgressBar;

    // Both tariff lists get these names, none chosen.
    void SetTariffNames(const QStringList &names);
    Q_INVOKABLE void Aktar(); // "Aktar#>>"

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool shown_ = false;
};

class TLib_Ayarlar_Form_AkarimMenusu : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString TariffNames MEMBER TariffNames)
  public:
    explicit TLib_Ayarlar_Form_AkarimMenusu(QWidget *parent = nullptr);

    QString TariffNames; // one name a line

    // "Masraf Aktar#" ("_MASRAF") and "Tutar Aktar#" (""): the transfer form, then the menu closes.
    void OpenTransfer(const QString &suffix);
};
