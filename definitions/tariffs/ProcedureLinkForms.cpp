/*
 * Shows the owner row's own fields above two read-only grids. DataSetListe lists the procedures
 * that can be linked, and DataSetSec lists those linked to the owner, keyed by the owner's ROWNO.
 * Double-clicks write or delete link rows in the database at once, with SQL built from links_,
 * then re-read the members. Save writes only the owner row, after the subclass hook beforeSave.
 * Subclass constructors add their fields through FieldRow, which the base constructor has already
 * put above the lists.
 */
#include "ProcedureLinkForms.h"

#include "OBitBtn.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "OCheckBox.h"
#include "ODBEdit.h"
#include "ODBGrid.h"
#include "ODBMemo.h"
#include "OLabel.h"
#include "TariffControls.h"
#include "TextHelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

TProcedureLinkForm::TProcedureLinkForm(const QString &caption, const TProcedureLinks &links, QWidget *parent)
    : TModuleForm(5, parent), links_(links)
{
    SetCaption(caption);
    SetClientSize(900, 520);
    DataSet = OwnDataSet(this, "DataSet");
    DataSetListe = OwnDataSet(this, "DataSetListe");
    DataSetSec = OwnDataSet(this, "DataSetSec");
    const auto grid = [this](const char *name, TClientDataSet *rows, const QString &title) {
        auto *g = new TODBGrid(Client());
        g->setObjectName(QLatin1String(name));
        g->SetColumns({TariffGridColumn(QStringLiteral("ISLEM_GRUBU"), QStringLiteral("İŞLEM GRUP"), 150),
                       TariffGridColumn(QStringLiteral("ISLEMADI"), title, 250, QString(), StretchColumnMark)});
        g->SetReadOnly(true);
        g->SetRowSelect(true);
        g->SetDataSource(rows);
        return g;
    };
    GridListe = grid("GridListe", DataSetListe, QStringLiteral("İŞLEM (Çift tıklayarak seçebilirsiniz)"));
    GridSec = grid("GridSec", DataSetSec, QStringLiteral("İŞLEM (Çift tıklayarak kaldırabilirsiniz)"));
    connect(GridListe, &QAbstractItemView::doubleClicked, this, &TProcedureLinkForm::AddCurrentProcedure);
    connect(GridSec, &QAbstractItemView::doubleClicked, this, &TProcedureLinkForm::RemoveCurrentMember);

    // Created in the base constructor so subclass constructors can fill it. It is added above the
    // two grids.
    fields_ = new QVBoxLayout;
    auto *lists = new QHBoxLayout;
    lists->addWidget(GridListe, 1);
    lists->addWidget(GridSec, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kaydet#[F2]"), "ActionKaydet",
                          QKeySequence(Qt::Key_F2), 140),
            &QAction::triggered, this, &TProcedureLinkForm::Save);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                          QKeySequence(Qt::Key_Escape), 140),
            &QAction::triggered, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(Client());
    layout->addLayout(fields_);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
}

QString TProcedureLinkForm::owner() const
{
    // An inactive DataSet yields an empty owner, which blocks linking.
    return DataSet->Active() ? DataSet->FieldByName(QStringLiteral("ROWNO"))->AsString() : QString();
}

void TProcedureLinkForm::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // Both lists load on the first show only, once the opener has filled DataSet.
    DataSetOpen(*DataSetListe, LinkableProceduresSql());
    loadMembers();
}

void TProcedureLinkForm::loadMembers()
{
    // Re-queried after every link change, so GridSec shows the database and not a local copy.
    DataSetOpen(*DataSetSec, LinkedProceduresSql(links_, owner()));
}

void TProcedureLinkForm::AddCurrentProcedure()
{
    // Nothing happens without a procedure under the cursor or without an owner.
    if (!DataSetListe->Active() || DataSetListe->IsEmpty() || owner().isEmpty())
        return;
    const QString islemId = DataSetListe->FieldByName(QStringLiteral("ISLEM_ID"))->AsString();
    // Example: ISLEM_ID 12 gives the filter ISLEM_ID='12', with FilterQuote applied to the value.
    // The filter is turned off again straight away so GridSec keeps showing every member.
    DataSetSec->SetFilter(QStringLiteral("ISLEM_ID='") + FilterQuote(islemId) + QLatin1Char('\''));
    DataSetSec->SetFiltered(true);
    const bool member = !DataSetSec->IsEmpty();
    DataSetSec->SetFiltered(false);
    if (member)
        return;
    // The link row gets a fresh key from NewRowNo and is written now, not on Save. Closing with
    // Esc does not undo it.
    SQLGonderWithCursor(LinkInsertSql(links_, NewRowNo(), islemId, owner()));
    loadMembers();
}

void TProcedureLinkForm::RemoveCurrentMember()
{
    if (!DataSetSec->Active() || DataSetSec->IsEmpty())
        return;
    // The delete is keyed by the ROW_NO column of the member row under the cursor.
    SQLGonderWithCursor(LinkDeleteSql(links_, DataSetSec->FieldByName(QStringLiteral("ROW_NO"))->AsString()));
    loadMembers();
}

void TProcedureLinkForm::Save()
{
    if (!DataSet->Active())
        return;
    // Edit comes first so that beforeSave can write fields. SILINDI is then set to "False", which
    // revives a deleted row.
    DataSet->Edit();
    beforeSave();
    DataSet->FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("False"));
    SaveDataSet(*DataSet);
    accept();
}

namespace {

// Adds a caption and an edit bound to `field` as one line of `row`. The edit takes the spare
// width.
TODBEdit *fieldEdit(QWidget *parent, QBoxLayout *row, const QString &caption, const char *name, TClientDataSet *dataSet,
                    const char *field)
{
    auto *label = NewCaption(parent, caption);
    auto *edit = new TODBEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->Bind(dataSet, QLatin1String(field));
    auto *line = new QHBoxLayout;
    line->addWidget(label);
    line->addWidget(edit, 1);
    row->addLayout(line);
    return edit;
}

} // namespace

TLib_Ayarlar_FormIslemGrup::TLib_Ayarlar_FormIslemGrup(QWidget *parent)
    : TProcedureLinkForm(QStringLiteral("İŞLEM GRUP TANIMLAMA"), GroupLinks(), parent)
{
    fieldEdit(Client(), FieldRow(), QStringLiteral("İşlem Grup Adı"), "EditIslemAdi", DataSet, "ISLEM_ADI");
    fieldEdit(Client(), FieldRow(), QStringLiteral("Sıra No"), "EditSiraNo", DataSet, "SIRANO");
}

TLib_Ayarlar_FormIslemSozlesme::TLib_Ayarlar_FormIslemSozlesme(QWidget *parent)
    : TProcedureLinkForm(QStringLiteral("ONAM FORM TEDAVİ İŞLEM SÖZLEŞME"), ContractLinks(), parent)
{
    fieldEdit(Client(), FieldRow(), QStringLiteral("Sözleşme Başlık"), "EditIslemAdi", DataSet, "ISLEM_ADI");
    // A fixed 110 pixels keeps the contract text from pushing the two lists down.
    auto *memo = new TODBMemo(Client());
    memo->setObjectName(QStringLiteral("MemoSozlesme"));
    memo->Bind(DataSet, QStringLiteral("SOZLESME"));
    memo->setFixedHeight(110);
    auto *label = NewCaption(Client(), QStringLiteral("Sözleşme"));
    FieldRow()->addWidget(label);
    FieldRow()->addWidget(memo);
    CheckAktif = new TOCheckBox(Client());
    CheckAktif->setObjectName(QStringLiteral("CheckAktif"));
    CheckAktif->SetCaption(QStringLiteral("Aktif"));
    FieldRow()->addWidget(CheckAktif);
}

void TLib_Ayarlar_FormIslemSozlesme::showEvent(QShowEvent *event)
{
    TProcedureLinkForm::showEvent(event);
    // Runs after the base show, so the lists load even when there is no row.
    if (!DataSet->Active())
        return;
    const QString aktif = DataSet->FieldByName(QStringLiteral("AKTIF"))->AsString();
    // A value other than exactly "True" or "False", empty included, leaves the check box as it
    // already was.
    if (aktif == QLatin1String("True"))
        CheckAktif->SetChecked(true);
    else if (aktif == QLatin1String("False"))
        CheckAktif->SetChecked(false);
}

void TLib_Ayarlar_FormIslemSozlesme::beforeSave()
{
    // Called from Save after Edit, so the flag is stored as "True" or "False" with the rest of the
    // row.
    DataSet->FieldByName(QStringLiteral("AKTIF"))->SetAsString(TrueFalse(CheckAktif->Checked()));
}
