// Times of files and folders.
#pragma once
#include <QDateTime>
#include <QString>

// Last-write or creation time, in local time, of the first file or folder
// that `path` names (its last component may hold "*" and "?"); an invalid
// date-time when nothing matches.
QDateTime FileWriteDate(const QString &path);
QDateTime FileCreateDate(const QString &path);
