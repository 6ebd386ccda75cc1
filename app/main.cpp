/*
 * Starts the program by building the application object and registering every module's forms
 * before any window exists. Inside the try block it names the program and stops early if the
 * screen check fails. It then loads colour and menu settings from the working folder, creates the
 * main form and the shared data form, and runs the event loop until the main form finishes. The
 * global FormData points at a local object only while the loop runs.
 */
#include "AppointmentForms.h"
#include "Application.h"
#include "BackupModule.h"
#include "DefinitionEditors.h"
#include "DefinitionForms.h"
#include "Fatal.h"
#include "FormData.h"
#include "Main.h"
#include "PatientForms.h"
#include "Session.h"
#include "SettingsForms.h"
#include "Startup.h"
#include "TariffForms.h"
#include "TreatmentForms.h"
#include "UserForms.h"

#include <QDir>

int main(int argc, char **argv)
{
    TovekApplication app(argc, argv);
    // The registrations come before the main form is built, so each module's forms are known by
    // the time the main window can open them.
    RegisterDefinitionForms();
    RegisterDefinitionEditors();
    RegisterBackupForms();
    RegisterPatientForms();
    RegisterUserForms();
    RegisterTariffForms();
    RegisterTreatmentForms();
    RegisterAppointmentForms();
    RegisterSettingsForms();
    try {
        app.setApplicationName(QStringLiteral("Kelvaris 3D"));
        app.setApplicationDisplayName(QStringLiteral("Kelvaris 3D"));
        // A failed check ends the run with exit code 1 before any window or data form is created.
        if (!CheckScreenResolution())
            return 1;
        LoadColorAndMenuSettings(QDir::currentPath());

        TFormMain mainForm;
        TFormData data;
        // data lives on this stack frame, so FormData is set to null again once exec returns and
        // before data is destroyed.
        FormData = &data;
        ProgramFolder = QDir::currentPath();
        SessionAppHandle = qint64(mainForm.winId());

        ApplySystemColors();
        ReadActivePatient(ProgramFolder);

        // The run ends with the main window, even while a news form is still open.
        QObject::connect(&mainForm, &QDialog::finished, &app, &QCoreApplication::quit);
        mainForm.show();
        const int code = app.exec();
        FormData = nullptr;
        return code;
    } catch (...) {
        // Any exception thrown during set-up or by the event loop, of any type, ends in
        // FatalError.
        FatalError(QStringLiteral("System Error !"));
    }
}
