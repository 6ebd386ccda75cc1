/*
 * Shows a small, always-on-top "Kaydediliyor" wait form with a spinning ring, and closes it when
 * its timer fires. The wait is 300 ms, or CallerInterval when the caller set a non-zero value
 * before showing the form. RunSavingCursor blocks in the modal loop for that time.
 */
#include "DatabaseCursor.h"

#include "CircularProgress.h"
#include "O_ComponentConst.h"

#include <QLabel>
#include <QTimer>

TFormDatabaseCursor::TFormDatabaseCursor(QWidget *parent) : TOForm(7, parent)
{
    SetCaption(QStringLiteral("Kaydediliyor"));
    SetClientSize(200, 212);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *inner = new QWidget(Client());
    inner->setGeometry(8, 8, 184, 196);
    inner->setAutoFillBackground(true);
    QPalette pal = inner->palette();
    pal.setColor(QPalette::Window, Qt::white);
    inner->setPalette(pal);
    Bar = new TCircularProgress(40, inner);
    Bar->setGeometry(32, 16, 120, 120);
    LabelBekleyiniz = new QLabel(QStringLiteral("Lütfen Bekleyiniz..."), inner);
    LabelBekleyiniz->setAlignment(Qt::AlignCenter);
    QFont font(ComponentFontName, 10);
    font.setBold(true);
    LabelBekleyiniz->setFont(font);
    LabelBekleyiniz->setGeometry(0, 150, 184, 30);
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    // The lambda stops the timer before accepting, so the timer fires only once per showing.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        accept();
    });
}

void TFormDatabaseCursor::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    // CallerInterval is read only here, at show time, so it must be set before exec or show.
    if (CallerInterval != 0)
        Timer1->setInterval(CallerInterval);
    // The ring restarts from 0 each time the form is shown.
    Bar->SetPosition(0);
    Bar->Start();
    Timer1->start();
}

void RunSavingCursor(int milliseconds)
{
    TFormDatabaseCursor form;
    form.CallerInterval = milliseconds;
    form.exec();
}
