/*
 * A treatment-card picker: LoadList fills an in-memory list with one row per card that
 * TreatmentCards builds from the patient's treatment rows, but only for Kind "T". ChooseCurrent
 * copies the current row into a one-row DataSetSecim under different field names and closes the
 * dialog with accept. ResultText is set only when a row was copied.
 */
#include "Lib_Search_TedaviSec.h"

#include "DataSets.h"
#include "Database.h"
#include "PickSql.h"

TLib_Search_FormTedaviSec::TLib_Search_FormTedaviSec(QWidget *parent)
    : TPickDialog(QStringLiteral("TEDAVİ SEÇİNİZ"), 380, 420, parent), DataSet(NewDataSet(QStringLiteral("DataSet"))),
      DataSetSecim(NewDataSet(QStringLiteral("DataSetSecim")))
{
    DataSet->FieldDefs = {{QStringLiteral("_TEDAVI_NO"), TFieldType::Integer},
                          {QStringLiteral("_TARIH"), TFieldType::Date},
                          {QStringLiteral("_TEDAVI_ADI"), TFieldType::String, 80},
                          {QStringLiteral("_DOKTOR"), TFieldType::String, 80}};
    DataSet->CreateDataSet();
    DataSetSecim->FieldDefs = {{QStringLiteral("_NUMARA"), TFieldType::Integer},
                               {QStringLiteral("_TARIH"), TFieldType::Date},
                               {QStringLiteral("_NAME"), TFieldType::String, 20},
                               {QStringLiteral("_DOCTOR"), TFieldType::String, 80}};
    DataSetSecim->CreateDataSet();
    Grid = AddGrid(QStringLiteral("GridListe"), DataSet,
                   {PickColumn(QStringLiteral("_TEDAVI_NO"), QStringLiteral("TEDAVİ NO"), 80),
                    PickColumn(QStringLiteral("_TEDAVI_ADI"), QStringLiteral("TEDAVİ ADI"))});
    AddActions(QStringLiteral("Seç#Enter"));
    // A double-click and the Seç action both run ChooseCurrent.
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TLib_Search_FormTedaviSec::ChooseCurrent);
}

void TLib_Search_FormTedaviSec::LoadList()
{
    // The list is emptied first, so a Kind other than "T" shows an empty list rather than an
    // earlier one.
    DataSet->CreateDataSet();
    if (Kind != QLatin1String("T"))
        return;
    TClientDataSet rows;
    // HastaId is passed to TreatmentRowsSelect as given.
    DataSetOpen(rows, TreatmentRowsSelect(HastaId));
    for (const TTreatmentCard &card : TreatmentCards(rows)) {
        DataSet->Append();
        DataSet->FieldByName(QStringLiteral("_TEDAVI_NO"))->SetAsInteger(card.Number);
        DataSet->FieldByName(QStringLiteral("_TEDAVI_ADI"))->SetAsString(card.Name);
        DataSet->Post();
    }
    DataSet->First();
}

void TLib_Search_FormTedaviSec::ChooseCurrent()
{
    // The selection is recreated on each choice, so it never holds more than one row, and it stays
    // empty when the list is empty.
    DataSetSecim->CreateDataSet();
    if (!DataSet->IsEmpty()) {
        DataSetSecim->Append();
        DataSetSecim->FieldByName(QStringLiteral("_NUMARA"))
            ->SetAsInteger(DataSet->FieldByName(QStringLiteral("_TEDAVI_NO"))->AsInteger());
        DataSetSecim->FieldByName(QStringLiteral("_TARIH"))
            ->SetValue(DataSet->FieldByName(QStringLiteral("_TARIH"))->Value());
        // The field holds 20 characters; a longer card name is cut.
        DataSetSecim->FieldByName(QStringLiteral("_NAME"))
            ->SetAsString(DataSet->FieldByName(QStringLiteral("_TEDAVI_ADI"))->AsString().left(20));
        DataSetSecim->FieldByName(QStringLiteral("_DOCTOR"))
            ->SetAsString(DataSet->FieldByName(QStringLiteral("_DOKTOR"))->AsString());
        DataSetSecim->Post();
        DataSetSecim->MergeChangeLog();
        // ResultText marks the choice only when a row was copied, but accept runs either way, so
        // an empty list still closes the dialog with an empty DataSetSecim.
        ResultText = PickTamam;
    }
    accept();
}
