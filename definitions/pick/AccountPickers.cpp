/*
 * Builds the account-side pick dialogs. Most of them are TListPickDialogs configured by a
 * TListPickSpec from the helpers below: caption, width, an SQL select built from the dialog's
 * BranchId or a dynamic property, a key field and the grid columns. The branch and box pickers
 * instead fill an in-memory string list themselves in LoadList, then reopen the chosen row by key
 * into a selection data set. Each ChooseCurrent override reads the current row, stores what
 * callers read afterwards, and then calls accept or FinishChosen. The account filter at the end
 * runs its per-group card picker from a static table whose order matches its combo items.
 */
#include "AccountPickers.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OLabel.h"
#include "OEdit.h"
#include "OPanel.h"
#include "PickLaunchers.h"
#include "PickSql.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Column names shared by most account tables; None is the key written for the "TÜMÜ" rows and the
// default for BranchId and GroupCode.
const QString CariId = QStringLiteral("CARI_ID");
const QString Unvani = QStringLiteral("UNVANI");
const QString None = QStringLiteral("none");

// The rows of a list of the shape "Select * From <table> Where SILINDI <>
// 'True'" + branch + " ORDER BY <order>".
std::function<QString(const TPickDialog &)> branchListSelect(const QString &table, const QString &order,
                                                             const QString &extra = QString())
{
    // Captures by value because the lambda outlives the arguments. It is given the dialog, so the
    // branch condition uses the BranchId the dialog holds when the select is built. For table
    // BANKALAR, order UNVANI and no extra, it gives "Select * From BANKALAR Where SILINDI <>
    // 'True'" + branch condition + " ORDER BY UNVANI".
    return [table, order, extra](const TPickDialog &d) {
        // `extra` goes before the branch condition, so it must begin with " AND".
        return QStringLiteral("Select * From ") + table + QStringLiteral(" Where SILINDI <> 'True'") + extra +
               BranchCondition(d.BranchId) + QStringLiteral(" ORDER BY ") + order;
    };
}

// The list shape shared by the bank and POS pickers: keyed by CARI_ID, ordered by name, with a
// delayed double click and ZeroRowWhenEmpty.
TListPickSpec bankLikeSpec(const QString &caption, const QString &table, const QList<TGridColumn> &columns)
{
    TListPickSpec s;
    s.Caption = caption;
    s.Select = branchListSelect(table, Unvani);
    s.Table = table;
    s.KeyField = CariId;
    s.Columns = columns;
    s.BranchHeader = true;
    s.DelayedDoubleClick = true;
    s.ZeroRowWhenEmpty = true;
    return s;
}

TListPickSpec instalmentSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("TAKSİT SAYISI SEÇİNİZ");
    s.Width = 340;
    // The POS key comes from the dynamic property "PosId" each time the select is built, so
    // callers set it before the list loads.
    s.Select = [](const TPickDialog &d) {
        return QStringLiteral("Select * From POSLAR_ORANLARI Where CARI_ID = ") +
               QuotedSql(d.property("PosId").toString()) + QStringLiteral(" ORDER BY TAKSIT_SAYISI");
    };
    s.Table = QStringLiteral("POSLAR_ORANLARI");
    // One POS has several instalment rows under the same CARI_ID, so rows are told apart by ROWNO.
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(QStringLiteral("TAKSIT_SAYISI"), QStringLiteral("TAKSİT SAYISI")),
                 PickColumn(QStringLiteral("NAKIT_ORANI"), QStringLiteral("ORAN"), 100)};
    s.ChooseCaption = QStringLiteral("Tamam#Enter");
    return s;
}

TListPickSpec parentAccountSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("HESAP SEÇİM EKRANI");
    s.Width = 560;
    // The extra condition leaves out rows whose UST_HESAP_KODU is '0'.
    s.Select = branchListSelect(QStringLiteral("CARIUSTHESAPLAR"), QStringLiteral("UST_HESAP_KODU"),
                                QStringLiteral(" AND UST_HESAP_KODU <>'0'"));
    s.Table = QStringLiteral("CARIUSTHESAPLAR");
    s.KeyField = QStringLiteral("ID");
    s.Columns = {PickColumn(QStringLiteral("HESAPADI"), QStringLiteral("HESAP ADI")),
                 PickColumn(QStringLiteral("UST_HESAP_KODU"), QStringLiteral("HESAP KODU"), 110),
                 PickColumn(QStringLiteral("SUBE_ADI"), QStringLiteral("ŞUBE"), 110)};
    s.BranchHeader = true;
    s.ZeroRowWhenEmpty = true;
    return s;
}

TListPickSpec cardSpec(const QString &caption, const QString &table)
{
    TListPickSpec s;
    s.Caption = caption;
    s.Width = 380;
    // The same shape as branchListSelect with UNVANI order, but without ZeroRowWhenEmpty or a
    // delayed double click.
    s.Select = [table](const TPickDialog &d) {
        return QStringLiteral("Select * From ") + table + QStringLiteral(" WHERE SILINDI <> 'True'") +
               BranchCondition(d.BranchId) + QStringLiteral(" Order By UNVANI");
    };
    s.Table = table;
    s.KeyField = CariId;
    s.Columns = {PickColumn(Unvani, QString())};
    s.GridName = QStringLiteral("ODBGrid1");
    s.BranchHeader = true;
    return s;
}

TListPickSpec accountSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("CARİ SEÇİM EKRANI");
    s.Width = 560;
    // No Table is set; TLib_Search_FormCariSec::ChooseCurrent reads the chosen row through
    // AccountByCodeSelect on HESAP_KODU.
    s.Select = [](const TPickDialog &d) { return AccountListSelect(d.BranchId); };
    s.KeyField = QStringLiteral("HESAP_KODU");
    s.Columns = {PickColumn(QStringLiteral("UST_HESAP_KODU"), QStringLiteral("ÜST HESAP KODU"), 140),
                 PickColumn(Unvani, QStringLiteral("CARİ HESAP"))};
    s.SearchField = Unvani;
    s.SearchCaption = QStringLiteral("Cari Hesap");
    s.BranchHeader = true;
    return s;
}

TListPickSpec institutionSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("KURUM SEÇİNİZ");
    s.Select = [](const TPickDialog &d) {
        // The constant 'False' CHECKBOX column gives every row an unticked state for the tick
        // column declared below.
        return QStringLiteral("Select *,'False' AS CHECKBOX From KARTANLASMALIKURUM WHERE SILINDI <> 'True'") +
               BranchCondition(d.BranchId) + QStringLiteral(" Order By UNVANI");
    };
    s.Table = QStringLiteral("KARTANLASMALIKURUM");
    s.KeyField = CariId;
    TGridColumn tick = PickColumn(QStringLiteral("CHECKBOX"), QString(), 19);
    tick.ImeName = QStringLiteral("CHECKBOX");
    s.Columns = {tick, PickColumn(Unvani, QStringLiteral("KURUM ADI"))};
    s.SearchField = Unvani;
    s.BranchHeader = true;
    s.CancelResult = QStringLiteral("Esc");
    return s;
}

TListPickSpec contactSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("REHBER SEÇİM");
    s.Width = 360;
    s.Select = [](const TPickDialog &d) {
        // The institution key is read from the dynamic property "KurumId" when the select is
        // built.
        return QStringLiteral("Select * From anlasmalikurumrehber Where KURUM_ID = ") +
               QuotedSql(d.property("KurumId").toString()) + QStringLiteral(" AND SILINDI<>'True' Order By UNVANI");
    };
    s.Table = QStringLiteral("anlasmalikurumrehber");
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(Unvani, QStringLiteral("UNVANI"))};
    s.ChooseCaption = QStringLiteral("Seçim#[F2]");
    return s;
}

// The in-memory list of string fields `fields` (name, size).
void CreateStringList(TClientDataSet &list, const QList<std::pair<QString, int>> &fields)
{
    // Clearing the definitions first lets LoadList call this again on every load, so the list is
    // rebuilt before rows are appended.
    list.FieldDefs.clear();
    for (const auto &[name, size] : fields)
        list.FieldDefs.push_back({name, TFieldType::String, size});
    list.CreateDataSet();
}

void AppendRow(TClientDataSet &list, const QStringList &values)
{
    // Values go to fields by position. Their order must match the order given to CreateStringList,
    // and there must be no more values than fields.
    list.Append();
    for (int i = 0; i < values.size(); ++i)
        list.Fields(i)->SetAsString(values[i]);
    list.Post();
}

// Opens `select` into `cards` and maps each CARI_ID text to its UNVANI. With a duplicate key,
// QHash::insert keeps the last row's name. LoadList uses these maps to name box owners.
QHash<QString, QString> namesByKey(TClientDataSet &cards, const QString &select)
{
    DataSetOpen(cards, select);
    QHash<QString, QString> names;
    const int key = cards.FieldByName(CariId)->Index();
    const int name = cards.FieldByName(Unvani)->Index();
    for (int i = 0; i < cards.RecordCount(); ++i)
        names.insert(cards.CellText(i, key), cards.CellText(i, name));
    return names;
}

} // namespace

// --- Branches ----------------------------------------------------------------

TLib_Search_FormSubeSec::TLib_Search_FormSubeSec(QWidget *parent)
    : TPickDialog(QStringLiteral("ŞUBE SEÇ"), 340, 420, parent), DataSet(NewDataSet(QStringLiteral("DataSet"))),
      DataSetSecim(NewDataSet(QStringLiteral("DataSetSecim"))), TimerKapat(new QTimer(this))
{
    // The fields are created here so the grid below has columns to bind before the first load.
    CreateStringList(*DataSet, {{CariId, 40}, {Unvani, 200}});
    Grid = AddGrid(QStringLiteral("GridListe"), DataSet, {PickColumn(Unvani, QStringLiteral("ŞUBELER"))});
    // False selects the immediate double-click choice; the box pickers pass their
    // DelayedDoubleClick flag here.
    ChooseOnDoubleClick(Grid, false);
    AddActions(QStringLiteral("Seç#Enter"));
    TimerKapat->setObjectName(QStringLiteral("TimerKapat"));
    // LoadList starts this timer when no branch exists, so the dialog rejects 100 ms after the
    // warning rather than from inside the load.
    TimerKapat->setSingleShot(true);
    TimerKapat->setInterval(100);
    connect(TimerKapat, &QTimer::timeout, this, [this] { reject(); });
}

void TLib_Search_FormSubeSec::LoadList()
{
    TClientDataSet branches;
    DataSetOpen(branches, QStringLiteral("Select * From SUBELER WHERE SILINDI <> 'True' Order By UNVANI"));
    // Rebuilds the list each load so rows from an earlier load do not remain.
    CreateStringList(*DataSet, {{CariId, 40}, {Unvani, 200}});
    if (branches.IsEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Hiç Şube Tanımlaması Yapılmamış !"));
        TimerKapat->start();
        return;
    }
    // The "TÜMÜ" row with key "none" comes first, so First() leaves the cursor on the all-branches
    // choice.
    AppendRow(*DataSet, {None, QStringLiteral("TÜMÜ")});
    for (branches.First(); !branches.Eof(); branches.Next())
        AppendRow(*DataSet, {branches.FieldByName(CariId)->AsString(), branches.FieldByName(Unvani)->AsString()});
    DataSet->First();
}

void TLib_Search_FormSubeSec::ChooseCurrent()
{
    if (DataSet->IsEmpty())
        return;
    // Reopens the full SUBELER row of the current key. For "none" no row matches, so a row with
    // key "none" and name "TÜMÜ" is appended instead, and callers still find a row in
    // DataSetSecim.
    DataSetOpen(*DataSetSecim,
                RowByKeySelect(QStringLiteral("SUBELER"), CariId, DataSet->FieldByName(CariId)->AsString()));
    if (DataSetSecim->IsEmpty()) {
        DataSetSecim->Append();
        DataSetSecim->FieldByName(CariId)->SetAsString(None);
        DataSetSecim->FieldByName(Unvani)->SetAsString(QStringLiteral("TÜMÜ"));
        DataSetSecim->Post();
    }
    DataSet->First();
    FinishChosen();
}

// --- Cash, cheque and bond boxes ---------------------------------------------

TBoxPickDialog::TBoxPickDialog(TBoxPickSpec spec, QWidget *parent)
    : TPickDialog(spec.Caption, 460, 470, parent), DataSetKasa(NewDataSet(QStringLiteral("DataSetKasa"))),
      DataSetKasaSecimi(NewDataSet(QStringLiteral("DataSetKasaSecimi"))),
      DataSetDoktor(NewDataSet(QStringLiteral("DataSetDoktor"))),
      DataSetPersonel(NewDataSet(QStringLiteral("DataSetPersonel"))), spec_(std::move(spec))
{
    // Created here so GridKasa has its columns before LoadList runs.
    CreateStringList(
        *DataSetKasa,
        {{QStringLiteral("_CARI_ID"), 40}, {QStringLiteral("_UNVANI"), 100}, {QStringLiteral("_YETKILI"), 100}});
    AddBranchHeader();
    GridKasa = AddGrid(QStringLiteral("GridKasa"), DataSetKasa,
                       {PickColumn(QStringLiteral("_UNVANI"), spec_.NameTitle),
                        PickColumn(QStringLiteral("_YETKILI"), QStringLiteral("YETKİLİ"), 170)});
    ChooseOnDoubleClick(GridKasa, spec_.DelayedDoubleClick);
    AddActions(QStringLiteral("Seç#Enter"));
}

void TBoxPickDialog::Started()
{
    TPickDialog::Started();
    // With HeaderOnlyForBranch, the branch header panel shows only when BranchId is not the
    // all-branches key; otherwise the base Started decides.
    if (spec_.HeaderOnlyForBranch)
        PanelSube->setVisible(!IsAllBranches(BranchId));
}

void TBoxPickDialog::LoadList()
{
    // Chosen becomes true only in ChooseCurrent, so each reload starts unchosen.
    Chosen = false;
    TClientDataSet central;
    // Makes sure spec_.Table holds the central row with CARI_ID "0". On the first load without it,
    // one is written with spec_.CentralName and the current time, then saved.
    DataSetOpen(central, RowByKeySelect(spec_.Table, CariId, QStringLiteral("0")));
    if (central.IsEmpty()) {
        central.Append();
        central.FieldByName(CariId)->SetAsString(QStringLiteral("0"));
        central.FieldByName(Unvani)->SetAsString(spec_.CentralName);
        central.FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDateTime(QDateTime::currentDateTime());
        central.FieldByName(QStringLiteral("KAYDEDEN"))->SetAsString(QStringLiteral("KELVARIS"));
        central.FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("False"));
        central.FieldByName(QStringLiteral("CHECKBOX"))->SetAsString(QStringLiteral("False"));
        central.Post();
        SaveDataSetQuiet(central);
    }
    // Name lookups by key for doctors and staff, passed to BoxOwnerText to build the owner column
    // from YETKILI_CARI_GRUP and YETKILI_CARI_ID.
    const auto doctors = namesByKey(*DataSetDoktor, QStringLiteral("Select * From KARTDOKTOR"));
    const auto staff = namesByKey(*DataSetPersonel, QStringLiteral("Select * From KARTPERSONEL"));
    TClientDataSet boxes;
    // BranchSql limits the rows to the dialog's branch. Ordering by owner group, then name, keeps
    // boxes of one owner kind together.
    DataSetOpen(boxes, QStringLiteral("Select * From ") + spec_.Table + QStringLiteral(" Where SILINDI <> 'True'") +
                           BranchSql() + QStringLiteral(" ORDER BY YETKILI_CARI_GRUP, UNVANI"));
    CreateStringList(
        *DataSetKasa,
        {{QStringLiteral("_CARI_ID"), 40}, {QStringLiteral("_UNVANI"), 100}, {QStringLiteral("_YETKILI"), 100}});
    // With no box rows at all, the list stays empty and ChooseCurrent returns without choosing.
    if (!boxes.IsEmpty()) {
        // The central box is listed first, with owner "Genel", only in the all-branches view.
        if (IsAllBranches(BranchId))
            AppendRow(*DataSetKasa, {QStringLiteral("0"), spec_.CentralName, QStringLiteral("Genel")});
        for (boxes.First(); !boxes.Eof(); boxes.Next()) {
            const QString key = boxes.FieldByName(CariId)->AsString();
            // Skips the table's own "0" row so the central box is not listed twice; trimming also
            // catches " 0".
            if (key.trimmed() == QLatin1String("0"))
                continue;
            AppendRow(*DataSetKasa,
                      {key, boxes.FieldByName(Unvani)->AsString(),
                       BoxOwnerText(boxes.FieldByName(QStringLiteral("YETKILI_CARI_GRUP"))->AsString(),
                                    boxes.FieldByName(QStringLiteral("YETKILI_CARI_ID"))->AsString(), doctors, staff)});
        }
    }
    DataSetKasa->First();
}

void TBoxPickDialog::ChooseCurrent()
{
    // Stops a pending delayed double-click so it cannot choose a second time.
    StopDelayedChoice();
    if (DataSetKasa->IsEmpty())
        return;
    // The caller reads the full chosen row from DataSetKasaSecimi, looked up by the list's
    // _CARI_ID.
    DataSetOpen(*DataSetKasaSecimi,
                RowByKeySelect(spec_.Table, CariId, DataSetKasa->FieldByName(QStringLiteral("_CARI_ID"))->AsString()));
    Chosen = true;
    accept();
}

// The spec fields in order: caption, table, central name, name title, DelayedDoubleClick,
// HeaderOnlyForBranch. Only the cash box delays its double click, and only the bond picker limits
// its header to a branch.
TLib_Search_FormKasaSec::TLib_Search_FormKasaSec(QWidget *parent)
    : TBoxPickDialog({QStringLiteral("KASA SEÇİNİZ"), QStringLiteral("KASALAR"), QStringLiteral("MERKEZ KASA"),
                      QStringLiteral("KASA ADI"), true, false},
                     parent)
{
}
TLib_Search_Form_CekSec::TLib_Search_Form_CekSec(QWidget *parent)
    : TBoxPickDialog({QStringLiteral("ÇEK PORTFÖYÜ SEÇİNİZ"), QStringLiteral("CEK_PORTFOYLERI"),
                      QStringLiteral("MERKEZ ÇEK KASASI"), QStringLiteral("PORTFÖY ADI"), false, false},
                     parent)
{
}
TLib_Search_Form_SenetSec::TLib_Search_Form_SenetSec(QWidget *parent)
    : TBoxPickDialog({QStringLiteral("SENET PORTFÖYÜ SEÇİNİZ"), QStringLiteral("SENET_PORTFOYLERI"),
                      QStringLiteral("MERKEZ SENET KASASI"), QStringLiteral("PORTFÖY ADI"), false, true},
                     parent)
{
}

// --- Banks, POS, instalments, parent accounts --------------------------------

TLib_Search_FormBankaSec::TLib_Search_FormBankaSec(QWidget *parent)
    : TListPickDialog(bankLikeSpec(QStringLiteral("BANKA SEÇİNİZ"), QStringLiteral("BANKALAR"),
                                   {PickColumn(Unvani, QStringLiteral("HESAP ADI")),
                                    PickColumn(QStringLiteral("BANKA_ADI"), QStringLiteral("BANKA ADI"), 120),
                                    PickColumn(QStringLiteral("SUBE_ADI"), QStringLiteral("ŞUBE"), 100),
                                    PickColumn(QStringLiteral("HESAP_NO"), QStringLiteral("HESAP NO"), 110)}),
                      parent)
{
}
TLib_Search_Form_PosSec::TLib_Search_Form_PosSec(QWidget *parent)
    : TListPickDialog(bankLikeSpec(QStringLiteral("POS SEÇİM FORMU"), QStringLiteral("POSLAR"),
                                   {PickColumn(Unvani, QStringLiteral("POS ADI"))}),
                      parent)
{
}
TLib_Search_FormTaksitSec::TLib_Search_FormTaksitSec(QWidget *parent) : TListPickDialog(instalmentSpec(), parent) {}
TLib_Search_FormUstHesapSec::TLib_Search_FormUstHesapSec(QWidget *parent) : TListPickDialog(parentAccountSpec(), parent)
{
}

// --- Account cards -------------------------------------------------------------

TAccountCardPickDialog::TAccountCardPickDialog(const QString &caption, const QString &table, QWidget *parent)
    : TListPickDialog(cardSpec(caption, table), parent)
{
}

TAccountCardPickDialog::TAccountCardPickDialog(TListPickSpec spec, QWidget *parent)
    : TListPickDialog(std::move(spec), parent)
{
}

void TAccountCardPickDialog::ChooseCurrent()
{
    // Stored before the base choice so the ChosenId and ChosenName properties hold the row. An
    // inactive or empty list leaves the earlier values in place.
    if (DataSet->Active() && !DataSet->IsEmpty()) {
        ChosenId = DataSet->FieldByName(CariId)->AsString();
        ChosenName = DataSet->FieldByName(Unvani)->AsString();
    }
    TListPickDialog::ChooseCurrent();
}

void TAccountCardPickDialog::CancelDialog()
{
    // Closing leaves DataSet inactive, which ChooseCurrent checks before reading it.
    DataSet->Close();
    TListPickDialog::CancelDialog();
}

TLib_Search_FormGenelCariSec::TLib_Search_FormGenelCariSec(QWidget *parent)
    : TAccountCardPickDialog(QStringLiteral("GENEL CARİ KART SEÇİMİ"), QStringLiteral("KARTGENELCARI"), parent)
{
}
TLib_Search_FormFirmaAvansSec::TLib_Search_FormFirmaAvansSec(QWidget *parent)
    : TAccountCardPickDialog(QStringLiteral("FİRMA & AVANS SEÇİMİ"), QStringLiteral("KARTAVANSCARI"), parent)
{
}
TLib_Search_FormMedikalSec::TLib_Search_FormMedikalSec(QWidget *parent)
    : TAccountCardPickDialog(QStringLiteral("MEDİKAL FİRMA SEÇİMİ"), QStringLiteral("KARTMEDIKALCARI"), parent)
{
}

TLib_Search_FormCariSec::TLib_Search_FormCariSec(QWidget *parent) : TListPickDialog(accountSpec(), parent)
{
    EditKodu = AddSearchEdit(QStringLiteral("EditKodu"), QStringLiteral("Üst Hesap Kodu"), DataSet,
                             QStringLiteral("UST_HESAP_KODU"), Grid);
    // The parent code is matched from its start, not anywhere in it.
    disconnect(EditKodu, &QLineEdit::textEdited, this, nullptr);
    // Replaces the handler AddSearchEdit wired. Both sides are case-folded, so typing "12" keeps
    // rows with codes "12" and "120.01" but drops "312".
    connect(EditKodu, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int code = DataSet->FieldByName(QStringLiteral("UST_HESAP_KODU"))->Index();
        const QString wanted = FoldCase(text);
        FilterList(*DataSet, [code, wanted](const TRecordBuffer &row) {
            // The cell is read as raw bytes and decoded as UTF-8 before folding.
            return FoldCase(QString::fromUtf8(row.Cell(code))).startsWith(wanted);
        });
    });
}

void TLib_Search_FormCariSec::ChooseCurrent()
{
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    // The full card is reopened by HESAP_KODU into DataSetSecim. The result is set to PickTamam
    // and the dialog accepts without the base ChooseCurrent.
    DataSetOpen(*DataSetSecim, AccountByCodeSelect(DataSet->FieldByName(QStringLiteral("HESAP_KODU"))->AsString()));
    ResultText = PickTamam;
    accept();
}

// --- Contracted institutions ---------------------------------------------------

TLib_Search_FormAnlasmaliKurumSec::TLib_Search_FormAnlasmaliKurumSec(QWidget *parent)
    : TListPickDialog(institutionSpec(), parent)
{
}

void TLib_Search_FormAnlasmaliKurumSec::Started()
{
    // Defaults are set before ShowTicksByMode and the base Started so both see them: Mode "1" and
    // BranchId "none" when the caller left them empty.
    if (Mode.isEmpty())
        Mode = QStringLiteral("1");
    if (BranchId.isEmpty())
        BranchId = None;
    ShowTicksByMode();
    TListPickDialog::Started();
}

void TLib_Search_FormAnlasmaliKurumSec::ChooseCurrent()
{
    // Every mode other than "2" chooses only the current row, and ChosenIds holds its single key.
    if (Mode != QLatin1String("2")) {
        if (!DataSet->Active() || DataSet->IsEmpty())
            return;
        ChosenIds = DataSet->FieldByName(CariId)->AsString();
        TListPickDialog::ChooseCurrent();
        return;
    }
    // In mode "2", the ticked keys decide. With keys 5 and 9, DataSetSecim holds the row of 5, and
    // ChosenIds joins both keys.
    const QStringList keys = TickedKeys();
    if (keys.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Kurum seçimi yapmadınız !"));
        return;
    }
    DataSetOpen(*DataSetSecim, RowByKeySelect(Spec().Table, CariId, keys.first()));
    ChosenIds = JoinedIds(keys, true);
    DataSet->First();
    FinishChosen();
}

TLib_Search_FormKurumRehber::TLib_Search_FormKurumRehber(QWidget *parent) : TListPickDialog(contactSpec(), parent) {}

void TLib_Search_FormKurumRehber::ChooseCurrent()
{
    // With no current row the key is empty. When the lookup yields no row, the warning tells where
    // contacts are defined and the dialog stays open.
    const QString key = DataSet->Active() && !DataSet->IsEmpty()
                            ? DataSet->FieldByName(QStringLiteral("ROWNO"))->AsString()
                            : QString();
    DataSetOpen(*DataSetSecim, RowByKeySelect(Spec().Table, QStringLiteral("ROWNO"), key));
    if (DataSetSecim->IsEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Cari Kartlar > Anlaşmalı Kurumlardan tanımlayabilirsiniz."));
        return;
    }
    FinishChosen();
}

// --- Account filter ---------------------------------------------------------------

namespace {

// One account group of the filter. `pick` runs that group's card picker into a data set and
// returns whether a card was chosen; `keyField` names the id column read afterwards.
struct TAccountGroup {
    const char *code, *item, *whole, *prefix;
    bool (*pick)(TClientDataSet &, const QString &branchId);
    const char *keyField;
};

// Combo item i maps to AccountGroups[i], so the order here is the combo order. Codes are not
// indexes ("199"), so GroupCode is always taken from `code`.
const TAccountGroup AccountGroups[] = {
    {"1", "Hasta", "Tüm Hastalar",
     "Hasta : ", [](TClientDataSet &ds, const QString &) { return PickPatient(QStringLiteral("2"), ds); }, "HASTA_ID"},
    {"2", "Doktor", "Tüm Doktorlar", "Doktor : ", PickDoctor, "CARI_ID"},
    {"3", "Personel", "Tüm Personeller", "Personel : ", PickStaffCard, "CARI_ID"},
    {"4", "Laboratuvar", "Tüm Laboratuvarlar", "Laboratuvar : ", PickLaboratory, "CARI_ID"},
    {"5", "Medikal Firma", "Tüm Medikal Firmalar", "Medikal : ", PickMedicalFirm, "CARI_ID"},
    {"6", "Genel Cari", "Tüm Genel Cari Kartlar", "GenelCari : ", PickGeneralAccount, "CARI_ID"},
    {"7", "Firma & Kişi Avans", "Tüm Firma Kişi Avans", "Firma&Kişi Avans : ", PickAdvanceAccount, "CARI_ID"},
    {"199", "Anlaşmalı Kurum", "Tüm Anlaşmlı Kurumlar", "Anlaşmalı Kurum: ", PickContractedInstitution, "CARI_ID"},
};

} // namespace

TLib_Search_FormCariKartSec::TLib_Search_FormCariKartSec(QWidget *parent)
    : TPickDialog(QStringLiteral("CARİ KART SEÇİM FORMU"), 420, 190, parent),
      DataSetCari(NewDataSet(QStringLiteral("DataSetCari")))
{
    auto *typeLabel = new TOLabel(Client());
    typeLabel->SetCaption(QStringLiteral("Cari Hesap Türü"));
    ComboIslemTuru = new TOCombo(Client());
    ComboIslemTuru->setObjectName(QStringLiteral("ComboIslemTuru"));
    for (const TAccountGroup &g : AccountGroups)
        ComboIslemTuru->addItem(QString::fromUtf8(g.item));
    // No item is selected at first, so the card button and the [Space] hint stay hidden until a
    // group is activated.
    ComboIslemTuru->setCurrentIndex(-1);
    // QComboBox::activated fires on a user choice, not on setCurrentIndex above.
    connect(ComboIslemTuru, &QComboBox::activated, this, &TLib_Search_FormCariKartSec::GroupChosen);
    auto *cardLabel = new TOLabel(Client());
    cardLabel->SetCaption(QStringLiteral("Cari Hesap"));
    auto *row = new QHBoxLayout;
    EditCari = new TOEdit(Client());
    EditCari->setObjectName(QStringLiteral("EditCari"));
    EditCari->setReadOnly(true);
    // eventFilter turns Space or a double click on the read-only edit into PickCard.
    EditCari->installEventFilter(this);
    ButtonSec = new TOBitBtn(Client());
    ButtonSec->setObjectName(QStringLiteral("ButtonSec"));
    ButtonSec->SetCaption(QStringLiteral("..."));
    ButtonSec->setFixedSize(32, 24);
    connect(ButtonSec, &QAbstractButton::clicked, this, &TLib_Search_FormCariKartSec::PickCard);
    PanelSpace = new TOPanel(Client());
    PanelSpace->setObjectName(QStringLiteral("PanelSpace"));
    auto *hint = new QHBoxLayout(PanelSpace);
    hint->setContentsMargins(2, 0, 2, 0);
    auto *space = new TOLabel(PanelSpace);
    space->SetCaption(QStringLiteral("[Space]"));
    hint->addWidget(space);
    row->addWidget(EditCari, 1);
    row->addWidget(PanelSpace);
    row->addWidget(ButtonSec);
    Column()->addWidget(typeLabel);
    Column()->addWidget(ComboIslemTuru);
    Column()->addWidget(cardLabel);
    Column()->addLayout(row);
    Column()->addStretch(1);
    AddActions(QStringLiteral("Tamam#F6"));
    // The shortcut is set after AddActions so F6 triggers Tamam.
    ActionTamam->setShortcuts({Qt::Key_F6});
}

void TLib_Search_FormCariKartSec::Started()
{
    // Each start resets the results to "none" and "T", and hides the card controls until a group
    // is chosen again.
    GroupCode = None;
    AccountId = QStringLiteral("T");
    ButtonSec->hide();
    PanelSpace->hide();
    TPickDialog::Started();
    ComboIslemTuru->setFocus();
}

void TLib_Search_FormCariKartSec::GroupChosen(int index)
{
    // Guards the -1 index and any index past the table.
    if (index < 0 || index >= int(std::size(AccountGroups)))
        return;
    const TAccountGroup &g = AccountGroups[index];
    ButtonSec->show();
    PanelSpace->show();
    GroupCode = QString::fromLatin1(g.code);
    // A new group means its whole set of cards: AccountId goes back to "T" and the edit shows that
    // group's "Tüm ..." text.
    AccountId = QStringLiteral("T");
    EditCari->setText(QString::fromUtf8(g.whole));
}

void TLib_Search_FormCariKartSec::PickCard()
{
    const int index = ComboIslemTuru->currentIndex();
    // A hidden button means no group has been chosen yet.
    if (!ButtonSec->isVisible() || index < 0 || index >= int(std::size(AccountGroups)))
        return;
    const TAccountGroup &g = AccountGroups[index];
    // Reset first, so a cancelled or empty pick leaves AccountId meaning the whole group.
    AccountId = QStringLiteral("T");
    if (!g.pick(*DataSetCari, BranchId) || !DataSetCari->Active() || DataSetCari->IsEmpty())
        return;
    // Patients are keyed by HASTA_ID and the other groups by CARI_ID. The edit then shows, for
    // example, "Doktor : " followed by the card's UNVANI.
    AccountId = DataSetCari->FieldByName(QString::fromLatin1(g.keyField))->AsString();
    EditCari->setText(QString::fromUtf8(g.prefix) + DataSetCari->FieldByName(Unvani)->AsString());
}

void TLib_Search_FormCariKartSec::ChooseCurrent()
{
    // Nothing is checked here; callers read GroupCode and AccountId, which hold "none" and "T"
    // when nothing was chosen.
    ResultText = PickTamam;
    accept();
}

bool TLib_Search_FormCariKartSec::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditCari && ButtonSec->isVisible()) {
        // Only while the card button shows. Space or a double click is consumed, so the read-only
        // edit never handles it.
        const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (space || event->type() == QEvent::MouseButtonDblClick) {
            PickCard();
            return true;
        }
    }
    return TPickDialog::eventFilter(watched, event);
}
