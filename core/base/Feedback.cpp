/*
 * Keeps one process-wide set of handlers, built from logging defaults on first use.
 * InstallFeedback overwrites only the handlers it is given, and every call here goes through the
 * current set.
 */
#include "Feedback.h"

#include <QDebug>

namespace {

TFeedbackHandlers defaults()
{
    TFeedbackHandlers h;
    h.message = [](int type, const QString &text) {
        qWarning().noquote() << text;
        return type != 2; // nobody to answer a question: "Hayır"
    };
    h.sound = [](const QString &) {};
    h.savingCursor = [](int) {};
    h.fatal = [](const QString &text) { qCritical().noquote() << text; };
    return h;
}

TFeedbackHandlers &handlers()
{
    // The function-local static is built on the first call, including the first call from
    // InstallFeedback, so installed handlers are never reset to the defaults afterwards.
    static TFeedbackHandlers h = defaults();
    return h;
}

} // namespace

void InstallFeedback(const TFeedbackHandlers &h)
{
    if (h.message)
        handlers().message = h.message;
    if (h.sound)
        handlers().sound = h.sound;
    if (h.savingCursor)
        handlers().savingCursor = h.savingCursor;
    if (h.fatal)
        handlers().fatal = h.fatal;
}

const TFeedbackHandlers &Feedback() { return handlers(); }

// Passes 0 and leaves the interval for 0 to the installed handler.
void ShowSavingCursor() { ShowSavingCursorFor(0); }

void ShowSavingCursorFor(int milliseconds) { handlers().savingCursor(milliseconds); }
