// "TEDAVİ İŞLEMİ KAYIT FORMU": one procedure of the catalogue ISLEM, new
// (mode "Insert") or changed (mode "Edit"), with the price, currency, VAT,
// institution share and cost of one tariff.  The opener prepares the row in
// DataSet, binds the tariff with SetTariff and reads ResultText afterwards.
#pragma once
#include "ModuleForm.h"

class QAction;
class TClientDataSet;
class TODBCombo;
class TODBEdit;
class TOCheckBox;
class TOLabel;
class QWidget;

class TLib_Ayarlar_FormYeniTarife : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString Mode MEMBER Mode)
    Q_PROPERTY(QString ResultText MEMBER ResultText)
    Q_PROPERTY(int TariffNo MEMBER TariffNo)
  public:
    explicit TLib_Ayarlar_FormYeniTarife(QWidget *parent = nullptr);

    QString Mode = QStringLiteral("Insert");
    QString ResultText = QStringLiteral("Iptal");
    int TariffNo = 1;

    TClientDataSet *DataSet;
    TOLabel *LabelIslemGrubu;
    TODBEdit *EditIslemAdi, *EditTutar, *EditKdv, *EditMasraf, *EditAky;
    TODBCombo *ComboParaBirimi, *ComboDisDurumu, *ComboModel, *ComboYuzey, *ComboDisSecimi;
    TOCheckBox *CheckRpt, *CheckLab, *chkAktif, *cBuTarife;
    QWidget *PanelAktif;
    QAction *ActionKaydet, *ActionKapat;

    // Binds the price, currency, VAT, share and cost controls to tariff n.
    void SetTariff(int n);
    // The tooth-state list: one "KOD. ACIKLAMA" line each.
    void SetToothStates(const QStringList &lines);
    static QStringList ModelNames();

    // "Kaydet#[F2]".
    Q_INVOKABLE void Save();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool shown_ = false;
};
