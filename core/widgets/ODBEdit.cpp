/*
 * Binds TMaskEditBase to one dataset field through TFieldLink, which calls load() to show the
 * field. kind() reads the field's type, and that choice picks the mask, the validator, the allowed
 * keys and the touch pad. Each textChanged runs change(), which converts the text into the field
 * through link_->Write, or leaves the field alone while the text is unfinished or unreadable. A
 * focus move between fields swaps an amount to its typing form on entry and reloads the display
 * form on leaving.
 */
#include "ODBEdit.h"

#include "DataSets.h"
#include "DateUtils.h"
#include "FieldLink.h"
#include "FieldText.h"
#include "Lib_TovekMessage.h"
#include "O_ComponentConst.h"
#include "TouchTovekCalendar.h"
#include "TouchTovekPad.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <limits>

namespace {

// Focus that comes and goes with a whole window (another program, a popup,
// the keypad or calendar the edit opened) is no move between the form's fields.
bool betweenFields(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

// Whether an integer field of `type` can hold `value` (the database column
// would otherwise clip it on saving).
bool integerFits(TFieldType type, qint64 value)
{
    switch (type) {
    case TFieldType::Smallint:
        return value >= -32768 && value <= 32767;
    case TFieldType::Word:
        return value >= 0 && value <= 65535;
    default:
        // Other integer types are held to 32 bits: 3000000000 fails, so the edit throws instead of
        // storing a clipped number.
        return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    }
}

} // namespace

TODBEdit::TODBEdit(QWidget *parent) : TMaskEditBase(4, parent), link_(new TFieldLink(this, [this] { load(); }))
{
    QPalette pal = palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    connect(this, &QLineEdit::textChanged, this, &TODBEdit::change);
}

void TODBEdit::Bind(TClientDataSet *dataSet, const QString &fieldName)
{
    link_->Bind(dataSet, fieldName);
}

TODBEdit::Kind TODBEdit::kind() const
{
    const TField *field = link_->Field();
    if (!field)
        return Kind::None;
    if (IsFieldOfKind(*field, QStringLiteral("Date")))
        return Kind::Date;
    if (IsFieldOfKind(*field, QStringLiteral("Float")))
        return Kind::Float;
    if (IsFieldOfKind(*field, QStringLiteral("Integer")))
        return Kind::Integer;
    if (IsFieldOfKind(*field, QStringLiteral("String")))
        return Kind::String;
    return Kind::None;
}

void TODBEdit::setNumberValidator(const QString &pattern)
{
    // A pasted text is held to the same characters as typed keys.
    const QValidator *old = validator();
    setValidator(pattern.isEmpty() ? nullptr : new QRegularExpressionValidator(QRegularExpression(pattern), this));
    delete old;
}

void TODBEdit::load()
{
    const TField *field = link_->Field();
    const Kind k = kind();
    setDateButtonShown(k == Kind::Date);
    // The limit goes back to QLineEdit's maximum on every load, so a string field's size never
    // carries over to another field or kind.
    setMaxLength(32767);
    if (!field) {
        setNumberValidator({});
        setInputMask({});
        clear();
        return;
    }
    clear();
    setInputMask(k == Kind::Date ? DateEditMask : QString());
    // '-12,5' matches the amount pattern and '1.234,50' does not; the grouped form is only set by
    // load, and focus-in swaps in the plain form for typing.
    setNumberValidator(k == Kind::Float     ? QStringLiteral("-?[0-9]*,?[0-9]*")
                       : k == Kind::Integer ? QStringLiteral("-?[0-9]*")
                                            : QString());
    switch (k) {
    case Kind::Date:
        if (!field->AsString().isEmpty())
            setText(DateToTr(ComponentLanguage, field->AsDate()));
        break;
    case Kind::Float:
        setText(TrAmountText(field->AsFloat()));
        break;
    case Kind::Integer:
        setText(QString::number(field->AsLargeInt()));
        break;
    case Kind::String:
        // A sized string field limits typing to its size; size 0 keeps 32767.
        if (field->Size() > 0)
            setMaxLength(field->Size());
        setText(field->AsString());
        break;
    case Kind::None:
        break;
    }
}

void TODBEdit::change()
{
    // Text set by load() while the link loads is not written back.
    if (link_->Loading())
        return;
    const QString t = text();
    switch (kind()) {
    case Kind::Date: {
        // An unfinished date reads as invalid, so the field is cleared and stays empty until the
        // date is complete.
        const QDate date = DateOfTrText(displayText());
        link_->Write([&](TField &field) {
            field.Clear();
            if (date.isValid())
                field.SetAsDate(date);
        });
        break;
    }
    case Kind::String:
        link_->Write([&](TField &field) { field.SetAsString(t); });
        break;
    case Kind::Float:
        link_->Write([&](TField &field) {
            double value = 0;
            // Empty or zero clears the field; a lone '-' writes nothing so a negative amount can
            // be typed; text ReadTrNumber cannot read throws EConvertError from inside Write.
            if (t.isEmpty())
                field.Clear();
            else if (t == QLatin1String("-"))
                return;
            else if (!ReadTrNumber(t, &value))
                throw EConvertError(QStringLiteral("'%1' geçerli bir sayı değil").arg(t));
            else if (value == 0)
                field.Clear();
            else
                field.SetAsFloat(value);
        });
        break;
    case Kind::Integer:
        link_->Write([&](TField &field) {
            qint64 value = 0;
            // Same rules as amounts, and a value outside the column type also throws: 70000 for a
            // Smallint, -1 for a Word.
            if (t.isEmpty())
                field.Clear();
            else if (t == QLatin1String("-"))
                return;
            else if (!ReadTrInteger(t, &value) || !integerFits(field.DataType(), value))
                throw EConvertError(QStringLiteral("'%1' geçerli bir tam sayı değil").arg(t));
            else if (value == 0)
                field.Clear();
            else
                field.SetAsInteger(value);
        });
        break;
    case Kind::None:
        break;
    }
}

void TODBEdit::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next field and never reaches the mask edit.
    if (isEnter(event)) {
        focusNextChild();
        return;
    }
    const Kind k = kind();
    // Rejected keys for number kinds are swallowed here; the validator then holds their order,
    // e.g. one comma at most.
    if (k == Kind::Float && !passes(event, QStringLiteral("-0123456789,")))
        return;
    if (k == Kind::Integer && !passes(event, QStringLiteral("-0123456789")))
        return;
    TMaskEditBase::keyPressEvent(event);
}

void TODBEdit::focusInEvent(QFocusEvent *event)
{
    // Skipped when focus returns from the keypad, calendar or another window, so text being
    // entered there is not replaced by the stored value.
    if (betweenFields(event) && !link_->Loading() && kind() == Kind::Float) {
        // The amount as it is typed: no thousands separator, nothing for 0.
        setInputMask({});
        // kind() is Float only when a field is bound, so Field() is not null here.
        const double value = link_->Field()->AsFloat();
        setText(value == 0 ? QString() : TrPlainAmountText(value));
        selectAll();
    }
    TMaskEditBase::focusInEvent(event);
}

void TODBEdit::focusOutEvent(QFocusEvent *event)
{
    TMaskEditBase::focusOutEvent(event);
    // Leaving for a popup or another window keeps the typed text; only a move to another field
    // checks and reloads.
    if (!betweenFields(event))
        return;
    // A date with something typed that does not parse is reported and cleared; the untouched empty
    // mask passes.
    if (kind() == Kind::Date && displayText() != EmptyDateMaskText && !DateOfTrText(displayText()).isValid()) {
        ShowMessageForm(MessageInfo, QStringLiteral("invlid date !"));
        clear();
    }
    link_->Load();
}

void TODBEdit::dateButtonClicked()
{
    if (!link_->Linked())
        return;
    if (!isEnabled()) {
        ShowMessageForm(MessageInfo, QStringLiteral("Tarih değiştirme yetkiniz yok !"));
        return;
    }
    if (kind() == Kind::Date)
        OpenTouchCalendar(this);
}

void TODBEdit::touched()
{
    // Read-only or unbound edits open nothing; numbers get the numeric pad, dates the calendar,
    // and strings or an unknown kind the full keypad.
    if (isReadOnly() || !link_->Linked())
        return;
    switch (kind()) {
    case Kind::Date:
        OpenTouchCalendar(this);
        break;
    case Kind::Float:
        OpenTouchKeypad(this, QStringLiteral("Float"), QSize(TouchNumpadWidth, TouchNumpadHeight));
        break;
    case Kind::Integer:
        OpenTouchKeypad(this, QStringLiteral("Integer"), QSize(TouchNumpadWidth, TouchNumpadHeight));
        break;
    default:
        OpenTouchKeypad(this, QStringLiteral("String"), QSize(TouchKeypadWidth, TouchKeypadHeight));
    }
}
