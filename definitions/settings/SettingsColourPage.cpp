/*
 * Builds the colour-scheme page: one fixed-size box with a theme combo and a save button, kept at
 * the top of the page body. Enter loads the stored choice from the program folder into the combo.
 * Save writes the combo's index back to the program folder; if the write fails it warns the user
 * and stops before the success message.
 */
#include "SettingsColourPage.h"

#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "Session.h"
#include "SettingsRows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TSettingsColourPage::TSettingsColourPage(TLib_Ayarlar_FormAyarlar &form)
    : TSettingsPage(form, QStringLiteral("TabRernkler"), QStringLiteral("RENKLER VE TEMALAR"))
{
    const TSettingsBox box = MakeSettingsBox(Body(), QStringLiteral("Renk Seçim Ekranı"));
    dropRenk = new TOCombo(box.Box);
    dropRenk->setObjectName(QStringLiteral("dropRenk"));
    dropRenk->addItems(ColourSchemeItems());
    dropRenk->setMinimumWidth(220);
    AddSettingsRow(box, QStringLiteral("Tema"), dropRenk);
    auto *save = new TOBitBtn(box.Box);
    save->setObjectName(QStringLiteral("OBitBtn36"));
    save->SetCaption(QStringLiteral("Kaydet"));
    save->setFixedSize(120, 30);
    connect(save, &QAbstractButton::clicked, this, &TSettingsColourPage::Save);
    box.Rows->addRow(QString(), save);
    box.Box->setFixedSize(420, 120);
    auto *column = new QVBoxLayout(Body());
    column->addWidget(box.Box);
    // The stretch below the box keeps the fixed-size box at the top of the page instead of letting
    // it drift down.
    column->addStretch(1);
}

void TSettingsColourPage::Enter()
{
    // The combo index is what gets stored and read back, so the order of ColourSchemeItems decides
    // which scheme a stored number selects.
    dropRenk->setCurrentIndex(ReadColourItem(ProgramFolder));
}

void TSettingsColourPage::Save()
{
    // On success only an information message appears, telling the user to restart the program.
    if (!WriteColourItem(ProgramFolder, dropRenk->currentIndex())) {
        ShowMessageForm(MessageWarning, QStringLiteral("Renkler.ini dosyası yazılamadı ! Program klasörünün yazma "
                                                       "izinlerini kontrol ediniz."));
        return;
    }
    ShowMessageForm(MessageInfo, QStringLiteral("Başarıyla Kaydedilmiştir. Yazılımınız yeniden başlatın"));
}
