/*
 * Places and paints the program's drop-down box. ListGeometry works out a popup rectangle from the
 * box's screen rectangle, the list's wanted size and the screen's free area, and showPopup lets
 * QComboBox open the list before moving its window there. ListPlacedAtBox tests a rectangle
 * against the same rule. paintEvent draws the whole box itself over whatever the style gave it,
 * and textColor() is the one colour a subclass can change.
 */
#include "OCombo.h"

#include "O_ComponentConst.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

QRect ListGeometry(const QRect &box, QSize list, const QRect &screen)
{
    const int w = std::max(list.width(), box.width());
    const int below = screen.bottom() - box.bottom();
    const int above = box.top() - screen.top();
    int h = list.height();
    int y = box.bottom() + 1;
    // Example: with below 67 and 600 above, a 200 px list opens at box.top() - 200; with only 40
    // above it stays below, cut to 67 px.
    if (h > below) {
        // Above when it fits there; otherwise on the roomier side, cut to it (the list scrolls).
        if (h <= above || above > below) {
            h = std::min(h, above);
            y = box.top() - h;
        } else {
            h = below;
        }
    }
    int x = box.left();
    // The test uses right() + 1 because QRect's right() is the last pixel; the list is moved left
    // but never past screen.left().
    if (x + w > screen.right() + 1)
        x = std::max(screen.left(), screen.right() + 1 - w);
    return {x, y, w, h};
}

bool ListPlacedAtBox(const QRect &list, const QRect &box)
{
    const bool below = list.top() == box.bottom() + 1;
    const bool above = list.bottom() == box.top() - 1;
    // Only exact adjacency counts, and the list must overlap the box's columns by at least one
    // pixel.
    return (below || above) && list.left() <= box.left() + box.width() - 1 && list.right() >= box.left();
}

TOCombo::TOCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setFrame(false);
    setMaxVisibleItems(26);
    setCursor(Qt::PointingHandCursor);
    setFont(ComponentFont(QFont::Weight(font().weight())));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, Qt::white);
    setPalette(pal);
}

void TOCombo::SetTag(int tag)
{
    tag_ = tag;
    // Tag 100 gives the 12-row list; any other tag sets 26 again.
    setMaxVisibleItems(tag == 100 ? 12 : 26);
}

QColor TOCombo::textColor() const
{
    return ComponentFontColor;
}

void TOCombo::paintEvent(QPaintEvent *)
{
    const int w = width(), h = height();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(font());
    p.setPen(textColor());
    const QFontMetrics fm(font());
    // The text is clipped short of the 21 px drop button strip on the right.
    p.setClipRect(0, 0, w - 21, h);
    p.drawText(4, (h - fm.height()) / 2 + fm.ascent(), currentText());
    p.setClipping(false);

    // Over the frame: two white rings, the white block and the drop button.
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawRect(1, 1, w - 3, h - 3);
    p.fillRect(w - 21, 1, 21, h - 1, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(EditLineColor);
    p.setBrush(ComboButtonColor);
    p.drawRoundedRect(QRectF(w - 19 + 0.5, 1.5, 17, h - 3), 2, 2);
    QPainterPath arrow;
    arrow.moveTo(w - 14, 9);
    arrow.lineTo(w - 10, 13);
    arrow.lineTo(w - 6, 9);
    arrow.closeSubpath();
    p.setPen(ComboArrowColor);
    p.setBrush(ComboArrowColor);
    p.drawPath(arrow);
}

void TOCombo::showPopup()
{
    QComboBox::showPopup();
    // The style may lay the list over the box; and on a frameless form under
    // a window manager its first place can be off.  Put it where it belongs.
    QWidget *list = view()->window();
    // Global coordinates, because the list is a top-level window placed on the screen.
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    list->setGeometry(ListGeometry(box, list->size(), screen()->availableGeometry()));
}

void TOCombo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QComboBox::keyPressEvent(event);
}
