// The procedure pickers: the procedures of the tariff ("OPERASYON SEÇİNİZ",
// by category or by procedure group, one or ticked) and the price list of a
// laboratory ("İŞLEM SEÇİNİZ", filtered by work group).
#pragma once
#include "ListPickers.h"

class TOCombo;
class TOLabel;

// The categories of the tariff's procedures; ISLEM.ISLEMGURUBU holds the index.
// The lists carry an unticked CHECKBOX column for the ticks of mode "2".
QStringList ProcedureCategories();
QString ProceduresOfCategorySelect(int category);
QString ProceduresOfGroupSelect(const QString &groupKey);

// Mode "1" one procedure, "2" the ticked ones (also none).
class TLib_Search_FormIslemAra : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormIslemAra(QWidget *parent = nullptr);

    TOCombo *ComboStatu;
    TOCombo *comboGrupText;
    TOCombo *comboGrupID; // hidden: the key of each group caption
    TClientDataSet *DataSetGrup;

    void SelectCategory(int index);
    void SelectGroup(int index);

  protected:
    void Started() override;
    void LoadList() override;
    void ChooseCurrent() override;

  private:
    QString listSelect_;
};

// The laboratory's price list, which the launcher loads into DataSet (and
// the laboratory into DataSetLab); the choice reloads DataSet with its row.
class TLib_Search_FormDentalLabIslemBul : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormDentalLabIslemBul(QWidget *parent = nullptr);

    TClientDataSet *DataSetLab;
    TClientDataSet *DataSetGurup;
    TOCombo *Gurup;
    TOLabel *LabelLab;

    // Shows the work of the chosen group ("01. Metal Köprü" shows the
    // ISLEMGURUBU beginning with "01"); the empty item shows all.
    void FilterByGroup();

  protected:
    void Started() override;
    void LoadList() override;

  private:
    QString listSelect_; // the launcher's select, to load again after a row went
};
