/*
 * Edits the rows of TARIFEADLARI in a grid with three columns: name, description and name
 * language. The query runs on the first show only. "Kaydet" saves the dataset and closes with
 * accept. "Kapat" rejects without saving anything.
 */
#include "Lib_Ayarlar_FormTarifeNames.h"

#include "OBitBtn.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "ODBGrid.h"
#include "TariffControls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

TLib_Ayarlar_FormTarifeNames::TLib_Ayarlar_FormTarifeNames(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("TARİFELER"));
    SetClientSize(620, 420);
    DataSet = OwnDataSet(this, "DataSet");
    // insertsAllowed_ is a const false member, so any insert the grid starts is cancelled as soon
    // as the dataset reaches Insert state. The form is both the flag's owner and the connection's
    // context, so the pointer outlives the connection.
    RefuseGridInserts(DataSet, this, &insertsAllowed_);
    Grid = new TODBGrid(Client());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColumns(
        {TariffGridColumn(QStringLiteral("ADI"), QStringLiteral("TARİFE ADI"), 250),
         TariffGridColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA"), 220, QString(), StretchColumnMark),
         TariffGridColumn(QStringLiteral("ISLEMDIL"), QStringLiteral("İŞLEM DİL"), 80)});
    Grid->SetDataSource(DataSet);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kaydet#[F2]"), "ActionKaydet",
                          QKeySequence(Qt::Key_F2), 140),
            &QAction::triggered, this, &TLib_Ayarlar_FormTarifeNames::Save);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                          QKeySequence(Qt::Key_Escape), 140),
            &QAction::triggered, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(Client());
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
}

void TLib_Ayarlar_FormTarifeNames::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // showEvent runs on every show. Without this flag a second show would run the query again and
    // drop any unsaved grid edits.
    if (shown_)
        return;
    shown_ = true;
    DataSetOpen(*DataSet, QStringLiteral("Select * From TARIFEADLARI ORDER BY ROWNO"));
}

void TLib_Ayarlar_FormTarifeNames::Save()
{
    Grid->setFocus(); // a cell being edited hands its text over
    SaveDataSet(*DataSet);
    // accept is reached only after SaveDataSet returns, so the opener sees Accepted only after a
    // save.
    accept();
}
