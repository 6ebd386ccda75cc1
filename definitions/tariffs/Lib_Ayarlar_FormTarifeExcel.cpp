/*
 * Shows one tariff's price list in a read-only grid and writes it to an .xls file. On its first
 * show it loads the catalogue into DataSetIslem, fills the tariff combo, preselects TariffNo and
 * starts a 100 ms single-shot timer; choosing a tariff restarts that timer. Build, run by the
 * timer, fills DataSet for the chosen tariff and copies it into DataSetKopya, which both the grid
 * and the export read. ResultText records "Tamam" or "Iptal" for the caller.
 */
#include "Lib_Ayarlar_FormTarifeExcel.h"

#include "OBitBtn.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "OCombo.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "TariffControls.h"
#include "TariffRules.h"
#include "TovekExport.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The grid and the workbook use the same list, so the columns shown are the ones written, with the
// same order, titles and widths.
QList<TExportColumn> exportColumns()
{
    return {{QStringLiteral("GRUP"), QStringLiteral("İŞLEM GRUBU"), 150},
            {QStringLiteral("KODU"), QStringLiteral("İŞLEM KODU"), 90},
            {QStringLiteral("OPERASYON"), QStringLiteral("İŞLEM ADI"), 260},
            {QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), 80},
            {QStringLiteral("BIRIM"), QStringLiteral("PARA BİRİMİ"), 80},
            {QStringLiteral("KDV"), QStringLiteral("KDV "), 50},
            {QStringLiteral("MASRAF"), QStringLiteral("MASRAF"), 70}};
}

} // namespace

TLib_Ayarlar_FormTarifeExcel::TLib_Ayarlar_FormTarifeExcel(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("TARİFE EXCEL AKTARIM"));
    SetClientSize(900, 500);
    DataSetIslem = OwnDataSet(this, "DataSetIslem");
    DataSet = OwnDataSet(this, "DataSet");
    DataSetKopya = OwnDataSet(this, "DataSetKopya");
    DataSetTarifeler = OwnDataSet(this, "DataSetTarifeler");
    comboTarifeAdlari = new TOCombo(Client());
    comboTarifeAdlari->setObjectName(QStringLiteral("comboTarifeAdlari"));
    comboTarifeAdlari->setMinimumWidth(300);
    DBAdvGrid1 = new TODBGrid(Client());
    DBAdvGrid1->setObjectName(QStringLiteral("DBAdvGrid1"));
    QList<TGridColumn> columns;
    for (const TExportColumn &c : exportColumns())
        columns.append(TariffGridColumn(c.FieldName, c.Title, c.Width));
    DBAdvGrid1->SetColumns(columns);
    DBAdvGrid1->SetReadOnly(true);
    // The grid shows the copy rather than DataSet, so a failed Build leaves the last good list on
    // screen.
    DBAdvGrid1->SetDataSource(DataSetKopya);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, &TLib_Ayarlar_FormTarifeExcel::Build);
    // Each choice restarts the timer, so several quick choices lead to one build, 100 ms after the
    // last.
    connect(comboTarifeAdlari, &QComboBox::activated, Timer, qOverload<>(&QTimer::start));
    SaveDialog = new QFileDialog(this, QStringLiteral("Kaydet"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    // ExportTo asks about overwriting instead of the dialog, because it may add an extension, and
    // the file actually written can differ from the chosen name.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog, true);
    SaveDialog->setNameFilter(QStringLiteral("Excel (*.xls)"));

    auto *top = new QHBoxLayout;
    auto *label = NewCaption(Client(), QStringLiteral("Excele Aktarılacak Tarife"));
    top->addWidget(label);
    top->addWidget(comboTarifeAdlari);
    top->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Tarifeyi Excele Aktar#[F2]"), "ActionAktar",
                          QKeySequence(Qt::Key_F2), 220),
            &QAction::triggered, this, &TLib_Ayarlar_FormTarifeExcel::ExportClick);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                          QKeySequence(Qt::Key_Escape), 140),
            &QAction::triggered, this, [this] {
                // Closing sets ResultText to "Iptal" even after a successful export.
                ResultText = QStringLiteral("Iptal");
                reject();
            });
    auto *layout = new QVBoxLayout(Client());
    layout->addLayout(top);
    layout->addWidget(DBAdvGrid1, 1);
    layout->addLayout(buttons);
}

void TLib_Ayarlar_FormTarifeExcel::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    DataSetOpen(*DataSetIslem, ExportCatalogueSql());
    FillTariffItems(comboTarifeAdlari, *DataSetTarifeler);
    bool ok = false;
    // TariffNo is a combo position, not a tariff number. Text that is not a number, or a position
    // out of range, leaves the combo as FillTariffItems set it.
    const int position = TariffNo.trimmed().toInt(&ok);
    if (ok && position >= 0 && position < comboTarifeAdlari->count())
        comboTarifeAdlari->setCurrentIndex(position);
    // The first build goes through the timer, so it runs after the show event has returned.
    Timer->start();
}

void TLib_Ayarlar_FormTarifeExcel::Build()
{
    // Stopped so that a direct call while the timer is pending does not lead to a second build.
    Timer->stop();
    const std::optional<int> n = TariffNumberOfItem(comboTarifeAdlari->currentText());
    if (!n) {
        ResultText = QStringLiteral("Iptal");
        ShowMessageForm(MessageWarning,
                        QStringLiteral("'%1' geçerli bir tarife değil").arg(comboTarifeAdlari->currentText().left(2)));
        return;
    }
    ResultText = QStringLiteral("Tamam");
    try {
        // DataSet is rebuilt in place. Only EDataSetError is caught here; any other exception
        // leaves ResultText at "Tamam" and propagates.
        BuildTariffExport(*DataSetIslem, *n, *DataSet);
    } catch (const EDataSetError &e) {
        ResultText = QStringLiteral("Iptal"); // the grid keeps the list it showed
        ShowMessageForm(MessageWarning, e.Message());
        return;
    }
    // The copy happens only after success, so DataSetKopya, and with it the grid and the export,
    // always holds the last list built without error.
    DataSetKopya->CopyPacketFrom(*DataSet);
}

void TLib_Ayarlar_FormTarifeExcel::ExportClick()
{
    // Cancelling, or choosing no file, ends quietly with no message.
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return;
    ExportTo(SaveDialog->selectedFiles().first());
}

bool TLib_Ayarlar_FormTarifeExcel::ExportTo(const QString &chosenName)
{
    // The existence check and the question use the adjusted path, because it can differ from the
    // name the user chose.
    const QString path = TariffExportFileName(chosenName);
    if (QFileInfo::exists(path) &&
        !ShowMessageForm(MessageQuestion, QStringLiteral("File %1 already exists#Ok to overwrite ?").arg(path)))
        return false;
    // An empty result means the file was written; any other text is the writer's error and is
    // shown with the path.
    const QString error = WriteExcelWorkbook(path, *DataSetKopya, exportColumns());
    if (!error.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Excel dosyası yazılamadı: %1#%2").arg(path, error));
        return false;
    }
    ShowMessageForm(MessageInfo, QStringLiteral("Tarife Excele başarıyla aktarılmıştır."));
    return true;
}
