// Building blocks the tariff forms share.
#pragma once
#include "ODBGrid.h"

#include <QKeySequence>
#include <QString>

class QAction;
class QBoxLayout;
class QWidget;
class TClientDataSet;
class TOCombo;

// Cancels at once any row that is inserted into `dataSet` while `allowed`
// says no: rows come only from the form's own "Yeni#", never from a grid.
void RefuseGridInserts(TClientDataSet *dataSet, QObject *context, const bool *allowed);

// Fills `combo` with an empty first item and one item ROWNO + ". " + ADI per
// tariff (read into `scratch`); no item chosen.
void FillTariffItems(TOCombo *combo, TClientDataSet &scratch);

// A grid column of `field` under `title`, `width` wide, with its tag and drop-down rows.
TGridColumn TariffGridColumn(const QString &field, const QString &title, int width, const QString &imeName = QString(),
                             int dropDownRows = 7);
