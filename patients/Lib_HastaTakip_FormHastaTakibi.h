// The patient list "HASTA TAKİP FORMU": lists patients, makes one the active
// patient, shows its summary and balance, registers, edits, deletes and
// restores patients, prints cards and opens every patient-bound module for
// the active patient.  The list starts empty; "Tüm Liste#F8" fills it.
#pragma once
#include "ModuleForm.h"

#include <QHash>

class TClientDataSet;
class TODBGrid;
class TOLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

class TLib_HastaTakip_FormHastaTakibi : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString DosyaNoFormat MEMBER DosyaNoFormat)
  public:
    explicit TLib_HastaTakip_FormHastaTakibi(QWidget *parent = nullptr);

    QString DosyaNoFormat;
    TClientDataSet *DataSetHastaListesi, *DataSetKartHastai, *DataSetKur, *DataSetKlinik, *DataSetDosyaNoFormat,
        *DatasetDurum, *Report_DataSetKartHasta;
    TODBGrid *GridHastaListesi;
    TOLabel *LabelToplamSayi, *LabelHasta, *LabelRisk, *ImageResim, *ImageLogo;
    QLineEdit *EditReferansii, *EditDoktoru, *EditDosyaNo, *EditKurum;
    // The detail panel's texts of the active patient's row, by column name.
    QHash<QString, QLineEdit *> DetailEdits;
    QWidget *PanelDetay, *PanelListe, *ButtonGeriGetir;
    QProgressBar *ProgressBar;
    QTimer *TimerAktifHastaGetir, *TimerListe, *TimerTumListe, *TimerUyari;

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
    // The print bands of the active patient and the list ("Yazdır#F10",
    // "Şablon#F11", "Yazdir Yeni#"); false when they could not be written.
    bool PreparePrint();
    void ShowReferrerDetails();

  protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool hasActivePatient() const;
    void showListed(const QString &countCaption);
    void listShown();
    void clearDetail();
    void refreshActivePatient();
    void showReminder();
    QString detail(const char *field) const;
    QString sortText_;
};
