// Loading a database from a folder of per-table data packets (the shipped
// default data of a new clinic): every table of Schema.Xml is dropped and
// made again, brought to the present layout, filled from the packet named
// after it and counted against it.
#pragma once
#include "Database.h"

#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;
enum class TFieldType;

// The value of a packet's text for a column of `columnType` as it goes into
// the INSERT, or "none" when the column is left out (blank text, or a text
// that is not of the column's kind).  Numbers get two decimals, dates and
// times their SQL form, texts are escaped; all but numbers in double quotes.
QString ImportValueLiteral(TFieldType columnType, const QString &text);

// The INSERT of the packet's current row into `table`, whose columns and
// types `columns` carries; empty when no column has a value.  In KULLANICI
// the password column gets `passwordHash`.
QString ImportInsertStatement(const QString &table, const TClientDataSet &columns, const TClientDataSet &packet,
                              const QString &passwordHash);

// The progress bars of the form, in the order the steps fill them.
enum class TImportBar { Drop, Create, Tables, Rows, Check };
using TImportProgress = std::function<void(TImportBar bar, int value, int maximum)>;

struct TImportReport {
    bool Ran = false;      // the tables were made again and filled
    bool Verified = false; // every table had its packet and holds as many rows
    QStringList Warnings;  // the messages for the user, in order
};

// Runs the whole load on a connection of its own (made with `params`), so it
// may run off the user-interface thread.  The tables of ProgramPath
// ("Schema.Xml") are dropped only when `folder` exists.  Every imported user
// gets the password `defaultPassword`, stored as its hash.
TImportReport ImportDefaultData(const TDBConnection::Params &params, const QString &folder,
                                const QString &defaultPassword, const TImportProgress &progress);

// The default password of imported users: Tovek.ini [DEFAULTDATA] UserPassword.
QString DefaultUserPassword();
