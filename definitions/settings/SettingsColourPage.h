// "RENKLER VE TEMALAR": the colour scheme of the program, kept in Renkler.ini
// of the program folder and taken at the next start.
#pragma once
#include "SettingsPages.h"

class TOCombo;

class TSettingsColourPage : public TSettingsPage {
    Q_OBJECT
  public:
    explicit TSettingsColourPage(TLib_Ayarlar_FormAyarlar &form);

    TOCombo *dropRenk;

    void Enter() override;
    // "Kaydet": writes the file anew with the chosen scheme.
    void Save();
};
