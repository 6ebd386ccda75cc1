// "ETİKET BASIM FORMU": the queue of patients whose address labels are to be
// printed, and the printing of the whole queue as label sheets.
#pragma once
#include "ModuleForm.h"

class TClientDataSet;
class TODBGrid;
class TOLabel;

class TLib_HastaTakip_FormHastaEtiketBas : public TModuleForm {
    Q_OBJECT
  public:
    explicit TLib_HastaTakip_FormHastaEtiketBas(QWidget *parent = nullptr);

    TClientDataSet *DataSetKlinik, *DataSetHastaKayit, *DataSetEtiket;
    TODBGrid *GridHastaKayit;
    TOLabel *ImageLogo;

    void LoadQueue();
    void AddPatients();  // "Listeye Hasta Ekle#F1"
    void ShowDetails();  // "Hasta Detayı#F4"
    void RemoveTicked(); // "Seçilenleri Listeden Çıkart#F9"
    void RemoveAll();    // "Listenin Tümünü  Sil#F7"
    void BuildSheet();   // the label rows of the whole queue
    bool PrepareBands(); // the sheet and the clinic row as band files

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool opened_ = false;
};
