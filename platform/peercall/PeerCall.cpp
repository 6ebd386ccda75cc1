#include "PeerCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>
#include <thread>

namespace {

TPeerWaitIndicator &indicator()
{
    static TPeerWaitIndicator i;
    return i;
}

// A quick answer shows no wait form at all.
constexpr int IndicatorDelayMs = 300;

} // namespace

void SetPeerWaitIndicator(TPeerWaitIndicator i) { indicator() = std::move(i); }

void RunPeerCall(const std::function<void()> &call)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!indicator() || !app || QThread::currentThread() != app->thread()) {
        call();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    std::function<void()> endWait;
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &loop, [&] { endWait = indicator()(); });
    delay.start(IndicatorDelayMs);
    // Windows repaint and timers run; the user's clicks and keys wait until
    // the answer is in, so nothing else starts meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    delay.stop();
    if (endWait)
        endWait();
    if (failure)
        std::rethrow_exception(failure);
}
