// Acting on modal windows from a test: the test arms the action, then calls
// the code that opens the window with exec(); the action runs on the window
// once it is up, inside its modal loop.
#pragma once
#include <functional>

class QWidget;

// Runs `action` on the next modal window that becomes active (one other than
// the modal window active now).  When none appears within `timeoutMs` the
// test fails and the action never runs.
void ActOnNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);
