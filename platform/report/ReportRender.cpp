/*
 * Paints laid-out pages with QPainter onto printers, PDF writers and images. PaintPage turns each
 * item's millimetre rectangle into device pixels from the device's logical DPI, then draws the
 * item according to its source element's kind and style. SetupDevicePage sizes a paged device to
 * the document's paper and runs before the painter begins on it. PaintPages then walks the pages
 * in order, and WritePdf, RenderPageImage and PrintLayout each prepare a device around these two
 * steps.
 */
#include "ReportRender.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <unordered_map>

namespace report {
namespace {

// Copies every font property from the spec; the point size is fractional and the device's
// resolution turns it into pixels.
QFont fontOf(const FontSpec &spec)
{
    QFont f(spec.Family);
    f.setPointSizeF(spec.PointSize);
    f.setBold(spec.Bold);
    f.setItalic(spec.Italic);
    f.setUnderline(spec.Underline);
    return f;
}

// Left, and any value the switch does not return for, ends in AlignLeft.
Qt::Alignment alignmentOf(HAlign a)
{
    switch (a) {
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    case HAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

void PaintPage(QPainter &p, const Layout &layout, int index, const QDate &today)
{
    const QPaintDevice *device = p.device();
    // Pixels per millimetre on each axis: at 300 dpi, 300 / 25.4 ≈ 11.81, so an item 10 mm wide
    // becomes about 118 px.
    const double sx = device->logicalDpiX() / 25.4, sy = device->logicalDpiY() / 25.4;
    auto rectOf = [&](const QRectF &mm) { return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy); };
    // Fonts are built once per element for this page, since one element in a repeated band can be
    // placed many times.
    std::unordered_map<const Element *, QFont> fonts;
    // The total page count filled into static texts' page variables.
    const int pages = int(layout.Pages.size());
    // Saved and restored at the end so font, pen and brush changes do not reach the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // at() throws std::out_of_range for an index outside the pages.
    for (const LayoutItem &item : layout.Pages.at(size_t(index)).Items) {
        // Every item needs a Source; it is dereferenced without a check.
        const Element &e = *item.Source;
        const QRectF r = rectOf(item.Rect);
        switch (e.Kind) {
        case ElementKind::Text:
        case ElementKind::Field: {
            auto it = fonts.find(&e);
            if (it == fonts.end())
                it = fonts.emplace(&e, fontOf(e.Font)).first;
            p.setFont(it->second);
            p.setPen(e.Color);
            // Only static Text gets its page variables filled, with a 1-based page number; a Field
            // prints its laid-out text as is.
            const QString text = e.Kind == ElementKind::Text ? PageText(item.Text, index + 1, pages, today) : item.Text;
            // Wrapped text starts at the top of its rectangle and flows down; unwrapped text is
            // centred vertically.
            const int flags =
                int(alignmentOf(e.Align)) | (e.WordWrap ? Qt::TextWordWrap | Qt::AlignTop : Qt::AlignVCenter);
            p.drawText(r, flags, text);
            break;
        }
        case ElementKind::Picture: {
            QImage image;
            // Empty or undecodable image bytes draw nothing, with no message.
            if (item.Image.isEmpty() || !image.loadFromData(item.Image))
                break;
            QRectF target = r;
            // Fits the image inside r keeping its proportions and centres it: a 200×100 image in a
            // 500×500 px rect becomes 500×250, placed 125 px down.
            if (e.KeepAspect) {
                const QSizeF s = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft() + QPointF((r.width() - s.width()) / 2, (r.height() - s.height()) / 2), s);
            }
            p.drawImage(target, image);
            break;
        }
        case ElementKind::Line:
            // Pen width is in millimetres, scaled by the horizontal factor only.
            p.setPen(QPen(e.Color, e.PenWidth * sx));
            // The line runs from the rect's top-left to its bottom-right corner, so a horizontal
            // line has zero height.
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ElementKind::Box:
            // A pen width of zero or less draws no outline, and an invalid Fill leaves the box
            // empty.
            p.setPen(e.PenWidth > 0 ? QPen(e.Color, e.PenWidth * sx) : QPen(Qt::NoPen));
            p.setBrush(e.Fill.isValid() ? QBrush(e.Fill) : QBrush(Qt::NoBrush));
            p.drawRect(r);
            // Brush reset so no fill carries over to the items drawn after this box.
            p.setBrush(Qt::NoBrush);
            break;
        }
    }
    p.restore();
}

void SetupDevicePage(QPagedPaintDevice &device, const PageSetup &page)
{
    // Paper wider than tall is handed to Qt as a portrait size turned landscape: 297×210 mm
    // becomes a 210×297 page in landscape orientation.
    const bool landscape = page.Width > page.Height;
    const QPageSize size(landscape ? QSizeF(page.Height, page.Width) : QSizeF(page.Width, page.Height),
                         QPageSize::Millimeter);
    // Zero margins so the device origin is the paper's top-left corner, where the layout's
    // coordinates start.
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));
}

void PaintPages(QPainter &painter, QPagedPaintDevice &device, const Layout &layout, const QDate &today)
{
    for (int i = 0; i < int(layout.Pages.size()); ++i) {
        // The device is already on its first page; newPage is needed only between pages.
        if (i > 0)
            device.newPage();
        PaintPage(painter, layout, i, today);
    }
}

QImage RenderPageImage(const Layout &layout, int index, int dpi, const QDate &today)
{
    const PageSetup &page = layout.Doc->Page;
    // Pixel size from millimetres: 210 mm at 150 dpi gives round(210 / 25.4 × 150) = 1240 px.
    QImage image(qRound(page.Width / 25.4 * dpi), qRound(page.Height / 25.4 * dpi), QImage::Format_RGB32);
    // Dots per metre set so the image reports `dpi` as its logical DPI, which PaintPage uses for
    // its scale: 150 / 0.0254 ≈ 5906.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // RGB32 has no alpha, so the page is filled white before painting.
    image.fill(Qt::white);
    QPainter p(&image);
    PaintPage(p, layout, index, today);
    return image;
}

bool WritePdf(const Layout &layout, const QString &path, QString *error, const QDate &today)
{
    // Written beside the target and moved over it only when whole.
    const QString part = path + QStringLiteral(".part");
    {
        // At 300 dpi PaintPage scales by about 11.81 px per mm.
        QPdfWriter writer(part);
        writer.setResolution(300);
        writer.setTitle(layout.Doc->Title);
        writer.setCreator(QStringLiteral("Tovek"));
        SetupDevicePage(writer, layout.Doc->Page);
        QPainter painter;
        // A writer that cannot be painted on leaves no partial file behind.
        if (!painter.begin(&writer)) {
            QFile::remove(part);
            *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
            return false;
        }
        PaintPages(painter, writer, layout, today);
        painter.end();
    }
    // The old file is removed first because QFile::rename does not replace an existing file.
    QFile::remove(path);
    if (!QFileInfo::exists(part) || !QFile::rename(part, path)) {
        QFile::remove(part);
        *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
        return false;
    }
    return true;
}

bool PrintLayout(const Layout &layout, QPrinter &printer, QString *error)
{
    // Full page so the painter's origin is the paper corner rather than the printable area.
    printer.setFullPage(true);
    SetupDevicePage(printer, layout.Doc->Page);
    QPainter painter;
    // An invalid printer is rejected before painting; the message names the printer.
    if (!printer.isValid() || !painter.begin(&printer)) {
        *error = QStringLiteral("Yazıcıya ulaşılamıyor: %1#Yazıcıyı kontrol ediniz ya da PDF olarak kaydediniz.")
                     .arg(printer.printerName());
        return false;
    }
    PaintPages(painter, printer, layout);
    painter.end();
    return true;
}

} // namespace report
