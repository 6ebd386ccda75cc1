/*
 * Carries the machinery every pick dialog shares. The builders stack the branch header, search
 * edits, grid, buttons and busy indicator into one vertical layout in the order they are called.
 * The first show runs Started, which resets the answer fields, fills the branch header and calls
 * the picker's LoadList. Typing in a search edit points the type-ahead filter at that edit's list
 * and field, and OpenList, CaptureList, WholeList and FilterList keep the filter's captured rows
 * in step with reloads and ticks. ReadChosenRow rereads the current row by key before FinishChosen
 * accepts. RunPickDialog is the launcher side: it reads the answer, applies the copy rule and then
 * calls readBack.
 */
#include "PickDialog.h"

#include "CircularProgress.h"
#include "DataSets.h"
#include "Database.h"
#include "Launchers.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "PickLaunchers.h"
#include "PickSql.h"
#include "Rights.h"
#include "Session.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

QString branchCaption(const QString &title)
{
    return QStringLiteral("ŞUBE : ") + title;
}

} // namespace

TGridColumn PickColumn(const QString &field, const QString &title, int width)
{
    TGridColumn c;
    c.FieldName = field;
    c.Title = title;
    // Any width of 0 or less leaves Width alone and stores StretchColumnMark in DropDownRows, so
    // the column takes its share of the free width.
    if (width > 0)
        c.Width = width;
    else
        c.DropDownRows = StretchColumnMark;
    return c;
}

TPickDialog::TPickDialog(const QString &caption, int clientWidth, int clientHeight, QWidget *parent)
    : TModuleForm(5, parent), DataSetSube(NewDataSet(QStringLiteral("DataSetSube")))
{
    SetCaption(caption);
    SetClientSize(clientWidth, clientHeight);
    // Every builder appends to this layout, so the parts stand from top to bottom in the order the
    // picker calls the builders.
    column_ = new QVBoxLayout(Client());
    column_->setContentsMargins(8, 8, 8, 8);
    column_->setSpacing(6);
}

TClientDataSet *TPickDialog::NewDataSet(const QString &name)
{
    return OwnDataSet(this, name);
}

void TPickDialog::AddBranchHeader()
{
    PanelSube = new TOPanel(Client());
    PanelSube->setObjectName(QStringLiteral("PanelSube"));
    PanelSube->setFixedHeight(30);
    auto *row = new QHBoxLayout(PanelSube);
    row->setContentsMargins(2, 2, 2, 2);
    EditSube = new TOEdit(PanelSube);
    EditSube->setObjectName(QStringLiteral("EditSube"));
    EditSube->setReadOnly(true);
    // The header widgets take no focus, so Tab and Enter stay with the search edit and the grid.
    EditSube->setFocusPolicy(Qt::NoFocus);
    ButtonDoktorSec = new TOBitBtn(PanelSube);
    ButtonDoktorSec->setObjectName(QStringLiteral("ButtonDoktorSec"));
    ButtonDoktorSec->SetCaption(QStringLiteral("..."));
    ButtonDoktorSec->SetHint(QStringLiteral("Hasta Seç"));
    ButtonDoktorSec->setFixedSize(32, 24);
    ButtonDoktorSec->setFocusPolicy(Qt::NoFocus);
    // The button is only a trigger. changeBranch checks the branch right itself and does nothing
    // when it is missing.
    connect(ButtonDoktorSec, &QAbstractButton::clicked, this, &TPickDialog::changeBranch);
    row->addWidget(EditSube, 1);
    row->addWidget(ButtonDoktorSec);
    column_->addWidget(PanelSube);
}

TOEdit *TPickDialog::AddSearchEdit(const QString &name, const QString &caption, TClientDataSet *list,
                                   const QString &field, TODBGrid *downTo)
{
    auto *row = new QHBoxLayout;
    auto *label = new TOLabel(Client());
    label->SetCaption(caption);
    auto *edit = new TOEdit(Client());
    edit->setObjectName(name);
    // Enter chooses; it must not move the focus on.
    edit->Tag = 1;
    row->addWidget(label);
    row->addWidget(edit, 1);
    column_->addLayout(row);
    if (downTo) {
        // The filter is installed only when a grid is given, and eventFilter finds the grid
        // through this property. Without downTo, Down keeps its normal meaning in the edit.
        edit->setProperty("DownTo", QVariant::fromValue(static_cast<QObject *>(downTo)));
        edit->installEventFilter(this);
    }
    // The searched column may change with the dialog's mode.
    edit->setProperty("SearchField", field);
    // Each edit sets the shared search list and field when it is edited, so with several edits the
    // last one typed in decides what the type-ahead filters. The field is read from the property
    // at every keystroke, so a later setProperty changes the searched column.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, list](const QString &text) {
        searchList_ = list;
        searchField_ = edit->property("SearchField").toString();
        searchEdited(text);
    });
    // Only the first search edit built gets the focus in Started.
    if (!firstSearch_)
        firstSearch_ = edit;
    return edit;
}

TODBGrid *TPickDialog::AddGrid(const QString &name, TClientDataSet *dataSet, const QList<TGridColumn> &columns,
                               QWidget *parent)
{
    auto *grid = new TODBGrid(parent ? parent : Client());
    grid->setObjectName(name);
    grid->SetColumns(columns);
    grid->SetDataSource(dataSet);
    grid->SetRowSelect(true);
    grid->SetReadOnly(true);
    grid->SetAlwaysShowSelection(true);
    // A grid given its own parent is not put into the column; the caller places it.
    if (!parent)
        column_->addWidget(grid, 1);
    return grid;
}

void TPickDialog::AddActions(const QString &chooseCaption, const QString &closeCaption)
{
    // The choose action always exists, so Enter chooses even when an empty caption suppresses the
    // button; the default caption only labels the action.
    ActionTamam = new QAction(chooseCaption.isEmpty() ? QStringLiteral("Seç#Enter") : chooseCaption, this);
    ActionTamam->setObjectName(QStringLiteral("ActionTamam"));
    ActionTamam->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    addAction(ActionTamam);
    connect(ActionTamam, &QAction::triggered, this, [this] { ChooseCurrent(); });
    ActionKapat = new QAction(closeCaption, this);
    ActionKapat->setObjectName(QStringLiteral("ActionKapat"));
    ActionKapat->setShortcut(Qt::Key_Escape);
    addAction(ActionKapat);
    connect(ActionKapat, &QAction::triggered, this, [this] { CancelDialog(); });

    buttonRow_ = new QWidget(Client());
    auto *row = new QHBoxLayout(buttonRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // A nullptr entry stands for the missing choose button and is skipped, so an empty
    // chooseCaption gives a row with only the close button.
    for (QAction *action : {chooseCaption.isEmpty() ? nullptr : ActionTamam, ActionKapat}) {
        if (!action)
            continue;
        auto *button = new TOBitBtn(buttonRow_);
        button->SetAction(action);
        button->setFixedSize(120, 32);
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    column_->addWidget(buttonRow_);
}

void TPickDialog::ChooseOnDoubleClick(TODBGrid *grid, bool delayed)
{
    if (delayed) {
        delayedGrid_ = grid;
        busy_ = new TCircularProgress(50, Client());
        busy_->setFixedSize(64, 64);
        busy_->hide();
        column_->addWidget(busy_, 0, Qt::AlignCenter);
        // Single-shot, so one double-click yields one ChooseCurrent. A second double-click within
        // 500 ms restarts the wait rather than queuing a second choice.
        Timer1 = new QTimer(this);
        Timer1->setObjectName(QStringLiteral("Timer1"));
        Timer1->setSingleShot(true);
        Timer1->setInterval(500);
        connect(Timer1, &QTimer::timeout, this, [this] { ChooseCurrent(); });
    }
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid] {
        // Timer1 is checked when the click happens, not when the connection is made. A dialog that
        // never asked for a delay has no timer and chooses at once.
        if (!Timer1) {
            ChooseCurrent();
            return;
        }
        grid->hide();
        busy_->show();
        busy_->Start();
        Timer1->start();
    });
}

void TPickDialog::StopDelayedChoice()
{
    // Nothing to undo when no delayed choice was set up. Otherwise busy_ and delayedGrid_ were
    // created together with Timer1.
    if (!Timer1)
        return;
    Timer1->stop();
    busy_->Stop();
    busy_->hide();
    delayedGrid_->show();
}

void TPickDialog::Started()
{
    // Reset on each start, so a cancel with an empty CancelResultText still answers
    // ShowResultText.
    ResultText = ShowResultText;
    Chosen = false;
    UpdateBranchHeader();
    // The branch header is filled before LoadList, so a select that uses BranchSql sees the branch
    // the launcher wrote.
    LoadList();
    if (firstSearch_)
        firstSearch_->setFocus();
}

void TPickDialog::CancelDialog()
{
    if (!CancelResultText.isEmpty())
        ResultText = CancelResultText;
    reject();
}

void TPickDialog::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // A dialog hidden and shown again keeps its list and answer; Started runs only on the first
    // show.
    if (started_)
        return;
    started_ = true;
    Started();
}

bool TPickDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        // Only widgets carrying a DownTo property react to Down. Every other key and every other
        // watched object goes on to the base filter.
        if (auto *grid = qobject_cast<QWidget *>(watched->property("DownTo").value<QObject *>())) {
            grid->setFocus();
            return true;
        }
    }
    return TModuleForm::eventFilter(watched, event);
}

void TPickDialog::OpenList(TClientDataSet &list, const QString &select)
{
    DataSetOpen(list, select);
    CaptureList(list);
}

void TPickDialog::CaptureList(TClientDataSet &list)
{
    // Only the list a search edit filters is captured. The other lists are left as loaded.
    if (&list != searchList_)
        return;
    typeAhead_.Capture(list);
    // After a reload the user's typed text is applied again, so the grid keeps showing only the
    // matching rows.
    if (!searchText_.isEmpty())
        typeAhead_.Apply(searchField_, searchText_, list);
}

const std::vector<TRecordBuffer> &TPickDialog::WholeList(TClientDataSet &list)
{
    // Asking for another list's rows switches the type-ahead to that list and recaptures it. This
    // drops the captured rows of the previously searched list.
    if (&list != searchList_ || !typeAhead_.Captured()) {
        searchList_ = &list;
        typeAhead_.Capture(list);
    }
    typeAhead_.Keep(list);
    return typeAhead_.Rows();
}

void TPickDialog::LoadTickedRows(TClientDataSet &list, TClientDataSet &target)
{
    // Ticks are compared as the text "True" in the CHECKBOX column. Any other value counts as
    // unticked.
    const int tick = list.FieldByName(QStringLiteral("CHECKBOX"))->Index();
    std::vector<TRecordBuffer> ticked;
    for (const TRecordBuffer &row : WholeList(list))
        if (row.Cell(tick) == "True")
            ticked.push_back(row);
    // The target takes the list's field definitions, so it has the list's shape even when no row
    // is ticked.
    target.BeginLoad(list.FieldDefs);
    for (TRecordBuffer &row : ticked)
        target.AppendLoadedRow(std::move(row));
    target.EndLoad();
}

void TPickDialog::FilterList(TClientDataSet &list, const std::function<bool(const TRecordBuffer &row)> &keep)
{
    WholeList(list);
    // The typed text is cleared so that a later OpenList or CaptureList does not put the text
    // filter back over this one.
    searchText_.clear();
    typeAhead_.ApplyIf(keep, list);
}

void TPickDialog::searchEdited(const QString &text)
{
    // On the first keystroke the list as it stands is captured as the whole list, and each later
    // keystroke filters from those rows.
    if (!typeAhead_.Captured() && searchList_)
        typeAhead_.Capture(*searchList_);
    typeAhead_.Keep(*searchList_);
    searchText_ = text;
    typeAhead_.Apply(searchField_, text, *searchList_);
}

bool TPickDialog::ReadChosenRow(const TClientDataSet &list, const QString &table, const QString &keyField,
                                TClientDataSet &target)
{
    // A closed or empty list returns false before any query, leaving the target untouched.
    if (!list.Active() || list.IsEmpty())
        return false;
    // The key comes from the current row, so the row under the grid's cursor is the one reread.
    const QString key = list.FieldByName(keyField)->AsString();
    TClientDataSet fresh;
    DataSetOpen(fresh, RowByKeySelect(table, keyField, key));
    if (fresh.IsEmpty()) {
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Seçtiğiniz kayıt artık yok; başka bir bilgisayarda silinmiş olabilir.#"
                                       "Liste yenilendi, lütfen yeniden seçiniz."));
        // The list is reloaded before returning false, so the vanished row is gone when the user
        // chooses again.
        LoadList();
        return false;
    }
    // The target gets the freshly read row together with its select, so later edits of the target
    // are saved through the row-by-key select rather than the list's.
    target.MovePacketFrom(fresh);
    target.CommandText = fresh.CommandText;
    return true;
}

void TPickDialog::FinishChosen()
{
    ResultText = PickTamam;
    Chosen = true;
    accept();
}

QString TPickDialog::BranchSql(const QString &opener) const
{
    return BranchCondition(BranchId, opener);
}

void TPickDialog::UpdateBranchHeader()
{
    if (!PanelSube)
        return;
    // The header stays built, but it is shown only while branches are in use.
    PanelSube->setVisible(BranchesInUse);
    // For all branches the caption is fixed and no query is run.
    if (IsAllBranches(BranchId)) {
        EditSube->setText(branchCaption(QStringLiteral("TÜMÜ")));
        return;
    }
    DataSetOpen(*DataSetSube, RowByKeySelect(QStringLiteral("SUBELER"), QStringLiteral("CARI_ID"), BranchId));
    // A branch id with no SUBELER row still gives the "ŞUBE : " caption, with an empty title.
    EditSube->setText(branchCaption(
        DataSetSube->IsEmpty() ? QString() : DataSetSube->FieldByName(QStringLiteral("UNVANI"))->AsString()));
}

void TPickDialog::changeBranch()
{
    if (!CheckRight(SessionUserId, BranchRightCode))
        return;
    // PickBranch closes DataSetSube and copies the branch dialog's selection back into it. A
    // cancel or an empty selection leaves BranchId and the list as they were.
    if (!PickBranch(*DataSetSube) || DataSetSube->IsEmpty())
        return;
    // A pending delayed choice is stopped first, so it cannot choose a row of the list that is
    // about to be reloaded.
    StopDelayedChoice();
    BranchId = DataSetSube->FieldByName(QStringLiteral("CARI_ID"))->AsString();
    EditSube->setText(branchCaption(DataSetSube->FieldByName(QStringLiteral("UNVANI"))->AsString()));
    LoadList();
}

void FillGroupCombo(QComboBox *combo, TClientDataSet &work, const QString &select, const QString &fields)
{
    // The list starts with a line break: its first item is the empty one.
    combo->clear();
    // Splitting on '\r' turns the leading line break into an empty first item, and
    // setCurrentIndex(0) selects it. So the combo starts with no group chosen.
    combo->addItems(GetFieldPairList(work, select, fields).split(QLatin1Char('\r')));
    combo->setCurrentIndex(0);
}

bool RunPickDialog(const TPickLaunch &launch, TClientDataSet *caller,
                   const std::function<void(TModuleForm &)> &handOver,
                   const std::function<void(TModuleForm &, bool chosen)> &readBack)
{
    bool chosen = false;
    RunModuleForm(launch.ClassName, launch.Caption, handOver, [&](TModuleForm &form) {
        // With TPickAnswer::Chosen the dialog's Chosen flag decides; otherwise ResultText must
        // equal "Tamam". A dialog that only writes one of the two must be launched with the
        // matching answer.
        chosen = launch.Answer == TPickAnswer::Chosen ? form.Checked(QStringLiteral("Chosen"))
                                                      : form.Text(QStringLiteral("ResultText")) == PickTamam;
        // A null caller skips the copy, and readBack still runs after the copy step with the same
        // chosen value.
        if (caller)
            CopyPickSelection(launch.Copy, chosen, form.DataSet(launch.SelectionName), *caller);
        if (readBack)
            readBack(form, chosen);
    });
    return chosen;
}
