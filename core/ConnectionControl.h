// The database failure form: shown by the database layer when a read or a
// write fails.  It returns only when the program goes on.
#pragma once
#include <QString>

bool ShowConnectionControl(const QString &operation, const QString &statement, const QString &errorText);
