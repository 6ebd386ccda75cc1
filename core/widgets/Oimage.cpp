#include "Oimage.h"

#include <QMouseEvent>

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
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}
