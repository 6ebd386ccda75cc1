#include "TariffControls.h"

#include "DataSets.h"
#include "Database.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OLabel.h"

#include <QAction>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QTimer>

QAction *AddTariffAction(QWidget *form, QWidget *parent, QBoxLayout *row, const QString &caption, const char *name,
                         const QKeySequence &key, int width)
{
    auto *a = new QAction(caption, form);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    form->addAction(a);
    auto *b = new TOBitBtn(parent);
    b->setObjectName(QStringLiteral("Button") + QLatin1String(name).mid(6));
    b->SetAction(a);
    b->setFixedSize(width, 30);
    row->addWidget(b);
    return a;
}

TClientDataSet *OwnTariffDataSet(QObject *form, const char *name)
{
    auto *dataSet = new TClientDataSet(form);
    dataSet->setObjectName(QLatin1String(name));
    return dataSet;
}

void RefuseGridInserts(TClientDataSet *dataSet, QObject *context, const bool *allowed)
{
    QObject::connect(dataSet, &TClientDataSet::StateChanged, context, [dataSet, allowed] {
        if (dataSet->State() == TDataSetState::Insert && !*allowed)
            dataSet->Cancel();
    });
}

void FillTariffItems(TOCombo *combo, TClientDataSet &scratch)
{
    combo->clear();
    combo->addItems(GetFieldPairList(scratch, QStringLiteral("Select * from tarifeadlari"), QStringLiteral("ROWNO,ADI"))
                        .split(QLatin1Char('\r')));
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

TOLabel *TariffLabel(QWidget *parent, const QString &caption)
{
    auto *label = new TOLabel(parent);
    label->SetCaption(caption);
    label->setMinimumWidth(QFontMetrics(label->DrawingFont()).horizontalAdvance(caption) + 10);
    return label;
}
