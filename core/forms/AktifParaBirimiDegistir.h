// The active-currency form "AKTİF PARA BİRİMİ SEÇİM FORMU": the clinic
// chooses the currency in which amounts are held when the currency row KUR
// "0" has none.  The login opens it; the choice goes straight into
// TFormData.DataSetKur and is saved there.
#pragma once
#include "OForms.h"

class QAction;
class TOBitBtn;
class TOCombo;
class TODBCombo;

class TFormAktifParaBirimiDegistir : public TOForm {
    Q_OBJECT
  public:
    explicit TFormAktifParaBirimiDegistir(QWidget *parent = nullptr);

    TODBCombo *CBrim; // bound to AKTIFPARABIRIMI of TFormData.DataSetKur
    TOCombo *CFormat; // "Tr", disabled
    TOCombo *CDil;    // "Tr", disabled
    TOBitBtn *ButtonTamam;
    QAction *Tamam;

    // Warns and stays open without a currency; otherwise saves the KUR row "0" and closes.
    void TamamExecute();
};

// Shows the form modally over TFormData.DataSetKur, open on the KUR row "0".
void ShowActiveCurrencyForm();
