/*
 * Keeps one checked button among the direct children of a parent that share this type, without
 * taking the focus. The toggled handler unchecks the siblings, and the mark is painted in the line
 * colours.
 */
#include "ORadioButtonNoTab.h"

#include "O_ComponentConst.h"

#include <QPainter>

TORadioButtonNoTab::TORadioButtonNoTab(QWidget *parent) : TCheckControl(parent, ComponentFontStyle, false, 19)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // The handler runs again for each sibling it unchecks, but returns at once because `on` is
        // false.
        if (!on || !parentWidget())
            return;
        for (auto *other : parentWidget()->findChildren<TORadioButtonNoTab *>(Qt::FindDirectChildrenOnly))
            if (other != this)
                other->setChecked(false);
    });
}

void TORadioButtonNoTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawRadioMark(p, height(), isChecked(), {LineColorKoyu, LineColorAcik, LineColorCokAcik, LineColorKoyu});
    drawCaption(p, 15);
}
