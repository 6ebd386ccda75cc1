// Copying rows between client datasets.
#pragma once
#include <QString>

class TClientDataSet;

// Both empty the target (rows and pending changes) and copy every source row
// whose first field is not empty, matching fields by position.  Each copy is
// inserted at the target's current row, so the target holds the copies in
// reverse order; the last copy is left in insert state for the caller to post.
// They return the number of rows copied.
int AppendAllRecords(TClientDataSet &source, TClientDataSet &target);
// The same over the rows that pass `filter` (e.g. "CHECKBOX='True'"), which
// is set on the source and switched on; `removeFilter` switches it off again
// afterwards (the filter text stays).
int AppendFilteredRecords(TClientDataSet &source, const QString &filter, bool removeFilter, TClientDataSet &target);
// Inserts a copy of the source's current row into the target (not posted).
void CopyDataSetRecord(TClientDataSet &source, TClientDataSet &target);
// Copies the source's current row when its first field is not empty; whether it did.
bool CopyFilteredRecord(TClientDataSet &source, TClientDataSet &target);
