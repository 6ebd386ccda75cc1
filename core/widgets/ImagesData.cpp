/*
 * Draws every picture of TFormImagesData in code: title-bar glyphs, message pictures, buttons and
 * grid marks. Each is painted by paint() into a transparent image at the device pixel ratio.
 * Instance() builds the set once on its first call and keeps it for the program's life. That first
 * call must come after the QGuiApplication exists, since paint reads its pixel ratio. A later
 * ratio change does not redraw them.
 */
#include "ImagesData.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// The dark colour shared by the pixel glyphs, the warning mark and the row marker.
const QColor glyphColor(0x1A, 0x23, 0x3A);

// A transparent picture of `size` logical pixels at the screen's pixel ratio.
QPixmap paint(QSize size, bool smooth, const std::function<void(QPainter &)> &draw)
{
    const qreal dpr = qGuiApp->devicePixelRatio();
    // The buffer holds size times the ratio in physical pixels. setDevicePixelRatio keeps the
    // drawing coordinates logical, so an 11-px glyph at ratio 2 gets a 22 x 22 buffer.
    QImage img(size * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    // A new QImage's memory is uninitialised, so it is cleared to transparent before drawing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    draw(p);
    // Painting is ended before the image is converted.
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap paint(int size, bool smooth, const std::function<void(QPainter &)> &draw)
{
    return paint(QSize(size, size), smooth, draw);
}

// The small zone glyphs are pixel art: sharp edges read better at 11 px.
void pixel(QPainter &p, int x, int y)
{
    p.fillRect(x, y, 1, 1, glyphColor);
}

QPixmap closeGlyph()
{
    return paint(11, false, [](QPainter &p) {
        // Each of the 8 rows sets two adjacent pixels on each diagonal, making a two-pixel-wide X
        // from row 1 to row 8. Row 0 of the loop sets x 1, 2, 8 and 9; row 7 sets x 8, 9, 1 and 2.
        for (int i = 0; i < 8; ++i) {
            pixel(p, 1 + i, 1 + i);
            pixel(p, 2 + i, 1 + i);
            pixel(p, 9 - i, 1 + i);
            pixel(p, 8 - i, 1 + i);
        }
    });
}

QPixmap minimiseGlyph()
{
    // A 7 x 2 bar on rows 7 and 8, near the bottom of the 11-px cell.
    return paint(11, false, [](QPainter &p) { p.fillRect(2, 7, 7, 2, glyphColor); });
}

// A solid triangle pointing right (or left), five columns deep.
QPixmap arrowGlyph(bool right)
{
    return paint(11, false, [right](QPainter &p) {
        for (int c = 0; c < 5; ++c) {
            // Column c starts at row 1 + c and is 9 - 2c tall, giving heights 9, 7, 5, 3 and 1.
            // The tip is at x 7 when pointing right and at x 3 when pointing left.
            const int x = right ? 3 + c : 7 - c;
            p.fillRect(x, 1 + c, 1, 9 - 2 * c, glyphColor);
        }
    });
}

QPainterPath letter(const QString &text, const QRectF &box)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qRound(box.height()));
    QPainterPath path;
    // The text is laid out at the origin first, so its ink bounds can be measured. If the font is
    // not installed, Qt substitutes another, and the scaling below still fits the ink to the box.
    path.addText(0, 0, f, text);
    const QRectF b = path.boundingRect();
    // Scaling by the ink height, not the font metrics, makes the glyph exactly as tall as the box.
    const qreal scale = box.height() / b.height();
    QTransform t;
    // The steps take effect in reverse order: the ink centre moves to the origin, is scaled, then
    // moves to the box centre.
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

QPixmap roundPicture(const QColor &top, const QColor &bottom, const std::function<void(QPainter &)> &mark)
{
    return paint(48, true, [&](QPainter &p) {
        // The gradient spans y 2 to 46, the vertical extent of the disc below.
        QLinearGradient g(0, 2, 0, 46);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(bottom.darker(115), 1));
        p.setBrush(g);
        // Half-pixel offsets put the 1-px outline on pixel centres, so it is not smeared over two
        // rows.
        p.drawEllipse(QRectF(2.5, 2.5, 43, 43));
        p.setPen(Qt::NoPen);
        // Every mark is filled white with no pen, over the finished disc.
        p.setBrush(Qt::white);
        mark(p);
    });
}

QPixmap informationPicture()
{
    return roundPicture(QColor(0x5A, 0x9B, 0xF0), QColor(0x1F, 0x5F, 0xC8), [](QPainter &p) {
        // The dot and the bar are both centred on x 24, the disc's centre.
        p.drawEllipse(QRectF(20.5, 10.5, 7, 7));
        p.drawRoundedRect(QRectF(20.5, 20.5, 7, 18), 2, 2);
    });
}

QPixmap questionPicture()
{
    return roundPicture(QColor(0x4C, 0xC0, 0x7A), QColor(0x1E, 0x8A, 0x4C),
                        [](QPainter &p) { p.drawPath(letter(QStringLiteral("?"), QRectF(12, 11, 24, 26))); });
}

QPixmap forbiddenPicture()
{
    return roundPicture(QColor(0xF0, 0x5A, 0x5A), QColor(0xB8, 0x1C, 0x1C),
                        [](QPainter &p) { p.drawRoundedRect(QRectF(11, 20.5, 26, 7), 2, 2); });
}

QPixmap warningPicture()
{
    return paint(48, true, [](QPainter &p) {
        QPainterPath tri;
        // The apex is at the top and the base along y 42.
        tri.moveTo(24, 4);
        tri.lineTo(45, 42);
        tri.lineTo(3, 42);
        tri.closeSubpath();
        QLinearGradient g(0, 4, 0, 42);
        g.setColorAt(0, QColor(0xFF, 0xD0, 0x4A));
        g.setColorAt(1, QColor(0xF0, 0x9A, 0x00));
        p.setPen(QPen(QColor(0xC2, 0x78, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(tri);
        p.setPen(Qt::NoPen);
        p.setBrush(glyphColor);
        // The exclamation bar and its dot sit on x 24, below the apex.
        p.drawRoundedRect(QRectF(21.5, 15, 5, 15), 2, 2);
        p.drawEllipse(QRectF(21.5, 33, 5, 5));
    });
}

QPixmap tickGlyph()
{
    return paint(16, true, [](QPainter &p) {
        p.setPen(QPen(QColor(0x1E, 0x8A, 0x4C), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4.5)}));
    });
}

QPixmap crossGlyph()
{
    return paint(16, true, [](QPainter &p) {
        p.setPen(QPen(QColor(0xC8, 0x2A, 0x2A), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

// The date button: a small calendar sheet with two rings and a red heading.
QPixmap dateGlyph()
{
    // The calendar picture is 20 x 19, not square.
    return paint(QSize(20, 19), true, [](QPainter &p) {
        p.setPen(QPen(QColor(0x5A, 0x6B, 0x86), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2.5, 3.5, 15, 14), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD8, 0x3A, 0x3A));
        p.drawRect(QRectF(3, 4, 14, 4));
        p.setBrush(QColor(0x5A, 0x6B, 0x86));
        p.drawRoundedRect(QRectF(6, 1.5, 2, 4), 1, 1);
        p.drawRoundedRect(QRectF(12, 1.5, 2, 4), 1, 1);
        // Two rows of three 2 x 2 day squares, at x 5, 9 and 13 and y 10 and 13.5.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(5 + c * 4, 10 + r * 3.5, 2, 2));
    });
}

// Grid state pictures, 16 x 16: a green tick, a red cross, the mail pair,
// the detail magnifier, the picture marks, the export sheet and the row marker.
QPixmap roundMark(const QColor &color, const std::function<void(QPainter &)> &mark)
{
    return paint(16, true, [&](QPainter &p) {
        // A darker outline around the coloured disc; the mark is drawn as 2-px white lines with
        // rounded ends.
        p.setPen(QPen(color.darker(130), 1));
        p.setBrush(color);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mark(p);
    });
}

QPixmap okeyGlyph()
{
    return roundMark(QColor(0x2E, 0xA0, 0x4F), [](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5)}));
    });
}

QPixmap cancelGlyph()
{
    return roundMark(QColor(0xD6, 0x3B, 0x3B), [](QPainter &p) {
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

QPixmap mailGlyph(bool sent)
{
    return paint(16, true, [sent](QPainter &p) {
        // A sent mail is a green envelope; an unsent one is a grey envelope with a red cross at
        // its lower right.
        const QColor edge = sent ? QColor(0x2E, 0x7D, 0x32) : QColor(0x90, 0x90, 0x90);
        p.setPen(QPen(edge, 1));
        p.setBrush(sent ? QColor(0xE8, 0xF5, 0xE9) : QColor(0xF2, 0xF2, 0xF2));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
        if (!sent) {
            p.setPen(QPen(QColor(0xD6, 0x3B, 0x3B), 1.5));
            p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
            p.drawLine(QPointF(14.5, 10), QPointF(10, 14.5));
        }
    });
}

QPixmap detailGlyph()
{
    return paint(16, true, [](QPainter &p) {
        p.setPen(QPen(QColor(0x2B, 0x57, 0x9A), 1.6));
        p.setBrush(QColor(0xDD, 0xEB, 0xFA));
        p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
        p.setPen(QPen(QColor(0x2B, 0x57, 0x9A), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
    });
}

QPixmap pictureGlyph(bool present)
{
    return paint(16, true, [present](QPainter &p) {
        p.setPen(QPen(present ? QColor(0x3A, 0x6E, 0xA5) : QColor(0xA8, 0xA8, 0xA8), 1));
        p.setBrush(present ? QColor(0xD6, 0xE8, 0xF8) : QColor(0xF4, 0xF4, 0xF4));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        // Without a picture only the empty grey frame is drawn.
        if (!present)
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3C, 0x9A, 0x4A));
        p.drawPolygon(
            QPolygonF({QPointF(2, 13), QPointF(6.5, 7), QPointF(10, 11), QPointF(11.5, 9.5), QPointF(14, 13)}));
        p.setBrush(QColor(0xF2, 0xB8, 0x2E));
        p.drawEllipse(QRectF(10, 4, 3, 3));
    });
}

// The export sheet of the grid's corner cell, 11 x 11.
QPixmap exportGlyph()
{
    return paint(11, false, [](QPainter &p) {
        // A green sheet with a 5 x 7 white panel, split by a green row at y 4 and a green column
        // at x 5.
        p.fillRect(1, 0, 9, 11, QColor(0x1E, 0x7B, 0x45));
        p.fillRect(3, 2, 5, 7, Qt::white);
        p.fillRect(3, 4, 5, 1, QColor(0x1E, 0x7B, 0x45));
        p.fillRect(5, 2, 1, 7, QColor(0x1E, 0x7B, 0x45));
    });
}

// The current-row marker of the indicator column, 4 x 7.
QPixmap selectGlyph()
{
    return paint(QSize(4, 7), false, [](QPainter &p) {
        // Column c starts at row c and is 7 - 2c tall (7, 5, 3, 1), making a triangle pointing
        // right with its tip at (3, 3).
        for (int c = 0; c < 4; ++c)
            p.fillRect(c, c, 1, 7 - 2 * c, glyphColor);
    });
}

} // namespace

// Every picture is drawn once here, when the shared instance is built.
TFormImagesData::TFormImagesData()
    : ImageKapat(closeGlyph()), ImageSimge(minimiseGlyph()), ImageSag(arrowGlyph(true)), ImageSol(arrowGlyph(false)),
      ImageTamam(informationPicture()), ImageSoru(questionPicture()), ImageDikkat(warningPicture()),
      ImageYasak(forbiddenPicture()), ImageEvet(tickGlyph()), ImageHayir(crossGlyph()), ImageTarih(dateGlyph()),
      ImageOkey(okeyGlyph()), ImageCancel(cancelGlyph()), ImageMailOkey(mailGlyph(true)), ImageMailNo(mailGlyph(false)),
      ImageDetay(detailGlyph()), ResimVar(pictureGlyph(true)), ResimYok(pictureGlyph(false)),
      ImageExport(exportGlyph()), ImageSelect(selectGlyph())
{
}

const TFormImagesData &TFormImagesData::Instance()
{
    // The function-local static is initialised on the first call, and C++ makes that
    // initialisation thread-safe. It is const, so all callers share one unchangeable set.
    static const TFormImagesData images;
    return images;
}
