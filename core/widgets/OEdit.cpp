/*
 * Single-line edit whose style sets the input mask, a digits-only validator and the date button.
 * Keys and touches are routed by that style: Enter moves the focus, and a touch opens the calendar
 * or a keypad.
 */
#include "OEdit.h"

#include "TouchTovekCalendar.h"
#include "TouchTovekPad.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

TOEdit::TOEdit(QWidget *parent) : TMaskEditBase(3, parent) {}

void TOEdit::SetTovekEditStyle(TTovekEditStyle style)
{
    style_ = style;
    // Only the date style has a mask; any other style clears it.
    setInputMask(style == Tovek_esTarih ? DateEditMask : QString());
    // A pasted text is held to the same rule as typed keys.
    const QValidator *old = validator();
    setValidator(style == Tovek_esInteger
                     ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this)
                     : nullptr);
    delete old;
    setDateButtonShown(style == Tovek_esTarih);
}

void TOEdit::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        // With Tag 1, Enter is swallowed and the focus stays.
        if (Tag != 1)
            focusNextChild();
        return;
    }
    // In integer style, keys that fail the digit check never reach the base edit.
    if (style_ == Tovek_esInteger && !passes(event, QStringLiteral("0123456789")))
        return;
    TMaskEditBase::keyPressEvent(event);
}

void TOEdit::dateButtonClicked()
{
    OpenTouchCalendar(this);
}

void TOEdit::touched()
{
    // A read-only edit reports a touch as DblClick instead of opening any input pad.
    if (isReadOnly()) {
        emit DblClick();
    } else if (style_ == Tovek_esTarih) {
        OpenTouchCalendar(this);
    } else if (style_ == Tovek_esInteger) {
        // Integers get the numpad size, and other texts the full keypad size.
        OpenTouchKeypad(this, QStringLiteral("Integer"), QSize(TouchNumpadWidth, TouchNumpadHeight));
    } else {
        OpenTouchKeypad(this, QStringLiteral("String"), QSize(TouchKeypadWidth, TouchKeypadHeight));
    }
}
