/*
 * Routes message requests either to an installed answerer function or to a modal
 * TFormLibTovekMessage. It also plays optional sound files through one shared QSoundEffect and
 * reads file dates for a path whose last part may be a wildcard. The answerer lives in a
 * function-local static, so setting it affects every later ShowMessageForm call, and setting an
 * empty function brings the dialog back.
 */
#include "Lib_TovekMessage.h"

#include "FileNames.h"
#include "Lib_TovekMessageForm.h"
#include "Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {

TMessageAnswerer &answerer()
{
    static TMessageAnswerer a;
    return a;
}

// The first file or folder that `path` names, or an empty info.
QFileInfo firstMatch(const QString &path)
{
    const QString p = NormalizeSeparators(path);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    // With no slash, the folder is the current one; a slash at the very start means the root. For
    // example, "/a.txt" gives folder "/" and name "a.txt".
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : p.left(slash);
    const QString name = p.mid(slash + 1);
    // A path ending in a slash names no file, so it matches nothing.
    if (name.isEmpty())
        return {};
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) {
        const QFileInfo fi(ResolvePath(folder, name));
        return fi.exists() ? fi : QFileInfo();
    }
    // With * or ?, the name is a pattern. The first entry in case-insensitive name order is taken,
    // hidden and system entries included.
    const QFileInfoList found = QDir(folder).entryInfoList(
        {name}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return found.isEmpty() ? QFileInfo() : found.first();
}

} // namespace

void SetMessageAnswerer(TMessageAnswerer a)
{
    answerer() = std::move(a);
}

bool ShowMessageForm(int type, const QString &text)
{
    if (answerer())
        return answerer()(type, text);
    TFormLibTovekMessage form(type, text);
    form.exec();
    return form.Answer();
}

bool PlaySoundFile(const QString &name)
{
    // Sound is off unless the session option is exactly "True". A missing file is not an error
    // either, so every path here returns true.
    if (SessionSoundOption != QLatin1String("True"))
        return true;
    const QString path = ProgramPath(QStringLiteral("Sound/") + name);
    if (!QFileInfo(path).isFile())
        return true;
    // One player for the whole program: a new sound stops the one still playing.
    static QSoundEffect *player = [] {
        // The player is parented to the application object, so it is deleted along with it.
        auto *effect = new QSoundEffect(QCoreApplication::instance());
        effect->setObjectName(QStringLiteral("PlaySoundFile"));
        return effect;
    }();
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
    return true;
}

QDateTime FileWriteDate(const QString &path)
{
    const QFileInfo fi = firstMatch(path);
    // A missing file gives an invalid QDateTime.
    return fi.exists() ? fi.lastModified() : QDateTime();
}

QDateTime FileCreateDate(const QString &path)
{
    const QFileInfo fi = firstMatch(path);
    if (!fi.exists())
        return {};
    // Not every file system keeps a birth time; the last write is the
    // closest time it does keep.
    const QDateTime born = fi.birthTime();
    return born.isValid() ? born : fi.lastModified();
}
