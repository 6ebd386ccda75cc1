// "KLİNİK BİLGİLERİ": the clinic row of KARTKLINIK, the doctors' premium
// kind and the logo.  Its save also gives every branch its own copy of the
// clinic-wide settings rows (SettingsRows.h).
#pragma once
#include "SettingsPages.h"

class TClientDataSet;
class TODBEdit;
class TODBCombo;
class TOCheckBox;
class TOLabel;
class TOPanel;

class TSettingsClinicPage : public TSettingsPage {
    Q_OBJECT
  public:
    explicit TSettingsClinicPage(TLib_Ayarlar_FormAyarlar &form);

    TODBEdit *EditUnvan, *EditIl, *EditIlce;
    TODBCombo *ComboPrim, *ComboKvkk, *ComboFaturaTip, *ComboEntegrator;
    TOCheckBox *cMailGonderme, *cSMS, *cRandevuAyar, *cTedaviAyar;
    TOPanel *PanelSubeKendiAyar;
    TOLabel *ImageLogo;
    QString ClinicProvinceCode;

    void Enter() override;
    // "Kaydet".
    void Save();
    // "Resim Yükle": true when a logo may be loaded now; warns otherwise.
    bool LogoAllowed();
    // Checks the picture in `fileName` and, when it fits, makes it the logo.
    void LoadLogo(const QString &fileName);
    void PickProvince();
    void PickDistrict();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TClientDataSet &clinic() const;
    void openClinicRow();
    void showLogo();
    void chooseLogo();
    void setClinic(const char *field, const QString &value);
};
