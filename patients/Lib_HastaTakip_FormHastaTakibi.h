// The patient list "HASTA TAKİP FORMU": lists patients, makes one the active
// patient, shows its summary and balance, registers, edits, deletes and
// restores patients.  The list starts empty; "Tüm Liste#F8" fills it.
#pragma once
#include "ModuleForm.h"

class TClientDataSet;
class TODBGrid;
class TOLabel;
class QLineEdit;
class QTimer;

class TLib_HastaTakip_FormHastaTakibi : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString DosyaNoFormat MEMBER DosyaNoFormat)
  public:
    explicit TLib_HastaTakip_FormHastaTakibi(QWidget *parent = nullptr);

    QString DosyaNoFormat;
    TClientDataSet *DataSetHastaListesi, *DataSetKartHastai, *DataSetKur, *DataSetKlinik, *DataSetDosyaNoFormat,
        *DatasetDurum;
    TODBGrid *GridHastaListesi;
    TOLabel *LabelToplamSayi, *LabelHasta, *LabelRisk, *ImageResim, *ImageLogo;
    QLineEdit *EditReferansii, *EditDoktoru, *EditDosyaNo, *EditKurum;
    QWidget *PanelDetay, *PanelListe, *ButtonGeriGetir;
    QTimer *TimerAktifHastaGetir, *TimerTumListe, *TimerUyari;

    Q_INVOKABLE void ActivatePatient();
    Q_INVOKABLE void FullList(); // "Tüm Liste#F8"
    void LoadFullList();         // the full list's timer tick
    void FindPatients();         // "Hasta Bul#F6"
    void ListByFileNumber(const QString &code);
    void SelectListedPatient(); // the grid's row becomes the active patient
    void NewPatient();          // "Yeni Hasta#F1"
    void EditPatient();         // "Hasta Düzelt#F4"
    void DeletePatient();       // "Hasta Sil#"
    void RestorePatient();      // "Silinen Hastayı Geri Getir"
    void SortBy(const QString &field);
    QString SortText() const { return sortText_; }

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool hasActivePatient() const;
    void showListed(const QString &countCaption);
    void clearDetail();
    QString sortText_;
};
