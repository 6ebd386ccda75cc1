/*
 * A flat white plain-text editor in the theme font. Tab moves the focus, and Enter without Shift
 * also moves it whenever enterMovesFocus allows, instead of starting a new line.
 */
#include "OMemo.h"

#include "O_ComponentConst.h"

#include <QKeyEvent>

TOMemo::TOMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(1);
    setFont(ComponentFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, ComponentFontColor);
    setPalette(pal);
    setTabChangesFocus(true);
}

void TOMemo::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterMovesFocus() && !(event->modifiers() & Qt::ShiftModifier)) {
        focusNextChild();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
