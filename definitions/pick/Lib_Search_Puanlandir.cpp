/*
 * A rating picker that adds one radio button per row of the caller's Scale when it starts, checks
 * the button whose PUAN equals Rating, and on choosing writes the checked button's caption back
 * into Rating.
 */
#include "Lib_Search_Puanlandir.h"

#include "DataSets.h"
#include "Lib_TovekMessage.h"
#include "ORadioButton.h"

#include <QGroupBox>
#include <QVBoxLayout>

TLib_Search_FormPuanlandir::TLib_Search_FormPuanlandir(QWidget *parent)
    : TPickDialog(QStringLiteral("PUANLAMA"), 320, 360, parent), RadioGroup1(new QGroupBox(Client()))
{
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    new QVBoxLayout(RadioGroup1);
    Column()->addWidget(RadioGroup1, 1);
    AddActions(QStringLiteral("Seç#Enter"));
    ShowResultText.clear();
    CancelResultText = QStringLiteral("Esc");
}

void TLib_Search_FormPuanlandir::Started()
{
    TPickDialog::Started();
    // With no scale, or one that is not open, the group stays empty and choosing only shows the
    // warning.
    if (!Scale || !Scale->Active())
        return;
    for (Scale->First(); !Scale->Eof(); Scale->Next()) {
        const QString score = Scale->FieldByName(QStringLiteral("PUAN"))->AsString();
        auto *item = new TORadioButton(RadioGroup1);
        item->SetCaption(score + QLatin1Char(':') + Scale->FieldByName(QStringLiteral("PUANTEXT"))->AsString());
        RadioGroup1->layout()->addWidget(item);
        Items << item;
        // The match is on PUAN alone, so a Rating still in "PUAN:PUANTEXT" form from an earlier
        // choice checks no button.
        if (score == Rating)
            item->SetChecked(true);
    }
    // The stretch keeps the buttons at the top of the group.
    static_cast<QVBoxLayout *>(RadioGroup1->layout())->addStretch(1);
}

void TLib_Search_FormPuanlandir::ChooseCurrent()
{
    for (TORadioButton *item : std::as_const(Items)) {
        if (item->isChecked()) {
            // The whole caption is returned: PUAN "3" with text "İyi" gives "3:İyi".
            Rating = item->Caption();
            FinishChosen();
            return;
        }
    }
    ShowMessageForm(MessageWarning, QStringLiteral("Lütfen Seçim Yapınız"));
}
