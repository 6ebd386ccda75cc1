/*
 * Connects the lower layers' feedback hooks to Qt dialogs. A message opens the message form
 * modally and returns its answer. Sounds go to one shared player. The saving cursor runs the modal
 * wait form. Fatal text goes to a critical message box. Peer calls get a non-modal wait form that
 * the returned closure deletes. Database failures open the connection-control form.
 */
#include "FormFeedback.h"

#include "ConnectionControl.h"
#include "Database.h"
#include "DatabaseCursor.h"
#include "Feedback.h"
#include "Lib_TovekMessageForm.h"
#include "PeerCall.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>

#include <limits>

namespace {

void playSound(const QString &path)
{
    // One player for the whole program: a new sound stops the one still playing.
    static QSoundEffect *player = [] {
        auto *effect = new QSoundEffect(QCoreApplication::instance());
        effect->setObjectName(QStringLiteral("PlaySoundFile"));
        return effect;
    }();
    // Stopping first cuts off any sound still playing before the new file is loaded.
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}

} // namespace

void InstallFormFeedback()
{
    TFeedbackHandlers h;
    h.message = [](int type, const QString &text) {
        TFormLibTovekMessage form(type, text);
        form.exec();
        return form.Answer();
    };
    h.sound = playSound;
    h.savingCursor = RunSavingCursor;
    h.fatal = [](const QString &text) { QMessageBox::critical(nullptr, QString(), text); };
    InstallFeedback(h);
    SetPeerWaitIndicator([] {
        auto *wait = new TFormDatabaseCursor;
        // With the maximum interval the timer never closes the form in practice. The returned
        // closure deletes it once the peer call is done.
        wait->CallerInterval = std::numeric_limits<int>::max(); // stays until the answer is in
        wait->setWindowModality(Qt::ApplicationModal);
        wait->show();
        return [wait] { delete wait; };
    });
    SetDatabaseFailureHandler([](const QString &operation, const QString &statement, const EDatabaseError &error) {
        // The error text is taken from the exception's message and shown on the failure form.
        ShowConnectionControl(operation, statement, error.Message());
    });
}
