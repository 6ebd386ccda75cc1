/*
 * Sets up a frameless white line edit in the component font and manages a date button. The button
 * is created as a sibling in the edit's parent rather than as a child, so the move, resize, show
 * and hide handlers each re-place or hide it to keep it over the edit's right end. Subclasses
 * decide what a date click and a touch click do.
 */
#include "MaskEditBase.h"

#include "ImagesData.h"
#include "O_ComponentConst.h"
#include "Oimage.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
constexpr int DateButtonWidth = 22;
}

TMaskEditBase::TMaskEditBase(int borderWidth, QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(borderWidth, 0, borderWidth, 0);
    setFont(ComponentFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, ComponentFontColor);
    setPalette(pal);
}

TMaskEditBase::~TMaskEditBase()
{
    // The button belongs to the edit's parent, so without this it would outlive the edit. The
    // QPointer is null if the parent has already deleted it.
    delete dateButton_;
}

bool TMaskEditBase::isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool TMaskEditBase::passes(const QKeyEvent *event, const QString &allowed)
{
    const QString text = event->text();
    // Only the first typed character is checked. Empty text and non-printing characters such as
    // backspace always pass.
    if (text.isEmpty() || !text.at(0).isPrint() || allowed.contains(text.at(0)))
        return true;
    QApplication::beep();
    return false;
}

void TMaskEditBase::setDateButtonShown(bool on)
{
    dateButtonWanted_ = on;
    placeDateButton();
}

void TMaskEditBase::placeDateButton()
{
    // isHidden is already false inside showEvent, so showing the edit places the button. An edit
    // that is explicitly hidden or has no parent gets none.
    const bool show = dateButtonWanted_ && parentWidget() && !isHidden();
    if (!show) {
        if (dateButton_)
            dateButton_->hide();
        return;
    }
    // A reparented edit gets a fresh button in its new parent, and the old one is deleted together
    // with its image.
    if (!dateButton_ || dateButton_->parentWidget() != parentWidget()) {
        delete dateButton_;
        auto *panel = new QWidget(parentWidget());
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, Qt::white);
        panel->setPalette(pal);
        auto *image = new TOimage(panel);
        image->SetPicture(TFormImagesData::Instance().ImageTarih);
        image->SetCenter(true);
        image->setCursor(Qt::PointingHandCursor);
        connect(image, &TOimage::clicked, this, &TMaskEditBase::dateButtonClicked);
        dateButton_ = panel;
    }
    // The button covers the rightmost 22 px of the edit at full height, and its picture sits 1 px
    // inside it. raise keeps it above the edit.
    dateButton_->setGeometry(x() + width() - DateButtonWidth, y(), DateButtonWidth, height());
    dateButton_->findChild<TOimage *>()->setGeometry(1, 1, DateButtonWidth - 2, height() - 2);
    dateButton_->show();
    dateButton_->raise();
}

void TMaskEditBase::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Only a left-button release still inside the edit counts as a touch, and only while the touch
    // keyboard is on.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && TouchKeyboardOn)
        touched();
}

void TMaskEditBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit DblClick();
}

void TMaskEditBase::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    placeDateButton();
}

void TMaskEditBase::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeDateButton();
}

void TMaskEditBase::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    placeDateButton();
}

void TMaskEditBase::hideEvent(QHideEvent *event)
{
    QLineEdit::hideEvent(event);
    // The button is not a child, so hiding the edit does not hide it by itself.
    if (dateButton_)
        dateButton_->hide();
}
