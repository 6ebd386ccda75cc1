// "TARİFELER": the names, descriptions and name languages of the tariffs.
// The set of tariffs is fixed with the database: rows are edited, never added.
#pragma once
#include "ModuleForm.h"

class TClientDataSet;
class TODBGrid;

class TLib_Ayarlar_FormTarifeNames : public TModuleForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormTarifeNames(QWidget *parent = nullptr);

    TClientDataSet *DataSet;
    TODBGrid *Grid;

    Q_INVOKABLE void Save(); // "Kaydet#[F2]"

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    const bool insertsAllowed_ = false;
    bool shown_ = false;
};
