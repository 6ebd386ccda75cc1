/*
 * The common base of the definition editors. The constructor gives the form its own dataset, owned
 * by the form, and a vertical column inside Client(). The Add helpers append captioned rows to
 * that column, and the first action also creates the button row at its foot. On the first show
 * ResultText is set to "Iptal" and Started runs. Save then runs Check, Complete and the dataset
 * save in that order before it sets "Tamam" and accepts, while Close rejects and leaves "Iptal".
 */
#include "EditorForm.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "DefinitionRules.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "ODBEdit.h"
#include "ODBMemo.h"
#include "OLabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

TEditorForm::TEditorForm(const QString &caption, int clientWidth, int clientHeight, QWidget *parent)
    : TModuleForm(5, parent), DataSet(new TClientDataSet(this))
{
    DataSet->setObjectName(QStringLiteral("DataSet"));
    SetCaption(caption);
    SetClientSize(clientWidth, clientHeight);
    column_ = new QVBoxLayout(Client());
    column_->setContentsMargins(10, 10, 10, 10);
    column_->setSpacing(6);
}

void TEditorForm::AddRow(const QString &caption, QWidget *control)
{
    auto *row = new QHBoxLayout;
    auto *label = new TOLabel(Client());
    label->SetCaption(caption);
    // The fixed label width lines up the controls of all rows.
    label->setFixedWidth(120);
    row->addWidget(label);
    // Stretch 1 gives the control all the width left after the label.
    row->addWidget(control, 1);
    column_->addLayout(row);
}

TODBEdit *TEditorForm::AddEdit(const QString &caption, const char *name, const char *field, int maxLength,
                               TClientDataSet *dataSet)
{
    auto *edit = new TODBEdit(Client());
    edit->setObjectName(QLatin1String(name));
    edit->Bind(dataSet ? dataSet : DataSet, QLatin1String(field));
    // A maxLength of 0 or less leaves the edit's own limit unchanged.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    AddRow(caption, edit);
    return edit;
}

TODBMemo *TEditorForm::AddMemo(const QString &caption, const char *name, const char *field)
{
    auto *memo = new TODBMemo(Client());
    memo->setObjectName(QLatin1String(name));
    memo->Bind(DataSet, QLatin1String(field));
    AddRow(caption, memo);
    return memo;
}

QAction *TEditorForm::AddAction(const QString &caption, const char *name, const QKeySequence &key, int width)
{
    // The button row is created on the first call, with a stretch above it in the column and one
    // at its left. Rows added after the first action land below the buttons, so add rows first.
    if (!buttons_) {
        buttons_ = new QHBoxLayout;
        buttons_->addStretch(1);
        column_->addStretch(1);
        column_->addLayout(buttons_);
    }
    return AddFormAction(this, Client(), buttons_, caption, name, key, width);
}

void TEditorForm::AddSaveAndClose(const QString &closeCaption, bool keyed)
{
    // The F2 and Esc shortcuts are set whether or not `keyed` is true; `keyed` only changes the
    // captions.
    connect(AddAction(keyed ? QStringLiteral("Kaydet#[F2]") : QStringLiteral("Kaydet"), "ActionKaydet",
                      QKeySequence(Qt::Key_F2)),
            &QAction::triggered, this, &TEditorForm::Save);
    connect(AddAction(keyed ? closeCaption + QStringLiteral("#[Esc]") : closeCaption, "ActionKapat",
                      QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, &TEditorForm::Close);
}

QString TEditorForm::Value(const char *field) const
{
    return DataSet->FieldByName(QLatin1String(field))->AsString();
}

void TEditorForm::SetValue(const char *field, const QString &value)
{
    // A row already in insert or edit stays as it is, so writing several values needs no extra
    // state change.
    EditCurrentRow(*DataSet);
    DataSet->FieldByName(QLatin1String(field))->SetAsString(value);
}

bool TEditorForm::Refuse(const QString &warning) const
{
    // Returning false lets a Check override end with return Refuse(...).
    ShowMessageForm(MessageWarning, warning);
    return false;
}

void TEditorForm::Save()
{
    // A refused Check returns before the save and leaves ResultText as "Iptal".
    if (!Check())
        return;
    Complete();
    // An inactive dataset is not saved, yet the result is still "Tamam".
    if (DataSet->Active())
        SaveDataSet(*DataSet);
    ResultText = EditorTamam;
    accept();
}

void TEditorForm::Close()
{
    reject();
}

void TEditorForm::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // showEvent fires again each time the form is reshown, so this guard keeps Started to a single
    // run.
    if (started_)
        return;
    started_ = true;
    ResultText = EditorIptal;
    Started();
}

void EditCurrentRow(TClientDataSet &dataSet)
{
    // An empty set has no row to edit, so it stays in browse.
    if (dataSet.State() == TDataSetState::Browse && !dataSet.IsEmpty())
        dataSet.Edit();
}

void PostPendingRow(TClientDataSet &dataSet)
{
    if (dataSet.State() == TDataSetState::Edit || dataSet.State() == TDataSetState::Insert)
        dataSet.Post();
}
