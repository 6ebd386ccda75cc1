/*
 * Builds the application: registers form feedback and the login's shell calls, and turns an EAbort
 * thrown during event delivery into an unhandled event.
 */
#include "Application.h"

#include "Abort.h"
#include "FormFeedback.h"
#include "Launchers.h"
#include "Login.h"

TovekApplication::TovekApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    InstallFormFeedback();
    SetLoginShellCalls({OpenPasswordChange, CreateTreatmentForm});
}

bool TovekApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
        return false;
    }
}
