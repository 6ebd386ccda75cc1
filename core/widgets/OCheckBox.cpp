/*
 * Paints the focusable check box: own colour, mark, caption from x 17, and a frame while focused.
 */
#include "OCheckBox.h"

#include <QPainter>

TOCheckBox::TOCheckBox(QWidget *parent) : TCheckControl(parent, QFont::Normal, true, 21, 13) {}

void TOCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fillOwnColor(p);
    DrawCheckBoxMark(p, height(), isChecked());
    drawCaption(p, 17);
    if (hasFocus())
        drawFocusFrame(p, 15, captionWidth() + 27);
}
