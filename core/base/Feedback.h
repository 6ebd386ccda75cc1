// How the layers below the forms reach the user: messages, sounds, the
// saving cursor and fatal errors.  Each is one handler.  The program
// installs the dialogs at start-up (InstallFormFeedback of the forms layer);
// a console program keeps the defaults, which log to standard error and
// never wait for anybody.
#pragma once
#include <QString>
#include <functional>

struct TFeedbackHandlers {
    // Shows a message; true for "Tamam"/"Evet".  Default: logs it, true
    // unless it asks a question.
    std::function<bool(int type, const QString &text)> message;
    // Plays a sound file that exists.  Default: nothing.
    std::function<void(const QString &path)> sound;
    // The short modal wait before a save.  Default: nothing.
    std::function<void(int milliseconds)> savingCursor;
    // Tells the user about an error the program cannot go on from, just
    // before it ends.  Default: logs it.
    std::function<void(const QString &text)> fatal;
};

// The saving cursor through the handler: 300 ms, or the given interval.
void ShowSavingCursor();
void ShowSavingCursorFor(int milliseconds);

// Replaces the handlers that `handlers` sets; empty ones keep the current.
void InstallFeedback(const TFeedbackHandlers &handlers);
const TFeedbackHandlers &Feedback();
