/*
 * A label that, unless its Tag is 1, takes the component font and text colour just before each
 * paint. It keeps its own weight, italic and underline while doing so.
 */
#include "OTextLabel.h"

#include "O_ComponentConst.h"

TOTextLabel::TOTextLabel(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(false);
}

void TOTextLabel::paintEvent(QPaintEvent *event)
{
    if (Tag != 1) {
        QFont themed = ComponentFont(QFont::Weight(font().weight()));
        themed.setItalic(font().italic());
        themed.setUnderline(font().underline());
        // Font and palette are set only when they differ, because each set inside a paint would
        // otherwise schedule yet another repaint.
        if (themed != font())
            setFont(themed);
        QPalette pal = palette();
        if (pal.color(QPalette::WindowText) != ComponentFontColor) {
            pal.setColor(QPalette::WindowText, ComponentFontColor);
            setPalette(pal);
        }
    }
    QLabel::paintEvent(event);
}
