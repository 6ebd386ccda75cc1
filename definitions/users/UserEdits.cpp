#include "UserEdits.h"

#include "Login.h"
#include "OEdit.h"
#include "OLabel.h"
#include "Oimage.h"
#include "UserSql.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap eyePicture()
{
    QPixmap picture(20, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawEllipse(QRectF(1, 2, 18, 10));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRectF(7, 4, 6, 6));
    return picture;
}

// Shows the edit's text while the left button is held on the eye.
class TEyeHold : public QObject {
  public:
    TEyeHold(QObject *eye, QLineEdit *edit) : QObject(eye), edit_(edit) { eye->installEventFilter(this); }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            edit_->setEchoMode(QLineEdit::Normal);
        else if (event->type() == QEvent::MouseButtonRelease)
            edit_->setEchoMode(QLineEdit::Password);
        return false;
    }

  private:
    QLineEdit *edit_;
};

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
        const QString folded = FoldUserName(text);
        if (folded == text)
            return;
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
    auto *eye = new TOimage(parent);
    eye->setObjectName(name + QStringLiteral("Goster"));
    eye->SetPicture(eyePicture());
    eye->setFixedSize(22, 22);
    eye->SetCenter(true);
    new TEyeHold(eye, edit);
    row->addWidget(edit, 1);
    row->addWidget(eye);
    return edit;
}

void RunOnEnter(QLineEdit *edit, std::function<void()> run)
{
    new TEnterRun(edit, std::move(run));
}

TOLabel *NewFormLabel(QWidget *parent, const QString &caption, int tag)
{
    auto *label = new TOLabel(parent);
    label->Tag = tag;
    label->SetCaption(caption);
    label->setMinimumWidth(QFontMetrics(label->DrawingFont()).horizontalAdvance(caption) + 10);
    return label;
}
