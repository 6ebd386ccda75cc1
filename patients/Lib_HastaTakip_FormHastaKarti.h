// The patient card "HASTA KAYIT FORMU": registers a new patient (mode "Yeni")
// or edits one (mode "Duzelt").  The row stays in insert or edit until
// "Kaydet" has passed every check; the photo file follows the saved row.
#pragma once
#include "ModuleForm.h"

class TClientDataSet;
class TODBEdit;
class TOCombo;
class TOCheckBox;
class TOLabel;
class TPatientPickField;
class QAction;
class QLineEdit;

class TLib_HastaTakip_FormHastaKarti : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString HastaId MEMBER HastaId)
    Q_PROPERTY(QString HastaAdi MEMBER HastaAdi)
    Q_PROPERTY(QString HastaSoyadi MEMBER HastaSoyadi)
    Q_PROPERTY(QString TcKimlikNo MEMBER TcKimlikNo)
  public:
    explicit TLib_HastaTakip_FormHastaKarti(QWidget *parent = nullptr);

    // The patient, and for "Duzelt" the name and identity number before the edit.
    QString HastaId, HastaAdi, HastaSoyadi, TcKimlikNo;
    QString DosyaNoFormat; // the file-number prefix

    TClientDataSet *DataSetKartHasta;
    TClientDataSet *DataSetKlinik;
    TClientDataSet *DataSetMesajlar;
    TClientDataSet *DataSetTurizm;
    TClientDataSet *DataSetRandevuAktifHasta;
    TODBEdit *EditAdi, *EditSoyadi, *EditTcNo, *EditCep, *EditDogumTarihi;
    TOCombo *ComboCinsiyet, *ComboMedeniHali, *ComboKanGrubu, *ComboTurizm, *ComboOgrenim, *ComboSigortaTuru;
    TOCheckBox *CheckMesajOk, *CheckDosyaVar, *CheckHatirlat;
    TOLabel *LabelDosyaNo, *LabelYas, *ImageResim, *CaptionGsm, *CaptionReferansi;
    TPatientPickField *PickDogumYeri, *PickDogumIlce, *PickIl, *PickIlce, *PickMahalle, *PickUlke, *PickGeldigiUlke,
        *PickTarife, *PickKurum, *PickRehber, *PickDoktor, *PickSube, *PickReferansi, *PickHastaGrubu, *PickSigorta,
        *PickUstHesap;
    QLineEdit *EditKvkkKodu;
    QAction *ActionKaydet, *ActionKapat;

    // "Kaydet#[F2]": validates and saves; the card closes with "Tamam" on success.
    Q_INVOKABLE void Save();
    // A picture from `fileName` becomes the new photo.
    void LoadPhoto(const QString &fileName);
    void RemovePhoto();
    void ChoosePhotoFile(); // "Yükle#[Alt+Y]"
    void TakePhoto();       // "Çek#[Alt+C]"
    void SendKvkkCode();
    void EditFileNumbers();  // "Dosya No/Şube D. No"
    void PrintBarcodeCard(); // F10
    bool NewMode() const;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void buildPickFields();
    void openNew();
    void openEdit();
    void showNames();
    void showFileNumbers();
    void showAge();
    bool validate(const QString &fullName);
    void sendWelcomeSms();
    void askKvkkCode(const QString &fullName);
    void writePhoto();
    void showPhoto(const QPixmap &picture, const QString &extension);
    QString text(const char *field) const;
    void setText(const char *field, const QString &value);
    bool institutionSet() const;

    bool newPhoto_ = false, photoRemoved_ = false;
    QString photoExtension_, oldPhotoExtension_;
    // Codes of the chosen provinces and district, for the district and neighbourhood picks.
    QString provinceCode_, districtCode_, birthProvinceCode_;
    QPixmap photo_;
    bool opened_ = false;
};
