// The patient details "HASTA DETAYI": the patient card read only, with the
// doctor, the photo and the file number; the phone numbers are covered for
// users without the right to see them (1162).  The launcher loads the
// patient's KARTHASTA row into DataSet before the dialog shows.
#pragma once
#include "PickDialog.h"

class TODBtext;
class TOimage;
class TOLabel;
class QStackedWidget;

class TLib_Search_FormHastaDetayi : public TPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormHastaDetayi(QWidget *parent = nullptr);

    TClientDataSet *DataSet;
    TClientDataSet *DataSetDoktor;
    TOEdit *EditDoktor;
    TOLabel *DosyaNo;
    TOimage *HastaResim;
    QList<TODBtext *> Fields; // one per shown column, in the order of the card
    TOPanel *PanelTel1;
    TOPanel *PanelTel2;
    TOPanel *PanelTel3;

  protected:
    void Started() override;

  private:
    TOPanel *addField(QWidget *page, const QString &caption, const QString &field, bool phone);
    QList<QStackedWidget *> phones_;
};
