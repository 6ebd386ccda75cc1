/*
 * Small helpers used by the tariff forms: an insert guard bound to a flag, a tariff combo filled
 * from TARIFEADLARI, and a grid column built from its settings.
 */
#include "TariffControls.h"

#include "DataSets.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OLabel.h"
#include "PickDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QTimer>

void RefuseGridInserts(TClientDataSet *dataSet, QObject *context, const bool *allowed)
{
    // *allowed is read on every state change, so raising the flag later takes effect without
    // reconnecting. The connection ends with `context`.
    QObject::connect(dataSet, &TClientDataSet::StateChanged, context, [dataSet, allowed] {
        if (dataSet->State() == TDataSetState::Insert && !*allowed)
            dataSet->Cancel();
    });
}

void FillTariffItems(TOCombo *combo, TClientDataSet &scratch)
{
    FillGroupCombo(combo, scratch, QStringLiteral("Select * from tarifeadlari"), QStringLiteral("ROWNO,ADI"));
    // Index -1 leaves the combo with no item chosen after filling.
    combo->setCurrentIndex(-1);
}

TGridColumn TariffGridColumn(const QString &field, const QString &title, int width, const QString &imeName,
                             int dropDownRows)
{
    TGridColumn c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    c.ImeName = imeName;
    c.DropDownRows = dropDownRows;
    return c;
}
