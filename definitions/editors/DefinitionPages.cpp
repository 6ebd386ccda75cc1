/*
 * Builds the settings pages that each show one definition table in a read-only grid with new,
 * delete and detail buttons. TDefinitionPage holds the shared DataSet and grid, and subclasses
 * supply Enter, NewRow, ChangeRow and DeleteRow. Editing goes through RunEditor, which opens a
 * registered editor form by class name, opens its DataSet with a select, prepares the row and
 * returns the form's ResultText; the page then reloads its list and moves back to the edited key.
 * Most deletes mark SILINDI "True" through SoftDeleteCurrent; some pages refuse first or run their
 * own delete statement.
 */
#include "DefinitionPages.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "EditorForm.h"
#include "DateUtils.h"
#include "DefinitionRules.h"
#include "Launchers.h"
#include "Lib_TovekMessage.h"
#include "ModuleForm.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "PickDialog.h"
#include "PickSql.h"
#include "RecordKeys.h"
#include "Session.h"
#include "SqlText.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// A column of a list; a tag turns its cells into pictures.
TGridColumn col(const QString &field, const QString &title, int width = 0, const QString &tag = QString())
{
    TGridColumn c = PickColumn(field, title, width);
    c.ImeName = tag;
    return c;
}

// Button captions in new, delete, detail order, the order in which the base constructor reads them
// by index.
const QStringList EkleSilDetay = {QStringLiteral("Ekle#"), QStringLiteral("Sil#"), QStringLiteral("Detay#")};
const QStringList YeniSilDetay = {QStringLiteral("Yeni"), QStringLiteral("Sil"), QStringLiteral("Detay")};
const QString SilmekIstiyorMusunuz = QStringLiteral("Kayıdı silmek istediğinizden emin misiniz ?");

} // namespace

// --- The pattern ---------------------------------------------------------------------------------

TDefinitionPage::TDefinitionPage(const QString &name, const QString &title, const QList<TGridColumn> &columns,
                                 const QStringList &buttonCaptions, bool doubleClickChanges, QWidget *parent)
    : QWidget(parent), DataSet(new TClientDataSet(this))
{
    // The page's object name is its tab name, such as TabAnket.
    setObjectName(name);
    DataSet->setObjectName(QStringLiteral("DataSet"));
    auto *layout = new QVBoxLayout(this);
    auto *titleLabel = new TOLabel(this);
    titleLabel->setObjectName(QStringLiteral("LabelBaslik"));
    titleLabel->SetCaption(title);
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    // TopRow stays hidden unless a page puts widgets in it and shows it, as the province page does
    // with its country box.
    TopRow = new QWidget(this);
    TopRow->hide();
    layout->addWidget(TopRow);
    Grid = new TODBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColumns(columns);
    Grid->SetDataSource(DataSet);
    Grid->SetReadOnly(true);
    layout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    // Each button is connected through a member pointer to a virtual slot, so a click runs the
    // subclass's NewRow, DeleteRow or ChangeRow.
    const auto button = [&](const QString &caption, const char *objectName, void (TDefinitionPage::*slot)()) {
        auto *b = new TOBitBtn(this);
        b->setObjectName(QLatin1String(objectName));
        b->SetCaption(caption);
        b->setFixedSize(110, 32);
        connect(b, &QAbstractButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    // QStringList::value gives an empty string for a missing index, so a short caption list gives
    // blank buttons.
    button(buttonCaptions.value(0), "ButtonYeni", &TDefinitionPage::NewRow);
    button(buttonCaptions.value(1), "ButtonSil", &TDefinitionPage::DeleteRow);
    button(buttonCaptions.value(2), "ButtonDetay", &TDefinitionPage::ChangeRow);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Only pages that ask for it open the editor on a double click.
    if (doubleClickChanges)
        connect(Grid, &QAbstractItemView::doubleClicked, this, &TDefinitionPage::ChangeRow);
    // The filter lets Return or Enter in the grid open the current row when EnterChanges is set.
    Grid->installEventFilter(this);
}

bool TDefinitionPage::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter are consumed after ChangeRow runs, so the grid does not act on them too;
    // other keys and events go on to the default handling.
    if (watched == Grid && EnterChanges && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChangeRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TDefinitionPage::RunEditor(const QString &className, const QString &caption, const QString &select,
                                   const std::function<void(TClientDataSet &)> &prepare, const QString &mode,
                                   const std::function<void(TModuleForm &)> &handOver,
                                   const std::function<void(TModuleForm &)> &readBack)
{
    // Stays empty unless the form's second callback runs; callers compare it with EditorTamam.
    QString result;
    RunModuleForm(
        className, caption,
        [&](TModuleForm &f) {
            // The editor form must have a dataset named DataSet; it is opened with the select,
            // then prepare appends or edits the row.
            TClientDataSet &row = f.DataSet(QStringLiteral("DataSet"));
            DataSetOpen(row, select);
            prepare(row);
            // An empty mode leaves the form's own Mode alone, as the payment-state,
            // procedure-group and contract pages pass.
            if (!mode.isEmpty())
                f.SetText(QStringLiteral("Mode"), mode);
            // handOver runs after the row is ready, so it can open more data or set texts on the
            // form.
            if (handOver)
                handOver(f);
        },
        [&](TModuleForm &f) {
            // The form's ResultText is read back first, then readBack runs.
            result = f.Text(QStringLiteral("ResultText"));
            if (readBack)
                readBack(f);
        },
        this);
    return result;
}

// Returns a preparer that appends one row carrying the given key, so the caller knows the new key
// beforehand and can locate it after the reload; for example InsertKeyed("ROWNO", key) appends a
// row whose ROWNO is key.
std::function<void(TClientDataSet &)> TDefinitionPage::InsertKeyed(const QString &keyField, const QString &key)
{
    return [keyField, key](TClientDataSet &row) {
        row.Append();
        row.FieldByName(keyField)->SetAsString(key);
    };
}

void TDefinitionPage::Reload(const QString &select, const QString &keyField, const QString &key)
{
    DataSetOpen(*DataSet, select);
    // With a key, the cursor goes to that row, or to the first row when it is not found, as after
    // a cancelled insert; with no key field it stays where opening left it.
    if (!keyField.isEmpty() && !DataSet->Locate(keyField, key))
        DataSet->First();
}

QString TDefinitionPage::Current(const char *field) const
{
    // Reads a field of the current row; callers check HasRows first.
    return DataSet->FieldByName(QLatin1String(field))->AsString();
}

bool TDefinitionPage::HasRows() const
{
    // A closed set counts as empty, so the row actions do nothing before Enter.
    return DataSet->Active() && !DataSet->IsEmpty();
}

void TDefinitionPage::SoftDeleteCurrent()
{
    // The row is kept in the table with SILINDI "True"; the selects of the pages that call this
    // skip such rows on their next load.
    DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("True"));
    DataSet->Post();
    SaveDataSet(*DataSet);
}

// --- Surveys ---------------------------------------------------------------------------------------

namespace {
// Newest surveys first; ROWNO orders surveys of the same date.
const QString SurveyList =
    QStringLiteral("Select * From ANKETLISTESI Where SILINDI <> 'True' ORDER BY TARIH DESC,ROWNO DESC");
const QString SurveyEditor = QStringLiteral("TLib_Ayarlar_FormAnket");
const QString SurveyCaption = QStringLiteral("ANKET TANIMLAMA EKRANI");
} // namespace

TSurveyPage::TSurveyPage(QWidget *parent)
    : TDefinitionPage(QStringLiteral("TabAnket"), QStringLiteral("ANKET TANIMLAMA"),
                      {col("BASLIK", QStringLiteral("BAŞLIK"), 160), col("ACIKLAMA", QStringLiteral("AÇIKLAMA")),
                       col("LINK", QStringLiteral("ANKET LİNKİ"), 160), col("TAMAMLANDI", "T", 24, "DURUM-1"),
                       col("TARIH", QStringLiteral("ANKET TARİHİ"), 90)},
                      EkleSilDetay, false, parent)
{
}

void TSurveyPage::Enter()
{
    Reload(SurveyList);
    Grid->setFocus();
}

void TSurveyPage::NewRow()
{
    // The key is made before the editor opens so the reload can move to the new row.
    const QString key = NewRowNo();
    // The editor's set is opened by key only to get the table's fields; InsertKeyed then appends
    // the row with the new key.
    RunEditor(SurveyEditor, SurveyCaption, RowByKeySelect("ANKETLISTESI", "ROWNO", "0"), InsertKeyed("ROWNO", key),
              ModeInsert);
    // The list is reloaded even after a cancel; the locate then falls back to the first row.
    Reload(SurveyList, "ROWNO", key);
}

void TSurveyPage::ChangeRow()
{
    if (!HasRows())
        return;
    const QString key = Current("ROWNO");
    // EditCurrentRow puts the reread row into edit before the form is handed over.
    RunEditor(SurveyEditor, SurveyCaption, RowByKeySelect("ANKETLISTESI", "ROWNO", key), EditCurrentRow, ModeEdit);
    Reload(SurveyList, "ROWNO", key);
}

void TSurveyPage::DeleteRow()
{
    // Deleting needs a row and a yes to the question; no right is checked here.
    if (HasRows() && ShowMessageForm(MessageQuestion, SilmekIstiyorMusunuz))
        SoftDeleteCurrent();
}

// --- Treatment states --------------------------------------------------------------------------------

namespace {
const QString TreatmentStateList = QStringLiteral("Select * From TEDAVI_DURUM Where SILINDI <> 'True' ORDER BY SIRANO");
const QString TreatmentStateEditor = QStringLiteral("TLib_Ayarlar_FormTedaviDurum");
const QString TreatmentStateCaption = QStringLiteral("TEDAVİ DURUM TANIMLAMA");
} // namespace

TTreatmentStatePage::TTreatmentStatePage(QWidget *parent)
    : TDefinitionPage(QStringLiteral("TabTedaviDurumu"), QStringLiteral("TEDAVİ DURUM TANIMLAMA"),
                      {col("DURUM", QStringLiteral("TEDAVİ DURUMU")), col("SIRANO", QStringLiteral("SIRA NO"), 70)},
                      EkleSilDetay, false, parent)
{
}

void TTreatmentStatePage::Enter()
{
    Reload(TreatmentStateList);
    Grid->setFocus();
}

void TTreatmentStatePage::NewRow()
{
    // Deleted rows keep their codes: the free code is looked for among all rows.
    const QString key = FirstFreeCode(QStringLiteral("ROWNO"), QStringLiteral("SELECT * FROM TEDAVI_DURUM"));
    // Same insert path as surveys, only the code comes from FirstFreeCode.
    RunEditor(TreatmentStateEditor, TreatmentStateCaption, RowByKeySelect("TEDAVI_DURUM", "ROWNO", "0"),
              InsertKeyed("ROWNO", key), ModeInsert);
    Reload(TreatmentStateList, "ROWNO", key);
}

void TTreatmentStatePage::ChangeRow()
{
    if (!HasRows())
        return;
    const QString key = Current("ROWNO");
    RunEditor(TreatmentStateEditor, TreatmentStateCaption, RowByKeySelect("TEDAVI_DURUM", "ROWNO", key), EditCurrentRow,
              ModeEdit);
    Reload(TreatmentStateList, "ROWNO", key);
}

void TTreatmentStatePage::DeleteRow()
{
    if (!HasRows())
        return;
    // The row's SILMEIZINYOK value decides whether it may go; a non-empty refusal text is shown as
    // a warning and nothing is deleted.
    const QString refusal = TreatmentStateDeleteRefusal(Current("SILMEIZINYOK"));
    if (!refusal.isEmpty()) {
        ShowMessageForm(MessageWarning, refusal);
        return;
    }
    if (ShowMessageForm(MessageQuestion, QStringLiteral("Kaydı silmek istediğinizden emin misiniz ?")))
        SoftDeleteCurrent();
}

// --- Patient groups ---------------------------------------------------------------------------------------

namespace {
const QString PatientGroupEditor = QStringLiteral("TLib_Ayarlar_FormHastaGrubuEkle");
const QString PatientGroupCaption = QStringLiteral("HASTA GRUBU KAYDI");
} // namespace

TPatientGroupPage::TPatientGroupPage(QWidget *parent)
    : TDefinitionPage(QStringLiteral("TabHastaGruplari"), QStringLiteral("HASTA GRUPLARI TANIMLAMA"),
                      {col("SUBE", QStringLiteral("ŞUBE"), 140), col("HASTAGRUBU", QStringLiteral("HASTA GRUBU"), 180),
                       col("ACIKLAMA", QStringLiteral("AÇIKLAMA"))},
                      EkleSilDetay, false, parent)
{
}

void TPatientGroupPage::Enter()
{
    // The groups of the session branch; this first load passes false, while the reloads after a
    // change pass true.
    Reload(PatientGroupListSelect(SessionBranchId, false));
    Grid->setFocus();
}

void TPatientGroupPage::NewRow()
{
    // The key is made inside the preparer, so the reload after a new group has no key to locate.
    RunEditor(
        PatientGroupEditor, PatientGroupCaption, RowByKeySelect("HASTAGRUPLARI", "ROWNO", "0"),
        [](TClientDataSet &row) {
            row.Append();
            row.FieldByName(QStringLiteral("ROWNO"))->SetAsString(NewRowNo());
            // A new group belongs to the session's branch.
            row.FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(SessionBranchId);
        },
        ModeInsert);
    Reload(PatientGroupListSelect(SessionBranchId, true));
}

void TPatientGroupPage::ChangeRow()
{
    if (!HasRows())
        return;
    const QString key = Current("ROWNO");
    RunEditor(PatientGroupEditor, PatientGroupCaption, RowByKeySelect("HASTAGRUPLARI", "ROWNO", key), EditCurrentRow,
              ModeEdit);
    Reload(PatientGroupListSelect(SessionBranchId, true), "ROWNO", key);
}

void TPatientGroupPage::DeleteRow()
{
    if (!HasRows() || !ShowMessageForm(MessageQuestion, QStringLiteral("Kayıt silinecektir. Emin misiniz ?")))
        return;
    // A group is removed through the statement PatientGroupDeleteSql builds rather than through
    // SoftDeleteCurrent, and the list is read again at once.
    TrySQLGonder(PatientGroupDeleteSql(Current("ROWNO")));
    Reload(PatientGroupListSelect(SessionBranchId, true));
}

// --- Payment states -----------------------------------------------------------------------------------------

namespace {
const QString PaymentStateList =
    QStringLiteral("Select * From CARIODEMESTATU Where SILINDI <> 'True' order by ODEMESTATU");
const QString PaymentStateEditor = QStringLiteral("TLib_Ayarlar_FormOdemeDurumuEkle");
const QString PaymentStateCaption = QStringLiteral("ÖDEME DURUMU ");
} // namespace

TPaymentStatePage::TPaymentStatePage(QWidget *parent)
    : TDefinitionPage(
          QStringLiteral("TabOdemeDurumu"), QStringLiteral("ÖDEME DURUM TANIMLAMA"),
          {col("ODEMESTATU", QStringLiteral("ÖDEME STATÜ"), 200), col("ACIKLAMA", QStringLiteral("AÇIKLAMA"))},
          EkleSilDetay, false, parent)
{
}

void TPaymentStatePage::Enter()
{
    Reload(PaymentStateList);
    Grid->setFocus();
}

void TPaymentStatePage::NewRow()
{
    const QString key = NewRowNo();
    // An empty mode: the editor form keeps its own Mode.
    RunEditor(PaymentStateEditor, PaymentStateCaption, RowByKeySelect("CARIODEMESTATU", "ROWNO", "0"),
              InsertKeyed("ROWNO", key), QString());
    Reload(PaymentStateList, "ROWNO", key);
}

void TPaymentStatePage::ChangeRow()
{
    if (!HasRows())
        return;
    const QString key = Current("ROWNO");
    RunEditor(PaymentStateEditor, PaymentStateCaption, RowByKeySelect("CARIODEMESTATU", "ROWNO", key), EditCurrentRow,
              QString());
    Reload(PaymentStateList, "ROWNO", key);
}

void TPaymentStatePage::DeleteRow()
{
    if (HasRows() && ShowMessageForm(MessageQuestion, QStringLiteral("Kaydı silmek istediğinizden emin misiniz")))
        SoftDeleteCurrent();
}

// --- Procedure groups ------------------------------------------------------------------------------------------

namespace {
const QString ProcedureGroupByName =
    QStringLiteral("Select * From ISLEM_GRUP Where SILINDI <>'True' order by ISLEM_ADI");
const QString ProcedureGroupEditor = QStringLiteral("TLib_Ayarlar_FormIslemGrup");
const QString ProcedureGroupCaption = QStringLiteral("İŞLEM GRUP TANIMLAMA");

QString liveRowSelect(const QString &table, const QString &key)
{
    // Builds a select for one live row: liveRowSelect("ISLEM_GRUP", key) gives the ISLEM_GRUP row
    // with that ROWNO when its SILINDI is not 'True', the key passed through QuotedSql.
    return QStringLiteral("Select * From ") + table + QStringLiteral(" Where SILINDI <>'True'AND ROWNO = ") +
           QuotedSql(key);
}
} // namespace

TProcedureGroupPage::TProcedureGroupPage(QWidget *parent)
    : TDefinitionPage(
          QStringLiteral("TabIslemGrup"), QStringLiteral("İŞLEM GRUP TANIMLAMA"),
          {col("ISLEM_ADI", QStringLiteral("İŞLEM GRUP ADI")), col("SIRANO", QStringLiteral("SIRA NO"), 70)},
          EkleSilDetay, false, parent)
{
}

void TProcedureGroupPage::Enter()
{
    // The statement from OrphanGroupMembersDeleteSql runs on every entry, before the groups are
    // listed.
    SQLGonder(OrphanGroupMembersDeleteSql());
    Reload(QStringLiteral("Select * From ISLEM_GRUP  Where SILINDI <>'True' order by SIRANO"));
    Grid->setFocus();
}

void TProcedureGroupPage::NewRow()
{
    const QString key = NewRowNo();
    RunEditor(ProcedureGroupEditor, ProcedureGroupCaption, liveRowSelect("ISLEM_GRUP", "0"), InsertKeyed("ROWNO", key),
              QString());
    Reload(ProcedureGroupByName, "ROWNO", key);
}

void TProcedureGroupPage::ChangeRow()
{
    if (!HasRows())
        return;
    const QString key = Current("ROWNO");
    RunEditor(ProcedureGroupEditor, ProcedureGroupCaption, liveRowSelect("ISLEM_GRUP", key), EditCurrentRow, QString());
    Reload(ProcedureGroupByName, "ROWNO", key);
}

void TProcedureGroupPage::DeleteRow()
{
    // No question is asked here; the current group is marked deleted at once.
    if (HasRows())
        SoftDeleteCurrent();
}

// --- Contract items -----------------------------------------------------------------------------------------------

namespace {
const QString ContractItemList =
    QStringLiteral("Select * From ISLEM_SOZLESME Where SILINDI <>'True' order by ISLEM_ADI");
const QString ContractItemEditor = QStringLiteral("TLib_Ayarlar_FormIslemSozlesme");
const QString ContractItemCaption = QStringLiteral("ONAM FORM TEDAVİ İŞLEM SÖZLEŞME");
} // namespace

TContractItemPage::TContractItemPage(QWidget *parent)
    : TDefinitionPage(
          QStringLiteral("TabSozlesme"),
          QStringLiteral("HASTA SÖZLEŞME TANIMLAMA (İşlemlere özel sözleşme kalemi tanımlama. Onam "
                         "formlar içeriğinde kullanılır)"),
          {col("ISLEM_ADI", QStringLiteral("BAŞLIK")), col("AKTIF", QStringLiteral("AKTİF"), 50, "DURUM-1")},
          EkleSilDetay, false, parent)
{
}

void TContractItemPage::Enter()
{
    Reload(ContractItemList);
    Grid->setFocus();
}

void TContractItemPage::NewRow()
{
    const QString key = NewRowNo();
    RunEditor(ContractItemEditor, ContractItemCaption, liveRowSelect("ISLEM_SOZLESME", "0"), InsertKeyed("ROWNO", key),
              QString());
    Reload(ContractItemList, "ROWNO", key);
}

void TContractItemPage::ChangeRow()
{
    if (!HasRows())
        return;
    const QString key = Current("ROWNO");
    RunEditor(ContractItemEditor, ContractItemCaption, RowByKeySelect("ISLEM_SOZLESME", "ROWNO", key), EditCurrentRow,
              QString());
    Reload(ContractItemList, "ROWNO", key);
}

void TContractItemPage::DeleteRow()
{
    if (HasRows() && ShowMessageForm(MessageQuestion, SilmekIstiyorMusunuz))
        SoftDeleteCurrent();
}

// --- Dental units ---------------------------------------------------------------------------------------------------

TUnitPage::TUnitPage(QWidget *parent)
    : TDefinitionPage(QStringLiteral("TabUnit"), QStringLiteral("KLİNİK ÜNİT TANIMLAMA EKRANI"),
                      {col("SUBE", QStringLiteral("ŞUBE"), 160), col("UNVANI", QStringLiteral("Unit"))}, YeniSilDetay,
                      true, parent)
{
    // Return and Enter in the grid open the current unit, as does a double click.
    EnterChanges = true;
    DataSet->setObjectName(QStringLiteral("DataSetUnit"));
    // The grid's set is built locally with three string fields instead of being opened from a
    // select, because Enter fills it row by row with a branch text worked out in code.
    DataSet->FieldDefs = {
        {"CARI_ID", TFieldType::String, 40}, {"SUBE", TFieldType::String, 200}, {"UNVANI", TFieldType::String, 200}};
    DataSet->CreateDataSet();
    // Rows are kept sorted by branch text, then unit name, in whatever order they are appended.
    DataSet->SetIndexFieldNames(QStringLiteral("SUBE;UNVANI"));
}

void TUnitPage::Enter()
{
    // The units are read into a local set first; SUBE comes from a subselect giving the title of
    // the unit's branch.
    TClientDataSet units;
    DataSetOpen(units, QStringLiteral("Select *, (Select UNVANI From SUBELER Where CARI_ID = KARTUNIT.SUBE_ID) as "
                                      "SUBE From KARTUNIT Where SILINDI <> 'True' ORDER BY UNVANI"));
    // Closing and recreating empties the set before it is refilled.
    DataSet->Close();
    DataSet->CreateDataSet();
    for (units.First(); !units.Eof(); units.Next()) {
        DataSet->Append();
        for (const char *f : {"CARI_ID", "UNVANI"})
            DataSet->FieldByName(QLatin1String(f))->SetAsString(units.FieldByName(QLatin1String(f))->AsString());
        // UnitBranchText turns the branch title into the text shown, depending on BranchesInUse.
        DataSet->FieldByName(QStringLiteral("SUBE"))
            ->SetAsString(UnitBranchText(units.FieldByName(QStringLiteral("SUBE"))->AsString(), BranchesInUse));
        DataSet->Post();
    }
    // MergeChangeLog empties the change log, so the copied rows are not left as pending changes.
    DataSet->MergeChangeLog();
    DataSet->First();
    Grid->setFocus();
}

void TUnitPage::openUnit(const QString &key, bool newRow)
{
    // Example: a unit with no branch id, or a branch with no title, keeps "ŞUBE : none"; a branch
    // titled X gives "ŞUBE : X"; when branches are not in use any existing unit shows "ŞUBE :
    // MERKEZ". A new unit always gets "ŞUBE : none".
    QString branchText = QStringLiteral("ŞUBE : none");
    if (!newRow) {
        const QString branch =
            LookupValueQuiet(QStringLiteral("Select SUBE_ID From KARTUNIT Where CARI_ID = ") + QuotedSql(key),
                             QStringLiteral("SUBE_ID"));
        // SUBELER is only looked up when the unit has a branch id.
        const QString title = branch.isEmpty()
                                  ? QString()
                                  : LookupValue(RowByKeySelect("SUBELER", "CARI_ID", branch), QStringLiteral("UNVANI"));
        if (!title.isEmpty())
            branchText = QStringLiteral("ŞUBE : ") + title;
        if (!BranchesInUse)
            branchText = QStringLiteral("ŞUBE : MERKEZ");
    }
    const auto prepare = [&](TClientDataSet &row) {
        if (!newRow) {
            EditCurrentRow(row);
            return;
        }
        // The author name comes from the user table, falling back to the session name when the
        // lookup gives nothing.
        QString author = LookupValueQuiet(RowByKeySelect("KULLANICI", "ROWNO", SessionUserId), "KULLANICIADI");
        row.Append();
        row.FieldByName(QStringLiteral("CARI_ID"))->SetAsString(key);
        // A new unit starts with RANDEVURENK 0 and the four appointment and agenda flags set to
        // "True".
        row.FieldByName(QStringLiteral("RANDEVURENK"))->SetAsString(QStringLiteral("0"));
        for (const char *f : {"RANDEVUDAVARMI", "RANDEVUDASECILIMI", "AJANDADAVARMI", "AJANDADASECILIMI"})
            row.FieldByName(QLatin1String(f))->SetAsString(QStringLiteral("True"));
        row.FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(QDate::currentDate());
        row.FieldByName(QStringLiteral("KAYDEDEN"))->SetAsString(author.isEmpty() ? SessionUserName : author);
        row.FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("False"));
    };
    // The branch text goes into the form's EditSube after the row is prepared.
    const QString result = RunEditor(QStringLiteral("TLib_Ayarlar_FormUnit"), QStringLiteral("UNIT KAYIT FORMU"),
                                     RowByKeySelect("KARTUNIT", "CARI_ID", newRow ? QStringLiteral("0") : key), prepare,
                                     newRow ? ModeInsert : ModeEdit,
                                     [&](TModuleForm &f) { f.SetText(QStringLiteral("EditSube"), branchText); });
    // After a save the whole list is rebuilt and the cursor moves to the unit's CARI_ID; a cancel
    // changes nothing.
    if (result != EditorTamam)
        return;
    Enter();
    DataSet->Locate(QStringLiteral("CARI_ID"), key);
}

void TUnitPage::NewRow()
{
    // The new unit's CARI_ID is made before the form opens, so the list can be located on it
    // afterwards.
    openUnit(NewRowNo(), true);
}

void TUnitPage::ChangeRow()
{
    if (HasRows())
        openUnit(Current("CARI_ID"), false);
}

void TUnitPage::DeleteRow()
{
    if (!HasRows() || !ShowMessageForm(MessageQuestion, QStringLiteral("Unit silmek istediğinizden emin misiniz ?")))
        return;
    // The unit is removed through the statement UnitDeleteSql builds, then the list is rebuilt.
    SQLGonderWithCursor(UnitDeleteSql(Current("CARI_ID")));
    Enter();
}

// --- Countries and provinces --------------------------------------------------------------------------------------

TProvincePage::TProvincePage(QWidget *parent)
    : TDefinitionPage(QStringLiteral("TabIL"), QStringLiteral("İL VE İLÇE TANIMLAMALARI"),
                      {col("ILADI", QStringLiteral("İLLER"))}, YeniSilDetay, false, parent)
{
    // The country box goes in the base's TopRow, which this page shows.
    auto *row = new QHBoxLayout(TopRow);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new TOLabel(TopRow);
    label->SetCaption(QStringLiteral("Ülke"));
    ComboUlke = new TOCombo(TopRow);
    ComboUlke->setObjectName(QStringLiteral("ComboUlke"));
    row->addWidget(label);
    row->addWidget(ComboUlke, 1);
    TopRow->show();
    // Only a user's choice of country reloads the provinces; Enter sets the index itself and then
    // calls loadProvinces.
    connect(ComboUlke, &QComboBox::activated, this, [this] { loadProvinces(); });
}

int TProvincePage::CountryId() const
{
    // The country ID kept as item data; with no selection currentData is an invalid QVariant,
    // which gives 0.
    return ComboUlke->currentData().toInt();
}

void TProvincePage::Enter()
{
    TClientDataSet countries;
    DataSetOpen(countries, QStringLiteral("Select * From ULKELER ORDER BY SIRA_NO, ULKE_ADI"));
    ComboUlke->clear();
    for (countries.First(); !countries.Eof(); countries.Next())
        ComboUlke->addItem(countries.FieldByName(QStringLiteral("ULKE_ADI"))->AsString(),
                           countries.FieldByName(QStringLiteral("ID"))->AsInteger());
    // The first country is selected when there is one; with none, the index -1 makes the province
    // list be read for country 0.
    ComboUlke->setCurrentIndex(ComboUlke->count() > 0 ? 0 : -1);
    loadProvinces();
    Grid->setFocus();
}

void TProvincePage::loadProvinces(const QString &code)
{
    // Provinces of the chosen country ordered by code; the cursor goes to code when it is given
    // and found, else to the first row.
    Reload(QStringLiteral("Select * From ILLER Where ULKE_KODU = ") + QuotedSql(QString::number(CountryId())) +
               QStringLiteral(" ORDER BY ILKODU"),
           QStringLiteral("ILKODU"), code);
}

void TProvincePage::openProvince(const QString &code, bool newRow)
{
    // A new province's code is only known from the form, read back from its IlKodu text.
    QString saved;
    const QString result = RunEditor(
        QStringLiteral("TLib_Ayarlar_FormYeniIl"), QStringLiteral("İL VE İLÇE KAYIT FORMU"),
        RowByKeySelect("ILLER", "ILKODU", newRow ? QStringLiteral("0") : code),
        [newRow](TClientDataSet &row) {
            if (newRow)
                row.Append();
            else
                EditCurrentRow(row);
        },
        newRow ? ModeInsert : ModeEdit,
        [&](TModuleForm &f) {
            // The form's district set is opened for this province, with key 0 for a new one, and
            // the form is given the current country.
            DataSetOpen(f.DataSet(QStringLiteral("DataSetIlce")),
                        QStringLiteral("Select * From ILCELER Where ILKODU = ") +
                            QuotedSql(newRow ? QStringLiteral("0") : code) + QStringLiteral(" Order By ILCEADI"));
            f.setProperty("UlkeKodu", CountryId());
        },
        [&](TModuleForm &f) { saved = f.Text(QStringLiteral("IlKodu")); });
    // After a save the list moves to the saved or edited province.
    if (result == EditorTamam)
        loadProvinces(newRow ? saved : code);
}

void TProvincePage::NewRow()
{
    openProvince(QString(), true);
}

void TProvincePage::ChangeRow()
{
    if (HasRows())
        openProvince(Current("ILKODU"), false);
}

void TProvincePage::DeleteRow()
{
    // Deletion here goes through DeleteDataSetRecord on the grid's set, with no check on the page
    // itself.
    DeleteDataSetRecord(*DataSet);
}

// --- Branches -------------------------------------------------------------------------------------------------------

TBranchPage::TBranchPage(QWidget *parent)
    : TDefinitionPage(QStringLiteral("TabSubeler"), QStringLiteral("ŞUBE TANIMLAMA EKRANI"),
                      {col("UNVANI", QStringLiteral("ÜNVANI"), 160),
                       col("TELEFON1", QStringLiteral("TELEFON - 1"), 100),
                       col("TELEFON2", QStringLiteral("TELEFON - 2"), 100), col("ADRES", QStringLiteral("ADRES")),
                       col("SEHIR", QStringLiteral("İL"), 80), col("SEMT", QStringLiteral("İLÇE"), 80),
                       col("KAYITTARIHI", QStringLiteral("KAYIT"), 80)},
                      {QStringLiteral("Yeni#"), QStringLiteral("Sil#"), QStringLiteral("Detay#")}, true, parent)
{
}

void TBranchPage::Enter()
{
    Reload(QStringLiteral("Select * From SUBELER Where SILINDI <> 'True' ORDER BY UNVANI"));
    // An empty branch table shows one MERKEZ row with CARI_ID 0, stamped as added by Admin today.
    if (DataSet->IsEmpty()) {
        // The centre is shown, never saved: the change log is emptied at once.
        DataSet->Append();
        DataSet->FieldByName(QStringLiteral("CARI_ID"))->SetAsString(QStringLiteral("0"));
        DataSet->FieldByName(QStringLiteral("UNVANI"))->SetAsString(QStringLiteral("MERKEZ"));
        DataSet->FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("False"));
        DataSet->FieldByName(QStringLiteral("KAYDEDEN"))->SetAsString(QStringLiteral("Admin"));
        DataSet->FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(QDate::currentDate());
        DataSet->Post();
        DataSet->MergeChangeLog();
    }
    Grid->setFocus();
}

void TBranchPage::openBranch(bool newRow)
{
    QString result;
    RunModuleForm(
        QStringLiteral("TLib_Cari_Form_Subeler"), QStringLiteral("FİRMA ŞUBE KARTI"),
        [&](TModuleForm &f) {
            // The branch card gets no DataSet: it gets its mode and, for an edit, the branch's
            // CARI_ID and title.
            f.SetText(QStringLiteral("Mode"), newRow ? ModeInsert : ModeEdit);
            // ResultText starts as "False"; the page reloads only when the card leaves EditorTamam
            // there.
            f.SetText(QStringLiteral("ResultText"), QStringLiteral("False"));
            if (!newRow) {
                f.SetText(QStringLiteral("CariId"), Current("CARI_ID"));
                f.SetText(QStringLiteral("Unvani"), Current("UNVANI"));
            }
        },
        [&](TModuleForm &f) { result = f.Text(QStringLiteral("ResultText")); }, this);
    if (result == EditorTamam)
        Enter();
}

void TBranchPage::NewRow()
{
    openBranch(true);
}

void TBranchPage::ChangeRow()
{
    if (HasRows())
        openBranch(false);
}

void TBranchPage::DeleteRow()
{
    if (!HasRows())
        return;
    // BranchDeleteRefusal decides for this CARI_ID whether the branch may go; a non-empty text is
    // shown as a warning instead.
    const QString refusal = BranchDeleteRefusal(Current("CARI_ID"));
    if (!refusal.isEmpty()) {
        ShowMessageForm(MessageWarning, refusal);
        return;
    }
    if (!ShowMessageForm(MessageQuestion,
                         Current("UNVANI") + QStringLiteral("#isimli şubeyi silmek istediğinizden emin misiniz ?")))
        return;
    // The reload after the soft delete brings back the MERKEZ row when no branch is left.
    SoftDeleteCurrent();
    Enter();
}
