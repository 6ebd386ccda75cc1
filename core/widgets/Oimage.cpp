/*
 * A picture label that records the left-button state in its hint and emits clicked only when a
 * left release lands inside it. NewPasswordEye draws an eye icon and attaches a filter object that
 * switches a line edit to plain echo while the eye is pressed.
 */
#include "Oimage.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

TOimage::TOimage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TOimage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        hint_ = QStringLiteral("Okey");
    QLabel::mousePressEvent(event);
}

void TOimage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        hint_ = QStringLiteral("Not");
        // A release outside the label, after dragging off, resets the hint but gives no click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

namespace {

// The text shows from the press to the release, wherever the release is.
class TEyeHold : public QObject {
  public:
    // Parented to the eye, so the filter is deleted with it; the edit is not owned.
    TEyeHold(QObject *eye, QLineEdit *edit) : QObject(eye), edit_(edit) { eye->installEventFilter(this); }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            edit_->setEchoMode(QLineEdit::Normal);
        else if (event->type() == QEvent::MouseButtonRelease)
            edit_->setEchoMode(QLineEdit::Password);
        // Returning false lets the label still receive the presses, so its hint and clicked signal
        // keep working.
        return false;
    }

  private:
    QLineEdit *edit_;
};

} // namespace

TOimage *NewPasswordEye(QWidget *parent, QLineEdit *edit)
{
    // Both ellipses are centred on (11, 7): an outlined 20x10 eye and a filled 6x6 pupil, on a
    // transparent 22x14 pixmap.
    QPixmap picture(22, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawEllipse(QRectF(1, 2, 20, 10));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRectF(8, 4, 6, 6));
    // The painter must end before the pixmap is handed to the label.
    p.end();
    auto *eye = new TOimage(parent);
    eye->SetPicture(picture);
    eye->SetCenter(true);
    new TEyeHold(eye, edit);
    return eye;
}
