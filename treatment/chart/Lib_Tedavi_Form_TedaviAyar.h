// "TUTAR GİZLEME FORMU": the chart's settings.  Mode "A" edits the row of
// TEDAVI_AYAR in the scope the chart gives; mode "G" only the hiding of
// treatment amounts on this workstation (line 1 of Tedavi.ini).
#pragma once
#include "OForms.h"

class TClientDataSet;
class TOCheckBox;
class TOCombo;
class TOPanel;

class TLib_Tedavi_Form_TedaviAyar : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Tedavi_Form_TedaviAyar(QWidget *parent = nullptr);

    QString SettingsMode;   // "G" or "A"
    QString ScopeCondition; // " ROWNO = '1'" or " SUBE_ID= '…'"
    QString ScopeBranch;    // the branch of a per-branch scope, else empty
    bool AmountsHidden = false;

    TClientDataSet *DataSetAyar;
    TOPanel *PanelTutar, *PanelAyar;
    TOCombo *ComboAcilis;
    TOCheckBox *CheckTutar, *C1, *C2, *C4, *C5, *C6, *cCene;

    // "Kaydet#F2": the row, then Tedavi.ini; closes.
    void Save();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void load();
};
