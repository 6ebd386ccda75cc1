/*
 * Builds the edits the user forms share: a login-name edit that folds its text as it is typed, and
 * a password edit with an eye toggle beside it. RunOnEnter runs a callback on Return or Enter.
 * Both edits limit input to UserTextLength characters.
 */
#include "UserEdits.h"

#include "Login.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OBitBtn.h"
#include "Oimage.h"
#include "UserSql.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

// The filter object has the edit as its parent, so it is deleted with the edit. It acts only on
// Return and Enter key presses.
class TEnterRun : public QObject {
  public:
    TEnterRun(QLineEdit *edit, std::function<void()> run) : QObject(edit), run_(std::move(run))
    {
        edit->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        run_();
        // Returning true swallows the key, so the edit does not handle it as well.
        return true;
    }

  private:
    std::function<void()> run_;
};

} // namespace

TOEdit *NewLoginNameEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TOEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(UserTextLength);
    // Typed and pasted text alike: the login folds the name it is given the
    // same way, so the stored name is the one the user can log in with.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        // setText does not emit textEdited, so replacing the text here does not call this lambda
        // again.
        const QString folded = FoldUserName(text);
        if (folded == text)
            return;
        // The cursor is put back where it was, because setText moves it to the end; if folding
        // shortens the text, QLineEdit clamps the position.
        const int cursor = edit->cursorPosition();
        edit->setText(folded);
        edit->setCursorPosition(cursor);
    });
    return edit;
}

TOEdit *NewPasswordEdit(QWidget *parent, const QString &name, QHBoxLayout *row)
{
    auto *edit = new TOEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(UserTextLength);
    edit->setEchoMode(QLineEdit::Password);
    // The eye is named after the edit plus "Goster", so each password edit's toggle can be found
    // by name.
    TOimage *eye = NewPasswordEye(parent, edit);
    eye->setObjectName(name + QStringLiteral("Goster"));
    eye->setFixedSize(22, 22);
    row->addWidget(edit, 1);
    row->addWidget(eye);
    return edit;
}

void RunOnEnter(QLineEdit *edit, std::function<void()> run)
{
    // No pointer is kept: the edit, as the filter's QObject parent, owns and deletes it.
    new TEnterRun(edit, std::move(run));
}
