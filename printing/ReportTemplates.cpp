/*
 * Builds template and list-file paths under the "Raporlar" folders and converts list files between
 * text and lines. It builds the line lists that add a template or change the active position, and
 * cleans a typed template name into a file name. A list's first line is the active position and
 * the remaining lines are file names, so ListWithTemplate and ListWithActive keep that shape
 * whenever they build a list.
 */
#include "ReportTemplates.h"

#include "FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString ReportTemplatePath(const QString &reportFolder, const QString &templateName)
{
    return ResolvePath(reportFolder, QStringLiteral("Raporlar/") + templateName);
}

QString ReportListPath(const QString &reportFolder, const QString &listFileName)
{
    return ResolvePath(reportFolder, QStringLiteral("Raporlar/Sablon/") + listFileName);
}

QString BlankTemplatePath(const QString &reportDataFolder)
{
    return ResolvePath(reportDataFolder, QStringLiteral("Raporlar/Blank.ors"));
}

bool ReadListFile(const QString &path, QStringList *lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The file is read as UTF-8 and CRLF is folded to LF so both line-end styles split the same
    // way.
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    *lines = text.split(QLatin1Char('\n'));
    // The trailing empty piece left by a final line end is dropped. "1\r\nA.ors\r\n" reads back as
    // ["1", "A.ors"], the lines WriteListFile wrote.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

bool WriteListFile(const QString &path, const QStringList &lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old list in place.
    QSaveFile f(path);
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

QStringList ListWithTemplate(QStringList lines, const QString &name)
{
    // An empty list has no position line yet, so the first template becomes position 1.
    if (lines.isEmpty())
        return {QStringLiteral("1"), name};
    lines << name;
    return lines;
}

QStringList ListWithActive(const QStringList &templates, int position)
{
    // For templates [A, B] and position 2, the result is ["2", "A", "B"].
    return QStringList{QString::number(position)} + templates;
}

QString TemplateFileName(const QString &typed, const QString &extension)
{
    // Everything from the first dot on is cut: "a.b.c" keeps only "a", so any extension the user
    // typed is replaced.
    QString name = typed.section(QLatin1Char('.'), 0, 0);
    name.removeIf([](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
    name = name.trimmed();
    return name.isEmpty() ? QString() : name + extension;
}
