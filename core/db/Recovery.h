// What the program does after a failed read or write of the shared
// connection: repeat it over a new connection, repair the tables, keep the
// error text.  The failure form shows and asks; these do the work.
#pragma once
#include <QString>

// Reconnects the shared connection and repeats the operation; true when it
// went through.  "SQLGonder" repeats the failed unit of logged statements
// (one statement, or a whole save): statements whose journal rows are there
// were committed before the connection broke and are not sent again; the
// others go again under their keys.  The others reopen the shared query.
bool RepeatFailedOperation(const QString &operation, const QString &statement);

// Repairs every table of the database over a connection of its own, so that
// a failing shared connection cannot fail again inside the repair.
// EDatabaseError when the server cannot be reached.
void RepairAllTables();

// Writes the error text shown to the user to log.txt in the program folder,
// replacing the last one.
void WriteErrorLog(const QString &text);
