// The small dialogs the chart opens while a row is added: the teeth of an
// operation that spans several teeth ("DİŞ SEÇİMİ"), the surfaces of an
// operation done on tooth surfaces ("YÜZEY SEÇİMİ") and the reason of an
// examination asked again within its repeat period ("RÖNTGEN TALEP NEDENİ").
// They touch no table; the opener reads their results after exec().
#pragma once
#include "OForms.h"

#include <QList>

class TOBitBtn;
class TOCheckBox;
class TOCombo;
class TOLabel;
class TOMemo;

class TLib_Tedavi_Form_DisSec : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Tedavi_Form_DisSec(QWidget *parent = nullptr);

    QString SelectedTeeth; // "Exit" when cancelled or nothing chosen
    int SelectedCount = 0;

    TOBitBtn *Tooth(int number) const;
    TOLabel *lblDisSayi;
    TOBitBtn *ButtonTamam, *ButtonIptal;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void recount();
    QList<TOBitBtn *> teeth_;
};

class TLib_Tedavi_Form_BolgeSec : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Tedavi_Form_BolgeSec(QWidget *parent = nullptr);

    int ToothNo = 0;
    int SurfaceCount = 0;
    QString DialogResult = QStringLiteral("Iptal");
    QString SelectedSurfaces;

    TOLabel *DisNumarasi, *LabelBolge;
    TOCheckBox *B1, *B2, *B3, *B4, *B5;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void recount();
};

class TLib_Tedavi_Form_RontgenNeden : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Tedavi_Form_RontgenNeden(QWidget *parent = nullptr);

    QString DialogResult = QStringLiteral("Iptal");
    QString RequestReason, RequestNote;

    TOCombo *comboNeden;
    TOMemo *memoAciklama;
    void Save();
};
