// The pick dialogs that are one list: a select, maybe a branch header and a
// search column, a grid, and the chosen row read again by its key.  Each
// class is its description; the behaviour is TListPickDialog's.
#pragma once
#include "PickDialog.h"

struct TListPickSpec {
    QString Caption;
    int Width = 420;
    int Height = 470;
    // The list's select; it may use the dialog's BranchId through BranchSql.
    std::function<QString(const TPickDialog &)> Select;
    QString Table;    // the chosen row is read again from here ...
    QString KeyField; // ... by this key
    QList<TGridColumn> Columns;
    QString GridName = QStringLiteral("GridListe");
    QString SearchField; // empty: no search edit
    QString SearchCaption = QStringLiteral("Adı");
    QString ChooseCaption = QStringLiteral("Seç#Enter");
    QString ShowResult = PickIptal;
    QString CancelResult = PickIptal;
    bool BranchHeader = false;
    bool BranchFromSession = false;  // the user's branch, whatever the launcher wrote
    bool SelectionIsList = false;    // the list itself is reloaded with the chosen row
    bool DelayedDoubleClick = false; // the choice comes 500 ms after a double-click
    // A choice on an empty list, or of a row gone meanwhile, hands back one
    // row of the table's shape whose key is "0".
    bool ZeroRowWhenEmpty = false;
    // A character typed in the grid reloads the list with this select of the
    // rows whose name begins with it.
    std::function<QString(const TPickDialog &, const QString &letter)> LetterSelect;
};

class TListPickDialog : public TPickDialog {
    Q_OBJECT
  public:
    explicit TListPickDialog(TListPickSpec spec, QWidget *parent = nullptr);

    TClientDataSet *DataSet;      // the list ("DataSet")
    TClientDataSet *DataSetSecim; // the selection ("DataSetSecim"); the list itself when SelectionIsList
    TODBGrid *Grid;
    TOEdit *EditAdi = nullptr;

  protected:
    void Started() override;
    void LoadList() override;
    void ChooseCurrent() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    const TListPickSpec &Spec() const { return spec_; }
    TListPickSpec &MutableSpec() { return spec_; } // for a dialog whose list follows its mode
    // The tick column is shown only in mode "2".
    void ShowTicksByMode();
    // The KeyField of every ticked row of the whole list, in list order.
    QStringList TickedKeys();

  private:
    TListPickSpec spec_;
};

class TLib_Search_FormDoktorBul : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormDoktorBul(QWidget *parent = nullptr);
};

class TLib_Search_FormSigortaKurum : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormSigortaKurum(QWidget *parent = nullptr);
};

class TLib_Search_FormCikisSekliSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormCikisSekliSec(QWidget *parent = nullptr);
};

class TLib_Search_FormVakaTuruSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormVakaTuruSec(QWidget *parent = nullptr);
};

class TLib_Search_FormHastaGrubuSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormHastaGrubuSec(QWidget *parent = nullptr);
};

class TLib_Search_FormDentalLabBul : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormDentalLabBul(QWidget *parent = nullptr);
};

class TLib_Search_FormTarifeSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormTarifeSec(QWidget *parent = nullptr);
};

class TLib_Search_FormIslemSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormIslemSec(QWidget *parent = nullptr);
};

class TLib_Search_FormAnketBul : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormAnketBul(QWidget *parent = nullptr);
};
