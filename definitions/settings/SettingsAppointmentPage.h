// "RANDEVU DEFTERİ AYARLARI": how the appointment book lays out its grid
// (the working-hours row of the clinic or the branch) and its switches
// (the AYAR row of the branch, else "0").
#pragma once
#include "SettingsPages.h"

class TClientDataSet;
class TODBCombo;
class TOCheckBox;

class TSettingsAppointmentPage : public TSettingsPage {
    Q_OBJECT
  public:
    explicit TSettingsAppointmentPage(TLib_Ayarlar_FormAyarlar &form);

    TClientDataSet *DataSetSaat, *DataSetAyar;
    TODBCombo *ComboSaatStart, *ComboSaatStop, *ComboGun, *ComboAralik, *ComboKaynak;
    TOCheckBox *cSurukle, *cMeslekShow, *OCheckDoktorMesaj, *OCheckSes;
    QString SwitchRow; // the AYAR key K

    void Enter() override;
    void Save(); // "Kaydet"
};
