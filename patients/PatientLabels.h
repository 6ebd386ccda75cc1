// Address labels: the label queue's select and the label sheet, three
// patients to a label row.
#pragma once
#include <QString>

class TClientDataSet;

// The queued patients with their address and country, by name; a user
// bound to a branch sees the queue rows of his branch.
QString LabelQueueSelect(const QString &branchId);

// The label rows' fields: ROWNO and, for slots 1 to 3, UNVANI, ADRESI, IL,
// ILCE, EVTELEFONU, ISTELEFONU, FAX, CEPTELEFONU, EMAIL and ULKE (the
// country's name); the dataset is made empty.
void CreateLabelSheet(TClientDataSet &sheet);

// Fills `sheet` from every row of `queue` (as LabelQueueSelect gives it),
// three to a label row; an empty queue still gives one label row with
// empty slots.
void BuildLabelSheet(TClientDataSet &queue, TClientDataSet &sheet);
