/*
 * Reapplies the theme font and black text colour in the constructor and before each paint, keeping
 * the label's own weight, italic and underline.
 */
#include "OTextLabel.h"

#include "O_ComponentConst.h"

TOTextLabel::TOTextLabel(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(false);
    applyTheme();
}

void TOTextLabel::applyTheme()
{
    // Tag 1 opts the label out of theming.
    if (Tag == 1)
        return;
    QFont themed = ComponentFont(QFont::Weight(font().weight()));
    themed.setItalic(font().italic());
    themed.setUnderline(font().underline());
    // Setting only on a difference keeps paintEvent from queueing a further repaint on every
    // paint.
    if (themed != font())
        setFont(themed);
    if (palette().color(QPalette::WindowText) != ComponentFontColor) {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, ComponentFontColor);
        setPalette(pal);
    }
}

void TOTextLabel::paintEvent(QPaintEvent *event)
{
    applyTheme();
    QLabel::paintEvent(event);
}
