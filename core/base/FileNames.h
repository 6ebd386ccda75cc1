// Paths of the program folder: the system names its files Windows-style
// ("\Report\Tables\DATABAND.XML"), users and outside programs copy files in
// with any letter case.  These helpers turn such names into real paths.
#pragma once
#include <QString>

// "A\B" -> "A/B"; a leading separator means "under the program folder".
QString NormalizeSeparators(const QString &name);

// The path of `name` under `folder`, each existing component matched without
// regard to letter case; components that do not exist keep the given spelling
// (so a file to be written gets the spelling the system gives it).
QString ResolvePath(const QString &folder, const QString &name);

// ResolvePath under the program folder (ProgramFolder, or the current
// directory before it is set).
QString ProgramPath(const QString &name);
