/*
 * Event dispatch works as in QApplication, except that an EAbort escaping a handler is caught and
 * the event is reported unhandled.
 */
#include "Application.h"

#include "Abort.h"

TovekApplication::TovekApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TovekApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
        return false;
    }
}
