// Template folders and the template list files of the printing screens.
//
// A list file holds the position (1-based) of the screen's active template
// on line 1 and the template file names from line 2 on.
#pragma once
#include <QStringList>

QString ReportTemplatePath(const QString &reportFolder, const QString &templateName); // "Raporlar/" + name
QString ReportListPath(const QString &reportFolder, const QString &listFileName);     // "Raporlar/Sablon/" + name
QString BlankTemplatePath(const QString &reportDataFolder);                           // "Raporlar/Blank.ors"

// The lines of a text file, without line ends; false when it cannot be read.
bool ReadListFile(const QString &path, QStringList *lines);
bool WriteListFile(const QString &path, const QStringList &lines);

// The list's lines with `name` added: appended, or "1" and the name for an empty list.
QStringList ListWithTemplate(QStringList lines, const QString &name);
// The lines that make the template at `position` (1-based) of `templates` the active one.
QStringList ListWithActive(const QStringList &templates, int position);

// The file name of a typed template name: cut before its first ".", without
// folder separators or control characters, trimmed, `extension` appended;
// empty when nothing is left.
QString TemplateFileName(const QString &typed, const QString &extension);
