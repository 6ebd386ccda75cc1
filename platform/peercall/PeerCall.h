// Calls to peers (the central web service, the SMS gateway, the news
// picture, the clinic's server look-up) must never freeze the window: in the
// program they run on a worker thread while the event loop goes on, and a
// wait indicator shows when they take long.  A console program has no
// indicator installed and runs them where it stands.  The call's own
// timeouts (from the settings) bound how long it takes.
#pragma once
#include <functional>
#include <optional>

// Shown while a peer call is under way: begin() returns the function that
// ends it.  The forms install the program's wait form.
using TPeerWaitIndicator = std::function<std::function<void()>()>;
void SetPeerWaitIndicator(TPeerWaitIndicator indicator);

// Runs `call` as described above; an exception it throws is thrown again here.
// The call must not touch widgets or the shared database connection.
void RunPeerCall(const std::function<void()> &call);

template <class Result> Result RunPeerCall(const std::function<Result()> &call)
{
    std::optional<Result> result;
    RunPeerCall(std::function<void()>([&] { result.emplace(call()); }));
    return std::move(*result);
}
