// Filling combo boxes from datasets and remote selects.
#pragma once
#include <QString>

class QComboBox;
class TClientDataSet;
class TRemoteSqlConnection;

// The fillers walk the dataset from its first row and read the row once even
// when the dataset is empty, so an empty dataset adds one empty item.
//
// The field's text of every row, nothing selected; then the item equal to
// `text` is selected when `text` is not empty (none when no item equals it).
void FillComboFromField(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo, const QString &text);
void FillComboItems(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo);
// Two parallel lists: captions headed by "Lütfen Seçiniz" and keys headed by
// an empty key.  Item 0 is selected, or the position of `key` in the key list
// when `key` is not empty (none in both when the key is not there).
void FillComboPair(TClientDataSet &dataSet, const QString &keyField, const QString &captionField, const QString &key,
                   QComboBox *captionCombo, QComboBox *keyCombo);
// The same from a select on a remote server, without the heading items; the
// key's position is selected (none when the key is empty or not there).
// EDatabaseError when the select fails; the combos are then left as they were.
void FillComboPairFromQuery(TRemoteSqlConnection &connection, const QString &select, const QString &keyField,
                            const QString &captionField, const QString &key, QComboBox *captionCombo,
                            QComboBox *keyCombo);
