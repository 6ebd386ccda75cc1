// Saving edited datasets: the pending changes of a client dataset become one
// journalled UPDATE, INSERT or DELETE per changed record, sent as one unit
// (one transaction with their journal rows, retried as a whole after a lost
// connection); then the dataset is reloaded and the record found again.  The table is the word after FROM in
// the dataset's select, the key is always its first field.
#pragma once

#include <QString>

class TClientDataSet;
class TField;

void SaveDataSet(TClientDataSet &dataSet);        // saving cursor, then the save
void SaveDataSetQuiet(TClientDataSet &dataSet);   // the save alone
void SaveDataSetChanges(TClientDataSet &dataSet);
// Asks, deletes the current record, shows the cursor and saves.
void DeleteDataSetRecord(TClientDataSet &dataSet);

// The SQL literal of the field's current value.
QString FieldToSQLLiteral(const TField &field);
QString FieldToSQLValue(const TField &field);
// The table name after the first FROM, with the blank that ends it; "none" without FROM.
QString TableNameOfSQL(const QString &select);
// Quotes become blanks, control characters and blanks at both ends go.
QString StripQuotes(const QString &text);

// The statements the save sends for the records of a delta dataset, in order
// (what SaveDataSetChanges sends, without sending it).
QStringList ChangeStatements(TClientDataSet &delta, const QString &table);
