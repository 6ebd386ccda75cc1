/*
 * Shows a dialog that lists the doctor, staff and unit cards that can act as resources, with a
 * grid showing each card's group, name, appointment colour and tick. The dataset is filled once in
 * the constructor; when it has no rows, a message label takes the grid's place. The combo filters
 * the rows by GRUP, and Save runs the statements built from the dataset in order before closing
 * the dialog as accepted.
 */
#include "Lib_Planner_FormKaynakAyar.h"

#include "DataSets.h"
#include "Database.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "PlannerResources.h"
#include "Session.h"
#include "SqlText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TLib_Planner_FormKaynakAyar::TLib_Planner_FormKaynakAyar(const QString &kind, const QString &resourceType,
                                                         QWidget *parent)
    : TOForm(5, parent), kind_(kind)
{
    SetCaption(QStringLiteral("KAYNAK AYAR MENÜSÜ"));
    SetClientSize(460, 420);
    DataSetKaynak = OwnDataSet(this, "DataSetKaynak");
    auto *column = new QVBoxLayout(Client());
    ComboGrup = new TOCombo(Client());
    ComboGrup->setObjectName(QStringLiteral("ComboGrup"));
    ComboGrup->addItems(
        {QStringLiteral("Tümü"), QStringLiteral("Doktor"), QStringLiteral("Personel"), QStringLiteral("Unit")});
    column->addWidget(ComboGrup);
    GridKaynak = new TODBGrid(Client());
    GridKaynak->setObjectName(QStringLiteral("GridKaynak"));
    GridKaynak->SetDataSource(DataSetKaynak);
    GridKaynak->SetReadOnly(true); // only the tick changes
    const auto gridColumn = [](const char *field, const char *title, const char *tag, int width) {
        TGridColumn c;
        c.FieldName = QLatin1String(field);
        c.Title = QString::fromUtf8(title);
        c.ImeName = QLatin1String(tag);
        c.Width = width;
        return c;
    };
    TGridColumn name = gridColumn("UNVANI", "ADI SOYADI", "", 220);
    name.DropDownRows = StretchColumnMark;
    GridKaynak->SetColumns({gridColumn("GRUP", "GRUP", "", 80), name, gridColumn("RANDEVURENK", "R", "COLOR", 20),
                            gridColumn("CHECKBOX", "", "CHECKBOX", 22)});
    column->addWidget(GridKaynak, 1);
    LabelBos = new TOLabel(Client());
    LabelBos->setObjectName(QStringLiteral("LabelBos"));
    LabelBos->SetCaption(QStringLiteral("Kaynak Teşkil Edecek Doktor yada Personel Kartı Hiç Oluşturulmamış"));
    LabelBos->setWordWrap(true);
    LabelBos->setAlignment(Qt::AlignCenter);
    column->addWidget(LabelBos, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const QString &caption, const char *objectName, auto slot) {
        auto *b = new TOBitBtn(Client());
        b->setObjectName(QLatin1String(objectName));
        b->SetCaption(caption);
        b->setFixedSize(100, 30);
        // Each button's click is routed to the member given with it, so Kaydet saves and Kapat
        // rejects the dialog.
        connect(b, &QAbstractButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Kaydet"), "ButtonKaydet", &TLib_Planner_FormKaynakAyar::Save);
    button(QStringLiteral("Kapat"), "ButtonKapat", &QDialog::reject);
    column->addLayout(buttons);
    connect(ComboGrup, &QComboBox::currentTextChanged, this, &TLib_Planner_FormKaynakAyar::FilterGroup);

    // Filled only after the grid is bound to the dataset, with the session's branch, so the empty
    // check below sees the loaded rows.
    FillResourceSettings(*DataSetKaynak, kind, resourceType, SessionBranchId);
    const bool empty = DataSetKaynak->RecordCount() == 0;
    GridKaynak->setVisible(!empty);
    LabelBos->setVisible(empty);
}

void TLib_Planner_FormKaynakAyar::FilterGroup(const QString &group)
{
    // Setting the text again is harmless when the combo is already showing this group.
    ComboGrup->setCurrentText(group);
    // "Tümü" shows every row; any other text filters on an exact, quoted GRUP value.
    if (group == QLatin1String("Tümü")) {
        DataSetKaynak->SetFiltered(false);
        return;
    }
    DataSetKaynak->SetFilter(QStringLiteral("GRUP = ") + QuotedSql(group));
    DataSetKaynak->SetFiltered(true);
}

void TLib_Planner_FormKaynakAyar::Save()
{
    // The statements run one by one, in order, and the dialog is accepted only after the last of
    // them has been sent.
    for (const QString &statement : ResourceSettingsStatements(*DataSetKaynak, kind_))
        SQLGonderWithCursor(statement);
    accept();
}
