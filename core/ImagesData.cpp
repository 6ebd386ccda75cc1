/*
 * Draws the glyphs held by TFormImagesData in code with QPainter. Each picture goes through paint,
 * which makes a transparent square image at the screen's pixel ratio and hands a painter to a
 * drawing callback. The 11 px title glyphs are drawn without antialiasing; the 48 px dialog
 * pictures and 16 px button glyphs are smoothed. roundPicture supplies the shaded disc that three
 * dialog pictures mark in white. Instance builds them all together on its first call.
 */
#include "ImagesData.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor glyphColor(0x1A, 0x23, 0x3A);

// A transparent picture of `size` logical pixels at the screen's pixel ratio.
QPixmap paint(int size, bool smooth, const std::function<void(QPainter &)> &draw)
{
    // This needs a QGuiApplication to exist, so Instance must not be called first before one is
    // made. At a ratio of 2, an 11 px glyph becomes a 22 x 22 image.
    const qreal dpr = qGuiApp->devicePixelRatio();
    QImage img(QSize(size, size) * dpr, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter works in logical pixels, so the drawing code
    // never scales by dpr itself.
    img.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised pixels, so it is cleared to transparent before anything is
    // drawn.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    draw(p);
    // The painter must end before the image is turned into a pixmap.
    p.end();
    return QPixmap::fromImage(img);
}

// The small zone glyphs are pixel art: sharp edges read better at 11 px.
void pixel(QPainter &p, int x, int y)
{
    p.fillRect(x, y, 1, 1, glyphColor);
}

QPixmap closeGlyph()
{
    return paint(11, false, [](QPainter &p) {
        // These are two-pixel-wide diagonals. For i = 0, row 1 gets pixels 1, 2, 9 and 8; for i =
        // 7, row 8 gets 8, 9, 2 and 1, forming an X over rows 1 to 8.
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
    // A bar 7 pixels wide and 2 high, sitting near the bottom of the 11 px square.
    return paint(11, false, [](QPainter &p) { p.fillRect(2, 7, 7, 2, glyphColor); });
}

// A solid triangle pointing right (or left), five columns deep.
QPixmap arrowGlyph(bool right)
{
    return paint(11, false, [right](QPainter &p) {
        // Column c is 9 - 2c pixels high and starts at row 1 + c, giving heights 9, 7, 5, 3 and 1.
        // The one-pixel tip sits at x 7 for right and x 3 for left.
        for (int c = 0; c < 5; ++c) {
            const int x = right ? 3 + c : 7 - c;
            p.fillRect(x, 1 + c, 1, 9 - 2 * c, glyphColor);
        }
    });
}

// Returns the outline of text in bold DejaVu Sans, scaled uniformly so its ink height fills the
// box height, and centred on the box. The pixel size set here is only a starting point, since the
// scale corrects it.
QPainterPath letter(const QString &text, const QRectF &box)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qRound(box.height()));
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF b = path.boundingRect();
    // The scale uses the ink bounds, not font metrics: ink 20 px high in a 26 px box is scaled by
    // 1.3.
    const qreal scale = box.height() / b.height();
    // Read from the last step backwards: the ink centre moves to the origin, is scaled, then moves
    // to the box centre.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

QPixmap roundPicture(const QColor &top, const QColor &bottom, const std::function<void(QPainter &)> &mark)
{
    return paint(48, true, [&](QPainter &p) {
        // The vertical gradient runs from y 2 to 46, the disc's top and bottom edges.
        QLinearGradient g(0, 2, 0, 46);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(bottom.darker(115), 1));
        p.setBrush(g);
        // The half-pixel offset puts the one-pixel rim on pixel centres.
        p.drawEllipse(QRectF(2.5, 2.5, 43, 43));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The mark is drawn with a white brush and no pen, as set just above.
        mark(p);
    });
}

QPixmap informationPicture()
{
    return roundPicture(QColor(0x5A, 0x9B, 0xF0), QColor(0x1F, 0x5F, 0xC8), [](QPainter &p) {
        // An "i": a dot above a rounded stem, both 7 px wide and centred on x = 24.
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
    // A horizontal bar centred on the disc at x = 24, y = 24.
    return roundPicture(QColor(0xF0, 0x5A, 0x5A), QColor(0xB8, 0x1C, 0x1C),
                        [](QPainter &p) { p.drawRoundedRect(QRectF(11, 20.5, 26, 7), 2, 2); });
}

QPixmap warningPicture()
{
    // The warning is drawn without roundPicture: an amber triangle with a dark exclamation mark
    // whose stem and dot are centred on x = 24.
    return paint(48, true, [](QPainter &p) {
        QPainterPath tri;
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

} // namespace

TFormImagesData::TFormImagesData()
    : ImageKapat(closeGlyph()), ImageSimge(minimiseGlyph()), ImageSag(arrowGlyph(true)), ImageSol(arrowGlyph(false)),
      ImageTamam(informationPicture()), ImageSoru(questionPicture()), ImageDikkat(warningPicture()),
      ImageYasak(forbiddenPicture()), ImageEvet(tickGlyph()), ImageHayir(crossGlyph())
{
}

const TFormImagesData &TFormImagesData::Instance()
{
    // A function-local static is built on the first call only, even under concurrent first calls,
    // and is kept until the program exits.
    static const TFormImagesData images;
    return images;
}
