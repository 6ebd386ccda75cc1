/*
 * Edits the chart's settings in a dialog with two panels, where showEvent picks which one shows.
 * Mode "G" shows only the amount-hiding box; any other mode shows the TEDAVI_AYAR panel. Each show
 * calls load, which opens the scoped row and creates it or fills in its blank opening screen. load
 * then reopens the row and copies it into the widgets. Save writes the widgets back through the
 * same Boxes table, then writes the workstation flag and accepts.
 */
#include "Lib_Tedavi_Form_TedaviAyar.h"

#include "ChartRules.h"
#include "ChartSql.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "DateUtils.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Session.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Compared with the trimmed column text; anything else reads as unchecked.
const QString True = QStringLiteral("True");

// The settings boxes and their columns, in the order of the form.
struct TBox {
    // Pairs each column with its check box member, so load and Save walk the same list. C3 is not
    // in the list, and Save always writes it "False". C4 is hidden but is still loaded and saved.
    const char *Column;
    TOCheckBox *TLib_Tedavi_Form_TedaviAyar::*Box;
};
const TBox Boxes[] = {{"C1", &TLib_Tedavi_Form_TedaviAyar::C1}, {"C2", &TLib_Tedavi_Form_TedaviAyar::C2},
                      {"C4", &TLib_Tedavi_Form_TedaviAyar::C4}, {"C5", &TLib_Tedavi_Form_TedaviAyar::C5},
                      {"C6", &TLib_Tedavi_Form_TedaviAyar::C6}, {"DISCENEMI", &TLib_Tedavi_Form_TedaviAyar::cCene}};

} // namespace

TLib_Tedavi_Form_TedaviAyar::TLib_Tedavi_Form_TedaviAyar(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("TUTAR GİZLEME FORMU"));
    DataSetAyar = OwnDataSet(this, "DataSetAyar");

    const auto check = [this](QWidget *panel, QVBoxLayout *column, const char *name, const QString &caption) {
        auto *c = new TOCheckBox(panel);
        c->setObjectName(QLatin1String(name));
        c->setText(caption);
        c->setMinimumHeight(24);
        column->addWidget(c);
        return c;
    };
    PanelTutar = new TOPanel(Client());
    PanelTutar->setObjectName(QStringLiteral("PanelTutar"));
    auto *amounts = new QVBoxLayout(PanelTutar);
    CheckTutar = check(PanelTutar, amounts, "CheckTutar", QStringLiteral("Tedavi Tutarları Gizlensin"));

    PanelAyar = new TOPanel(Client());
    PanelAyar->setObjectName(QStringLiteral("PanelAyar"));
    auto *settings = new QVBoxLayout(PanelAyar);
    auto *opening = new QHBoxLayout;
    auto *label = new TOLabel(PanelAyar);
    label->SetCaption(QStringLiteral("Açılış Menüsü"));
    ComboAcilis = new TOCombo(PanelAyar);
    ComboAcilis->setObjectName(QStringLiteral("ComboAcilis"));
    ComboAcilis->addItems({QStringLiteral("Tedavi"), QStringLiteral("Plan"), QStringLiteral("Diagnoz")});
    opening->addWidget(label);
    opening->addWidget(ComboAcilis, 1);
    settings->addLayout(opening);
    C1 = check(PanelAyar, settings, "C1", QStringLiteral("Plandan işlenen tedaviler yapılmadı olsun"));
    C2 = check(PanelAyar, settings, "C2", QStringLiteral("Doğrudan işlenen tedaviler yapılmadı olsun"));
    C4 = check(PanelAyar, settings, "C4", QStringLiteral("Doğrudan işlenen tedavilerin yapılma tarihi boş olsun"));
    C4->hide();
    C5 = check(PanelAyar, settings, "C5", QStringLiteral("Plandan aktarilanlar Yeşil Görünsün"));
    C6 = check(PanelAyar, settings, "C6", QStringLiteral("Tedavi Ekranı 3D Yazdırılsın "));
    cCene = check(PanelAyar, settings, "cCene",
                  QStringLiteral("Çene seçiliyse yazdır ve faturada diş no yerine çene bilgisi yaz."));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Adds a form action with the given key and connects its trigger to the slot.
    const auto button = [&](const QString &caption, const char *name, const QKeySequence &key, auto slot) {
        connect(AddFormAction(this, Client(), buttons, caption, name, key, 130), &QAction::triggered, this, slot);
    };
    button(QStringLiteral("Kaydet#F2"), "ActionKaydet", QKeySequence(Qt::Key_F2), &TLib_Tedavi_Form_TedaviAyar::Save);
    button(QStringLiteral("Kapat#Esc"), "ActionKapat", QKeySequence(Qt::Key_Escape), &QDialog::reject);

    auto *column = new QVBoxLayout(Client());
    column->addWidget(PanelTutar);
    column->addWidget(PanelAyar);
    column->addStretch(1);
    column->addLayout(buttons);
    // A starting size only; showEvent sets the size again for the mode.
    SetClientSize(520, 300);
}

void TLib_Tedavi_Form_TedaviAyar::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    // Any mode other than "G" shows the settings panel.
    const bool amountsOnly = SettingsMode == QLatin1String("G");
    PanelAyar->setVisible(!amountsOnly);
    PanelTutar->setVisible(amountsOnly);
    SetClientSize(520, amountsOnly ? 90 : 245);
    PlaceInScreenArea();
    // Loads on every show, so a reopened form reflects the stored row.
    load();
}

void TLib_Tedavi_Form_TedaviAyar::load()
{
    DataSetOpen(*DataSetAyar, ChartSettingsSelect(ScopeCondition));
    if (!DataSetAyar->Active())
        return;
    TField *opening = DataSetAyar->FieldByName(QStringLiteral("ACILIS_EKRANI"));
    // An existing row with a blank opening screen gets "Tedavi" before anything is shown.
    if (!DataSetAyar->IsEmpty()) {
        if (opening->AsString().trimmed().isEmpty()) {
            DataSetAyar->Edit();
            opening->SetAsString(QStringLiteral("Tedavi"));
            DataSetAyar->Post();
        }
    } else {
        // A branch's own row gets a key of its own: the clinic's row "1" may stand beside it.
        DataSetAyar->Append();
        DataSetAyar->FieldByName(QStringLiteral("ROWNO"))
            ->SetAsString(ScopeBranch.isEmpty() ? QStringLiteral("1") : NewRowNo());
        if (!ScopeBranch.isEmpty())
            DataSetAyar->FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(ScopeBranch);
        opening->SetAsString(QStringLiteral("Tedavi"));
        DataSetAyar->Post();
    }
    // Saves only when the steps above changed the row.
    if (DataSetAyar->ChangeCount() > 0)
        SaveDataSetQuiet(*DataSetAyar);
    // Reopens, so the widgets show the row as stored.
    DataSetOpen(*DataSetAyar, ChartSettingsSelect(ScopeCondition));
    if (!DataSetAyar->IsEmpty()) {
        ComboAcilis->setCurrentText(DataSetAyar->FieldByName(QStringLiteral("ACILIS_EKRANI"))->AsString().trimmed());
        for (const TBox &b : Boxes) {
            // A column the dataset lacks leaves its box unchecked.
            const TField *f = DataSetAyar->FindField(QLatin1String(b.Column));
            (this->*b.Box)->setChecked(f && f->AsString().trimmed() == True);
        }
    }
    // The amount-hiding flag is read from the program folder in both modes.
    AmountsHidden = ReadAmountsHidden(ProgramFolder);
    CheckTutar->setChecked(AmountsHidden);
}

void TLib_Tedavi_Form_TedaviAyar::Save()
{
    // With no row the dataset is skipped, but the workstation flag is still written.
    if (DataSetAyar->Active() && !DataSetAyar->IsEmpty()) {
        DataSetAyar->Edit();
        DataSetAyar->FieldByName(QStringLiteral("ACILIS_EKRANI"))->SetAsString(ComboAcilis->currentText());
        DataSetAyar->FieldByName(QStringLiteral("C3"))->SetAsString(QStringLiteral("False"));
        for (const TBox &b : Boxes)
            if (TField *f = DataSetAyar->FindField(QLatin1String(b.Column)))
                f->SetAsString((this->*b.Box)->isChecked() ? True : QStringLiteral("False"));
        DataSetAyar->Post();
        SaveDataSet(*DataSetAyar);
    }
    AmountsHidden = CheckTutar->isChecked();
    // A failed write warns, yet the form still closes as accepted.
    if (!WriteAmountsHidden(ProgramFolder, AmountsHidden))
        ShowMessageForm(MessageWarning, QStringLiteral("Tedavi.ini dosyasına yazılamadı !"));
    accept();
}
