/*
 * A diagnosis picker with two grids: the upper one lists the whole ICD-10 table, and the lower one
 * lists the diagnoses already held for RecordId in TableName. A double-click on the list passes
 * the current code and name to AddDiagnosis, and a double-click on the lower grid deletes its
 * current row. LoadList reads both properties, so they must be set before the list loads.
 * ChooseCurrent adds nothing of its own.
 */
#include "Lib_Search_ICD10Sec.h"

#include "DataSets.h"
#include "Database.h"
#include "PickSql.h"

#include <QVBoxLayout>

#include <stdexcept>

TLib_Search_FormICD10Sec::TLib_Search_FormICD10Sec(QWidget *parent)
    : TPickDialog(QStringLiteral("TANI SEÇİMİ - ICD10"), 600, 540, parent),
      DataSet(NewDataSet(QStringLiteral("DataSet"))), DataSetSec(NewDataSet(QStringLiteral("DataSetSec")))
{
    // The list grid is made here but added to the column only after the search edits are made; its
    // stretch of 3 against the 2 set for ODBGrid1 gives it three fifths of the spare height.
    GridListe = AddGrid(QStringLiteral("GridListe"), DataSet,
                        {PickColumn(QStringLiteral("KOD"), QStringLiteral("KOD"), 80),
                         PickColumn(QStringLiteral("ADI"), QStringLiteral("TANI (Çift tıklayarak seçebilirsiniz)"))},
                        Client());
    EditKodu =
        AddSearchEdit(QStringLiteral("EditKodu"), QStringLiteral("Kodu"), DataSet, QStringLiteral("KOD"), nullptr);
    EditAdi = AddSearchEdit(QStringLiteral("EditAdi"), QStringLiteral("Adı"), DataSet, QStringLiteral("ADI"), nullptr);
    Column()->addWidget(GridListe, 3);
    ODBGrid1 = AddGrid(
        QStringLiteral("ODBGrid1"), DataSetSec,
        {PickColumn(QStringLiteral("TANIKODU"), QStringLiteral("KOD"), 80),
         PickColumn(QStringLiteral("TANI"), QStringLiteral("SEÇİLEN TANI (Çift tıklayarak kaldırabilirsiniz)"))});
    Column()->setStretchFactor(ODBGrid1, 2);
    AddActions(QStringLiteral("Tamam#Enter"));
    connect(GridListe, &QAbstractItemView::doubleClicked, this, &TLib_Search_FormICD10Sec::AddCurrentDiagnosis);
    connect(ODBGrid1, &QAbstractItemView::doubleClicked, this, &TLib_Search_FormICD10Sec::RemoveCurrentDiagnosis);
}

void TLib_Search_FormICD10Sec::LoadList()
{
    // The table name is part of the select: only the diagnosis tables pass.
    if (!IsDiagnosisTable(TableName))
        throw std::invalid_argument("unknown diagnosis table");
    // Both lists are reopened on every load, and only after the table check above, so an unknown
    // TableName throws before either set is touched.
    OpenList(*DataSet, QStringLiteral("Select * From TANI_ICD10 Order By KOD"));
    DataSetOpen(*DataSetSec, DiagnosesOfRecordSelect(TableName, RecordId));
}

void TLib_Search_FormICD10Sec::AddCurrentDiagnosis()
{
    if (DataSet->IsEmpty())
        return;
    // The last argument is true only for the exact text "True"; "true" or "1" still allow several
    // diagnoses.
    AddDiagnosis(*DataSetSec, DataSet->FieldByName(QStringLiteral("KOD"))->AsString(),
                 DataSet->FieldByName(QStringLiteral("ADI"))->AsString(), RecordId,
                 SingleChoice == QLatin1String("True"));
}

void TLib_Search_FormICD10Sec::RemoveCurrentDiagnosis()
{
    // Without this guard a double-click on an empty selection would call Delete with no current
    // row.
    if (!DataSetSec->IsEmpty())
        DataSetSec->Delete();
}

void TLib_Search_FormICD10Sec::ChooseCurrent()
{
    // The result is whatever DataSetSec holds after the double-clicks.
    FinishChosen();
}
