#include "OCombo.h"

#include "O_ComponentConst.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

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

void TOCombo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QComboBox::keyPressEvent(event);
}
