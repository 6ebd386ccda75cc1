/*
 * Builds the tariff page: a tariff combo, group tab buttons, a grid of ISLEM procedures whose
 * price columns follow the chosen tariff, a bulk-apply row, and buttons that open the tariff
 * dialogs. DataSetIslemler holds the procedures that B1Click or reload opened. Group buttons and
 * search change only its filter, and reload and save put back whatever filter was on. Grid inserts
 * are refused except while AllowProcedureInsert is raised, with QScopedValueRollback, around the
 * dialogs that add rows. B1Click fills the combo, opens the active procedures and selects group 2.
 */
#include "TariffPage.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Lib_Ayarlar_FormTarifeAktar.h"
#include "Lib_Ayarlar_FormTarifeExcel.h"
#include "Lib_Ayarlar_FormTarifeNames.h"
#include "Lib_Ayarlar_FormTarifeServis.h"
#include "Lib_Ayarlar_FormYeniTarife.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "ODBCombo.h"
#include "ODBGrid.h"
#include "OEdit.h"
#include "OLabel.h"
#include "SqlText.h"
#include "TariffControls.h"
#include "TariffRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

TTariffPage::TTariffPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabTarife"));
    DataSetIslemler = OwnDataSet(this, "DataSetIslemler");
    DataSetTarifeler = OwnDataSet(this, "DataSetTarifeler");
    RefuseGridInserts(DataSetIslemler, this, &AllowProcedureInsert);

    // Every button is 28 pixels high. A null slot leaves the button unconnected; the group buttons
    // connect their own lambdas instead.
    const auto button = [this](const QString &caption, const char *name, int width, void (TTariffPage::*slot)()) {
        auto *b = new TOBitBtn(this);
        b->setObjectName(QLatin1String(name));
        b->SetCaption(caption);
        b->setFixedSize(width, 28);
        if (slot)
            connect(b, &QAbstractButton::clicked, this, slot);
        return b;
    };

    LabelBaslik = NewCaption(this, QStringLiteral("ÜCRET TARİFESİ TANIMLAMALARI"));
    ComboTarife = new TOCombo(this);
    ComboTarife->setObjectName(QStringLiteral("ComboTarife"));
    ComboTarife->setMinimumWidth(200);
    // activated fires only on a user choice, not on setCurrentIndex. That is why fillTariffs does
    // not rebind the columns and TariffNamesClick calls ComboTarifeChange itself.
    connect(ComboTarife, &QComboBox::activated, this, &TTariffPage::ComboTarifeChange);
    OBitBtn3343 = button(QStringLiteral("..."), "OBitBtn3343", 28, &TTariffPage::TariffNamesClick);
    tlistearama = new TOEdit(this);
    tlistearama->setObjectName(QStringLiteral("tlistearama"));
    tlistearama->setPlaceholderText(QStringLiteral("Arama"));
    tlistearama->setToolTip(QStringLiteral("Arama"));
    // textEdited fires on typing only, so setting the text from code does not filter.
    connect(tlistearama, &QLineEdit::textEdited, this, &TTariffPage::SearchChanged);
    auto *top = new QHBoxLayout;
    top->addWidget(LabelBaslik);
    top->addStretch(1);
    top->addWidget(ComboTarife);
    top->addWidget(OBitBtn3343);
    top->addWidget(tlistearama);

    // Two rows of four, so that every group's caption shows whole beside the settings menu at 1024 x 600.
    auto *groups = new QGridLayout;
    groups->setSpacing(1);
    const QStringList captions = ProcedureGroupCaptions();
    for (int g = 0; g < captions.size(); ++g) {
        // Buttons are named TT1, TT2 and so on from their index. Placement is g / 4 and g % 4: for
        // g = 5 that is row 1, column 1.
        TOBitBtn *b = button(captions[g], QStringLiteral("TT%1").arg(g + 1).toLatin1().constData(), 96, nullptr);
        b->setMinimumWidth(96);
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->SetTovekButtonStyle(Tovek_BsTabOff);
        // g is captured by value, so each button sends its own group index.
        connect(b, &QAbstractButton::clicked, this, [this, g] { GroupClick(g); });
        GroupButtons << b;
        groups->addWidget(b, g / 4, g % 4);
    }

    // Creates the panel through `panel` and returns the grid inside it.
    const auto gridPanel = [this](const char *panelName, const char *gridName, QWidget **panel) {
        *panel = new QWidget(this);
        (*panel)->setObjectName(QLatin1String(panelName));
        auto *grid = new TODBGrid(*panel);
        grid->setObjectName(QLatin1String(gridName));
        auto *l = new QVBoxLayout(*panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        return grid;
    };
    GridIslemlerr = gridPanel("PanelIslem", "GridIslemlerr", &PanelIslem);
    GridDiagnoz = gridPanel("PanelDiagnoz", "GridDiagnoz", &PanelDiagnoz);
    GridDiagnoz->SetColumns(
        {TariffGridColumn(QStringLiteral("SIRANO"), QStringLiteral("Sıra"), 50),
         TariffGridColumn(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 300, QString(), StretchColumnMark)});
    // Both grids show DataSetIslemler. Which one is visible depends on the group; see GroupClick.
    GridDiagnoz->SetDataSource(DataSetIslemler);
    // Binds tariff 1's columns before the combo has any items, matching TariffNo's answer of 1
    // when nothing is chosen.
    bindColumns(1);
    GridIslemlerr->SetDataSource(DataSetIslemler);
    PanelDiagnoz->hide();

    auto *actions = new QHBoxLayout;
    actions->setSpacing(2);
    actions->addWidget(button(QStringLiteral("Yeni#"), "ButtonHastaKartlariYeni", 78, &TTariffPage::NewProcedure));
    actions->addWidget(button(QStringLiteral("Detay#"), "OBitBtn7", 78, &TTariffPage::ChangeProcedure));
    actions->addWidget(button(QStringLiteral("Kaydet#"), "OBitBtn1", 78, &TTariffPage::SaveClick));
    actions->addWidget(button(QStringLiteral("Sil#"), "OBitBtn5", 64, &TTariffPage::DeleteClick));
    btnSilinmisTedaviler =
        button(QStringLiteral("Silinen Tedaviler#"), "btnSilinmisTedaviler", 140, &TTariffPage::ShowDeleted);
    btnAktifTedaviler = button(QStringLiteral("Aktif Tedaviler#"), "btnAktifTedaviler", 140, &TTariffPage::ShowActive);
    actions->addWidget(btnSilinmisTedaviler);
    actions->addWidget(btnAktifTedaviler);
    actions->addStretch(1);
    actions->addWidget(button(QStringLiteral("Aktar#"), "OBitBtn6", 78, &TTariffPage::TransferClick));
    actions->addWidget(button(QStringLiteral("Excel Aktar#"), "OBitBtn46", 110, &TTariffPage::ExcelClick));
    actions->addWidget(button(QStringLiteral("TDB Güncelle#"), "OBitBtn44", 120, &TTariffPage::CentralUpdateClick));

    auto *apply = new QHBoxLayout;
    const auto label = [this](const QString &caption) {
        auto *l = NewCaption(this, caption);
        return l;
    };
    comboBirimSon = new TOCombo(this);
    comboBirimSon->setObjectName(QStringLiteral("comboBirimSon"));
    comboBirimSon->addItems(TariffCurrencies());
    comboBirimSon->setCurrentIndex(-1);
    editYuzde = new TOEdit(this);
    editYuzde->setObjectName(QStringLiteral("editYuzde"));
    editYuzde->setFixedWidth(60);
    EditKDVSon = new TOEdit(this);
    EditKDVSon->setObjectName(QStringLiteral("EditKDVSon"));
    EditKDVSon->setFixedWidth(60);
    apply->addStretch(1);
    apply->addWidget(label(QStringLiteral("Birim")));
    apply->addWidget(comboBirimSon);
    apply->addWidget(label(QStringLiteral("AKY%")));
    apply->addWidget(editYuzde);
    apply->addWidget(label(QStringLiteral("KDV")));
    apply->addWidget(EditKDVSon);
    apply->addWidget(button(QStringLiteral("Uygula"), "OBitBtn53", 90, &TTariffPage::ApplyClick));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addWidget(PanelIslem, 1);
    layout->addWidget(PanelDiagnoz, 1);
    layout->addLayout(apply);
    layout->addLayout(actions);
    // The list starts as the active list: "Silinen Tedaviler" is shown and "Aktif Tedaviler" is
    // hidden.
    showListButtons(true);
}

int TTariffPage::TariffNo() const
{
    // Combo items come in ROWNO order from fillTariffs, so the third item (index 2) is tariff 3.
    // With nothing chosen the answer is 1.
    return ComboTarife->currentIndex() < 0 ? 1 : ComboTarife->currentIndex() + 1;
}

void TTariffPage::bindColumns(int n)
{
    const TTariffColumns t = TariffColumnsOf(n);
    // Only the five price columns and the hide column change with the tariff; the other columns
    // are the same for every tariff.
    GridIslemlerr->SetColumns(
        {TariffGridColumn(QStringLiteral("SIRANO"), QStringLiteral("SIRA"), 40),
         TariffGridColumn(QStringLiteral("ISLEM_KODU"), QStringLiteral("KODU"), 70),
         TariffGridColumn(QStringLiteral("ISLEMADI"), QStringLiteral("OPERASYON"), 220, QString(), StretchColumnMark),
         TariffGridColumn(QStringLiteral("TAHMINI_ISLEM_SURESI"), QStringLiteral("SÜRE"), 45),
         TariffGridColumn(t.Masraf, QStringLiteral("MASRAF"), 70),
         TariffGridColumn(t.Tutar, QStringLiteral("TUTAR - KDV DAHİL"), 130),
         TariffGridColumn(t.Kdv, QStringLiteral("KDV%"), 45),
         TariffGridColumn(t.ParaBirimi, QStringLiteral("PARA"), 55),
         TariffGridColumn(t.Aky, QStringLiteral("AKY %"), 50, QStringLiteral("FLOAT_NULL")),
         TariffGridColumn(t.IsHidden, QStringLiteral("GİZLE"), 50)});
}

void TTariffPage::fillTariffs()
{
    ComboTarife->clear();
    DataSetOpen(*DataSetTarifeler, QStringLiteral("Select * From TARIFEADLARI ORDER BY ROWNO"));
    for (DataSetTarifeler->First(); !DataSetTarifeler->Eof(); DataSetTarifeler->Next())
        ComboTarife->addItem(DataSetTarifeler->FieldByName(QStringLiteral("ADI"))->AsString());
    // Selects the first tariff, or none when TARIFEADLARI is empty.
    ComboTarife->setCurrentIndex(ComboTarife->count() > 0 ? 0 : -1);
}

void TTariffPage::showListButtons(bool activeList)
{
    btnSilinmisTedaviler->setVisible(activeList);
    btnAktifTedaviler->setVisible(!activeList);
}

void TTariffPage::B1Click()
{
    showListButtons(true);
    fillTariffs();
    bindColumns(1);
    // The filter is turned off before reopening; GroupClick(2) then sets the group filter on the
    // fresh rows.
    DataSetIslemler->SetFiltered(false);
    DataSetOpen(*DataSetIslemler, ActiveProceduresSql());
    GroupClick(2);
}

void TTariffPage::ComboTarifeChange()
{
    // Only the column bindings change; nothing is reloaded.
    bindColumns(TariffNo());
}

void TTariffPage::GroupClick(int group)
{
    // Group 0 shows the short GridDiagnoz and every other group shows GridIslemlerr, both over the
    // same rows.
    PanelDiagnoz->setVisible(group == 0);
    PanelIslem->setVisible(group != 0);
    // Replaces any search filter. openProcedure reads CurrentProcedureGroup for a new row's
    // ISLEMGURUBU and for the form's group label.
    DataSetIslemler->SetFilter(ProcedureGroupFilter(group));
    DataSetIslemler->SetFiltered(true);
    CurrentProcedureGroup = group;
    for (int g = 0; g < GroupButtons.size(); ++g)
        GroupButtons[g]->SetTovekButtonStyle(g == group ? Tovek_BsTabOn : Tovek_BsTabOff);
}

void TTariffPage::SearchChanged()
{
    if (!DataSetIslemler->Active())
        return;
    // The search filter replaces the group filter rather than adding to it.
    DataSetIslemler->SetFilter(ProcedureSearchFilter(tlistearama->text()));
    DataSetIslemler->SetFiltered(true);
}

void TTariffPage::keepingFilter(const std::function<void()> &work)
{
    // The filter text and its on/off state are taken before `work` and put back after it.
    const QString filter = DataSetIslemler->Filter();
    const bool filtered = DataSetIslemler->Filtered();
    work();
    DataSetIslemler->SetFilter(filter);
    DataSetIslemler->SetFiltered(filtered);
}

void TTariffPage::reload(const QString &sql)
{
    keepingFilter([&] { DataSetOpen(*DataSetIslemler, sql); });
}

void TTariffPage::save()
{
    keepingFilter([this] { SaveDataSet(*DataSetIslemler); });
}

void TTariffPage::openProcedure(bool insert)
{
    // Key of the current row, or empty when the list is closed or has no rows.
    const QString key = DataSetIslemler->Active() && !DataSetIslemler->IsEmpty()
                            ? DataSetIslemler->FieldByName(QStringLiteral("ISLEM_ID"))->AsString()
                            : QString();
    // Changing a row needs a current row; a new procedure does not.
    if (!insert && key.isEmpty())
        return;
    QString newKey;
    {
        // The flag is true until this block ends, then returns to its previous value.
        const QScopedValueRollback<bool> allow(AllowProcedureInsert, true);
        const int n = TariffNo();
        // The form lives only in this block, so it is gone before the list reloads.
        TLib_Ayarlar_FormYeniTarife form(this);
        form.Mode = insert ? QStringLiteral("Insert") : QStringLiteral("Edit");
        form.SetTariff(n);
        form.ComboModel->setCurrentIndex(0);
        // New procedures get the tooth-state list too: their default state is chosen the same way.
        TClientDataSet states;
        // Lines are split at '\r' and empty parts are dropped. For example, "01. A\r02. B\r" gives
        // two items.
        form.SetToothStates(GetFieldPairList(states, QStringLiteral("Select * from DIS_DURUMLARI Order By SIRANO"),
                                             QStringLiteral("KOD,ACIKLAMA"))
                                .split(QLatin1Char('\r'), Qt::SkipEmptyParts));
        TClientDataSet &row = *form.DataSet;
        if (insert) {
            // The query supplies ISLEM's columns; the appended row is the new procedure.
            DataSetOpen(row, QStringLiteral("Select * From ISLEM Where ISLEM_ID = '0'"));
            row.Append();
            newKey = NewRowNo();
            // A new row starts with the first currency in the chosen tariff's currency column,
            // SIRANO 0, and the current group as its ISLEMGURUBU.
            row.FieldByName(TariffColumnsOf(n).ParaBirimi)->SetAsString(TariffCurrencies().first());
            row.FieldByName(QStringLiteral("SIRANO"))->SetAsString(QStringLiteral("0"));
            row.FieldByName(QStringLiteral("ISLEM_ID"))->SetAsString(newKey);
            row.FieldByName(QStringLiteral("ISLEMGURUBU"))->SetAsString(QString::number(CurrentProcedureGroup));
        } else {
            DataSetOpen(row, QStringLiteral("Select * From ISLEM Where ISLEM_ID = ") + QuotedSql(key));
            // If the row is gone from the database, the method returns without opening the form
            // and without reloading.
            if (row.IsEmpty())
                return;
            row.Edit();
        }
        if (!ComboTarife->currentText().isEmpty())
            form.SetCaption(ComboTarife->currentText());
        // The label shows the caption of the current group's button.
        form.LabelIslemGrubu->setText(GroupButtons[CurrentProcedureGroup]->Caption());
        form.exec();
        // Only a completed Save leads on to the reload.
        if (form.ResultText != QLatin1String("Tamam"))
            return;
    }
    // After reloading the active list, the cursor goes to the new key or the edited key.
    reload(ActiveProceduresSql());
    DataSetIslemler->Locate(QStringLiteral("ISLEM_ID"), insert ? newKey : key);
    showListButtons(true);
}

void TTariffPage::NewProcedure()
{
    openProcedure(true);
}

void TTariffPage::ChangeProcedure()
{
    openProcedure(false);
}

void TTariffPage::SaveClick()
{
    if (!DataSetIslemler->Active())
        return;
    GridIslemlerr->setFocus(); // a cell being edited hands its text over
    // A pending grid edit is posted first, so the save includes it.
    if (DataSetIslemler->State() != TDataSetState::Browse)
        DataSetIslemler->Post();
    save();
}

void TTariffPage::DeleteClick()
{
    if (!DataSetIslemler->Active() || DataSetIslemler->IsEmpty())
        return;
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Kayıdı silmek istediğinizden emin misiniz ?")))
        return;
    // Deletion only sets SILINDI to "True" and saves; ShowDeleted lists such rows.
    DataSetIslemler->Edit();
    DataSetIslemler->FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("True"));
    DataSetIslemler->Post();
    save();
}

void TTariffPage::ShowDeleted()
{
    reload(DeletedProceduresSql());
    showListButtons(false);
}

void TTariffPage::ShowActive()
{
    reload(ActiveProceduresSql());
    showListButtons(true);
}

void TTariffPage::TariffNamesClick()
{
    TLib_Ayarlar_FormTarifeNames form(this);
    form.exec();
    // fillTariffs selects the first item without emitting activated, so the columns are rebound
    // explicitly.
    fillTariffs();
    ComboTarifeChange();
}

void TTariffPage::TransferClick()
{
    {
        const QScopedValueRollback<bool> allow(AllowProcedureInsert, true);
        TLib_Ayarlar_Form_AkarimMenusu menu(this);
        QStringList names;
        for (int i = 0; i < ComboTarife->count(); ++i)
            names << ComboTarife->itemText(i);
        // The menu receives the combo's tariff names, one per line, in combo order.
        menu.TariffNames = names.join(QLatin1Char('\n'));
        menu.exec();
    }
    // The active list reloads however the menu was closed.
    ShowActive();
}

void TTariffPage::ExcelClick()
{
    TLib_Ayarlar_FormTarifeExcel form(this);
    // The form takes the tariff number as text.
    form.TariffNo = QString::number(TariffNo());
    form.exec();
}

void TTariffPage::CentralUpdateClick()
{
    TLib_Ayarlar_FormTarifeServis form(this);
    form.exec();
    // Only "Tamam" reloads, through B1Click. That also returns the combo to the first tariff and
    // the page to group 2.
    if (form.ResultText == QLatin1String("Tamam"))
        B1Click();
}

void TTariffPage::ApplyClick()
{
    // AppliedNumber yields no value for an input that is left out of the update.
    const std::optional<double> aky = AppliedNumber(editYuzde->text()), kdv = AppliedNumber(EditKDVSon->text());
    const QString currency = comboBirimSon->currentText();
    // With no rate and no currency given there is nothing to apply, so the page only warns.
    if (!aky && !kdv && currency.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Güncellemek istediğiniz veri alanından birisini giriniz !"));
        return;
    }
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Ücret tarifenizdeki üstteki girdiğiniz veri alanları "
                                                         "güncellenecektir. Emin misiniz ?")))
        return;
    // Applies to the chosen tariff and is skipped when the list is not open. The inputs are
    // cleared either way.
    if (DataSetIslemler->Active())
        ApplyToShownRows(*DataSetIslemler, TariffNo(), aky, kdv, currency);
    editYuzde->clear();
    EditKDVSon->clear();
    comboBirimSon->setCurrentIndex(-1);
}
