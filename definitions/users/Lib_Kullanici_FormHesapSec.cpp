/*
 * Offers a pick dialog with two card lists, doctors and staff, on a stacked widget whose page 0
 * stays empty until a kind is chosen. A tab button calls ShowKind, which stores the kind in kind_,
 * checks only that button, loads that kind's cards for BranchId through LoadList, and shows its
 * page. ChooseCurrent copies the current row's key, names and email into the Chosen fields before
 * FinishChosen, so a caller reads them after the dialog ends. Without a chosen kind or with an
 * empty or inactive list, nothing is chosen.
 */
#include "Lib_Kullanici_FormHesapSec.h"

#include "DataSets.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "UserSql.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// These two strings serve as the kind passed to AccountCardsSelect, as the value compared in
// LoadList and ChooseCurrent, and as ChosenKind; the user form compares HESAPTURU against the same
// two words.
const QString Doctor = QStringLiteral("Doktor");
const QString Staff = QStringLiteral("Personel");
} // namespace

TLib_Kullanici_FormHesapSec::TLib_Kullanici_FormHesapSec(QWidget *parent)
    : TPickDialog(QStringLiteral("KULLANICI PERSONEL EŞLEŞTİRME FORMU"), 760, 440, parent),
      DataSetDoktor(NewDataSet(QStringLiteral("DataSetDoktor"))),
      DataSetPersonel(NewDataSet(QStringLiteral("DataSetPersonel")))
{
    AddBranchHeader();
    auto *tabs = new QHBoxLayout;
    // Captures tabs by reference so each button joins the same row; kind is captured by value in
    // the click handler because the lambda's argument does not outlive the constructor.
    const auto tabButton = [&](const QString &caption, const char *name, const QString &kind) {
        auto *b = new TOBitBtn(Client());
        b->setObjectName(QLatin1String(name));
        b->SetCaption(caption);
        // A click on an already checked button unchecks it, but ShowKind then sets both states
        // again, so exactly one stays checked after any click.
        b->setCheckable(true);
        b->setFixedSize(140, 30);
        connect(b, &QAbstractButton::clicked, this, [this, kind] { ShowKind(kind); });
        tabs->addWidget(b);
        return b;
    };
    ButtonDoktor = tabButton(QStringLiteral("Doktor"), "ButtonDoktor", Doctor);
    ButtonPersonel = tabButton(QStringLiteral("Personel"), "ButtonPersonel", Staff);
    tabs->addStretch(1);
    Column()->addLayout(tabs);

    PageHesap = new QStackedWidget(Client());
    PageHesap->setObjectName(QStringLiteral("PageHesap"));
    auto *empty = new QWidget(PageHesap);
    empty->setObjectName(QStringLiteral("TabBos"));
    // Page order matters: ShowKind shows index 1 for doctors and 2 for staff, so this empty page
    // must be added first, then the doctor page, then the staff page.
    PageHesap->addWidget(empty);
    const auto page = [&](const char *name, const QString &title, TClientDataSet *list, const char *gridName,
                          const QList<TGridColumn> &columns) {
        auto *w = new QWidget(PageHesap);
        w->setObjectName(QLatin1String(name));
        auto *c = new QVBoxLayout(w);
        c->setContentsMargins(0, 0, 0, 0);
        auto *heading = new TOLabel(w);
        heading->SetCaption(title);
        heading->setAlignment(Qt::AlignCenter);
        c->addWidget(heading);
        TODBGrid *grid = AddGrid(QLatin1String(gridName), list, columns, w);
        ChooseOnDoubleClick(grid, false);
        c->addWidget(grid, 1);
        PageHesap->addWidget(w);
        return grid;
    };
    GridDoktor = page("TabDoktor", QStringLiteral("DOKTOR KARTLARI"), DataSetDoktor, "GridDoktor",
                      {PickColumn(QStringLiteral("UNVANI"), QStringLiteral("ADI SOYADI")),
                       PickColumn(QStringLiteral("UZMANLIKALANI"), QStringLiteral("UZMANLIK"), 130),
                       PickColumn(QStringLiteral("EVTELEFONU"), QStringLiteral("EV TELEFON"), 100),
                       PickColumn(QStringLiteral("CEPTELEFONU"), QStringLiteral("CEP TELEFON"), 100),
                       PickColumn(QStringLiteral("SUBE"), QStringLiteral("ŞUBE"), 120)});
    GridPersonel = page("TabPersonel", QStringLiteral("PERSONEL KARTLARI"), DataSetPersonel, "GridPersonel",
                        {PickColumn(QStringLiteral("UNVANI"), QStringLiteral("ADI SOYADI")),
                         PickColumn(QStringLiteral("GOREVI"), QStringLiteral("GÖREVİ"), 130),
                         PickColumn(QStringLiteral("EVTELEFONU"), QStringLiteral("EV TELEFONU"), 100),
                         PickColumn(QStringLiteral("CEPTELEFONU"), QStringLiteral("CEP TELEFONU"), 100),
                         PickColumn(QStringLiteral("SUBE"), QStringLiteral("ŞUBE"), 120)});
    Column()->addWidget(PageHesap, 1);
    AddActions(QStringLiteral("Seç"), QStringLiteral("Kapat"));
}

void TLib_Kullanici_FormHesapSec::Started()
{
    TPickDialog::Started();
    // Each start shows the empty page until a tab button is pressed.
    PageHesap->setCurrentIndex(0);
}

void TLib_Kullanici_FormHesapSec::ShowKind(const QString &kind)
{
    kind_ = kind;
    const bool doctor = kind == Doctor;
    ButtonDoktor->setChecked(doctor);
    ButtonPersonel->setChecked(!doctor);
    LoadList();
    // Index 1 and 2 follow the order of the addWidget calls in the constructor; focus moves to the
    // visible grid so Enter and the arrow keys act on it.
    PageHesap->setCurrentIndex(doctor ? 1 : 2);
    (doctor ? GridDoktor : GridPersonel)->setFocus();
}

// Loads the list of the page shown; none before a kind was chosen.
void TLib_Kullanici_FormHesapSec::LoadList()
{
    // Before any tab button was pressed there is no kind, so no query runs.
    if (kind_.isEmpty())
        return;
    TClientDataSet *list = kind_ == Doctor ? DataSetDoktor : DataSetPersonel;
    OpenList(*list, AccountCardsSelect(kind_, BranchId));
    // Rows are sorted by branch and then by UNVANI, the column shown as the name; First puts the
    // cursor on the top row of that order.
    list->SetIndexFieldNames(QStringLiteral("SUBE;UNVANI"));
    list->First();
}

void TLib_Kullanici_FormHesapSec::ChooseCurrent()
{
    if (kind_.isEmpty())
        return;
    const TClientDataSet *list = kind_ == Doctor ? DataSetDoktor : DataSetPersonel;
    // An unopened or empty list gives no choice and the dialog stays open.
    if (!list->Active() || list->IsEmpty())
        return;
    const auto text = [list](const char *field) { return list->FieldByName(QLatin1String(field))->AsString(); };
    ChosenId = text("CARI_ID");
    ChosenKind = kind_;
    ChosenFirstName = text("ADI");
    ChosenSurname = text("SOYADI");
    ChosenEmail = text("EMAIL");
    // The Chosen fields are all set before FinishChosen, so whoever reads them after the dialog
    // sees the same row.
    FinishChosen();
}
