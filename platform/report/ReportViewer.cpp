/*
 * Shows reports to the user: messages, the print preview and the entry that opens a template file.
 * ShowMessage sends text through one process-wide handler, or, when none is set, shows a warning
 * box with each "#" turned into a line break. OpenReport loads the template, then either hands it
 * to the designer or lays it out with the data, lists what the data lacks and opens ShowPreview.
 * The preview dialog repaints the layout whenever it asks for pages and gains a PDF export button.
 */
#include "ReportViewer.h"

#include "OrsFormat.h"
#include "ReportData.h"
#include "ReportDesigner.h"
#include "ReportRender.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace report {
namespace {

// A function-local static, empty until SetMessageHandler sets it.
MessageHandler &handler()
{
    static MessageHandler h;
    return h;
}

} // namespace

void SetMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

void ShowMessage(const QString &text)
{
    if (handler())
        handler()(text);
    else
        QMessageBox::warning(nullptr, QStringLiteral("Rapor"),
                             QString(text).replace(QLatin1Char('#'), QLatin1Char('\n')));
}

void ShowPreview(const Layout &layout, QWidget *parent)
{
    // The preview's printer is sized to the document before the dialog uses it; high resolution
    // gives PaintPage a fine scale.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(layout.Doc->Title);
    SetupDevicePage(printer, layout.Doc->Page);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(layout.Doc->Title.isEmpty() ? QStringLiteral("Baskı Önizleme") : layout.Doc->Title);
    // Runs each time the dialog needs its pages drawn; `layout` is captured by reference and stays
    // valid because exec below blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&layout](QPrinter *target) {
        QPainter painter;
        if (!painter.begin(target)) {
            ShowMessage(QStringLiteral("Yazıcıya ulaşılamıyor !#Yazıcıyı kontrol ediniz ya da PDF olarak kaydediniz."));
            return;
        }
        PaintPages(painter, *target, layout);
    });
    // The PDF action goes on the first toolbar found among the dialog's children; with none, the
    // preview has no PDF button.
    if (auto *bar = dialog.findChild<QToolBar *>()) {
        auto *pdf = bar->addAction(QStringLiteral("PDF Kaydet"));
        pdf->setObjectName(QStringLiteral("ActionPdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&layout, &dialog] {
            const QString name =
                (layout.Doc->Title.isEmpty() ? QStringLiteral("Rapor") : layout.Doc->Title) + QStringLiteral(".pdf");
            const QString path = QFileDialog::getSaveFileName(
                &dialog, QStringLiteral("PDF Kaydet"), QDir::home().filePath(name), QStringLiteral("PDF (*.pdf)"));
            QString error;
            // A cancelled file dialog gives an empty path and nothing is written.
            if (!path.isEmpty() && !WritePdf(layout, path, &error))
                ShowMessage(error);
        });
    }
    dialog.exec();
}

void OpenReport(const QString &path, const Data &data, OpenMode mode, QWidget *parent)
{
    Document doc;
    try {
        // An unreadable template shows the error's message and opens neither preview nor designer.
        doc = LoadOrsFile(path);
    } catch (const TemplateError &e) {
        ShowMessage(e.Message());
        return;
    }
    if (mode == OpenMode::Design) {
        ReportDesigner designer(doc, path, data, parent);
        designer.exec();
        return;
    }
    // The document moves into shared ownership so the Layout keeps it alive while it is painted.
    const Layout layout = LayOut(std::make_shared<const Document>(std::move(doc)), data);
    // Missing fields do not stop the preview; they are listed one per line after the heading.
    if (!layout.Problems.isEmpty())
        ShowMessage(QStringLiteral("Şablon ile veri uyuşmuyor; eksik alanlar boş basılacak:#") +
                    layout.Problems.join(QLatin1Char('#')));
    ShowPreview(layout, parent);
}

} // namespace report
