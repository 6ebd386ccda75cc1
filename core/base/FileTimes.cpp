#include "FileTimes.h"

#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The first file or folder that `path` names, or an empty info.
QFileInfo firstMatch(const QString &path)
{
    const QString p = NormalizeSeparators(path);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : p.left(slash);
    const QString name = p.mid(slash + 1);
    if (name.isEmpty())
        return {};
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) {
        const QFileInfo fi(ResolvePath(folder, name));
        return fi.exists() ? fi : QFileInfo();
    }
    const QFileInfoList found = QDir(folder).entryInfoList(
        {name}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return found.isEmpty() ? QFileInfo() : found.first();
}

} // namespace

QDateTime FileWriteDate(const QString &path)
{
    const QFileInfo fi = firstMatch(path);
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
