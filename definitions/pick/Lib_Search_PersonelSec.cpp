/*
 * A card picker over three card tables, each with its own list and grid, all built by the same box
 * helper. Started shows and sizes the boxes for Mode. LoadList opens the doctor and staff lists,
 * or in Mode "Unit" only the unit list. A double-click, or Enter in the focused grid, maps that
 * grid back to its card kind. ReadChosenRow then reads the row by CARI_ID into DataSet, and
 * ChosenKind is set before FinishChosen.
 */
#include "Lib_Search_PersonelSec.h"

#include "DataSets.h"
#include "OLabel.h"
#include "PickSql.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Table is the card table, Kind is the text handed back in ChosenKind, and Order is appended to
// the select; Order starts with a space so it joins without a separator.
struct TCardKind {
    const char *Table;
    const char *Kind;
    const char *Order;
};
const TCardKind Doctors{"KARTDOKTOR", "Doktor", " Order By SIRANO,UNVANI"};
const TCardKind Staff{"KARTPERSONEL", "Personel", " Order By UNVANI"};
const TCardKind Units{"KARTUNIT", "Unit", " Order By UNVANI"};

} // namespace

TLib_Search_FormPersonelSec::TLib_Search_FormPersonelSec(QWidget *parent)
    : TPickDialog(QStringLiteral("KART SEÇİM FORMU"), 515, 470, parent), DataSet(NewDataSet(QStringLiteral("DataSet"))),
      DataSetDoktor(NewDataSet(QStringLiteral("DataSetDoktor"))),
      DataSetPersonel(NewDataSet(QStringLiteral("DataSetPersonel"))),
      DataSetUnit(NewDataSet(QStringLiteral("DataSetUnit")))
{
    AddBranchHeader();
    auto *row = new QHBoxLayout;
    // The grid pointer is written through the reference, so GridDoktor and the other grid members
    // are set when the helper returns.
    const auto box = [&](const QString &heading, const QString &gridName, TClientDataSet *list, TODBGrid *&grid) {
        auto *w = new QWidget(Client());
        auto *c = new QVBoxLayout(w);
        c->setContentsMargins(0, 0, 0, 0);
        auto *title = new TOLabel(w);
        title->SetCaption(heading);
        title->setAlignment(Qt::AlignCenter);
        c->addWidget(title);
        grid = AddGrid(gridName, list, {PickColumn(QStringLiteral("UNVANI"), QStringLiteral("Adı Soyadı"))}, w);
        c->addWidget(grid, 1);
        // Each grid passes itself, so chooseFrom can tell the card kind by which grid it receives.
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, g = grid] { chooseFrom(g); });
        row->addWidget(w, 1);
        return w;
    };
    doctorBox_ = box(QStringLiteral("DOKTORLAR"), QStringLiteral("GridDoktor"), DataSetDoktor, GridDoktor);
    staffBox_ = box(QStringLiteral("PERSONELLER"), QStringLiteral("GridPersonel"), DataSetPersonel, GridPersonel);
    unitBox_ = box(QStringLiteral("UNİTLER"), QStringLiteral("GridUnit"), DataSetUnit, GridUnit);
    Column()->addLayout(row, 1);
    AddActions(QString());
}

void TLib_Search_FormPersonelSec::Started()
{
    const bool staffOnly = Mode == QLatin1String("P");
    const bool unitsOnly = Mode == QLatin1String("Unit");
    // Mode "P" hides doctors, and "Unit" shows units alone; any other mode shows doctors and
    // staff, with widths of 268, 280 and 515 to match.
    doctorBox_->setVisible(!staffOnly && !unitsOnly);
    staffBox_->setVisible(!unitsOnly);
    unitBox_->setVisible(unitsOnly);
    SetClientSize(staffOnly ? 268 : unitsOnly ? 280 : 515, 470);
    // The dialog is placed again after its size has changed.
    PlaceInScreenArea();
    TPickDialog::Started();
    (unitsOnly ? GridUnit : staffOnly ? GridPersonel : GridDoktor)->setFocus();
}

void TLib_Search_FormPersonelSec::LoadList()
{
    const auto select = [this](const TCardKind &k) {
        return QStringLiteral("Select * from ") + QLatin1String(k.Table) + QStringLiteral(" Where SILINDI <> 'True'") +
               BranchSql() + QLatin1String(k.Order);
    };
    // In Mode "Unit" the doctor and staff lists are never opened, and in other modes the unit list
    // is never opened.
    if (Mode == QLatin1String("Unit")) {
        OpenList(*DataSetUnit, select(Units));
        return;
    }
    OpenList(*DataSetDoktor, select(Doctors));
    OpenList(*DataSetPersonel, select(Staff));
}

// Enter takes the row of the grid that has the focus.
void TLib_Search_FormPersonelSec::ChooseCurrent()
{
    // When no grid has the focus, Enter chooses nothing.
    for (TODBGrid *grid : {GridDoktor, GridPersonel, GridUnit})
        if (grid->hasFocus()) {
            chooseFrom(grid);
            return;
        }
}

void TLib_Search_FormPersonelSec::chooseFrom(TODBGrid *grid)
{
    // Any grid other than the doctor or staff grid is taken as the unit grid.
    const TCardKind &kind = grid == GridDoktor ? Doctors : grid == GridPersonel ? Staff : Units;
    // If no row is read, ChosenKind keeps its old value and FinishChosen is not called.
    if (!ReadChosenRow(*grid->DataSource(), QLatin1String(kind.Table), QStringLiteral("CARI_ID"), *DataSet))
        return;
    ChosenKind = QLatin1String(kind.Kind);
    FinishChosen();
}
