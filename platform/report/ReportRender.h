// Paints laid-out pages with QPainter: on a page of a printer, a PDF
// writer, the preview or an image.
#pragma once
#include "ReportLayout.h"

#include <QDate>
#include <QImage>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {

// Paints page `index` (0-based) on a device whose origin is the paper's
// top-left corner, at the device's own resolution.
void PaintPage(QPainter &painter, const Layout &layout, int index, const QDate &today = QDate::currentDate());

// Every page on a paged device already sized for the document (PaintPages)
// or sized here first (the printer, the PDF writer).
void PaintPages(QPainter &painter, QPagedPaintDevice &device, const Layout &layout,
                const QDate &today = QDate::currentDate());
void SetupDevicePage(QPagedPaintDevice &device, const PageSetup &page);

// One page as an image at `dpi`, white behind.
QImage RenderPageImage(const Layout &layout, int index, int dpi, const QDate &today = QDate::currentDate());

// Writes every page into a PDF file; false with a Turkish reason when the file cannot be written.
bool WritePdf(const Layout &layout, const QString &path, QString *error, const QDate &today = QDate::currentDate());

// Prints every page on `printer`; false with a Turkish reason when the printer is not there.
bool PrintLayout(const Layout &layout, QPrinter &printer, QString *error);

} // namespace report
