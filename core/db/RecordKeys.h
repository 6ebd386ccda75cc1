// Numbers and codes of new records read from the table they go into.
#pragma once
#include <QString>

// The field `fieldName` of the last row of `select`, plus 1; 1 when there is
// no row or the value is negative.  Reads through DataSetOpen.
int NextNumber(const QString &fieldName, const QString &select);
// The smallest n (1, 2, ...) such that the n-th value of the field, in
// ascending order of the field's own type, is not n; written with at least
// two digits ("01", "07", "100"); "01" when there is no row.  Reads through
// DataSetOpen.  When the field is text and the code would not fit its width
// ("100" for a two-character key), a warning and the silent abort (EAbort).
QString FirstFreeCode(const QString &fieldName, const QString &select);
