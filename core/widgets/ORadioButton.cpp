/*
 * Makes a radio group out of the direct children of one parent that share this type. Checking a
 * button, whether by a toggle, a left press or the focus arriving, runs checked(), which unchecks
 * the others and leaves only the checked one in the Tab order. The arrow keys move the focus round
 * the group with wrap-around, and focusInEvent then checks the newly focused button whenever the
 * group already has a checked one, so the choice follows the focus.
 */
#include "ORadioButton.h"

#include "O_ComponentConst.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TORadioButton::TORadioButton(QWidget *parent) : TCheckControl(parent, QFont::Normal, true, 19)
{
    // Only a change to checked runs checked(); the others it unchecks emit toggled(false), so
    // there is no recursion.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            checked();
    });
}

QList<TORadioButton *> TORadioButton::group() const
{
    // Without a parent the group is this button alone, so an arrow key wraps onto itself.
    return parentWidget() ? parentWidget()->findChildren<TORadioButton *>(Qt::FindDirectChildrenOnly)
                          : QList<TORadioButton *>{const_cast<TORadioButton *>(this)};
}

void TORadioButton::checked()
{
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
    // Taking StrongFocus returns the checked button to the Tab order.
    setFocusPolicy(Qt::StrongFocus);
    for (TORadioButton *other : group())
        if (other != this) {
            other->setChecked(false);
            other->setFocusPolicy(Qt::ClickFocus); // out of the Tab order
        }
}

void TORadioButton::mousePressEvent(QMouseEvent *event)
{
    TCheckControl::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setChecked(true);
}

void TORadioButton::focusInEvent(QFocusEvent *event)
{
    TCheckControl::focusInEvent(event);
    const QList<TORadioButton *> buttons = group();
    // The check follows the focus only when the group already has a choice, so tabbing into an
    // unset group leaves it unset.
    if (std::any_of(buttons.begin(), buttons.end(), [](const TORadioButton *b) { return b->isChecked(); }))
        setChecked(true);
}

void TORadioButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Right) {
        const QList<TORadioButton *> buttons = group();
        const qsizetype at = buttons.indexOf(this);
        const qsizetype step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
        // Adding the size before the modulo keeps the index non-negative: at 0 with Up in a group
        // of 4 it gives (0 - 1 + 4) % 4 = 3, the last button.
        buttons.at((at + step + buttons.size()) % buttons.size())->setFocus(Qt::TabFocusReason);
        return;
    }
    TCheckControl::keyPressEvent(event);
}

void TORadioButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fillOwnColor(p);
    DrawRadioMark(p, height(), isChecked(), {CheckLineColor, CheckInnerLineColor, CheckFillColor, CheckLineColor});
    drawCaption(p, 15);
    if (hasFocus())
        drawFocusFrame(p, 13, captionWidth() + 17);
}
