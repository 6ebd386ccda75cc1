/*
 * Shows one field's text and writes every edit back through a TFieldLink, which calls load when
 * the field must be shown again. Each textChanged runs write, which skips its work while the link
 * reports Loading. The field's size caps the text, and a left click may open the touch keypad.
 */
#include "ODBMemo.h"

#include "DataSets.h"
#include "FieldLink.h"
#include "O_ComponentConst.h"
#include "TouchTovekPad.h"

#include <QMouseEvent>

TODBMemo::TODBMemo(QWidget *parent) : TOMemo(parent), link_(new TFieldLink(this, [this] { load(); }))
{
    // Every change of text, typed or set by load, goes to write.
    connect(this, &QPlainTextEdit::textChanged, this, &TODBMemo::write);
}

void TODBMemo::Bind(TClientDataSet *dataSet, const QString &fieldName)
{
    link_->Bind(dataSet, fieldName);
}

void TODBMemo::SetParentColor(bool on)
{
    QPalette pal = palette();
    // The parent's colour is read once, here; later changes to the parent are not followed.
    pal.setColor(QPalette::Base,
                 on && parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white));
    setPalette(pal);
}

void TODBMemo::load()
{
    const TField *field = link_->Field();
    // Without a field, both the limit and the text are empty, so write truncates nothing.
    maxLength_ = field ? field->Size() : 0;
    setPlainText(field ? field->AsString() : QString());
}

void TODBMemo::write()
{
    if (link_->Loading())
        return;
    QString text = toPlainText();
    // With a size of 10 and 12 characters typed, the text is cut to 10 and set again; that new
    // textChanged passes this test and writes the 10.
    if (maxLength_ > 0 && text.size() > maxLength_) {
        // As a length-limited edit: what does not fit is not taken (the
        // shortened text comes back here and is written then).
        text.truncate(maxLength_);
        setPlainText(text);
        moveCursor(QTextCursor::End);
        return;
    }
    link_->Write([&](TField &field) { field.SetAsString(text); });
}

void TODBMemo::mouseReleaseEvent(QMouseEvent *event)
{
    TOMemo::mouseReleaseEvent(event);
    // The keypad opens only for a left click on an editable memo with the touch keyboard on and a
    // Tag other than 1.
    if (event->button() != Qt::LeftButton || Tag == 1 || isReadOnly() || !TouchKeyboardOn)
        return;
    OpenTouchKeypad(this, QStringLiteral("String"), QSize(TouchKeypadWidth, TouchKeypadHeight));
}
