/*
 * Polls every 10 ms for a new visible modal window. Each one has its caption recorded, is handed
 * to the inspect callback, and is then closed. The timer keeps running until the log is destroyed.
 */
#include "ModalLog.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

ModalLog::ModalLog(std::function<void(QWidget *)> inspect) : timer_(new QTimer)
{
    // A QPointer turns into null if the modal window that was open at construction is deleted, so
    // the comparison below never meets a dangling pointer.
    auto before = std::make_shared<QPointer<QWidget>>(QApplication::activeModalWidget());
    timer_->setInterval(10);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this, before, inspect] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == *before || !modal->isVisible())
            return;
        Captions << modal->windowTitle();
        // An exception must not cross the event loop: it becomes the test's failure.
        try {
            if (inspect)
                inspect(modal);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "looking at \"" << modal->windowTitle().toStdString() << "\": " << e.what();
        }
        // The inspect callback may already have closed the window.
        if (modal->isVisible())
            modal->close();
    });
    timer_->start();
}

ModalLog::~ModalLog()
{
    delete timer_;
}
