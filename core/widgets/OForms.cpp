/*
 * Draws and drives a frameless, self-painted dialog whose layout is fixed by an integer tag at
 * construction. The constructor turns the tag into four frame strip sizes, and SetClientSize and
 * layoutClient keep the client widget inside those strips. paintEvent paints the fill, the frame
 * rings, the gradient title and side strips, the title zones and the caption, in that order. Left
 * presses outside the client go to titleMouseDown or the strip handlers. These close the form,
 * minimise every visible top-level window, fold the tag 6 window, move its menu to the other side,
 * or start a title drag for tags 2 and 5. PlaceInScreenArea centres some tags and docks tag 6 to
 * one side of the screen area, and for tag 6 a 100 ms timer repeats this.
 */
#include "OForms.h"

#include "Drawing.h"

#include "FileNames.h"
#include "ImagesData.h"
#include "IniFiles.h"
#include "Lib_TovekMessage.h"
#include "O_ComponentConst.h"
#include "Session.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

constexpr int Fb = TOForm::FrameBorder;
constexpr int FoldedWidthLimit = 150; // at most this wide the main window counts as folded


// The six frame rings from the outside in.
void rings(QPainter &p, int x1, int y1, int x2, int y2)
{
    // Ring i is inset by i on every side, so the six one-pixel outlines fill exactly FrameBorder
    // (6) pixels.
    const QColor *colors[] = {&LineColorCokKoyu, &LineColorKoyu,   &LineColorNormal,
                              &LineColorAcik,    &LineColorNormal, &LineColorKoyu};
    for (int i = 0; i < 6; ++i)
        DrawOutline(p, x1 + i, y1 + i, x2 - i, y2 - i, *colors[i]);
}

// Step k of a gradient towards white: each part c + (255 - c) * k / divisor.
QColor towardWhite(const QColor &c, int k, double divisor)
{
    // A zero or negative divisor returns the base colour unchanged instead of dividing by zero. A
    // column count of 1 gives such a divisor, for example 120 * (1 - 1) / 30 = 0.
    if (divisor <= 0)
        return c;
    // Example: red 100, k 10, divisor 20 gives 100 + 155 * 10 / 20 = 177.5, rounded to 178. A k
    // larger than the divisor would pass 255, so the result is capped.
    auto part = [&](int v) { return std::min(255, int(std::lround(v + (255 - v) * k / divisor))); };
    return QColor(part(c.red()), part(c.green()), part(c.blue()));
}

bool strictlyInside(QPoint pos, const QRect &zone)
{
    // Edge pixels do not count, so a point on the left or top edge, or at left + width, is
    // outside. An empty rect, meaning no zone, never contains a point.
    return !zone.isEmpty() && pos.x() > zone.left() && pos.x() < zone.left() + zone.width() && pos.y() > zone.top() &&
           pos.y() < zone.top() + zone.height();
}

} // namespace

QString ReadMenuAlign(const QString &folder)
{
    const QString align = TIniFile(ResolvePath(folder, QStringLiteral("Menu.ini"))).ReadString("MENU", "Align", "Left");
    // Only Right, in any letter case, stays Right; every other value, including the missing-key
    // default, comes back as Left.
    return align.compare(QLatin1String("Right"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Right")
                                                                           : QStringLiteral("Left");
}

// Tag 6 becomes a top-level window and every other tag a dialog, all frameless. menuLeft_ reads
// the global MenuAlign only here, so later changes to MenuAlign leave this form's strip side as it
// is.
TOForm::TOForm(int tag, QWidget *parent)
    : QDialog(parent, (tag == 6 ? Qt::Window : Qt::Dialog) | Qt::FramelessWindowHint), tag_(tag),
      menuLeft_(MenuAlign != QLatin1String("Right")), client_(new QWidget(this)), dockTimer_(new QTimer(this))
{
    move(0, 0); // forms that are not placed stay where they are put, never centred by the platform
    setFont(ComponentFont());
    SetColor(BrushColorKoyu);

    // Tag 2 gets a 32 px title and tags 3 and 7 get none; all other tags keep the default of 24.
    if (tag_ == 2)
        titleHeight_ = 32;
    else if (tag_ == 3 || tag_ == 7)
        titleHeight_ = 0;
    top_ = titleHeight_ + Fb;
    left_ = right_ = Fb;
    bottom_ = Fb;
    // Tag 6 puts its folding strip beside the left ring (left 6 + 26 = 32) and adds a bottom band
    // as tall as the title (bottom 6 + 24 = 30).
    if (tag_ == 6) {
        sideStripWidth_ = MenuStripWidth;
        bottomBand_ = titleHeight_;
        left_ = Fb + sideStripWidth_;
        bottom_ = Fb + bottomBand_;
    } else if (tag_ == 4) {
        sideStripWidth_ = MenuStripWidth;
        top_ += Fb;
        bottom_ += Fb;
        left_ += Fb;
        right_ += Fb;
        (menuLeft_ ? left_ : right_) += 2 * Fb + sideStripWidth_;
    }
    // Tag 6 starts with a client MenuWidth (192) wide and 0 high; other tags start with an empty
    // client.
    SetClientSize(tag_ == 6 ? MenuWidth : 0, 0);

    // Because PlaceInScreenArea reads the ScreenArea values on every tick, a docked tag 6 window
    // follows changes to them within 100 ms. Only tag 6 starts the timer.
    dockTimer_->setInterval(100);
    connect(dockTimer_, &QTimer::timeout, this, &TOForm::PlaceInScreenArea);
    if (tag_ == 6)
        dockTimer_->start();
}

TOForm::~TOForm() = default;

QColor TOForm::Color() const
{
    return palette().color(QPalette::Window);
}

void TOForm::SetColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    update();
}

void TOForm::SetClientSize(int w, int h)
{
    // The outer size is the content plus the strips. For tag 0 a 300 x 200 content gives 312 x
    // 236.
    resize(w + left_ + right_, h + top_ + bottom_);
    layoutClient(); // a hidden form gets no resize event before it is shown
}

void TOForm::layoutClient()
{
    // Clamped at zero so that a narrow or folded form, even at width 0 after FoldAway, never gets
    // a negative client size.
    client_->setGeometry(left_, top_, std::max(0, width() - left_ - right_), std::max(0, height() - top_ - bottom_));
}

void TOForm::SetStatusText(const QString &text)
{
    statusText_ = text;
    update();
}

bool TOForm::hasTitleZones() const
{
    // Tags 2, 3 and 7 never get zones. A window 150 px wide or less counts as folded and shows
    // none either.
    return (tag_ == 0 || tag_ == 1 || tag_ == 4 || tag_ == 5 || tag_ == 6 || tag_ == 8) && width() > FoldedWidthLimit;
}

bool TOForm::showsCaption() const
{
    // This tag list differs from hasTitleZones: tag 2 shows a caption without zones, and tag 6 has
    // zones without a caption.
    return (tag_ == 0 || tag_ == 1 || tag_ == 2 || tag_ == 4 || tag_ == 5 || tag_ == 8) && width() > FoldedWidthLimit;
}

QRect TOForm::CloseZone() const
{
    if (!hasTitleZones())
        return {};
    const int z = ZoneSize();
    // ZoneSize is the title height minus 5, e.g. 19. For a tag 0 form 300 wide the close zone
    // starts at x = 300 - 6 - 19 - 2 = 273, and y is 2 below the title top.
    return QRect(width() - right_ - z - 2, top_ - titleHeight_ + 2, z, z);
}

QRect TOForm::SecondZone() const
{
    // Tag 8 has only the close zone.
    if (!hasTitleZones() || tag_ == 8)
        return {};
    const int z = ZoneSize();
    // Each further zone sits one zone width plus one pixel to the left of the previous one.
    return QRect(width() - right_ - 2 * z - 3, top_ - titleHeight_ + 2, z, z);
}

QRect TOForm::ThirdZone() const
{
    if (!hasTitleZones() || tag_ != 6)
        return {};
    const int z = ZoneSize();
    return QRect(width() - right_ - 3 * z - 4, top_ - titleHeight_ + 2, z, z);
}

void TOForm::PlaceInScreenArea()
{
    // Tags 1, 2, 5 and 7 are centred in the screen area, and tag 6 is docked at full screen-area
    // height. All other tags stay wherever they were moved.
    switch (tag_) {
    case 1:
    case 2:
    case 5:
    case 7:
        move(ScreenAreaLeft + (ScreenAreaWidth - width()) / 2, ScreenAreaTop + (ScreenAreaHeight - height()) / 2);
        break;
    case 6: {
        const int left =
            MenuAlign == QLatin1String("Right") ? ScreenAreaLeft + ScreenAreaWidth - width() : ScreenAreaLeft;
        const QRect docked(left, ScreenAreaTop, width(), ScreenAreaHeight);
        // The comparison keeps the 100 ms timer from applying the same geometry again on every
        // tick.
        if (geometry() != docked)
            setGeometry(docked);
        break;
    }
    default:
        break;
    }
}

void TOForm::FoldAway()
{
    // Re-docking after the resize keeps a right-aligned menu against the right edge, because its
    // left edge is computed from the new width.
    resize(0, height());
    PlaceInScreenArea();
}

void TOForm::FoldToStrip()
{
    // The strip width is 2 * 6 + 26 = 38, which is at most 150, so toggleFold treats it as folded.
    // Unfold gives 12 + 192 + 26 = 230 for tag 6.
    resize(2 * Fb + MenuStripWidth, height());
    PlaceInScreenArea();
}

void TOForm::Unfold()
{
    resize(2 * Fb + MenuWidth + sideStripWidth_, height());
    PlaceInScreenArea();
}

void TOForm::toggleFold()
{
    if (width() <= FoldedWidthLimit)
        Unfold();
    else
        FoldToStrip();
}

void TOForm::setMenuAlign(const QString &align)
{
    // The global is set first so that PlaceInScreenArea docks to the new side. A failed Menu.ini
    // write only shows a warning, and the new side still applies.
    MenuAlign = align;
    if (!WriteLineFile(ProgramPath(QStringLiteral("Menu.ini")),
                       {QStringLiteral("[MENU]"), QStringLiteral("Align=") + align}))
        ShowMessageForm(MessageWarning, QStringLiteral("Menü yerleşimi kaydedilemedi.#Menu.ini dosyası yazılamıyor."));
    PlaceInScreenArea();
}

void TOForm::showEvent(QShowEvent *event)
{
    // Placing on every show centres each form by the size it has when it appears.
    PlaceInScreenArea();
    QDialog::showEvent(event);
}

void TOForm::resizeEvent(QResizeEvent *event)
{
    layoutClient();
    QDialog::resizeEvent(event);
}

void TOForm::keyPressEvent(QKeyEvent *event)
{
    // Esc and Enter belong to each form's own actions, not to the dialog class.
    QWidget::keyPressEvent(event);
}

bool TOForm::sideStripClicked(int x) const
{
    if (tag_ != 4)
        return false;
    // The hit test uses strict bounds between the rings: with the menu on the left, 6 < x < 32.
    const int w = width();
    return menuLeft_ ? (Fb < x && x < Fb + sideStripWidth_) : (w - sideStripWidth_ - Fb < x && x < w - Fb);
}

void TOForm::titleMouseDown(QPoint pos)
{
    const int x = pos.x();
    // The checks run in a set order: close, minimise (not tag 6), menu right, menu left, folding
    // strip, side strip. A drag starts only when nothing else matched.
    if (strictlyInside(pos, CloseZone())) {
        close();
        return;
    }
    if (tag_ != 6 && strictlyInside(pos, SecondZone())) {
        // Every visible top-level window of the application is minimised, not only this form.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->showMinimized();
        return;
    }
    if (tag_ == 6 && strictlyInside(pos, SecondZone())) {
        setMenuAlign(QStringLiteral("Right"));
        return;
    }
    if (tag_ == 6 && strictlyInside(pos, ThirdZone())) {
        setMenuAlign(QStringLiteral("Left"));
        return;
    }
    if (tag_ == 6 && Fb < x && x < left_) {
        toggleFold();
        return;
    }
    if (sideStripClicked(x)) {
        close();
        return;
    }
    // dragPoint_ is stored in form coordinates, and mouseMoveEvent moves the form by the cursor's
    // offset from it.
    dragging_ = tag_ == 2 || tag_ == 5;
    dragPoint_ = pos;
}

void TOForm::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int h = height();
    // Other buttons, and presses inside the client area, get the default dialog handling.
    if (event->button() != Qt::LeftButton || client_->geometry().contains(pos)) {
        QDialog::mousePressEvent(event);
        return;
    }
    // Above top_ is the title. The tag 6 folding strip reacts along its full height, while the
    // side strip only reacts above the bottom strip.
    if (pos.y() < top_)
        titleMouseDown(pos);
    else if (tag_ == 6 && Fb < pos.x() && pos.x() < left_) // the folding strip, in the left or bottom strip
        toggleFold();
    else if (pos.y() < h - bottom_ && sideStripClicked(pos.x()))
        close();
    event->accept();
}

void TOForm::mouseMoveEvent(QMouseEvent *event)
{
    // The new position is the old one plus (cursor - press point), which keeps the grabbed point
    // under the cursor.
    if (dragging_)
        move(pos() + event->position().toPoint() - dragPoint_);
    else
        QDialog::mouseMoveEvent(event);
}

void TOForm::mouseReleaseEvent(QMouseEvent *event)
{
    // Any release ends a drag.
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

void TOForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background fill goes first, then the rings, then the gradients, and the zones and
    // caption go last so nothing covers them.
    p.fillRect(rect(), Color());
    drawFrame(p);
    drawTitle(p);
    drawHotZones(p);
    drawCaption(p);
}

void TOForm::drawFrame(QPainter &p) const
{
    const int w = width(), h = height();
    if (tag_ != 4) {
        rings(p, 0, 0, w, h);
    } else if (menuLeft_) {
        // Tag 4 draws two frames. With left_ = 50 the side-strip rings span x 0 to 38 at full
        // height, and the content rings start at x 44, inset by Fb from the top, bottom and right
        // edges.
        rings(p, 0, 0, left_ - 2 * Fb, h);
        rings(p, left_ - Fb, Fb, w + Fb - right_, h - Fb);
    } else {
        rings(p, w - sideStripWidth_ - 2 * Fb, 0, w, h);
        rings(p, Fb, Fb, w + Fb - right_, h - Fb);
    }
}

void TOForm::drawTitle(QPainter &p) const
{
    const int w = width(), h = height();
    if (tag_ == 4 || tag_ == 6) {
        // The divisor is 1.875 * (strip width - 1), so the last strip column reaches 1 / 1.875,
        // about 53 %, of the way to white. Towards the left, k 0 is the column next to the
        // content; on the right, k 0 is the outer column.
        const double divisor = 150.0 * (sideStripWidth_ - 1) / 80;
        for (int k = 0; k < sideStripWidth_; ++k) {
            const int x = (tag_ == 6 || menuLeft_) ? Fb + sideStripWidth_ - 1 - k : w - Fb - 1 - k;
            p.fillRect(x, Fb, 1, h - 2 * Fb, towardWhite(FormHeaderColor, k, divisor));
        }
    }
    if (titleHeight_ == 0)
        return;

    const int n = w - left_ - right_;
    // A divisor of 4 * (n - 1) makes the last title column exactly a quarter of the way to white.
    // If n is 0 or less the loop draws nothing.
    const double divisor = 120.0 * (n - 1) / 30;
    for (int m = 0; m < n; ++m) {
        const QColor c = towardWhite(FormHeaderColor, m, divisor);
        p.fillRect(left_ + m, top_ - titleHeight_, 1, titleHeight_, c);
        if (tag_ == 6)
            p.fillRect(left_ + m, h - bottom_, 1, bottom_ - Fb, c);
    }
    if (tag_ != 6) {
        // Non-main forms get a dark and a light line under the title.
        p.fillRect(left_, top_ - 1, n, 1, LineColorCokKoyu);
        p.fillRect(left_, top_ - 2, n, 1, LineColorCokAcik);
        return;
    }
    if (w <= FoldedWidthLimit)
        return;
    // The main window's menu column is framed by a double line inside its bands.
    const int bandTop = h - bottom_;
    p.fillRect(left_, top_ - 1, n, 1, LineColorCokKoyu);
    // The vertical lines run the full height between the title and the bottom band, so the two
    // horizontal pairs and the vertical pair meet.
    p.fillRect(left_ - 1, top_ - 2, 1, bandTop - top_ + 2, LineColorCokKoyu);
    p.fillRect(left_, bandTop, n, 1, LineColorCokKoyu);
    p.fillRect(left_, top_ - 2, n, 1, LineColorCokAcik);
    p.fillRect(left_ - 2, top_ - 2, 1, bandTop - top_ + 3, LineColorCokAcik);
    p.fillRect(left_, bandTop + 1, n, 1, LineColorCokAcik);
    if (!statusText_.isEmpty()) {
        const QFontMetrics fm(font());
        // The status text is cut with an ellipsis to the content width minus 12. It is drawn in
        // black and again in white one pixel left and down, giving a shadow.
        const QString text = fm.elidedText(statusText_, Qt::ElideRight, n - 2 * Fb);
        const int y = h - Fb - bottomBand_ + 5 + fm.ascent();
        p.setPen(Qt::black);
        p.drawText(Fb + left_, y, text);
        p.setPen(Qt::white);
        p.drawText(Fb + left_ - 1, y + 1, text);
    }
}

void TOForm::drawHotZones(QPainter &p) const
{
    if (!hasTitleZones())
        return;
    const TFormImagesData &images = TFormImagesData::Instance();
    // The glyphs sit 6 px below the title top.
    const int glyphY = top_ - titleHeight_ + 6;
    const int z = ZoneSize();
    const int edge = width() - right_;
    auto zone = [&](const QRect &r, const QPixmap &glyph, int glyphX) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(LineColorKoyu);
        p.setBrush(BrushColorAcik);
        // The half-pixel inset puts the antialiased one-pixel outline on whole pixels.
        // Antialiasing is turned off again before the pixmap is drawn.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawPixmap(glyphX, glyphY, glyph);
    };
    zone(CloseZone(), images.ImageKapat, edge - z + 2);
    if (tag_ == 6) {
        zone(SecondZone(), images.ImageSag, edge - 2 * z + 2);
        zone(ThirdZone(), images.ImageSol, edge - 3 * z);
    } else if (tag_ != 8) {
        zone(SecondZone(), images.ImageSimge, edge - 2 * z + 1);
    }
}

void TOForm::drawCaption(QPainter &p) const
{
    if (!showsCaption())
        return;
    p.setFont(ComponentFont(QFont::Bold));
    const QFontMetrics fm(p.font());
    // The caption is centred in the title, then shifted down by the ring width, or two ring widths
    // for tag 4, whose title starts 2 * Fb down.
    const int y0 = (titleHeight_ - fm.height()) / 2 + (tag_ == 4 ? 2 * Fb : Fb);
    const int x0 = left_ + Fb;
    // The caption stops short of the zones rather than running under them.
    const QRect zones = SecondZone().isEmpty() ? CloseZone() : SecondZone();
    const int limit = zones.isEmpty() ? width() - right_ - Fb : zones.left() - Fb;
    const QString text = fm.elidedText(Caption(), Qt::ElideRight, limit - x0);
    p.setPen(Qt::black);
    p.drawText(x0, y0 + fm.ascent(), text);
    p.setPen(Qt::white);
    // The white copy one pixel up and to the left over the black one gives a shadowed caption.
    p.drawText(x0 - 1, y0 - 1 + fm.ascent(), text);
}
