/*
 * Lets the user pick the active currency and writes it to the data module's currency row. The
 * currency combo is bound to AKTIFPARABIRIMI of FormData's DataSetKur, so picking an item edits
 * that field directly. The date-format and language combos only show a fixed, disabled "Tr". The
 * Tamam action, fired by the button or by Return/Enter, checks that a currency is shown, then
 * posts and saves the KUR row before closing. FormData must exist by the time Tamam runs, because
 * TamamExecute reads DataSetKur from it without a check.
 */
#include "AktifParaBirimiDegistir.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "FormData.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "ODBCombo.h"
#include "OLabel.h"

#include <QAction>

namespace {

constexpr int FormWidth = 344;
constexpr int FormHeight = 199;

TOLabel *rowLabel(const QString &caption, QWidget *parent, int y)
{
    auto *label = new TOLabel(parent);
    label->SetCaption(caption);
    label->setGeometry(16, y, 110, 22);
    return label;
}

TOCombo *fixedCombo(QWidget *parent, int y)
{
    auto *combo = new TOCombo(parent);
    combo->addItem(QStringLiteral("Tr"));
    combo->setCurrentIndex(0);
    combo->setEnabled(false);
    combo->setGeometry(130, y, 180, 22);
    return combo;
}

} // namespace

TFormAktifParaBirimiDegistir::TFormAktifParaBirimiDegistir(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("AKTİF PARA BİRİMİ SEÇİM FORMU"));
    SetFormSize(FormWidth, FormHeight);
    QWidget *client = Client();

    rowLabel(QStringLiteral("Aktif Para Brimi"), client, 14);
    CBrim = new TODBCombo(client);
    CBrim->addItems({QStringLiteral("TL"), QStringLiteral("DOLAR"), QStringLiteral("EURO"), QStringLiteral("STERLIN")});
    CBrim->setGeometry(130, 14, 180, 22);
    // While the data module is not yet created, the binding is skipped and the combo edits no
    // field.
    if (FormData)
        CBrim->Bind(FormData->DataSetKur, QStringLiteral("AKTIFPARABIRIMI"));
    rowLabel(QStringLiteral("Tarih Formatı"), client, 44);
    CFormat = fixedCombo(client, 44);
    rowLabel(QStringLiteral("Dil Ayarı"), client, 74);
    CDil = fixedCombo(client, 74);

    Tamam = new QAction(QStringLiteral("Tamam"), this);
    Tamam->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    addAction(Tamam);
    connect(Tamam, &QAction::triggered, this, &TFormAktifParaBirimiDegistir::TamamExecute);
    ButtonTamam = new TOBitBtn(client);
    ButtonTamam->SetAction(Tamam);
    ButtonTamam->setGeometry(client->width() - 126, client->height() - 46, 110, 36);
}

void TFormAktifParaBirimiDegistir::TamamExecute()
{
    // Blank or whitespace-only text, for example when the combo has no current item, keeps the
    // form open after the warning.
    if (CBrim->currentText().trimmed().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Lütfen para birimi seçiniz !"));
        return;
    }
    TClientDataSet &kur = *FormData->DataSetKur;
    kur.Edit();
    // ROWNO is set to "0" before posting, so the saved row stays the KUR row "0" that the header
    // names.
    kur.FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("0"));
    kur.Post();
    // The edit is posted first and then saved; accept ends the modal loop that
    // ShowActiveCurrencyForm started.
    SaveDataSet(kur);
    accept();
}

void ShowActiveCurrencyForm()
{
    TFormAktifParaBirimiDegistir form;
    form.exec();
}
