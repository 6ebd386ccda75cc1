/*
 * Checks RunPeerCall against an installed wait indicator. With one set, a slow call runs on
 * another thread while the caller's event loop keeps serving timers, and the indicator is begun
 * and ended once. A quick call shows no indicator and passes back its value or exception. With
 * none set, the call runs on the calling thread.
 */
#include "PeerCall.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Counts how often the wait indicator began and ended.
struct Indicator {
    int begun = 0, ended = 0;
    Indicator()
    {
        // The factory runs when a wait begins and returns the closure that ends it, so begun and
        // ended count the two halves separately. Both capture this, which is why the destructor
        // must clear the indicator before the object goes.
        SetPeerWaitIndicator([this] {
            ++begun;
            return [this] { ++ended; };
        });
    }
    ~Indicator() { SetPeerWaitIndicator(nullptr); }
};

} // namespace

TEST(PeerCall, ASlowPeerLeavesTheEventLoopRunningAndShowsTheWait)
{
    Indicator wait;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    const auto caller = std::this_thread::get_id();
    const std::thread::id ranOn = RunPeerCall<std::thread::id>([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return std::this_thread::get_id();
    });
    EXPECT_NE(ranOn, caller);
    // A 10 ms timer over a 600 ms call could fire about 60 times, so more than 10 ticks shows the
    // loop was not blocked.
    EXPECT_GT(ticks, 10) << "the event loop went on while the peer was slow";
    EXPECT_EQ(wait.begun, 1);
    EXPECT_EQ(wait.ended, 1);
}

TEST(PeerCall, AQuickAnswerShowsNoWaitAndErrorsComeBack)
{
    Indicator wait;
    EXPECT_EQ(RunPeerCall<int>([] { return 7; }), 7);
    EXPECT_THROW(RunPeerCall([] { throw std::runtime_error("peer down"); }), std::runtime_error);
    EXPECT_EQ(wait.begun, 0);
}

TEST(PeerCall, WithoutAnIndicatorTheCallRunsWhereItStands)
{
    const auto caller = std::this_thread::get_id();
    // With no indicator installed the returned id equals the caller's, so no thread was started.
    EXPECT_EQ(RunPeerCall<std::thread::id>([] { return std::this_thread::get_id(); }), caller);
}
