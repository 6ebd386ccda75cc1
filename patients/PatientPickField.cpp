/*
 * Implements a read-only text field paired with a pick button and an optional remove button. Keys
 * and double clicks on the text are caught by an event filter and routed to the pick and remove
 * callbacks given at construction. `keys_` decides whether "." removes or any typed character
 * picks.
 */
#include "PatientPickField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TPatientPickField::TPatientPickField(const QString &editName, Keys keys, std::function<void()> pick,
                                     std::function<void()> remove, QWidget *parent)
    : QWidget(parent), keys_(keys), pick_(std::move(pick)), remove_(std::move(remove))
{
    // The container is named "Pick" plus the edit's name, so both widgets can be found by name.
    setObjectName(QStringLiteral("Pick") + editName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(editName);
    edit_->setReadOnly(true);
    // The filter lets this widget see the text's keys and double clicks before the read-only edit
    // does.
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);
    const auto button = [&](const QString &text, const QString &tip, const std::function<void()> &run) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        // The buttons never take focus, so Tab moves between text fields and skips them.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(24);
        connect(b, &QToolButton::clicked, this, run);
        row->addWidget(b);
    };
    button(QStringLiteral("..."), QStringLiteral("Seç"), [this] { pick_(); });
    // Without a remove callback no "X" button is created.
    if (remove_)
        button(QStringLiteral("X"), QStringLiteral("Kaldır"), [this] { Remove(); });
}

QString TPatientPickField::Text() const
{
    return edit_->text();
}

void TPatientPickField::SetText(const QString &text)
{
    edit_->setText(text);
    // Moves the cursor to the start so a long text shows its beginning, not its end.
    edit_->setCursorPosition(0);
}

void TPatientPickField::Remove()
{
    // Does nothing when no remove callback was given, so "." is harmless on such fields.
    if (remove_)
        remove_();
}

bool TPatientPickField::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects go to QWidget's default handling.
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        pick_();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab, Backtab, Escape, Alt and Ctrl combinations and function keys pass on, so focus moves,
    // dialog closing and shortcuts keep working.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape ||
        (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) ||
        (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35))
        return false;
    // Space always picks. In AnyKeyPicks mode any key that produces text picks too, while arrows
    // and other textless keys reach the edit.
    if (key->key() == Qt::Key_Space || (keys_ == Keys::AnyKeyPicks && !key->text().isEmpty())) {
        pick_();
        return true;
    }
    if (keys_ == Keys::DotRemoves && key->text() == QLatin1String(".")) {
        Remove();
        return true;
    }
    // Unhandled keys reach the read-only edit, for example arrow keys or copying.
    return false;
}
