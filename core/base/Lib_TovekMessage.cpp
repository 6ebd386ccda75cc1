/*
 * The message dialog and sounds go through Feedback(), unless a test answerer was installed with
 * SetMessageAnswerer.
 */
#include "Lib_TovekMessage.h"

#include "Feedback.h"
#include "FileNames.h"
#include "Session.h"

#include <QFileInfo>

namespace {

TMessageAnswerer &answerer()
{
    static TMessageAnswerer a;
    return a;
}

} // namespace

void SetMessageAnswerer(TMessageAnswerer a) { answerer() = std::move(a); }

bool ShowMessageForm(int type, const QString &text)
{
    // An empty std::function tests false, so setting an empty answerer brings the dialog back.
    if (answerer())
        return answerer()(type, text);
    return Feedback().message(type, text);
}

bool PlaySoundFile(const QString &name)
{
    // Only the exact text "True" turns sounds on.
    if (SessionSoundOption != QLatin1String("True"))
        return true;
    const QString path = ProgramPath(QStringLiteral("Sound/") + name);
    if (QFileInfo(path).isFile())
        Feedback().sound(path);
    return true;
}
