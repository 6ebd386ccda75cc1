// The diagnosis dialog "TANI SEÇİMİ - ICD10": the ICD-10 list above, the
// record's diagnoses below.  A double-click on the list adds a code (once;
// in single-choice mode it replaces the others), one on a diagnosis removes
// it; the caller receives the changes as pending changes and saves them.
#pragma once
#include "PickDialog.h"

class TLib_Search_FormICD10Sec : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString RecordId MEMBER RecordId)
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString SingleChoice MEMBER SingleChoice)
  public:
    explicit TLib_Search_FormICD10Sec(QWidget *parent = nullptr);

    QString RecordId;
    QString TableName;
    QString SingleChoice; // "True": one diagnosis only

    TClientDataSet *DataSet;    // TANI_ICD10
    TClientDataSet *DataSetSec; // the record's diagnoses
    TODBGrid *GridListe;
    TODBGrid *ODBGrid1;
    TOEdit *EditKodu;
    TOEdit *EditAdi;

    void AddCurrentDiagnosis();
    void RemoveCurrentDiagnosis();

  protected:
    void LoadList() override;
    void ChooseCurrent() override;
};
