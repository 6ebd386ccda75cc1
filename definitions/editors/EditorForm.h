// TEditorForm: what the definition editors share.  A centred module form
// (tag 5) over one row of its dataset "DataSet", prepared by its opener, with
// the public fields ResultText ("Iptal" on show, "Tamam" after a save) and
// Mode ("Insert" or "Edit"), captioned edits bound to the row and a button
// row whose actions answer their keys.  "Kaydet" checks the row (Check),
// completes it (Complete), saves it with the saving cursor and closes.
#pragma once
#include "ModuleForm.h"

#include <QKeySequence>

class QAction;
class QHBoxLayout;
class QVBoxLayout;
class TClientDataSet;
class TODBEdit;
class TODBMemo;

class TEditorForm : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString ResultText MEMBER ResultText)
    Q_PROPERTY(QString Mode MEMBER Mode)
  public:
    QString ResultText;
    QString Mode;
    TClientDataSet *DataSet;

    // "Kaydet": stays open with a warning when Check refuses.
    Q_INVOKABLE void Save();
    // "Kapat"/"İptal": closes; the pending row is dropped with the form.
    Q_INVOKABLE void Close();
    // The row's value of `field`.
    QString Value(const char *field) const;

  protected:
    TEditorForm(const QString &caption, int clientWidth, int clientHeight, QWidget *parent = nullptr);

    QVBoxLayout *Column() const { return column_; }
    // A captioned edit bound to `field` of DataSet (or of `dataSet`).
    TODBEdit *AddEdit(const QString &caption, const char *name, const char *field, int maxLength = 0,
                      TClientDataSet *dataSet = nullptr);
    TODBMemo *AddMemo(const QString &caption, const char *name, const char *field);
    // The captioned row for any control.
    void AddRow(const QString &caption, QWidget *control);
    // An action of the form with its button at the end of the button row.
    QAction *AddAction(const QString &caption, const char *name, const QKeySequence &key, int width = 120);
    // "Kaydet" and the closing action with their keys ("[F2]", "[Esc]") when `keyed`.
    void AddSaveAndClose(const QString &closeCaption, bool keyed);

    // Writing a value of the row (put into edit when browsing).
    void SetValue(const char *field, const QString &value);
    // A warning, the form stays open.
    bool Refuse(const QString &warning) const;

    // Once on the first show, after ResultText := "Iptal".
    virtual void Started() {}
    // False (after its warning) keeps the form open.
    virtual bool Check() { return true; }
    // Last changes to the row before it is saved.
    virtual void Complete() {}

    void showEvent(QShowEvent *event) override;

  private:
    QVBoxLayout *column_;
    QHBoxLayout *buttons_ = nullptr;
    bool started_ = false;
};

// The row of `dataSet` put into edit when it is browsing a row.
void EditCurrentRow(TClientDataSet &dataSet);
// The row of `dataSet` posted when it is being edited or inserted.
void PostPendingRow(TClientDataSet &dataSet);
