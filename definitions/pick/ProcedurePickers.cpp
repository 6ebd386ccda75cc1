/*
 * Two list dialogs built on TListPickDialog: one picks procedures (ISLEM rows) of the tariff, the
 * other a laboratory's work (LABISLEM rows). Each spec function fixes a dialog's table, key and
 * grid columns, and each constructor adds combos above the grid through comboRow. The procedure
 * dialog keeps its current select in listSelect_; the category and group combos rewrite it and
 * LoadList runs it. In mode "2" the choice is the set of ticked rows. The lab dialog takes its
 * first select from the list dataset as it stands when LoadList first runs, then narrows the rows
 * by the chosen group.
 */
#include "ProcedurePickers.h"

#include "ComboFill.h"
#include "DataSets.h"
#include "Database.h"
#include "OCombo.h"
#include "OLabel.h"
#include "PickSql.h"
#include "SqlText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The selection dataset is opened with this select in Started, and it is set back to it after the
// ticked rows are loaded in mode "2"; it gives the selection ISLEM's columns.
const QString NoProcedure = QStringLiteral("Select * From ISLEM Where ISLEM_ID ='yok'");

TListPickSpec procedureSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("OPERASYON SEÇİNİZ");
    s.Width = 520;
    s.Table = QStringLiteral("ISLEM");
    s.KeyField = QStringLiteral("ISLEM_ID");
    // The tick column shows the CHECKBOX field that both procedure selects add to every row as
    // 'False'.
    TGridColumn tick = PickColumn(QStringLiteral("CHECKBOX"), QString(), 19);
    tick.ImeName = QStringLiteral("CHECKBOX");
    s.Columns = {tick, PickColumn(QStringLiteral("ISLEMADI"), QStringLiteral("OPERASYONLAR"))};
    s.ShowResult.clear();
    s.CancelResult = QStringLiteral("Esc");
    return s;
}

TListPickSpec labWorkSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("İŞLEM SEÇİNİZ");
    s.Width = 560;
    s.Table = QStringLiteral("LABISLEM");
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(QStringLiteral("ISLEMADI"), QStringLiteral("İŞLEM ADI")),
                 PickColumn(QStringLiteral("VADEGUN"), QStringLiteral("GÜN"), 50),
                 PickColumn(QStringLiteral("TUTAR"), QStringLiteral("FİYAT"), 90),
                 PickColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("PARA"), 60)};
    s.SelectionIsList = true;
    return s;
}

// A caption and a combo in one row above the list.
TOCombo *comboRow(QVBoxLayout *column, int at, QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = new TOLabel(parent);
    label->SetCaption(caption);
    auto *combo = new TOCombo(parent);
    combo->setObjectName(name);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo, 1);
    // The row is inserted at `at` in the dialog's column, so calls with 0 and then 1 put the rows
    // above the list in that order.
    column->insertLayout(at, row);
    return combo;
}

} // namespace

QStringList ProcedureCategories()
{
    // A category's position in this list is its ISLEMGURUBU number, because SelectCategory passes
    // the combo index straight on: "Tedavi ve Endodonti" at index 2 gives ISLEMGURUBU = '2'.
    return {QStringLiteral("Diagnoz"),        QStringLiteral("Muayene"),  QStringLiteral("Tedavi ve Endodonti"),
            QStringLiteral("Pedodonti"),      QStringLiteral("Protez"),   QStringLiteral("Ağız, Diş ve Çene Cerrahisi"),
            QStringLiteral("Periodontoloji"), QStringLiteral("Ortodonti")};
}

QString ProceduresOfCategorySelect(int category)
{
    // The constant CHECKBOX column starts every row unticked; deleted procedures are left out, and
    // rows come in SIRANO order.
    return QStringLiteral("Select *,'False' AS CHECKBOX From ISLEM Where ISLEMGURUBU = '%1' AND SILINDI <> 'True' "
                          "ORDER BY SIRANO")
        .arg(category);
}

QString ProceduresOfGroupSelect(const QString &groupKey)
{
    // These are the procedures linked to one group through ISLEM_GRUP_TEDAVI, with the group given
    // by its key from the hidden id combo.
    return QStringLiteral("Select *,'False' AS CHECKBOX From ISLEM Where ISLEM_ID IN (SELECT TEDAVI_ID FROM "
                          "ISLEM_GRUP_TEDAVI WHERE GRUP_ID = ") +
           QuotedSql(groupKey) + QStringLiteral(") AND SILINDI <> 'True' ORDER BY SIRANO");
}

// --- Procedures of the tariff ------------------------------------------------------

TLib_Search_FormIslemAra::TLib_Search_FormIslemAra(QWidget *parent)
    : TListPickDialog(procedureSpec(), parent), DataSetGrup(NewDataSet(QStringLiteral("DataSetGrup")))
{
    ComboStatu = comboRow(Column(), 0, Client(), QStringLiteral("ComboStatu"), QStringLiteral("Kategori"));
    ComboStatu->addItems(ProcedureCategories());
    comboGrupText = comboRow(Column(), 1, Client(), QStringLiteral("comboGrupText"),
                             QStringLiteral("İşlem Grup  (Ayarlar Ekranından Grup oluşturabilir)"));
    // comboGrupID stays hidden and runs parallel to comboGrupText. FillComboPair puts each group's
    // ROWNO at the same index as its name, and SelectGroup reads the key by that index.
    comboGrupID = new TOCombo(Client());
    comboGrupID->setObjectName(QStringLiteral("comboGrupID"));
    comboGrupID->hide();
    connect(ComboStatu, &QComboBox::activated, this, &TLib_Search_FormIslemAra::SelectCategory);
    connect(comboGrupText, &QComboBox::activated, this, &TLib_Search_FormIslemAra::SelectGroup);
    // The base dialog's double-click handler is dropped so that a double-click does not end the
    // dialog in mode "2", where rows are chosen by ticking.
    disconnect(Grid, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Mode != QLatin1String("2"))
            ChooseCurrent();
    });
}

void TLib_Search_FormIslemAra::Started()
{
    ShowTicksByMode();
    DataSetOpen(*DataSetGrup, QStringLiteral("Select * From ISLEM_GRUP Where SILINDI <> 'True' ORDER BY SIRANO"));
    FillComboPair(*DataSetGrup, QStringLiteral("ROWNO"), QStringLiteral("ISLEM_ADI"), QString(), comboGrupText,
                  comboGrupID);
    // Setting the index from code does not emit activated, so the matching select for category 2
    // is set by hand on the next line. The two must be changed together.
    ComboStatu->setCurrentIndex(2);
    listSelect_ = ProceduresOfCategorySelect(2);
    // The selection is opened with the procedure table's columns before the base Started runs.
    DataSetOpen(*DataSetSecim, NoProcedure);
    TListPickDialog::Started();
    Grid->setFocus();
}

void TLib_Search_FormIslemAra::LoadList()
{
    OpenList(*DataSet, listSelect_);
}

void TLib_Search_FormIslemAra::SelectCategory(int index)
{
    listSelect_ = ProceduresOfCategorySelect(index);
    LoadList();
}

void TLib_Search_FormIslemAra::SelectGroup(int index)
{
    // The hidden combo is moved to the same index so that its currentText gives the group's ROWNO,
    // not its name.
    comboGrupID->setCurrentIndex(index);
    listSelect_ = ProceduresOfGroupSelect(comboGrupID->currentText());
    LoadList();
}

void TLib_Search_FormIslemAra::ChooseCurrent()
{
    if (Mode != QLatin1String("2")) {
        TListPickDialog::ChooseCurrent();
        return;
    }
    // Rows ticked in the list the user sees now; none ticked is a choice too.
    if (DataSet->Active())
        LoadTickedRows(*DataSet, *DataSetSecim);
    DataSetSecim->CommandText = NoProcedure;
    FinishChosen();
}

// --- Laboratory work ------------------------------------------------------------------

TLib_Search_FormDentalLabIslemBul::TLib_Search_FormDentalLabIslemBul(QWidget *parent)
    : TListPickDialog(labWorkSpec(), parent), DataSetLab(NewDataSet(QStringLiteral("DataSetLab"))),
      DataSetGurup(NewDataSet(QStringLiteral("DataSetGurup")))
{
    LabelLab = new TOLabel(Client());
    LabelLab->setObjectName(QStringLiteral("LabelLab"));
    Column()->insertWidget(0, LabelLab);
    Gurup = comboRow(Column(), 1, Client(), QStringLiteral("Gurup"), QStringLiteral("Grup"));
    connect(Gurup, &QComboBox::activated, this, &TLib_Search_FormDentalLabIslemBul::FilterByGroup);
}

void TLib_Search_FormDentalLabIslemBul::Started()
{
    FillGroupCombo(Gurup, *DataSetGurup, QStringLiteral("Select * from LAB_GRUP WHERE SILINDI<>'True'"),
                   QStringLiteral("ROWNO,GRUP_ADI"));
    // DataSetLab is not opened here. The label shows its UNVANI only when the dataset is active
    // and has a row by this point; otherwise the label is blank.
    LabelLab->SetCaption(DataSetLab->Active() && !DataSetLab->IsEmpty()
                             ? DataSetLab->FieldByName(QStringLiteral("UNVANI"))->AsString()
                             : QString());
    TListPickDialog::Started();
    Grid->setFocus();
}

void TLib_Search_FormDentalLabIslemBul::LoadList()
{
    ResultText = ShowResultText;
    // The first load keeps the list the dataset already holds and remembers its CommandText, and
    // later loads run that remembered select again. Either way, the group filter is applied
    // afterwards.
    if (listSelect_.isEmpty()) {
        listSelect_ = DataSet->CommandText;
        CaptureList(*DataSet);
    } else {
        OpenList(*DataSet, listSelect_);
    }
    FilterByGroup();
}

void TLib_Search_FormDentalLabIslemBul::FilterByGroup()
{
    // Without an open list there are no rows to filter.
    if (!DataSet->Active())
        return;
    // Only the first two characters of the group's text are compared, ignoring case, against the
    // start of each row's ISLEMGURUBU. An empty combo text keeps every row, since every text
    // starts with an empty one.
    const QString code = Gurup->currentText().left(2);
    const int group = DataSet->FieldByName(QStringLiteral("ISLEMGURUBU"))->Index();
    FilterList(*DataSet, [code, group](const TRecordBuffer &row) {
        // The cell's bytes are read as UTF-8 before the comparison.
        return QString::fromUtf8(row.Cell(group)).startsWith(code, Qt::CaseInsensitive);
    });
}
