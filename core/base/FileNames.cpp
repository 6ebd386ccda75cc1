/*
 * Turns Windows-style, case-mismatched names into real paths. Separators become '/', then
 * ResolvePath walks the components from the folder, swapping a missing component for an entry
 * spelled differently in case. ProgramPath anchors this at the program folder.
 */
#include "FileNames.h"

#include "Session.h"

#include <QDir>
#include <QFileInfo>

QString NormalizeSeparators(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

QString ResolvePath(const QString &folder, const QString &name)
{
    // Empty components are dropped, so leading, doubled or trailing separators add nothing:
    // "\Report\\X" walks Report, then X.
    const QStringList parts = NormalizeSeparators(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    bool exists = QFileInfo(path).isDir();
    for (const QString &part : parts) {
        QString next = path + QLatin1Char('/') + part;
        // The directory is searched only while every earlier component exists as a directory and
        // the exact spelling is missing; among entries that differ only in case, the first one
        // listed wins.
        if (exists && !QFileInfo::exists(next)) {
            const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = path + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        path = next;
        // Once a component is missing or is not a directory, every later component keeps its given
        // spelling.
        exists = exists && QFileInfo(path).isDir();
    }
    return path;
}

QString ProgramPath(const QString &name)
{
    return ResolvePath(ProgramFolder.isEmpty() ? QDir::currentPath() : ProgramFolder, name);
}
