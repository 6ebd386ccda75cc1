/*
 * Implements four rights dialogs: a catalogue picker, a one-right grant form, a form for the flags
 * of a granted right, and a bulk editor. A double-click on a picker leaf opens the grant form,
 * which inserts one right row. The picker's bulk button merges the catalogue with the user's held
 * rights into rows for the bulk editor, which lists them in an in-memory dataset and writes them
 * all back on save. The picker, grant and bulk forms report their outcome in a ResultText string
 * that the caller reads after exec(). FillRightsTree stores each node's code and kind in item data
 * roles, which RightItemCode and IsRightItem read back.
 */
#include "Lib_Kullanici_FormYetki.h"

#include "OBitBtn.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "OCheckBox.h"
#include "ODBGrid.h"
#include "OEdit.h"
#include "OLabel.h"
#include "TextHelpers.h"
#include "UserEdits.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Result strings shared by the dialogs: the picker compares the grant form's result with Tamam,
// and the picker and bulk editor use Yok for "nothing done".
const QString Tamam = QStringLiteral("Tamam");
const QString Yok = QStringLiteral("yok");

// Installs the vertical layout on the client area, with the margins and spacing all four forms
// share.
QVBoxLayout *newColumn(QWidget *client)
{
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    return column;
}

// Builds a caption plus a read-only edit that takes no focus, so Tab moves between the check boxes
// and buttons only; the edit takes the spare width (stretch 1).
TOEdit *readOnlyLine(QWidget *parent, QVBoxLayout *column, const QString &caption, const char *name)
{
    auto *row = new QHBoxLayout;
    TOLabel *label = NewCaption(parent, caption);
    auto *edit = new TOEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    row->addWidget(label);
    row->addWidget(edit, 1);
    column->addLayout(row);
    return edit;
}

// Adds a named check box to the given row; the caller adds the trailing stretch after the last
// box.
TOCheckBox *flagBox(QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name)
{
    auto *box = new TOCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setText(caption);
    row->addWidget(box);
    return box;
}

} // namespace

// Builds the tree depth-first in the order of `nodes`, each node's children under its item.
void FillRightsTree(QTreeWidget *tree, const std::vector<TRightNode> &nodes)
{
    // A std::function, so the lambda can call itself through the reference it captures; a null
    // parent puts the item at the top level of `tree`.
    const std::function<void(QTreeWidgetItem *, const std::vector<TRightNode> &)> add =
        [&](QTreeWidgetItem *parent, const std::vector<TRightNode> &list) {
            for (const TRightNode &node : list) {
                auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
                item->setText(0, node.Caption);
                item->setData(0, Qt::UserRole, node.Code);
                item->setData(0, Qt::UserRole + 1, int(node.NodeKind));
                add(item, node.Children);
            }
        };
    // Clearing first makes a second call replace the tree rather than append to it.
    tree->clear();
    add(nullptr, nodes);
}

// Gives 0 for a null item and for an item with no UserRole data, because an empty QVariant
// converts to 0.
int RightItemCode(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

// Both tests must pass: an item of kind Right whose code is 0 is still rejected, and so is a
// heading with a positive code.
bool IsRightItem(const QTreeWidgetItem *item)
{
    return item && item->data(0, Qt::UserRole + 1).toInt() == TRightNode::Right && RightItemCode(item) > 0;
}

// --- The catalogue picker ----------------------------------------------------------------

TLib_Kullanici_FormYetki::TLib_Kullanici_FormYetki(const QString &userId, QWidget *parent)
    : TModuleForm(5, parent), userId_(userId)
{
    SetCaption(QStringLiteral("KULLANICI YETKİLERİ"));
    SetClientSize(520, 520);
    auto *column = newColumn(Client());
    TreeYetki = new QTreeWidget(Client());
    TreeYetki->setObjectName(QStringLiteral("TreeYetki"));
    TreeYetki->setHeaderHidden(true);
    // The catalogue is read once here; later showings reuse the same tree.
    FillRightsTree(TreeYetki, RightCatalogue());
    connect(TreeYetki, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { AddSelectedRight(item); });
    column->addWidget(TreeYetki, 1);
    auto *buttons = new QHBoxLayout;
    ActionHizliYetki =
        AddFormAction(this, Client(), buttons, QStringLiteral("Hızlı Yetki Düzenleme#"), "ActionHizliYetki", {}, 200);
    connect(ActionHizliYetki, &QAction::triggered, this, &TLib_Kullanici_FormYetki::OpenBulkEditor);
    buttons->addStretch(1);
    ActionKapat = AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#Esc"), "ActionKapat",
                                QKeySequence(Qt::Key_Escape));
    // Closing leaves ResultText untouched, so a code granted during this showing is still
    // reported.
    connect(ActionKapat, &QAction::triggered, this, &QDialog::reject);
    column->addLayout(buttons);
}

// Each showing starts from "yok", so a reused picker does not report a grant from an earlier
// showing.
void TLib_Kullanici_FormYetki::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    ResultText = Yok;
    TreeYetki->collapseAll();
}

void TLib_Kullanici_FormYetki::AddSelectedRight(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // An item with children is a menu heading; after the warning the whole tree is expanded so the
    // leaves under it are visible.
    if (item->childCount() > 0) {
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Seçiminiz menü başlığıdır,#lütfen bu başlığa ait menülerden seçiniz !"));
        TreeYetki->expandAll();
        return;
    }
    // A separator line is no right.
    if (!IsRightItem(item))
        return;
    const QString code = QString::number(RightItemCode(item));
    // The picker stays open after the grant form closes, so several rights can be granted in one
    // showing; ResultText then holds the last granted code.
    TLib_Kullanici_FormYeniYetki grant(userId_, code, this);
    grant.exec();
    if (grant.ResultText == Tamam)
        ResultText = code;
}

void TLib_Kullanici_FormYetki::OpenBulkEditor()
{
    // The user's currently held rights are loaded here and merged with the full catalogue by
    // BulkRightRows, so the editor shows every catalogue right with the user's existing flags.
    TClientDataSet held;
    DataSetOpen(held, UserRightsSelect(userId_));
    TLib_Kullanici_FormYetki_Toplu bulk(userId_, BulkRightRows(userId_, RightCatalogue(), RightRows(held)), this);
    bulk.exec();
    // A grant made here before stays reported when the bulk editor changed nothing.
    if (bulk.ResultText != Yok)
        ResultText = bulk.ResultText;
    // The picker closes after the bulk editor in every case; its result is "var" after a bulk
    // save, otherwise the earlier code or "yok".
    accept();
}

// --- One grant ----------------------------------------------------------------------------

TLib_Kullanici_FormYeniYetki::TLib_Kullanici_FormYeniYetki(const QString &userId, const QString &code, QWidget *parent)
    : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("YETKİ EKLEME FORMU"));
    SetClientSize(460, 130);
    // When the code is missing from the catalogue, the row keeps only its user id and code, and
    // EditYetki shows the row's default caption.
    const auto right = FindCatalogueRight(code);
    row_.UserId = userId;
    row_.Code = code;
    if (right) {
        row_.Caption = right->Caption;
        row_.GroupCode = right->GroupCode;
        row_.GroupCaption = right->GroupCaption;
    }
    auto *column = newColumn(Client());
    EditYetki = readOnlyLine(Client(), column, QStringLiteral("Yetki"), "EditYetki");
    EditYetki->setText(row_.Caption);
    auto *flags = new QHBoxLayout;
    CheckEkleme = flagBox(Client(), flags, QStringLiteral("Ekleme"), "CheckEkleme");
    CheckSilme = flagBox(Client(), flags, QStringLiteral("Silme"), "CheckSilme");
    CheckDuzeltme = flagBox(Client(), flags, QStringLiteral("Düzeltme"), "CheckDuzeltme");
    flags->addStretch(1);
    column->addLayout(flags);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ActionTamam =
        AddFormAction(this, Client(), buttons, QStringLiteral("Tamam#F2"), "ActionTamam", QKeySequence(Qt::Key_F2));
    connect(ActionTamam, &QAction::triggered, this, &TLib_Kullanici_FormYeniYetki::Grant);
    ActionKapat = AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#Esc"), "ActionKapat",
                                QKeySequence(Qt::Key_Escape));
    connect(ActionKapat, &QAction::triggered, this, [this] {
        // The Kapat action sets "Iptal" again explicitly, so the caller's test for "Tamam" fails.
        ResultText = QStringLiteral("Iptal");
        reject();
    });
    column->addLayout(buttons);
}

void TLib_Kullanici_FormYeniYetki::Grant()
{
    // A right already held under the same key is refused, and the form stays open, so no duplicate
    // row is inserted.
    if (GetRecordIsExist(RightByKeySelect(row_.Key()))) {
        ShowMessageForm(MessageWarning, QStringLiteral("Bu yetki zaten eklenmiş"));
        return;
    }
    // Read access is always granted. The other three flags come from the boxes through TrueFalse.
    row_.Read = QStringLiteral("True");
    row_.Add = TrueFalse(CheckEkleme->isChecked());
    row_.Delete = TrueFalse(CheckSilme->isChecked());
    row_.Edit = TrueFalse(CheckDuzeltme->isChecked());
    SQLGonderWithCursor(RightInsert(row_));
    // Tamam is set only after the insert has been sent.
    ResultText = Tamam;
    accept();
}

// --- The flags of one right ---------------------------------------------------------------

TLib_Kullanici_FormYetkiDetayi::TLib_Kullanici_FormYetkiDetayi(const QString &key, QWidget *parent)
    : TModuleForm(5, parent), key_(key)
{
    SetCaption(QStringLiteral("KULLANICI YETKİSİ"));
    SetClientSize(460, 130);
    auto *column = newColumn(Client());
    EditYetki = readOnlyLine(Client(), column, QStringLiteral("Yetki"), "EditYetki");
    auto *flags = new QHBoxLayout;
    CheckEkleme = flagBox(Client(), flags, QStringLiteral("Ekleme"), "CheckEkleme");
    CheckDuzeltme = flagBox(Client(), flags, QStringLiteral("Düzeltme"), "CheckDuzeltme");
    CheckSilme = flagBox(Client(), flags, QStringLiteral("Silme"), "CheckSilme");
    flags->addStretch(1);
    column->addLayout(flags);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ActionKaydet =
        AddFormAction(this, Client(), buttons, QStringLiteral("Kaydet#[F2]"), "ActionKaydet", QKeySequence(Qt::Key_F2));
    connect(ActionKaydet, &QAction::triggered, this, &TLib_Kullanici_FormYetkiDetayi::Save);
    ActionKapat = AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                                QKeySequence(Qt::Key_Escape));
    connect(ActionKapat, &QAction::triggered, this, &QDialog::reject);
    column->addLayout(buttons);

    // If the key matches several rows, the last one fills the form; if it matches none, the
    // caption stays empty and every box unchecked. A flag counts as set only when it is exactly
    // "True".
    TClientDataSet rows;
    DataSetOpen(rows, RightByKeySelect(key_));
    for (const TRightRow &r : RightRows(rows)) {
        EditYetki->setText(r.Caption);
        CheckEkleme->setChecked(r.Add == QLatin1String("True"));
        CheckDuzeltme->setChecked(r.Edit == QLatin1String("True"));
        CheckSilme->setChecked(r.Delete == QLatin1String("True"));
    }
}

// All three flags are written whether or not they changed. The arguments go in add, edit, delete
// order, which differs from the Silme-before-Düzeltme order of the grant form. The caller learns
// of the save only through accept().
void TLib_Kullanici_FormYetkiDetayi::Save()
{
    SQLGonderWithCursor(
        RightFlagsUpdate(key_, CheckEkleme->isChecked(), CheckDuzeltme->isChecked(), CheckSilme->isChecked()));
    accept();
}

// --- The bulk editor ------------------------------------------------------------------------

TLib_Kullanici_FormYetki_Toplu::TLib_Kullanici_FormYetki_Toplu(const QString &userId,
                                                               const std::vector<TRightRow> &rows, QWidget *parent)
    : TModuleForm(5, parent), userId_(userId)
{
    SetCaption(QStringLiteral("KULLANICI YETKİLERİ"));
    SetClientSize(960, 540);
    DataSetYetkiHizli = OwnDataSet(this, "DataSetYetkiHizli");
    // The order here must match the values list below, because each row is filled by field index:
    // ROWNO takes Key(), and so on, down to SILME taking Delete and DUZELTME taking Edit.
    const std::pair<const char *, int> fields[] = {{"ROWNO", 40},         {"KULLANICIID", 40}, {"YETKIGRUPKODU", 40},
                                                   {"YETKIGRUBU", 80},    {"YETKIKODU", 60},   {"YETKIADI", 80},
                                                   {"YETKIUZUNADI", 100}, {"OKUMA", 8},        {"EKLEME", 8},
                                                   {"SILME", 8},          {"DUZELTME", 8}};
    for (const auto &[name, size] : fields)
        DataSetYetkiHizli->FieldDefs.push_back({QLatin1String(name), TFieldType::String, size});
    DataSetYetkiHizli->CreateDataSet();
    for (const TRightRow &r : rows) {
        DataSetYetkiHizli->Append();
        const QStringList values = {r.Key(),       r.UserId, r.GroupCode, r.GroupCaption, r.Code, r.Caption,
                                    r.LongCaption, r.Read,   r.Add,       r.Delete,       r.Edit};
        for (int i = 0; i < values.size(); ++i)
            DataSetYetkiHizli->Fields(i)->SetAsString(values[i]);
        DataSetYetkiHizli->Post();
    }
    // Merging the change log makes the loaded rows the baseline, so they do not count as pending
    // changes. First() puts the cursor on the first row.
    DataSetYetkiHizli->MergeChangeLog();
    DataSetYetkiHizli->First();

    auto *column = newColumn(Client());
    auto *search = new QHBoxLayout;
    TOLabel *label = NewCaption(Client(), QStringLiteral("Adı"));
    EditAdi = new TOEdit(Client());
    EditAdi->setObjectName(QStringLiteral("EditAdi"));
    // Through this filter, the Down key in the name edit moves focus to the grid (see
    // eventFilter).
    EditAdi->installEventFilter(this);
    // textEdited fires only for user edits, not for setText, so code that fills the edit does not
    // filter the list.
    connect(EditAdi, &QLineEdit::textEdited, this, &TLib_Kullanici_FormYetki_Toplu::FilterByName);
    search->addWidget(label);
    search->addWidget(EditAdi, 1);
    column->addLayout(search);

    GridYetki = new TODBGrid(Client());
    GridYetki->setObjectName(QStringLiteral("GridYetki"));
    GridYetki->SetReadOnly(true);
    const auto gridColumn = [](const char *field, const QString &title, int width, const QString &tag) {
        TGridColumn c;
        c.FieldName = QLatin1String(field);
        c.Title = title;
        c.Width = width;
        c.ImeName = tag;
        return c;
    };
    QList<TGridColumn> columns = {
        gridColumn("YETKIGRUBU", QStringLiteral("ANA GRUP ADI"), 250, {}),
        gridColumn("YETKIADI", QStringLiteral("YETKİ ADI  > [GİRİŞ, EKLEME, DÜZELTME, SİLME]"), 200, {})};
    // The rights name column carries StretchColumnMark.
    columns[1].DropDownRows = StretchColumnMark;
    // Each flag gets two columns over the same field: a 19-pixel CHECKBOX column and a 24-pixel
    // DURUM column. They come in read, add, edit, delete order, matching the bracketed list in the
    // second title.
    for (const char *flag : {"OKUMA", "EKLEME", "DUZELTME", "SILME"}) {
        columns << gridColumn(flag, QString(), 19, QStringLiteral("CHECKBOX"));
        columns << gridColumn(flag, QString(), 24, QStringLiteral("DURUM"));
    }
    GridYetki->SetColumns(columns);
    GridYetki->SetDataSource(DataSetYetkiHizli);
    column->addWidget(GridYetki, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ActionKaydet =
        AddFormAction(this, Client(), buttons, QStringLiteral("Kaydet#F1"), "ActionKaydet", QKeySequence(Qt::Key_F1));
    connect(ActionKaydet, &QAction::triggered, this, &TLib_Kullanici_FormYetki_Toplu::Save);
    ActionKapat = AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#Esc"), "ActionKapat",
                                QKeySequence(Qt::Key_Escape));
    connect(ActionKapat, &QAction::triggered, this, [this] {
        ResultText = Yok;
        reject();
    });
    column->addLayout(buttons);
}

// Typing "ab" sets the filter YETKIADI LIKE '%ab%', with the text passed through FilterQuote.
// Clearing the edit turns filtering off, though the old filter string stays set.
void TLib_Kullanici_FormYetki_Toplu::FilterByName(const QString &text)
{
    DataSetYetkiHizli->SetFilter(QStringLiteral("YETKIADI LIKE '%") + FilterQuote(text) + QStringLiteral("%'"));
    DataSetYetkiHizli->SetFiltered(!text.isEmpty());
}

void TLib_Kullanici_FormYetki_Toplu::Save()
{
    if (!ShowMessageForm(MessageQuestion,
                         QStringLiteral("Yaptığınız tüm değişiklikler kaydedilecektir. Emin misiniz ?")))
        return;
    // Posts a row still being edited, so its last change is saved too.
    if (DataSetYetkiHizli->State() != TDataSetState::Browse)
        DataSetYetkiHizli->Post();
    // Every row counts, also those the name filter hides.
    const bool filtered = DataSetYetkiHizli->Filtered();
    DataSetYetkiHizli->SetFiltered(false);
    const std::vector<TRightRow> rows = RightRows(*DataSetYetkiHizli);
    // The user's name filter is restored after the rows are read, so the grid looks the same when
    // the save finishes.
    DataSetYetkiHizli->SetFiltered(filtered);
    // The statements built from all rows are sent together through SQLGonderUnit. ResultText
    // becomes "var" even when nothing was changed.
    SQLGonderUnit(BulkRightsSaveStatements(userId_, rows));
    ResultText = QStringLiteral("var");
    accept();
}

bool TLib_Kullanici_FormYetki_Toplu::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the Down key from the edit itself. Every other event, and Down in any
    // other widget, goes to the base form.
    if (watched == EditAdi && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        GridYetki->setFocus();
        return true;
    }
    return TModuleForm::eventFilter(watched, event);
}
