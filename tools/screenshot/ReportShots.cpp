/*
 * Opens three windows of the report engine. The print-template manager gets a fixed list of saved
 * templates, the designer edits the list template, and a print preview shows that template laid
 * out over sample data. sampleData builds its bands once, and the designer and the preview share
 * them.
 */
#include "ReportShots.h"

#include "Lib_TovekReport_FormYazdir.h"
#include "OrsFormat.h"
#include "ReportData.h"
#include "ReportDesigner.h"
#include "ReportLayout.h"
#include "ReportRender.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const char ListTemplate[] = TOVEK_SOURCE_DIR "/data/Report/Raporlar/Liste.ors";

// Sample band data that lives as long as the windows showing it.
const report::MemoryData &sampleData()
{
    // A function-local static is built on the first call only, so every later call returns the
    // same tables by reference.
    static report::MemoryData data = [] {
        report::MemoryData d;
        // HEADERBAND holds a one-column, one-row table.
        auto clinic = std::make_unique<report::MemoryTable>(QStringList{QStringLiteral("UNVANI")});
        clinic->AddRow({QStringLiteral("Gülüş Ağız ve Diş Sağlığı Polikliniği")});
        d.Add(QStringLiteral("HEADERBAND"), std::move(clinic));
        auto rows = std::make_unique<report::MemoryTable>(QStringList{QStringLiteral("ADI"), QStringLiteral("SOYADI")});
        const char *names[][2] = {{"Ayşe", "Çağlayan"}, {"Mehmet", "Öztürk"}, {"Şule", "İnce"}, {"Ömer", "Güneş"}};
        // The 40 DATABAND rows cycle through the 4 name pairs by i % 4, so rows 0, 4, 8 and so on
        // repeat the first pair.
        for (int i = 0; i < 40; ++i)
            rows->AddRow({QString::fromUtf8(names[i % 4][0]), QString::fromUtf8(names[i % 4][1])});
        d.Add(QStringLiteral("DATABAND"), std::move(rows));
        return d;
    }();
    return data;
}

} // namespace

std::unique_ptr<QWidget> ReportManagerShot()
{
    auto form = std::make_unique<TLib_TovekReport_FormYazdir>(QString(), QString(), QStringLiteral("Makbuz.Txt"));
    form->ListSave = {QStringLiteral("1"), QStringLiteral("Makbuz.ors"), QStringLiteral("Makbuz A5.ors"),
                      QStringLiteral("Tahsilat Listesi.ors")};
    form->move(240, 90);
    return form;
}

std::unique_ptr<QWidget> ReportDesignerShot()
{
    auto designer = std::make_unique<report::ReportDesigner>(report::LoadOrsFile(QString::fromUtf8(ListTemplate)),
                                                             QStringLiteral("Liste.ors"), sampleData());
    designer->setGeometry(10, 10, 1004, 580);
    designer->Select(1, 0);
    return designer;
}

std::unique_ptr<QWidget> ReportPreviewShot()
{
    // Both are static because the dialog keeps a pointer to printer, and the capture-less paint
    // lambda reaches layout directly. Both must outlive the dialog. The layout is made on the
    // first call and reused afterwards.
    static QPrinter printer(QPrinter::HighResolution);
    static const report::Layout layout = report::LayOut(
        std::make_shared<const report::Document>(report::LoadOrsFile(QString::fromUtf8(ListTemplate))), sampleData());
    printer.setFullPage(true);
    // The device page comes from the template's page settings before the dialog is created over
    // the printer.
    report::SetupDevicePage(printer, layout.Doc->Page);
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer);
    // paintRequested can fire more than once; each time, every page is painted again from the same
    // layout.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, [](QPrinter *target) {
        QPainter painter(target);
        report::PaintPages(painter, *target, layout);
    });
    dialog->setGeometry(10, 10, 1004, 580);
    return dialog;
}
