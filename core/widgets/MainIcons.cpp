/*
 * Draws every picture of the main window in code instead of loading it from files. Each icon is a
 * run of painter calls on a fixed 24-unit grid in drawIcon. MainIcon prepares a transparent
 * canvas, centres and scales the painter, then hands it to drawIcon, so one drawing serves any
 * pixel size. The logo joins drawTooth with two lines of text. The news picture reuses MainIcon
 * for its letter and uses fittedFont to keep its texts inside the width. The colour constants at
 * the top are shared by all of them.
 */
#include "MainIcons.h"

#include "O_ComponentConst.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A shared palette: Ink for outlines and dark fills, Paper for white cut-outs, and four accents
// reused across icons so they read as one set.
const QColor Ink(0x2A, 0x3F, 0x66);
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor Accent(0xE0, 0x4F, 0x2F);
const QColor Green(0x2E, 0x9E, 0x5B);
const QColor Blue(0x2D, 0x7F, 0xD3);
const QColor Gold(0xF2, 0xB1, 0x34);

// Round caps and joins keep short strokes and polyline corners soft once the 24-unit drawing is
// scaled up or down.
QPen pen(const QColor &c, double width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Every icon is drawn on a 24 x 24 grid; the painter is scaled to the size asked.
void drawIcon(QPainter &p, TMainIcon icon)
{
    // Coordinates in every case are grid units, which MainIcon maps to pixels. Each case sets pen
    // and brush before each group of shapes, because later shapes inherit whatever was set last.
    switch (icon) {
    case TMainIcon::Mail:
        p.setPen(pen(Ink, 1.6));
        p.setBrush(Paper);
        p.drawRoundedRect(QRectF(2.5, 5.5, 19, 13), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(12, 13), QPointF(21, 6.5)}));
        break;
    // Draws nothing, so the caller gets a transparent picture the same size as Mail. Swapping the
    // two makes the mail button blink without the layout moving.
    case TMainIcon::MailEmpty:
        break;
    case TMainIcon::Appointment:
    // Both share the frame and the two binding rings. Only the header colour and the body differ:
    // three ruled lines for the agenda, a 3 x 4 grid of day squares for the appointment.
    case TMainIcon::Agenda: {
        const bool agenda = icon == TMainIcon::Agenda;
        p.setPen(pen(Ink, 1.5));
        p.setBrush(Paper);
        p.drawRoundedRect(QRectF(3, 4.5, 18, 16.5), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(agenda ? Green : Accent);
        p.drawRect(QRectF(3.75, 5.25, 16.5, 4));
        p.setPen(pen(Ink, 1.8));
        p.drawLine(QPointF(8, 2.5), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 2.5), QPointF(16, 6.5));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        if (agenda) {
            for (int r = 0; r < 3; ++r)
                p.drawRect(QRectF(6.5, 11.5 + r * 3, 11, 1.2));
        } else {
            // Columns sit at 5.5, 9, 12.5 and 16, each 2 wide, so the last one ends at 18, inside
            // the frame that runs from 3 to 21.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    p.drawRect(QRectF(5.5 + c * 3.5, 11 + r * 3, 2, 2));
        }
        break;
    }
    // A gold ring with a white hole forms the bow. A thick shaft then runs from 12 to 21, with two
    // teeth hanging down at 15.5 and 18.5.
    case TMainIcon::Password:
        p.setPen(pen(Gold.darker(140), 1.4));
        p.setBrush(Gold);
        p.drawEllipse(QRectF(2.5, 7, 9.5, 9.5));
        p.setBrush(Paper);
        p.drawEllipse(QRectF(5.25, 9.75, 4, 4));
        p.setPen(pen(Gold.darker(140), 2.6));
        p.drawLine(QPointF(12, 11.75), QPointF(21, 11.75));
        p.drawLine(QPointF(18.5, 11.75), QPointF(18.5, 15.5));
        p.drawLine(QPointF(15.5, 11.75), QPointF(15.5, 14.5));
        break;
    // A head and a rounded bust in blue, with a white cross drawn last over the chest.
    case TMainIcon::Patient:
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawEllipse(QRectF(7.5, 2.5, 9, 9));
        {
            QPainterPath body;
            body.moveTo(3.5, 21.5);
            body.cubicTo(3.5, 14, 8, 12.5, 12, 12.5);
            body.cubicTo(16, 12.5, 20.5, 14, 20.5, 21.5);
            body.closeSubpath();
            p.drawPath(body);
        }
        p.setBrush(Paper);
        p.drawRect(QRectF(11, 15, 2, 5));
        p.drawRect(QRectF(9.5, 16.5, 5, 2));
        break;
    case TMainIcon::SmsMail: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(2.5, 3.5, 19, 13), 3, 3);
        bubble.moveTo(6.5, 16);
        bubble.lineTo(5.5, 21);
        bubble.lineTo(11, 16);
        p.setPen(pen(Green.darker(130), 1.3));
        p.setBrush(Green);
        // simplified() merges the tail and the rounded rectangle into one outline, so the pen
        // draws no seam where they overlap.
        p.drawPath(bubble.simplified());
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(7.5 + i * 4.5, 10), 1.4, 1.4);
        break;
    }
    case TMainIcon::Payment:
        p.setPen(pen(Green.darker(150), 1.3));
        p.setBrush(QColor(0x8F, 0xD1, 0x9E));
        p.drawRoundedRect(QRectF(2, 6, 20, 12), 1.5, 1.5);
        p.setBrush(Paper);
        p.drawEllipse(QRectF(9, 8.5, 6, 7));
        p.setPen(pen(Green.darker(150), 1.2));
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14.5));
        p.drawLine(QPointF(4.5, 9), QPointF(6, 9));
        p.drawLine(QPointF(18, 15), QPointF(19.5, 15));
        break;
    // Two axes, then three bars that all end at y 20, one unit above the base axis, with heights
    // 7, 12 and 16.
    case TMainIcon::Reports:
        p.setPen(pen(Ink, 1.5));
        p.drawLine(QPointF(3, 3), QPointF(3, 21));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawRect(QRectF(6, 13, 3.5, 7));
        p.setBrush(Green);
        p.drawRect(QRectF(11, 8, 3.5, 12));
        p.setBrush(Accent);
        p.drawRect(QRectF(16, 4, 3.5, 16));
        break;
    // The heart is four curves that start and end at its bottom point (12, 21). A white pulse line
    // is drawn across it afterwards.
    case TMainIcon::Enabiz: {
        QPainterPath heart;
        heart.moveTo(12, 21);
        heart.cubicTo(3, 15, 1.5, 10, 3, 7);
        heart.cubicTo(5, 3, 10, 3.5, 12, 7.5);
        heart.cubicTo(14, 3.5, 19, 3, 21, 7);
        heart.cubicTo(22.5, 10, 21, 15, 12, 21);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawPath(heart);
        p.setPen(pen(Paper, 1.6));
        p.drawPolyline(QPolygonF({QPointF(4.5, 11.5), QPointF(9, 11.5), QPointF(10.5, 8.5), QPointF(13, 15),
                                  QPointF(14.5, 11.5), QPointF(19.5, 11.5)}));
        break;
    }
    case TMainIcon::Mobile:
        p.setPen(pen(Ink, 1.5));
        p.setBrush(Ink);
        p.drawRoundedRect(QRectF(6.5, 2, 11, 20), 2.2, 2.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9C, 0xC8, 0xF2));
        p.drawRect(QRectF(8, 4.5, 8, 13));
        p.setBrush(Paper);
        p.drawEllipse(QPointF(12, 19.7), 1, 1);
        break;
    case TMainIcon::Video:
    // Both variants share the rounded screen and the white play triangle; only the fill colour
    // differs.
    case TMainIcon::Youtube: {
        const bool youtube = icon == TMainIcon::Youtube;
        p.setPen(Qt::NoPen);
        p.setBrush(youtube ? QColor(0xE5, 0x2D, 0x27) : Ink);
        p.drawRoundedRect(QRectF(2, 5, 20, 14), 4, 4);
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF({QPointF(9.5, 8.5), QPointF(16, 12), QPointF(9.5, 15.5)}));
        break;
    }
    case TMainIcon::RemoteHelp:
        p.setPen(pen(Ink, 1.5));
        p.setBrush(QColor(0x9C, 0xC8, 0xF2));
        p.drawRoundedRect(QRectF(2.5, 3.5, 19, 13), 1.5, 1.5);
        p.drawLine(QPointF(12, 16.5), QPointF(12, 20));
        p.drawLine(QPointF(7.5, 20.5), QPointF(16.5, 20.5));
        p.setPen(pen(Accent, 1.8));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree. The arc starts at 30° and sweeps 300°, which
        // leaves a 60° gap near the short stroke drawn next.
        p.drawArc(QRectF(7, 6, 10, 10), 30 * 16, 300 * 16);
        p.drawLine(QPointF(14.5, 8), QPointF(17.5, 6.5));
        break;
    case TMainIcon::About:
    case TMainIcon::Question: {
        p.setPen(Qt::NoPen);
        p.setBrush(icon == TMainIcon::About ? Blue : QColor(0xF0, 0x8A, 0x24));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        // The pixel size of 15 is in grid units, so the letter scales with the painter just as the
        // shapes do.
        QFont f(ComponentFontName);
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Paper);
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter,
                   icon == TMainIcon::About ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    case TMainIcon::Backup:
        p.setPen(pen(Ink, 1.3));
        p.setBrush(QColor(0xC9, 0xD6, 0xEA));
        // Disks are drawn from the bottom one (i = 2, y = 15) upward, so each higher disk covers
        // the top edge of the one beneath it. Within a disk, the ellipse follows the rectangle to
        // form its rounded top.
        for (int i = 2; i >= 0; --i) {
            const double y = 4 + i * 5.5;
            p.drawRect(QRectF(4, y + 2, 16, 4));
            p.drawEllipse(QRectF(4, y, 16, 4));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        // A green badge at the lower right, carrying a white downward arrow.
        p.drawEllipse(QRectF(14, 14, 9, 9));
        p.setPen(pen(Paper, 1.5));
        p.drawLine(QPointF(18.5, 16), QPointF(18.5, 21));
        p.drawLine(QPointF(16.5, 19), QPointF(18.5, 21));
        p.drawLine(QPointF(20.5, 19), QPointF(18.5, 21));
        break;
    case TMainIcon::Instagram: {
        // The gradient runs from bottom-left to top-right: orange, then pink, then purple.
        QLinearGradient g(QPointF(2, 22), QPointF(22, 2));
        g.setColorAt(0, QColor(0xF5, 0x8E, 0x29));
        g.setColorAt(0.5, QColor(0xDD, 0x2A, 0x7B));
        g.setColorAt(1, QColor(0x81, 0x34, 0xAF));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(2, 2, 20, 20), 6, 6);
        p.setPen(pen(Paper, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(5.5, 5.5, 13, 13), 4, 4);
        p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        p.drawEllipse(QPointF(16, 8), 1, 1);
        break;
    }
    case TMainIcon::Twitter: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1D, 0x9B, 0xF0));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QPainterPath bird;
        bird.moveTo(6, 15.5);
        bird.cubicTo(9, 17.5, 15.5, 16.5, 16.5, 9.5);
        bird.lineTo(18, 8);
        bird.lineTo(16, 8.2);
        bird.cubicTo(14.5, 6, 11.5, 7, 11.5, 9.7);
        bird.cubicTo(9.5, 9.7, 8, 8.8, 6.8, 7.5);
        bird.cubicTo(6.2, 9.5, 7, 11, 8.5, 11.5);
        bird.lineTo(7.3, 11.6);
        bird.cubicTo(7.8, 13, 8.8, 13.6, 10, 13.8);
        bird.cubicTo(9, 14.8, 7.5, 15.3, 6, 15.5);
        p.setBrush(Paper);
        p.drawPath(bird);
        break;
    }
    case TMainIcon::Facebook: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x18, 0x77, 0xF2));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Paper);
        p.drawText(QRectF(3, 3.5, 20, 20), Qt::AlignCenter, QStringLiteral("f"));
        break;
    }
    // White triangles meant for a dark menu header: pointing down for the open menu, right for a
    // folded one.
    case TMainIcon::ArrowOpen:
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF({QPointF(5, 8), QPointF(19, 8), QPointF(12, 17)}));
        break;
    case TMainIcon::ArrowClosed:
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF({QPointF(8, 5), QPointF(17, 12), QPointF(8, 19)}));
        break;
    }
}

// A new QPixmap holds undefined pixels, so it is cleared to transparent before anything is drawn
// on it.
QPixmap canvasPixmap(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A stylised tooth, the mark of the logo, inside `r`.
void drawTooth(QPainter &p, const QRectF &r, const QColor &fill, const QColor &line)
{
    // All points are given as fractions of r through at(), so the outline fills any rectangle. The
    // path starts and ends at (0.5, 0.16), the dip at the top middle between the two rounded
    // lobes.
    const double w = r.width(), h = r.height();
    auto at = [&](double x, double y) { return QPointF(r.left() + x * w, r.top() + y * h); };
    QPainterPath tooth;
    tooth.moveTo(at(0.5, 0.16));
    tooth.cubicTo(at(0.68, 0.02), at(0.98, 0.06), at(0.95, 0.36));
    tooth.cubicTo(at(0.93, 0.55), at(0.82, 0.62), at(0.78, 0.98));
    tooth.cubicTo(at(0.72, 1.0), at(0.64, 0.9), at(0.6, 0.62));
    tooth.cubicTo(at(0.56, 0.52), at(0.44, 0.52), at(0.4, 0.62));
    tooth.cubicTo(at(0.36, 0.9), at(0.28, 1.0), at(0.22, 0.98));
    tooth.cubicTo(at(0.18, 0.62), at(0.07, 0.55), at(0.05, 0.36));
    tooth.cubicTo(at(0.02, 0.06), at(0.32, 0.02), at(0.5, 0.16));
    // The pen grows with the tooth's width but never drops below 1 px; a tooth 52 px wide gets a
    // 3.7 px line.
    p.setPen(pen(line, std::max(1.0, w / 14)));
    p.setBrush(fill);
    p.drawPath(tooth);
}

// `font` at the largest pixel size up to its own at which `text` fits in `width`.
QFont fittedFont(QFont font, const QString &text, double width)
{
    // Shrinks one pixel at a time and stops at 6 px even if the text still overflows. A font sized
    // in points reports a pixel size of -1, so it comes back unchanged.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

// Moves the origin by half the spare space, then scales the 24-unit grid to glyph pixels. Glyph 32
// on a 48 x 48 canvas translates by 8, 8 and scales by 32 / 24 ≈ 1.33.
QPixmap MainIcon(TMainIcon icon, int glyph, QSize canvas)
{
    QPixmap pixmap = canvasPixmap(canvas);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate((canvas.width() - glyph) / 2.0, (canvas.height() - glyph) / 2.0);
    p.scale(glyph / 24.0, glyph / 24.0);
    drawIcon(p, icon);
    return pixmap;
}

// A square picture in which the glyph fills the whole canvas.
QPixmap MainIcon(TMainIcon icon, int size)
{
    return MainIcon(icon, size, QSize(size, size));
}

// Places the tooth mark and the name side by side and centres the pair horizontally; every size
// comes from the height h. For h = 100 the mark is 72 high, the name font is 36 px with a 12 px
// gap before it, and the subtitle is 17 px on baseline 78.
QPixmap KelvarisLogo(QSize size)
{
    QPixmap pixmap = canvasPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double h = size.height();
    const double mark = h * 0.72;
    QFont f(ComponentFontName);
    f.setBold(true);
    f.setPixelSize(int(h * 0.36));
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    const QFontMetricsF fm(f);
    const QString name = QStringLiteral("KELVARIS");
    // The total counts the full mark width although the tooth is drawn only 0.85 as wide. The
    // subtitle is not counted, so centring follows the mark and the name only.
    const double width = mark + h * 0.12 + fm.horizontalAdvance(name);
    const double x0 = (size.width() - width) / 2;
    drawTooth(p, QRectF(x0, (h - mark) / 2, mark * 0.85, mark), Paper, Ink);
    p.setFont(f);
    p.setPen(Ink);
    const double textX = x0 + mark + h * 0.12;
    p.drawText(QPointF(textX, h * 0.52), name);
    QFont small(ComponentFontName);
    small.setPixelSize(int(h * 0.17));
    small.setBold(true);
    p.setFont(small);
    p.setPen(Accent);
    // The subtitle goes in the accent colour below the name, starting one pixel to the right of
    // it.
    p.drawText(QPointF(textX + 1, h * 0.78), QStringLiteral("DİŞ KLİNİĞİ YÖNETİMİ"));
    return pixmap;
}

QPixmap NewsPicture(QSize size)
{
    QPixmap pixmap = canvasPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset keeps the anti-aliased rounded edge inside the picture.
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0xF5, 0x6A, 0x3A));
    g.setColorAt(1, QColor(0xC2, 0x2E, 0x4E));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    // The icon and the texts keep the proportions of a banner, centred in a
    // tall picture; the texts shrink until they fit the width beside the icon.
    const double h = std::min<double>(size.height(), size.width() * 0.37);
    // For a 300 x 200 picture, h = min(200, 111) = 111. The band then starts at top 44.5, the
    // texts begin at x 99.9 and they get 189 px of width.
    const double top = (size.height() - h) / 2;
    const double textLeft = h * 0.9;
    const double textWidth = size.width() - textLeft - h * 0.1;
    // The letter is 55 % of the band height (61 px in that example). It sits 0.2h from the left
    // and is centred vertically in the band.
    QPixmap mail = MainIcon(TMainIcon::Mail, int(h * 0.55));
    p.drawPixmap(QPointF(h * 0.2, top + (h - mail.height()) / 2), mail);
    p.setPen(Paper);
    const QString title = QStringLiteral("YENİ HABER");
    const QString call = QStringLiteral("Okumak için tıklayın");
    QFont f(ComponentFontName);
    f.setBold(true);
    f.setPixelSize(int(h * 0.3));
    p.setFont(fittedFont(f, title, textWidth));
    // The title sits bottom-aligned in the upper 62 % of the band and the call line top-aligned
    // just below it, so the two meet at top + 0.62h.
    p.drawText(QRectF(textLeft, top, textWidth, h * 0.62), Qt::AlignLeft | Qt::AlignBottom, title);
    QFont small(ComponentFontName);
    small.setPixelSize(int(h * 0.18));
    p.setFont(fittedFont(small, call, textWidth));
    p.drawText(QRectF(textLeft, top + h * 0.62, textWidth, h * 0.3), Qt::AlignLeft | Qt::AlignTop, call);
    return pixmap;
}
