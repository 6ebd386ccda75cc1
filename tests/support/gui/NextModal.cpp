/*
 * Arms a 10 ms polling timer that waits for a new visible modal window accepted by the filter. The
 * timer activates that window if it is not yet active, then stops, deletes itself and runs the
 * action once. When no window matches within timeoutMs, it reports a test failure instead.
 */
#include "NextModal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

void ActOnNextModalWhere(std::function<bool(QWidget *)> accept, std::function<void(QWidget *)> action, int timeoutMs)
{
    // Parented to qApp so that the timer outlives this call and keeps firing inside the window's
    // modal loop.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible() && accept(modal)) {
            // Keys go to the active window: the first window of a fresh
            // program is not always made active by itself.
            if (!modal->isActiveWindow()) {
                modal->activateWindow();
                // The next tick checks again once activation has taken effect.
                return;
            }
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared within " << timeoutMs << " ms";
        }
    });
    timer->start();
}
