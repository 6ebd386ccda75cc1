/*
 * Draws and sizes the owner-drawn check controls. Free functions paint the 13 x 13 tick box and
 * the 11 x 11 radio box from single-pixel lines. TCheckControl is the shared base: it keeps its
 * width fitted to the caption and gives subclasses' paint code the caption, focus frame and
 * background. The width is refitted when the caption is set, when the font changes and on each
 * show.
 */
#include "CheckControl.h"

#include "O_ComponentConst.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// A rectangle outline over the pixels x1..x2-1 by y1..y2-1.
void outline(QPainter &p, int x1, int y1, int x2, int y2, const QColor &c)
{
    // fillRect with whole-pixel rectangles fills exact pixels whatever the painter's pen or
    // antialiasing setting, so the one-pixel lines stay sharp.
    p.fillRect(x1, y1, x2 - x1, 1, c);
    p.fillRect(x1, y2 - 1, x2 - x1, 1, c);
    p.fillRect(x1, y1, 1, y2 - y1, c);
    p.fillRect(x2 - 1, y1, 1, y2 - y1, c);
}

} // namespace

void DrawCheckBoxAt(QPainter &p, int x, int y, bool checked, bool greyed)
{
    // The layers run from outside in: a 13-px frame, an 11-px white ring, a 9 x 9 fill, then a
    // 9-px inner frame drawn over the edge of the fill.
    outline(p, x, y, x + 13, y + 13, greyed ? QColor(0x80, 0x80, 0x80) : CheckLineColor);
    outline(p, x + 1, y + 1, x + 12, y + 12, Qt::white);
    p.fillRect(x + 2, y + 2, 9, 9, greyed ? QColor(0xC0, 0xC0, 0xC0) : CheckFillColor);
    outline(p, x + 2, y + 2, x + 11, y + 11, greyed ? QColor(0x80, 0x80, 0x80) : CheckInnerLineColor);
    if (!checked)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(CheckLineColor);
    // The tick is two segments, (2,6) to (4,8) and (4,8) to (10,2), drawn three times one pixel
    // lower each pass, so it is 3 px thick. Antialiasing is switched off so it stays pixel-exact.
    for (int d = 0; d < 3; ++d) {
        p.drawLine(x + 2, y + 6 + d, x + 4, y + 8 + d);
        p.drawLine(x + 4, y + 8 + d, x + 10, y + 2 + d);
    }
    p.restore();
}

void DrawCheckBoxMark(QPainter &p, int height, bool checked)
{
    // Integer centring: a control 17 high gives y = 2, leaving 2 px above and below the box.
    DrawCheckBoxAt(p, 0, (height - 13) / 2, checked, false);
}

void DrawRadioMark(QPainter &p, int height, bool checked, const TRadioColors &colors)
{
    // y centres the 11-px box and y5 the small dot. For height 17, y = 3 and y5 = 6.
    const int y = (height - 11) / 2, y5 = (height - 5) / 2;
    outline(p, 0, y, 11, y + 11, colors.Outer);
    outline(p, 1, y + 1, 10, y + 10, Qt::white);
    p.fillRect(2, y + 2, 7, 7, colors.Fill);
    outline(p, 2, y + 2, 9, y + 9, colors.Inner);
    if (!checked)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(colors.Dot);
    p.setBrush(colors.Dot);
    p.drawRoundedRect(QRectF(3, y5, 4, 4), 0.5, 0.5);
    p.restore();
}

TCheckControl::TCheckControl(QWidget *parent, QFont::Weight weight, bool takesFocus, int captionExtra, int blankWidth)
    : QAbstractButton(parent), captionExtra_(captionExtra), blankWidth_(blankWidth)
{
    setCheckable(true);
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    setFont(ComponentFont(weight));
    setAutoFillBackground(false);
}

void TCheckControl::SetCaption(const QString &caption)
{
    setText(caption);
    fitWidth();
}

int TCheckControl::fittedWidth() const
{
    // The blank width applies only when blankWidth_ is positive and the caption is empty or
    // whitespace. Otherwise a 40-px caption with captionExtra_ 20 gives 60.
    return blankWidth_ > 0 && text().trimmed().isEmpty() ? blankWidth_ : captionWidth() + captionExtra_;
}

void TCheckControl::fitWidth()
{
    const int w = fittedWidth();
    // Resizing only on a real change avoids needless resize events and relayouts.
    if (w != width())
        resize(w, height());
}

QSize TCheckControl::sizeHint() const
{
    // The height is the font height plus 4, but never under 17.
    return QSize(fittedWidth(), std::max(17, fontMetrics().height() + 4));
}

QColor TCheckControl::captionColor() const
{
    return isEnabled() ? ComponentFontColor : QColor(0x80, 0x80, 0x80);
}

void TCheckControl::drawCaption(QPainter &p, int x) const
{
    p.setFont(font());
    p.setPen(captionColor());
    const QFontMetrics fm(font());
    // The baseline is the top of the vertically centred text line plus the font's ascent.
    p.drawText(x, (height() - fm.height()) / 2 + fm.ascent(), text());
}

void TCheckControl::drawFocusFrame(QPainter &p, int x1, int x2) const
{
    const int h = fontMetrics().height();
    const int t = (height() - h) / 2;
    p.save();
    p.setPen(QPen(FocusRectColor, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // drawRect with a 1-px pen covers one pixel more than its width, hence the -1. The frame
    // reaches one pixel above and below the text line.
    p.drawRect(x1, t - 1, x2 - x1 - 1, h + 2);
    p.restore();
}

void TCheckControl::fillOwnColor(QPainter &p) const
{
    // autoFillBackground is off, so a subclass that wants a background paints it with this.
    p.fillRect(rect(), palette().color(QPalette::Window));
}

void TCheckControl::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // The caption's metrics follow the font, so the width is refitted after the base class has
    // applied the new font.
    if (event->type() == QEvent::FontChange)
        fitWidth();
}

void TCheckControl::showEvent(QShowEvent *event)
{
    // Refitting before the show covers a caption set or a font inherited while the control was
    // hidden.
    fitWidth();
    QAbstractButton::showEvent(event);
}

void TCheckControl::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter move focus to the next control instead of toggling; Space and other keys
    // still reach QAbstractButton.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
