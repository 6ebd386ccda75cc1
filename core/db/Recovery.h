// What the program does after a failed read or write of the shared
// connection: repeat it over a new connection, repair the tables, keep the
// error text.  The failure form shows and asks; these do the work.
#pragma once
#include <QString>

// Reconnects the shared connection and repeats the operation ("SQLGonder"
// sends the statement through the journal; the others reopen the shared
// query); true when it went through.
bool RepeatFailedOperation(const QString &operation, const QString &statement);

// Repairs every table of the database over a connection of its own, so that
// a failing shared connection cannot fail again inside the repair.
// EDatabaseError when the server cannot be reached.
void RepairAllTables();

// Writes the error text shown to the user to log.txt in the program folder,
// replacing the last one.
void WriteErrorLog(const QString &text);
