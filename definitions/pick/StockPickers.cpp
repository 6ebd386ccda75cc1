/*
 * Builds the pick dialogs of the stock side and of places: the stock search with its code and
 * group filters, and the country, province/district/neighbourhood, fixed asset, sterile item,
 * quantity and warehouse pickers. Most of them hand a TListPickSpec (caption, select, table, key,
 * columns, search field) to TListPickDialog, while the stock search lays out its own grid and
 * edits on TPickDialog. Started adjusts columns, captions and headers for the Mode around the base
 * Started, and LoadList or the spec's Select opens the list. ChooseCurrent (or confirm) loads the
 * chosen rows into a result data set and calls FinishChosen. The group and code filters pass a row
 * predicate to FilterList.
 */
#include "StockPickers.h"

#include "Barcode.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "PickSql.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// The select ends with "Where " so that each caller appends its own condition. GRUPB and MIKTARB
// carry the names of the stock group and of the quantity unit, looked up by their row numbers.
const QString StockSelect = QStringLiteral("Select *,(SELECT ADI FROM STOK_GRUPLARI WHERE ROWNO=GRUP) AS GRUPB,"
                                           "(SELECT ADI FROM MIKTAR_BIRIMLERI WHERE ROWNO=ADETBRIMI) AS MIKTARB "
                                           "From KARTSTOK Where ");

// The grid columns of the stock list. `prices` shows or hides FIYATI and FIYATBRIMI, which are
// reached by their indexes 6 and 7, so reordering the list must move those indexes with it.
QList<TGridColumn> stockColumns(bool prices)
{
    TGridColumn tick = PickColumn(QStringLiteral("CHECKBOX"), QString(), 19);
    tick.ImeName = QStringLiteral("CHECKBOX");
    QList<TGridColumn> columns = {tick,
                                  PickColumn(QStringLiteral("ADI"), QStringLiteral("STOK ADI")),
                                  PickColumn(QStringLiteral("KODU"), QStringLiteral("KODU"), 70),
                                  PickColumn(QStringLiteral("F_KODU"), QStringLiteral("2. KOD"), 70),
                                  PickColumn(QStringLiteral("GRUPB"), QStringLiteral("GRUBU"), 90),
                                  PickColumn(QStringLiteral("MIKTARB"), QStringLiteral("BİRİM"), 50),
                                  PickColumn(QStringLiteral("FIYATI"), QStringLiteral("BİRİM FİYATI"), 80),
                                  PickColumn(QStringLiteral("FIYATBRIMI"), QStringLiteral("BİRİM"), 45),
                                  PickColumn(QStringLiteral("KAYITTARIHI"), QStringLiteral("KAYIT TARİHİ"), 80),
                                  PickColumn(QStringLiteral("UPDATETARIHI"), QStringLiteral("SON İŞLEM T."), 80)};
    columns[6].Visible = prices;
    columns[7].Visible = prices;
    return columns;
}

// True when the whole text parses as a base-10 64-bit integer: "0042" passes, while "" and "12a"
// do not. This decides whether a code may also match KODU exactly.
bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// Every row is loaded with an unticked CHECKBOX column so that mode "2" can tick rows. The letter
// search narrows on the start of ULKE_ADI and keeps the SIRA_NO-then-name order.
TListPickSpec countrySpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("ÜLKE SEÇİNİZ");
    s.Width = 340;
    s.Select = [](const TPickDialog &) {
        return QStringLiteral("Select *,'False' AS CHECKBOX From ULKELER Order By SIRA_NO, ULKE_ADI");
    };
    s.LetterSelect = [](const TPickDialog &, const QString &letter) {
        return QStringLiteral("Select *,'False' AS CHECKBOX From ULKELER Where ULKE_ADI LIKE ") +
               LikePrefixSql(letter) + QStringLiteral(" Order By SIRA_NO, ULKE_ADI");
    };
    s.Table = QStringLiteral("ULKELER");
    s.KeyField = QStringLiteral("ID");
    TGridColumn tick = PickColumn(QStringLiteral("CHECKBOX"), QString(), 19);
    tick.ImeName = QStringLiteral("CHECKBOX");
    s.Columns = {tick, PickColumn(QStringLiteral("ULKE_ADI"), QStringLiteral("ÜLKELER"))};
    s.SearchField = QStringLiteral("ULKE_ADI");
    s.ChooseCaption = QStringLiteral("Tamam#Enter");
    return s;
}

// The table and field names of one place level: the table, the field that links a row to its
// parent level, the shown name, the key, and the column title.
struct TPlaceMode {
    const char *table, *parentField, *nameField, *keyField, *title;
};

// Mode "2" is districts and "3" is neighbourhoods. Any other mode, including an empty one, falls
// back to provinces.
TPlaceMode placeMode(const QString &mode)
{
    if (mode == QLatin1String("2"))
        return {"ILCELER", "ILKODU", "ILCEADI", "ROWNO", "İLÇE"};
    if (mode == QLatin1String("3"))
        return {"MAHALLE", "ILCEKODU", "MAHALLEADI", "ROWNO", "MAHALLE"};
    return {"ILLER", "ULKE_KODU", "ILADI", "ILKODU", "İL"};
}

// The select reads the dialog's "ParentCode" property at each load, so the launcher must set it
// before the list opens.
TListPickSpec placeSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("SEÇİM YAPINIZ");
    s.Width = 340;
    s.Select = [](const TPickDialog &d) { return PlaceListSelect(d.Mode, d.property("ParentCode").toString()); };
    s.LetterSelect = [](const TPickDialog &d, const QString &letter) {
        return PlaceListSelect(d.Mode, d.property("ParentCode").toString(), letter);
    };
    // Table, key and columns follow the mode (Started).
    s.Table = QStringLiteral("ILLER");
    s.KeyField = QStringLiteral("ILKODU");
    s.Columns = {PickColumn(QStringLiteral("ILADI"), QStringLiteral("İL"))};
    s.SearchField = QStringLiteral("ILADI");
    s.ChooseCaption = QStringLiteral("Tamam#Enter");
    return s;
}

} // namespace

// For provinces, a parent that is blank, "0" or not a number (toLongLong gives 0) becomes 215;
// districts and neighbourhoods take the parent as given, even blank. Mode "1", parent "" and
// letter "A" give "Select * From ILLER Where ULKE_CODE = <quoted 215> AND ILADI LIKE <prefix A>
// Order By ILADI".
QString PlaceListSelect(const QString &mode, const QString &parent, const QString &letter)
{
    const TPlaceMode m = placeMode(mode);
    QString code = parent;
    if (mode != QLatin1String("2") && mode != QLatin1String("3") && parent.trimmed().toLongLong() == 0)
        code = QStringLiteral("215");
    const QString name = QLatin1String(m.nameField);
    return QStringLiteral("Select * From ") + QLatin1String(m.table) + QStringLiteral(" Where ") +
           QLatin1String(m.parentField) + QStringLiteral(" = ") + QuotedSql(code) +
           (letter.isEmpty() ? QString()
                             : QStringLiteral(" AND ") + name + QStringLiteral(" LIKE ") + LikePrefixSql(letter)) +
           QStringLiteral(" Order By ") + name;
}

// --- Stock code filter ---------------------------------------------------------

TStockCodeFilter::TStockCodeFilter(const TClientDataSet &list, const QString &code)
    : code_(FoldCase(code.trimmed())), number_(isWholeNumber(code.trimmed())),
      secondCode_(list.FieldByName(QStringLiteral("F_KODU"))->Index()),
      code1_(list.FieldByName(QStringLiteral("KODU"))->Index())
{
}

// The second code is matched as a case-folded substring, while KODU must equal the code exactly as
// text. Code "12" passes F_KODU "ab12x" and KODU "12", but not KODU "0012" or "120".
bool TStockCodeFilter::operator()(const TRecordBuffer &row) const
{
    if (FoldCase(QString::fromUtf8(row.Cell(secondCode_))).contains(code_))
        return true;
    return number_ && QString::fromUtf8(row.Cell(code1_)) == code_;
}

// --- Stock search --------------------------------------------------------------

TLib_Search_FormStokBul::TLib_Search_FormStokBul(QWidget *parent)
    : TPickDialog(QStringLiteral("STOK ARAMA MENÜSÜ"), 900, 560, parent),
      DataSet(NewDataSet(QStringLiteral("DataSet"))),
      DataSetSecilenListee(NewDataSet(QStringLiteral("DataSetSecilenListee"))),
      DataSetCombo(NewDataSet(QStringLiteral("DataSetCombo")))
{
    BranchRightCode = QStringLiteral("4225");
    AddBranchHeader();
    GridListe = AddGrid(QStringLiteral("GridListe"), DataSet, stockColumns(true), Client());
    EditAdi =
        AddSearchEdit(QStringLiteral("EditAdi"), QStringLiteral("Adı"), DataSet, QStringLiteral("ADI"), GridListe);
    // The name edit's row takes the code and group after it.
    auto *searchRow = qobject_cast<QHBoxLayout *>(Column()->itemAt(Column()->count() - 1)->layout());
    auto *kodu = new TOLabel(Client());
    kodu->SetCaption(QStringLiteral("Kodu"));
    EditKodu = new TOEdit(Client());
    EditKodu->setObjectName(QStringLiteral("EditKodu"));
    EditKodu->setToolTip(QStringLiteral("[Enter]"));
    EditKodu->Tag = 1;
    // The filter catches Enter in the code edit so that eventFilter can run FilterByCode.
    EditKodu->installEventFilter(this);
    auto *grubu = new TOLabel(Client());
    grubu->SetCaption(QStringLiteral("Stok Grubu"));
    EditGrubu = new TOCombo(Client());
    EditGrubu->setObjectName(QStringLiteral("EditGrubu"));
    EditGrubu->setMinimumWidth(160);
    connect(EditGrubu, &QComboBox::activated, this, &TLib_Search_FormStokBul::FilterByGroup);
    for (QWidget *w : std::initializer_list<QWidget *>{kodu, EditKodu, grubu, EditGrubu})
        searchRow->addWidget(w);
    Column()->addWidget(GridListe, 1);
    GridListe->installEventFilter(this);
    // A title click sorts by that column, dates newest first.
    connect(GridListe, &TODBGrid::SelectColChanged, this, [this](int column) {
        // Clicks are ignored when nothing is loaded or when the column index is out of range.
        if (!DataSet->Active() || DataSet->IsEmpty() || column < 0 || column >= GridListe->ColumnCount())
            return;
        const QString field = GridListe->Column(column).FieldName;
        WholeList(*DataSet); // ticks first, in the order loaded
        // Only KAYITTARIHI and UPDATETARIHI end in TARIHI, so clicking either date title puts the
        // newest record at the top; every other column sorts ascending.
        DataSet->SetIndexFieldNames(field.endsWith(QLatin1String("TARIHI")) ? field + QStringLiteral(" DESC") : field);
        DataSet->First();
    });
    // Only mode "2" confirms on a double click from this handler; the other modes rely on ticks
    // and the action.
    connect(GridListe, &QAbstractItemView::doubleClicked, this, [this] {
        if (Mode == QLatin1String("2"))
            confirm();
    });
    AddActions(QStringLiteral("Tamam#F6"));
    ActionTamam->setShortcuts({Qt::Key_F6});
}

// In mode "2" the action reads "Seç" rather than "Tamam". The price columns are shown only when
// HasRight grants the session user the right passed here.
void TLib_Search_FormStokBul::Started()
{
    if (Mode == QLatin1String("2"))
        ActionTamam->setText(QStringLiteral("Seç#F6"));
    GridListe->SetColumns(stockColumns(HasRight(SessionUserId, QStringLiteral("3413"))));
    TPickDialog::Started();
    // The stock search shows its branch whatever the clinic's branch mode.
    PanelSube->setVisible(true);
    // The caption shows UNVANI of the current DataSetSube row only when that set holds rows and
    // BranchId is not all branches; otherwise it shows "MERKEZ".
    EditSube->setText(QStringLiteral("ŞUBE : ") +
                      (DataSetSube->Active() && !DataSetSube->IsEmpty() && !IsAllBranches(BranchId)
                           ? DataSetSube->FieldByName(QStringLiteral("UNVANI"))->AsString()
                           : QStringLiteral("MERKEZ")));
}

// Deleted cards are left out, the branch condition from BranchSql is added, and the list is sorted
// by name. The group combo is rebuilt on each load: first an empty item, which means no group
// filter, then "ROWNO. ADI" items, so ROWNO 12 with ADI "Sarf" becomes "12. Sarf".
void TLib_Search_FormStokBul::LoadList()
{
    ResultText = ShowResultText;
    OpenList(*DataSet,
             StockSelect + QStringLiteral("SILINDI <> 'True'") + BranchSql() + QStringLiteral(" ORDER BY ADI"));
    DataSetOpen(*DataSetCombo,
                QStringLiteral("Select * FROM STOK_GRUPLARI Where (SILINDI <> 'True' OR SILINDI IS NULL) ") +
                    BranchSql() + QStringLiteral(" Order By ROWNO"));
    EditGrubu->clear();
    EditGrubu->addItem(QString());
    for (DataSetCombo->First(); !DataSetCombo->Eof(); DataSetCombo->Next())
        EditGrubu->addItem(DataSetCombo->FieldByName(QStringLiteral("ROWNO"))->AsString().trimmed() +
                           QStringLiteral(". ") +
                           DataSetCombo->FieldByName(QStringLiteral("ADI"))->AsString().trimmed());
}

// The filter is built over DataSet's current field indexes. A blank code swaps in a keep-all
// predicate, so Enter on an empty edit brings the whole list back.
void TLib_Search_FormStokBul::FilterByCode()
{
    const TStockCodeFilter filter(*DataSet, EditKodu->text());
    if (filter.KeepsAll())
        FilterList(*DataSet, [](const TRecordBuffer &) { return true; });
    else
        FilterList(*DataSet, filter);
}

// The first two characters of the combo text are compared with GRUP as text, so "12. Sarf" keeps
// the rows whose GRUP is "12". The empty item keeps every row.
void TLib_Search_FormStokBul::FilterByGroup()
{
    const QString code = EditGrubu->currentText().left(2);
    const int group = DataSet->FieldByName(QStringLiteral("GRUP"))->Index();
    FilterList(*DataSet, [code, group](const TRecordBuffer &row) {
        return code.isEmpty() || QString::fromUtf8(row.Cell(group)) == code;
    });
}

// Enter in EditKodu runs the code filter and is consumed, so it does not reach the dialog. Enter
// on the grid confirms only in mode "2". Every other event goes to TPickDialog.
bool TLib_Search_FormStokBul::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == EditKodu) {
            FilterByCode();
            return true;
        }
        if (enter && watched == GridListe && Mode == QLatin1String("2")) {
            confirm();
            return true;
        }
    }
    return TPickDialog::eventFilter(watched, event);
}

void TLib_Search_FormStokBul::ChooseCurrent()
{
    confirm();
}

// Mode "2" reopens DataSetSecilenListee with the card of the current row, using an empty key when
// the list is empty. The other modes copy the ticked rows from DataSet into it.
void TLib_Search_FormStokBul::confirm()
{
    if (Mode == QLatin1String("2")) {
        const QString key = DataSet->Active() && !DataSet->IsEmpty()
                                ? DataSet->FieldByName(QStringLiteral("ROWNO"))->AsString()
                                : QString();
        DataSetOpen(*DataSetSecilenListee, StockSelect + QStringLiteral("ROWNO = ") + QuotedSql(key));
    } else {
        // Ticked rows count also when the current filter hides them.
        LoadTickedRows(*DataSet, *DataSetSecilenListee);
        DataSetSecilenListee->CommandText = StockSelect + QStringLiteral("ROWNO = 'yok'");
    }
    FinishChosen();
}

// --- Countries -------------------------------------------------------------------

TLib_Search_FormUlkesec::TLib_Search_FormUlkesec(QWidget *parent) : TListPickDialog(countrySpec(), parent)
{
    // The base double-click handler is removed so that mode "2" can tick the row instead of
    // choosing it.
    disconnect(Grid, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Mode != QLatin1String("2")) {
            ChooseCurrent();
        } else if (DataSet->Active() && !DataSet->IsEmpty()) {
            DataSet->Edit();
            DataSet->FieldByName(QStringLiteral("CHECKBOX"))->SetAsString(QStringLiteral("True"));
            DataSet->Post();
        }
    });
}

void TLib_Search_FormUlkesec::Started()
{
    ShowTicksByMode();
    TListPickDialog::Started();
}

// In single mode an empty list does nothing, and otherwise the current ID becomes ChosenIds. In
// mode "2" having no tick warns and keeps the dialog open. DataSetSecim then receives only the
// first ticked country's row, while ChosenIds holds all the ticked keys.
void TLib_Search_FormUlkesec::ChooseCurrent()
{
    if (Mode != QLatin1String("2")) {
        if (!DataSet->Active() || DataSet->IsEmpty())
            return;
        ChosenIds = DataSet->FieldByName(QStringLiteral("ID"))->AsString();
        TListPickDialog::ChooseCurrent();
        return;
    }
    const QStringList keys = TickedKeys();
    if (keys.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Ülke seçimi yapmadınız !"));
        return;
    }
    DataSetOpen(*DataSetSecim, RowByKeySelect(Spec().Table, Spec().KeyField, keys.first()));
    ChosenIds = JoinedIds(keys, false);
    DataSet->First();
    FinishChosen();
}

// --- Places ----------------------------------------------------------------------

TLib_Search_FormIlIlceSec::TLib_Search_FormIlIlceSec(QWidget *parent) : TListPickDialog(placeSpec(), parent) {}

// The table, key, search field and single column are switched to the mode's level before the base
// Started, so the base loads and searches that level. Mode "3", for example, gives MAHALLE, ROWNO,
// MAHALLEADI and the title "MAHALLE". EditAdi's "SearchField" property follows, so typing searches
// the same name field.
void TLib_Search_FormIlIlceSec::Started()
{
    const TPlaceMode m = placeMode(Mode);
    TListPickSpec &spec = MutableSpec();
    spec.Table = QLatin1String(m.table);
    spec.KeyField = QLatin1String(m.keyField);
    spec.SearchField = QLatin1String(m.nameField);
    spec.Columns = {PickColumn(spec.SearchField, QString::fromUtf8(m.title))};
    Grid->SetColumns(spec.Columns);
    EditAdi->setProperty("SearchField", spec.SearchField);
    TListPickDialog::Started();
}

// --- Fixed assets ------------------------------------------------------------------

namespace {

// Callers append " AND ..." conditions and their own order after this where clause.
const QString AssetList = QStringLiteral("Select * From KARTDEMIRBAS  Where SILINDI <> 'True'");

// The condition comes from the dialog's "GroupCode" property: an empty code adds nothing, and
// otherwise it is " AND <field>=<quoted code>". The asset list uses it on GRUBU and the group
// combo on ROWNO, so one GroupCode limits both.
QString groupCondition(const TPickDialog &d, const char *field)
{
    const QString code = d.property("GroupCode").toString();
    return code.isEmpty() ? QString()
                          : QStringLiteral(" AND ") + QLatin1String(field) + QStringLiteral("=") + QuotedSql(code);
}

TListPickSpec assetSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("MALZEME SEÇİNİZ");
    s.Width = 400;
    s.Select = [](const TPickDialog &d) {
        return AssetList + groupCondition(d, "GRUBU") + QStringLiteral(" ORDER BY ADI");
    };
    s.Table = QStringLiteral("KARTDEMIRBAS");
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(QStringLiteral("ADI"), QStringLiteral("DEMİRBAŞ ADI"))};
    s.SearchField = QStringLiteral("ADI");
    return s;
}

// The list shows only unused items when the AYAR row 0 value A32 is exactly "True"; any other
// value lists used items too. The setting is read again at each load.
TListPickSpec sterileSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("STERİL MALZEME SEÇİM EKRANI");
    s.Width = 520;
    s.Select = [](const TPickDialog &) {
        return SterileListSelect(LookupValue(QStringLiteral("Select * From AYAR Where ROWNO = '0'"),
                                             QStringLiteral("A32")) == QLatin1String("True"));
    };
    s.Table = QStringLiteral("BAKIMSTERILMALZEME");
    s.KeyField = QStringLiteral("BROWNO");
    s.Columns = {PickColumn(QStringLiteral("ADI"), QStringLiteral("MALZEME")),
                 PickColumn(QStringLiteral("OTOKLAVNO"), QStringLiteral("OTOKLAV NO"), 90),
                 PickColumn(QStringLiteral("STERILNO"), QStringLiteral("SIRA"), 50),
                 PickColumn(QStringLiteral("TARIH"), QStringLiteral("TARIH"), 80)};
    // Name and barcode number in one column, apart by a line break that no typed text holds.
    s.SearchField = QStringLiteral("_ARAMA");
    return s;
}

} // namespace

// Each item is joined to its maintenance record, and only records with GERCEKLESTIMI and
// STERILIZASYON both 'True' are kept, newest date first. SELECT * brings both B.ROWNO and K.ROWNO,
// so the alias BROWNO carries the item's own key. CONCAT_WS skips NULLs, so an item without a
// barcode still has its name in _ARAMA.
QString SterileListSelect(bool onlyUnused)
{
    return QStringLiteral("SELECT * ,B.ROWNO AS BROWNO, CONCAT_WS(CHAR(10), B.ADI, B.BARKODNO) AS _ARAMA "
                          "FROM BAKIMSTERILMALZEME B LEFT JOIN KARTDEMIRBASBAKIM K ON B.BAKIMID=K.ROWNO WHERE ") +
           (onlyUnused ? QStringLiteral(" B.ISUSED='False' AND ") : QString()) +
           QStringLiteral(" K.GERCEKLESTIMI=  'True' AND K.STERILIZASYON=  'True' "
                          "ORDER BY K.TARIH DESC,B.BAKIMID,B.DEMIRBASID,B.STERILNO");
}

// The group row is inserted at index 0 of the column, above everything the base added. The barcode
// button takes no focus, so pressing it leaves focus where it was.
TLib_Search_FormDemirbasBul::TLib_Search_FormDemirbasBul(QWidget *parent) : TListPickDialog(assetSpec(), parent)
{
    auto *label = new TOLabel(Client());
    label->SetCaption(QStringLiteral("Grup"));
    EditGrubu = new TOCombo(Client());
    EditGrubu->setObjectName(QStringLiteral("EditGrubu"));
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(EditGrubu, 1);
    Column()->insertLayout(0, row);
    connect(EditGrubu, &QComboBox::activated, this, &TLib_Search_FormDemirbasBul::FilterByGroup);
    ActionBarkod = new QAction(QStringLiteral("Barkod"), this);
    ActionBarkod->setObjectName(QStringLiteral("ActionBarkod"));
    connect(ActionBarkod, &QAction::triggered, this, [this] { FindByBarcode(ScanBarcode().ProductCode); });
    auto *barcode = new TOBitBtn(Client());
    barcode->SetAction(ActionBarkod);
    barcode->setFixedSize(90, 26);
    barcode->setFocusPolicy(Qt::NoFocus);
    row->addWidget(barcode);
}

// The group combo is filled from a local data set before the base Started, and focus then goes to
// the combo after it.
void TLib_Search_FormDemirbasBul::Started()
{
    TClientDataSet groups;
    FillGroupCombo(EditGrubu, groups,
                   QStringLiteral("Select * FROM DEMIRBAS_GRUPLARI Where SILINDI <> 'True'") +
                       groupCondition(*this, "ROWNO") + QStringLiteral(" Order By ROWNO"),
                   QStringLiteral("ROWNO,ADI"));
    TListPickDialog::Started();
    EditGrubu->setFocus();
}

// The first two characters of the combo text are compared with GRUBU as text, so "05. Cihaz" keeps
// the cards whose GRUBU is "05". The empty item keeps every card.
void TLib_Search_FormDemirbasBul::FilterByGroup()
{
    const QString code = EditGrubu->currentText().left(2);
    const int group = DataSet->FieldByName(QStringLiteral("GRUBU"))->Index();
    FilterList(*DataSet, [code, group](const TRecordBuffer &row) {
        return code.isEmpty() || QString::fromUtf8(row.Cell(group)) == code;
    });
}

// The list is reloaded with the cards whose ROWNO appears as S_ROWNO for that barcode in
// MSTOKBARKOD. Deleted cards are still left out, but GroupCode and the combo are ignored.
void TLib_Search_FormDemirbasBul::FindByBarcode(const QString &productCode)
{
    if (productCode.trimmed().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Barkod okunamadı !"));
        return;
    }
    OpenList(*DataSet, AssetList + QStringLiteral(" AND ROWNO IN (SELECT S_ROWNO FROM MSTOKBARKOD WHERE BARKODU=") +
                           QuotedSql(productCode.trimmed()) + QStringLiteral(") ORDER BY ADI"));
}

// --- Sterile items -------------------------------------------------------------------

TLib_Search_FormBakimSterilBul::TLib_Search_FormBakimSterilBul(QWidget *parent) : TListPickDialog(sterileSpec(), parent)
{
}

void TLib_Search_FormBakimSterilBul::Started()
{
    TListPickDialog::Started();
    // The list covers every branch.
    if (PanelSube)
        PanelSube->hide();
}

// DataSetSecim is reopened with the current item by its BROWNO, using an empty key when the list
// is empty. FinishChosen is called in either case.
void TLib_Search_FormBakimSterilBul::ChooseCurrent()
{
    const QString key = DataSet->Active() && !DataSet->IsEmpty()
                            ? DataSet->FieldByName(QStringLiteral("BROWNO"))->AsString()
                            : QString();
    DataSetOpen(*DataSetSecim, QStringLiteral("SELECT *,B.ROWNO AS BROWNO  FROM BAKIMSTERILMALZEME B LEFT JOIN "
                                              "KARTDEMIRBASBAKIM K ON B.BAKIMID=K.ROWNO WHERE B.ROWNO= ") +
                                   QuotedSql(key));
    if (DataSet->Active())
        DataSet->First();
    FinishChosen();
}

// --- Quantity ----------------------------------------------------------------------------

TLib_Muhasebe_FormSterilAdet::TLib_Muhasebe_FormSterilAdet(QWidget *parent)
    : TPickDialog(QStringLiteral("ADET EKLEME"), 260, 110, parent)
{
    auto *row = new QHBoxLayout;
    auto *label = new TOLabel(Client());
    label->SetCaption(QStringLiteral("Adet"));
    EditDosyaNo = new TOEdit(Client());
    EditDosyaNo->setObjectName(QStringLiteral("EditDosyaNo"));
    // The validator accepts whole numbers from 0 to 1000000 only.
    EditDosyaNo->setValidator(new QIntValidator(0, 1000000, EditDosyaNo));
    EditDosyaNo->Tag = 1;
    row->addWidget(label);
    row->addWidget(EditDosyaNo, 1);
    Column()->addLayout(row);
    AddActions(QStringLiteral("Tamam#[Enter]"));
}

// Each showing resets the count to 1 and selects the text, so typing a number replaces it.
void TLib_Muhasebe_FormSterilAdet::Started()
{
    TPickDialog::Started();
    EditDosyaNo->setText(QStringLiteral("1"));
    Count = 1;
    EditDosyaNo->setFocus();
    EditDosyaNo->selectAll();
}

// Text that does not parse, such as an empty edit, leaves the dialog open and Count unchanged.
void TLib_Muhasebe_FormSterilAdet::ChooseCurrent()
{
    bool ok = false;
    const int count = EditDosyaNo->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    Count = count;
    Chosen = true;
    accept();
}

// --- Warehouses ----------------------------------------------------------------------------

namespace {

// The warehouses are limited to the dialog's BranchId through BranchCondition and sorted by
// SIRANO, then by title. CARI_ID is the key handed to the account card dialog.
TListPickSpec warehouseSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("DEPO SEÇİM FORMU");
    s.Width = 360;
    s.Select = [](const TPickDialog &d) {
        return QStringLiteral("Select * From DEPOLAR Where SILINDI <> 'True'") + BranchCondition(d.BranchId) +
               QStringLiteral(" ORDER BY SIRANO,UNVANI");
    };
    s.Table = QStringLiteral("DEPOLAR");
    s.KeyField = QStringLiteral("CARI_ID");
    s.Columns = {PickColumn(QStringLiteral("UNVANI"), QString())};
    s.SearchField = QStringLiteral("UNVANI");
    s.BranchHeader = true;
    return s;
}

} // namespace

TLib_Muhasebe_FormDepoSec::TLib_Muhasebe_FormDepoSec(QWidget *parent) : TAccountCardPickDialog(warehouseSpec(), parent)
{
}

// The doctor button of the account card dialog is hidden after the base Started.
void TLib_Muhasebe_FormDepoSec::Started()
{
    TAccountCardPickDialog::Started();
    ButtonDoktorSec->hide();
}
