// The page "Ücret Tarife Tanım" of the settings form: the procedure catalogue
// with the prices of one tariff at a time, by procedure group or by a name
// search, edited in place, and the dialogs of the catalogue.  The settings
// form hosts it and calls B1Click when its menu entry is pressed.
#pragma once
#include <QWidget>

#include <functional>

class QAction;
class TClientDataSet;
class TOBitBtn;
class TOCombo;
class TODBGrid;
class TOEdit;
class TOLabel;

class TTariffPage : public QWidget {
    Q_OBJECT
  public:
    explicit TTariffPage(QWidget *parent = nullptr);

    TClientDataSet *DataSetIslemler, *DataSetTarifeler;
    TOLabel *LabelBaslik;
    TOCombo *ComboTarife;
    TOBitBtn *OBitBtn3343;
    TOEdit *tlistearama;
    QList<TOBitBtn *> GroupButtons; // TT1 to TT8: groups "0" to "7"
    QWidget *PanelIslem, *PanelDiagnoz;
    TODBGrid *GridIslemlerr, *GridDiagnoz;
    TOBitBtn *btnSilinmisTedaviler, *btnAktifTedaviler;
    TOCombo *comboBirimSon;
    TOEdit *editYuzde, *EditKDVSon;

    int CurrentProcedureGroup = 2;
    bool AllowProcedureInsert = false;

    // The chosen tariff's number: its position in ComboTarife + 1 (1 with none).
    int TariffNo() const;

    void B1Click();           // entering the page
    void ComboTarifeChange(); // binds the grid to the chosen tariff
    void GroupClick(int group);
    void SearchChanged();   // the search edit's text as the filter
    void NewProcedure();    // "Yeni#"
    void ChangeProcedure(); // "Detay#"
    void SaveClick();       // "Kaydet#"
    void DeleteClick();     // "Sil#"
    void ShowDeleted();     // "Silinen Tedaviler#"
    void ShowActive();      // "Aktif Tedaviler#"
    void TariffNamesClick();
    void TransferClick();      // "Aktar#"
    void ExcelClick();         // "Excel Aktar#"
    void CentralUpdateClick(); // "TDB Güncelle#"
    void ApplyClick();         // "Uygula"

  private:
    void fillTariffs();
    void bindColumns(int n);
    // Runs `work` (a reload or a save) and puts the filter shown back after it.
    void keepingFilter(const std::function<void()> &work);
    // Reloads the list with `sql`, keeping the filter shown.
    void reload(const QString &sql);
    void save();
    void showListButtons(bool activeList);
    // Opens the procedure form on a new row ("Insert") or the current one ("Edit").
    void openProcedure(bool insert);
};
