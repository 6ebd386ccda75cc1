// "İŞLEM GRUP TANIMLAMA" and "ONAM FORM TEDAVİ İŞLEM SÖZLEŞME": a procedure
// group or a consent contract text with the procedures it names.  A
// double-click on a procedure links it at once, one on a member removes it;
// "Kaydet#[F2]" saves the row itself.  The opener prepares the row in DataSet.
#pragma once
#include "ModuleForm.h"
#include "TariffRules.h"

class QBoxLayout;
class TClientDataSet;
class TODBGrid;
class TOCheckBox;

// What the two forms share: the row, the two lists and the double-clicks.
class TProcedureLinkForm : public TModuleForm {
    Q_OBJECT
  public:
    TClientDataSet *DataSet, *DataSetListe, *DataSetSec;
    TODBGrid *GridListe, *GridSec;

    // The procedure under the cursor of GridListe joins, unless it is a member already.
    void AddCurrentProcedure();
    // The member under the cursor of GridSec leaves.
    void RemoveCurrentMember();
    Q_INVOKABLE void Save(); // "Kaydet#[F2]"

  protected:
    TProcedureLinkForm(const QString &caption, const TProcedureLinks &links, QWidget *parent);
    // The form's own fields above the lists go into `fields`.
    QBoxLayout *FieldRow() const { return fields_; }
    // The row's own values before it is saved.
    virtual void beforeSave() {}
    void showEvent(QShowEvent *event) override;

  private:
    QString owner() const;
    void loadMembers();
    TProcedureLinks links_;
    QBoxLayout *fields_;
    bool shown_ = false;
};

class TLib_Ayarlar_FormIslemGrup : public TProcedureLinkForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormIslemGrup(QWidget *parent = nullptr);
};

class TLib_Ayarlar_FormIslemSozlesme : public TProcedureLinkForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormIslemSozlesme(QWidget *parent = nullptr);
    TOCheckBox *CheckAktif;

  protected:
    void beforeSave() override;
    void showEvent(QShowEvent *event) override;
};
