// Acting on modal windows from a test: the test arms the action, then calls
// the code that opens the window with exec(); the action runs on the window
// once it is up and active, inside its modal loop.
#pragma once
#include <QWidget>
#include <functional>

// Runs `action` on the next modal window that `accept` takes (other modal
// windows are passed over; one already active when armed never counts).
// When none appears within `timeoutMs` the test fails and the action never runs.
void ActOnNextModalWhere(std::function<bool(QWidget *)> accept, std::function<void(QWidget *)> action,
                         int timeoutMs = 5000);

// The next modal window of any kind.
inline void ActOnNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000)
{
    ActOnNextModalWhere([](QWidget *) { return true; }, std::move(action), timeoutMs);
}

// The next modal window of class `Form`.
template <class Form> void ActOnNextModalOf(std::function<void(Form *)> action, int timeoutMs = 5000)
{
    ActOnNextModalWhere([](QWidget *w) { return qobject_cast<Form *>(w) != nullptr; },
                        [action = std::move(action)](QWidget *w) { action(qobject_cast<Form *>(w)); }, timeoutMs);
}
