/*
 * Paints the focusless check box: only the mark and the caption from x 17, with no fill of its
 * own.
 */
#include "OCheckBoxNoTab.h"

#include "O_ComponentConst.h"

#include <QPainter>

TOCheckBoxNoTab::TOCheckBoxNoTab(QWidget *parent) : TCheckControl(parent, ComponentFontStyle, false, 21) {}

void TOCheckBoxNoTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawCheckBoxMark(p, height(), isChecked());
    drawCaption(p, 17);
}
