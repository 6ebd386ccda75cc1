/*
 * Measures the usable area of the primary screen. A frameless, fully transparent white dialog is
 * sized to the screen's available geometry. 100 ms after it is shown, a single-shot timer copies
 * the dialog's geometry into the session's ScreenArea values and closes it. The exec in
 * MeasureScreenArea blocks until then.
 */
#include "FormScreenClient.h"

#include "Session.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

TFormScreenClient::TFormScreenClient(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), Timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("FormScreenClient"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Opacity 0 keeps the white form unseen for its whole lifetime.
    setWindowOpacity(0.0);
    // Without a primary screen the dialog keeps its default geometry, and that size is what gets
    // recorded.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    Timer->setInterval(100);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &TFormScreenClient::TimerTimer);
}

void TFormScreenClient::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer->start();
}

void TFormScreenClient::TimerTimer()
{
    // Single-shot, so this stop has no effect on a second firing; SaveScreenArea runs once per
    // showing.
    Timer->stop();
    SaveScreenArea();
    accept();
}

void TFormScreenClient::SaveScreenArea()
{
    const QRect area = geometry();
    ScreenAreaLeft = area.left();
    ScreenAreaTop = area.top();
    ScreenAreaWidth = area.width();
    ScreenAreaHeight = area.height();
}

void MeasureScreenArea()
{
    TFormScreenClient form;
    form.exec();
}
