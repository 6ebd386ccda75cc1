// "KAYNAK AYAR MENÜSÜ": which doctors, staff or units are resources of the
// appointment book ("Randevu") or the agenda ("Ajanda").  Saving writes only
// the rows the group filter shows.
#pragma once
#include "OForms.h"

class QComboBox;
class TClientDataSet;
class TODBGrid;
class TOLabel;

class TLib_Planner_FormKaynakAyar : public TOForm {
    Q_OBJECT
  public:
    TLib_Planner_FormKaynakAyar(const QString &kind, const QString &resourceType, QWidget *parent = nullptr);

    TClientDataSet *DataSetKaynak;
    TODBGrid *GridKaynak;
    QComboBox *ComboGrup;
    TOLabel *LabelBos;

    void FilterGroup(const QString &group); // "Tümü", "Doktor", "Personel", "Unit"
    void Save();                            // "Kaydet"

  private:
    QString kind_;
};
