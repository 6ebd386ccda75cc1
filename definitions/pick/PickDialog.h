// TPickDialog: what every pick dialog shares.  A pick dialog is a module
// form (tag 5, centred) with the public fields its launcher writes and reads
// by name (ResultText, Chosen, BranchId, Mode), a branch header, a search
// edit that filters a list as the user types (Down moves into the grid),
// Enter or a double-click to choose and Esc to cancel.  A picker adds its
// selects, columns and rules through the builders and hooks below.
//
// RunPickDialog is the launcher side: it creates the dialog of a class by
// name (the shared placeholder until the class is registered), hands over
// the inputs, shows it modally, reads ResultText or Chosen, copies the
// selection into the caller's dataset by the launcher's copy rule and frees
// the dialog, also when a step throws.
#pragma once
#include "ModuleForm.h"
#include "ODBGrid.h"
#include "PickCopy.h"
#include "TypeAhead.h"

#include <functional>

class QAction;
class QComboBox;
class QTimer;
class TCircularProgress;
class QVBoxLayout;
class TOBitBtn;
class TOEdit;
class TOPanel;

inline const QString PickTamam = QStringLiteral("Tamam");
inline const QString PickIptal = QStringLiteral("Iptal");

// A grid column; a width of 0 shares the free width.
TGridColumn PickColumn(const QString &field, const QString &title, int width = 0);

class TPickDialog : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString ResultText MEMBER ResultText)
    Q_PROPERTY(bool Chosen MEMBER Chosen)
    Q_PROPERTY(QString BranchId MEMBER BranchId)
    Q_PROPERTY(QString Mode MEMBER Mode)

  public:
    QString ResultText;
    bool Chosen = false;
    QString BranchId;
    QString Mode;

    // The branch row of the header ("DataSetSube").
    TClientDataSet *DataSetSube;
    QAction *ActionTamam = nullptr;
    QAction *ActionKapat = nullptr;
    TOPanel *PanelSube = nullptr;
    TOEdit *EditSube = nullptr;
    TOBitBtn *ButtonDoktorSec = nullptr;
    QTimer *Timer1 = nullptr; // the delayed choice after a double-click

    // What the dialog does on Enter and Esc (also reachable from tests).
    void Choose() { ChooseCurrent(); }
    void Cancel() { CancelDialog(); }

  protected:
    TPickDialog(const QString &caption, int clientWidth, int clientHeight, QWidget *parent = nullptr);

    // --- Builders, in the order the parts stand from top to bottom ---------
    QVBoxLayout *Column() const { return column_; }
    TClientDataSet *NewDataSet(const QString &name);
    // The header with "ŞUBE : …" and the branch button (right 4220).
    void AddBranchHeader();
    // A captioned edit that filters `list` on `field` as the user types;
    // Down moves into `downTo` when given.
    TOEdit *AddSearchEdit(const QString &name, const QString &caption, TClientDataSet *list, const QString &field,
                          TODBGrid *downTo);
    TODBGrid *AddGrid(const QString &name, TClientDataSet *dataSet, const QList<TGridColumn> &columns,
                      QWidget *parent = nullptr);
    // Enter chooses, Esc cancels; with buttons when captions are given.
    void AddActions(const QString &chooseCaption, const QString &closeCaption = QStringLiteral("Kapat#Esc"));
    QWidget *ButtonRow() const { return buttonRow_; }
    // A double-click in `grid` chooses; when `delayed`, the grid gives way to
    // a spinning indicator and the choice comes 500 ms later (Timer1).
    void ChooseOnDoubleClick(TODBGrid *grid, bool delayed);
    // Stops a pending delayed choice and shows the grid again.
    void StopDelayedChoice();

    // --- Hooks ----------------------------------------------------------------
    // Runs once when the dialog is first shown: ResultText := ShowResultText,
    // Chosen := false, the branch header, LoadList, the focus to the first
    // search edit.
    virtual void Started();
    virtual void LoadList() {}
    virtual void ChooseCurrent() {}
    // ResultText := CancelResultText (unless empty) and close.
    virtual void CancelDialog();

    QString ShowResultText = PickIptal;
    QString BranchRightCode = QStringLiteral("4220"); // needed to change the branch
    QString CancelResultText = PickIptal;

    // --- Helpers ----------------------------------------------------------------
    // Loads `list` with `select`; a list that a search edit filters is
    // filtered again by the edit's text.
    void OpenList(TClientDataSet &list, const QString &select);
    // The list's rows are the whole list again (a list the launcher loaded).
    void CaptureList(TClientDataSet &list);
    // Every row of `list` loaded, also those a search hides, with the ticks
    // the user set.
    const std::vector<TRecordBuffer> &WholeList(TClientDataSet &list);
    // Loads `target` with the rows of `list` whose CHECKBOX is "True", also
    // those a search hides, in the order loaded, with the list's fields.
    void LoadTickedRows(TClientDataSet &list, TClientDataSet &target);
    // Shows the rows of `list` that `keep` accepts; replaces the typed filter.
    void FilterList(TClientDataSet &list, const std::function<bool(const TRecordBuffer &row)> &keep);
    // Reads the current row of `list` again from `table` by `keyField` into
    // `target`.  False with nothing changed on an empty list; false with a
    // message and the list reloaded when the row is gone from the database.
    bool ReadChosenRow(const TClientDataSet &list, const QString &table, const QString &keyField,
                       TClientDataSet &target);
    // ResultText := "Tamam", Chosen := true and close.
    void FinishChosen();
    QString BranchSql(const QString &opener = QStringLiteral("And")) const;
    void UpdateBranchHeader();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void changeBranch();
    void searchEdited(const QString &text);

    QVBoxLayout *column_;
    QWidget *buttonRow_ = nullptr;
    TOEdit *firstSearch_ = nullptr;
    TClientDataSet *searchList_ = nullptr;
    QString searchField_;
    QString searchText_;
    TTypeAhead typeAhead_;
    TODBGrid *delayedGrid_ = nullptr;
    TCircularProgress *busy_ = nullptr;
    bool started_ = false;
};

// Fills `combo` with an empty first item and "ROWNO. NAME" for every row of
// `select` (`fields` "ROWNO,NAME"); a list filters by the first two characters.
void FillGroupCombo(QComboBox *combo, TClientDataSet &work, const QString &select, const QString &fields);

// What a launcher reads to know whether a choice was made.
enum class TPickAnswer { ResultText, Chosen };

struct TPickLaunch {
    QString ClassName;
    QString Caption;       // of the placeholder while the class has no form
    QString SelectionName; // the dialog's dataset that is handed back
    TPickCopy Copy = TPickCopy::OnSuccess;
    TPickAnswer Answer = TPickAnswer::ResultText;
};

// Runs the dialog; true when a choice was made.  `readBack` sees the dialog
// after the copy, before it is freed.
bool RunPickDialog(const TPickLaunch &launch, TClientDataSet *caller,
                   const std::function<void(TModuleForm &)> &handOver = nullptr,
                   const std::function<void(TModuleForm &, bool chosen)> &readBack = nullptr);
