/*
 * A user picker with two pages over one in-memory list: a plain grid where a double-click chooses
 * in Mode "1", and a grid of ticks for Mode "2". LoadList rebuilds the list from KULLANICI. It
 * puts a built-in administrator row under key "0" first and skips stored users named "yonetici".
 * Each user's title comes from the doctor or staff card the account points to. ChooseCurrent
 * follows the visible page, not Mode. On the tick page it drops the unticked rows. Otherwise it
 * re-reads the chosen user by ROWNO and narrows the list to that single row before FinishChosen.
 */
#include "Lib_Search_KulaniciSec.h"

#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "PickSql.h"
#include "SqlText.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The key of the built-in administrator row; only this key may be chosen without a stored
// KULLANICI row.
const QString BuiltInKey = QStringLiteral("0");

// The title of a user's doctor or staff card; empty for other users.
QString cardTitle(const QString &accountKind, const QString &cardId)
{
    // Matching is exact, so a kind spelled "doktor" gets no card table and no title.
    const QString table = accountKind == QLatin1String("Doktor")     ? QStringLiteral("KARTDOKTOR")
                          : accountKind == QLatin1String("Personel") ? QStringLiteral("KARTPERSONEL")
                                                                     : QString();
    if (table.isEmpty())
        return {};
    // The table is one of the two literals above, and the card id is quoted by QuotedSql before it
    // is joined in.
    return LookupValue(QStringLiteral("Select UNVANI From ") + table + QStringLiteral(" Where CARI_ID = ") +
                           QuotedSql(cardId),
                       QStringLiteral("UNVANI"));
}

} // namespace

TLib_Search_FormKulaniciSec::TLib_Search_FormKulaniciSec(QWidget *parent)
    : TPickDialog(QStringLiteral("KULLANICI SEÇİNİZ"), 420, 470, parent),
      DataSetKullanicilar(NewDataSet(QStringLiteral("DataSetKullanicilar")))
{
    // CHECKBOX stores the tick as the text "True"; appendUser starts every row ticked, so in Mode
    // "2" the user unticks the rows to drop.
    DataSetKullanicilar->FieldDefs = {{QStringLiteral("ROWNO"), TFieldType::String, 100},
                                      {QStringLiteral("KULLANICIADI"), TFieldType::String, 100},
                                      {QStringLiteral("CHECKBOX"), TFieldType::String, 12},
                                      {QStringLiteral("HESAPTURU"), TFieldType::String, 100},
                                      {QStringLiteral("UNVANI"), TFieldType::String, 100}};
    DataSetKullanicilar->CreateDataSet();

    PageControl = new QStackedWidget(Client());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSec = new QWidget;
    TabSec->setObjectName(QStringLiteral("TabSec"));
    TabListeSec = new QWidget;
    TabListeSec->setObjectName(QStringLiteral("TabListeSec"));
    GridSec = AddGrid(QStringLiteral("GridSec"), DataSetKullanicilar,
                      {PickColumn(QStringLiteral("KULLANICIADI"), QStringLiteral("KULLANICI ADI"), 150),
                       PickColumn(QStringLiteral("UNVANI"), QStringLiteral("ÜNVANI"))},
                      TabSec);
    TGridColumn tick = PickColumn(QStringLiteral("CHECKBOX"), QString(), 19);
    tick.ImeName = QStringLiteral("CHECKBOX");
    GridListeSec = AddGrid(QStringLiteral("GridListeSec"), DataSetKullanicilar,
                           {tick, PickColumn(QStringLiteral("KULLANICIADI"), QStringLiteral("KULLANICI ADI"), 150),
                            PickColumn(QStringLiteral("UNVANI"), QStringLiteral("ÜNVANI"))},
                           TabListeSec);
    // Only the tick grid is made editable, so ticks can be changed only on that page.
    GridListeSec->SetReadOnly(false);
    // Both pages show the same DataSetKullanicilar, so they share the current row and the ticks.
    for (auto [page, grid] : {std::pair{TabSec, GridSec}, std::pair{TabListeSec, GridListeSec}}) {
        auto *c = new QVBoxLayout(page);
        c->setContentsMargins(0, 0, 0, 0);
        c->addWidget(grid);
        PageControl->addWidget(page);
    }
    Column()->addWidget(PageControl, 1);
    AddActions(QStringLiteral("Seç#Enter"));
    // Outside Mode "1" a double-click does nothing, and the choice goes through the Seç action
    // instead.
    connect(GridSec, &QAbstractItemView::doubleClicked, this, [this] {
        if (Mode == QLatin1String("1"))
            ChooseCurrent();
    });
}

void TLib_Search_FormKulaniciSec::Started()
{
    // Any Mode other than "2", an empty one included, shows the single-choice page.
    PageControl->setCurrentWidget(Mode == QLatin1String("2") ? TabListeSec : TabSec);
    TPickDialog::Started();
    (Mode == QLatin1String("2") ? GridListeSec : GridSec)->setFocus();
}

void TLib_Search_FormKulaniciSec::appendUser(const QString &rowNo, const QString &name, const QString &title)
{
    // Each row is posted at once; merging the change log is left to the callers.
    DataSetKullanicilar->Append();
    DataSetKullanicilar->FieldByName(QStringLiteral("ROWNO"))->SetAsString(rowNo);
    DataSetKullanicilar->FieldByName(QStringLiteral("KULLANICIADI"))->SetAsString(name);
    DataSetKullanicilar->FieldByName(QStringLiteral("CHECKBOX"))->SetAsString(QStringLiteral("True"));
    DataSetKullanicilar->FieldByName(QStringLiteral("UNVANI"))->SetAsString(title);
    DataSetKullanicilar->Post();
}

void TLib_Search_FormKulaniciSec::LoadList()
{
    TClientDataSet users;
    DataSetOpen(users, QStringLiteral("Select * FROM KULLANICI Order By HESAPTURU, KULLANICIADI"));
    // Recreating the set empties it, so a reload after the vanished-user warning starts again
    // instead of adding duplicates.
    DataSetKullanicilar->CreateDataSet();
    // The built-in administrator comes first, whatever is stored under its name.
    appendUser(BuiltInKey, QStringLiteral("yonetici"), QStringLiteral("Yönetici Kullanıcısı"));
    for (users.First(); !users.Eof(); users.Next()) {
        const QString name = users.FieldByName(QStringLiteral("KULLANICIADI"))->AsString();
        // The comparison is upper-cased, so "Yonetici" is skipped too, but "yönetici" with a
        // dotted ö upper-cases to "YÖNETICI" and stays in the list.
        if (name.toUpper() == QLatin1String("YONETICI"))
            continue;
        const QString kind = users.FieldByName(QStringLiteral("HESAPTURU"))->AsString();
        const QString title = cardTitle(kind, users.FieldByName(QStringLiteral("HESAPCARIID"))->AsString());
        // Kind "Personel" with card title "Hemşire" shows as "Personel : Hemşire"; a user with no
        // card title gets an empty text rather than a bare "Personel : ".
        appendUser(users.FieldByName(QStringLiteral("ROWNO"))->AsString(), name,
                   title.isEmpty() ? QString() : kind + QStringLiteral(" : ") + title);
    }
    // Merging makes the loaded rows the base data before any ticking or deleting starts.
    DataSetKullanicilar->MergeChangeLog();
    DataSetKullanicilar->First();
}

void TLib_Search_FormKulaniciSec::ChooseCurrent()
{
    TClientDataSet &list = *DataSetKullanicilar;
    if (PageControl->currentWidget() == TabListeSec) {
        list.First();
        // Next runs only when a row is kept, because after Delete the cursor is taken to be on the
        // following row already; calling Next there would skip a row.
        while (!list.Eof()) {
            if (list.FieldByName(QStringLiteral("CHECKBOX"))->AsString() != QLatin1String("True"))
                list.Delete();
            else
                list.Next();
        }
        list.MergeChangeLog();
        // If every row was unticked, the list is empty and FinishChosen still runs.
        FinishChosen();
        return;
    }
    // With nothing listed, the single-choice page does nothing.
    if (list.IsEmpty())
        return;
    const QString key = list.FieldByName(QStringLiteral("ROWNO"))->AsString();
    // The name is saved now because the list is recreated below, and the built-in row has no
    // stored name to read back.
    const QString builtInName = list.FieldByName(QStringLiteral("KULLANICIADI"))->AsString();
    TClientDataSet user;
    // The user is read again by key, so a row deleted since the list loaded is caught here.
    DataSetOpen(user, QStringLiteral("Select * FROM KULLANICI Where ROWNO = ") + QuotedSql(key) +
                          QStringLiteral(" Order By KULLANICIADI, HESAPTURU"));
    // Key "0" is exempt because the built-in administrator never has a stored row, so an empty
    // result is expected for it.
    if (user.IsEmpty() && key != BuiltInKey) {
        ShowMessageForm(MessageWarning, QStringLiteral("Seçtiğiniz kullanıcı artık yok; başka bir bilgisayarda "
                                                       "silinmiş olabilir.#Liste yenilendi, lütfen yeniden seçiniz."));
        // The list is rebuilt and the dialog stays open for a new choice.
        LoadList();
        return;
    }
    // The list is emptied and refilled with only the chosen user, so one row is handed back.
    list.CreateDataSet();
    if (user.IsEmpty()) {
        // The built-in administrator has no stored row.
        appendUser(BuiltInKey, builtInName, QStringLiteral("Yönetici Kullanıcısı"));
    } else {
        // Unlike the list rows, this title is the bare card title without the "kind : " prefix.
        appendUser(key, user.FieldByName(QStringLiteral("KULLANICIADI"))->AsString(),
                   cardTitle(user.FieldByName(QStringLiteral("HESAPTURU"))->AsString(),
                             user.FieldByName(QStringLiteral("HESAPCARIID"))->AsString()));
    }
    list.MergeChangeLog();
    FinishChosen();
}

void TLib_Search_FormKulaniciSec::CancelDialog()
{
    // The list is closed so that it does not stay active after a cancel.
    DataSetKullanicilar->Close();
    TPickDialog::CancelDialog();
}
