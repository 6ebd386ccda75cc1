// Saving edited datasets: the pending changes of a client dataset become one
// journalled UPDATE, INSERT or DELETE per changed record, sent as one unit
// (one transaction with their journal rows, retried as a whole after a lost
// connection); then the dataset is reloaded and the record found again.  The table is the word after FROM in
// the dataset's select, the key is always its first field.
#pragma once

#include <QString>
#include <QStringList>

class TClientDataSet;
class TField;

void SaveDataSet(TClientDataSet &dataSet);        // saving cursor, then the save
void SaveDataSetQuiet(TClientDataSet &dataSet);   // the save alone
void SaveDataSetChanges(TClientDataSet &dataSet);
// Asks, deletes the current record, shows the cursor and saves.
void DeleteDataSetRecord(TClientDataSet &dataSet);

// While one lives, the saves above gather their statements instead of sending
// them (the datasets accept their changes and are not reloaded); Commit sends
// all of them as one unit, so that rows that belong together (a treatment and
// its stock movements) are written together or not at all.  Dropped without
// Commit, nothing is sent.  Units do not nest.
class TSaveUnit {
  public:
    TSaveUnit();
    ~TSaveUnit();
    TSaveUnit(const TSaveUnit &) = delete;
    TSaveUnit &operator=(const TSaveUnit &) = delete;
    void Commit();

  private:
    friend void SaveDataSetChanges(TClientDataSet &dataSet);
    QStringList statements_;
};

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
