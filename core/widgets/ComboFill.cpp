#include "ComboFill.h"

#include "DataSets.h"
#include "RemoteSql.h"

#include <QComboBox>

namespace {

// From the first row, reading the current row once before looking for the
// end: an empty dataset gives one visit with empty field texts.
template <class Visit> void walkRowsOnce(TClientDataSet &dataSet, Visit &&visit)
{
    dataSet.First();
    do {
        visit();
        dataSet.Next();
    } while (!dataSet.Eof());
}

void fillComboList(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo)
{
    const TField *field = dataSet.FieldByName(fieldName);
    combo->clear();
    walkRowsOnce(dataSet, [&] { combo->addItem(field->AsString()); });
    combo->setCurrentIndex(-1); // filled with nothing chosen, whatever the combo picked while items came in
}

// The caption and key lists of FillComboPair, optionally headed by "Lütfen Seçiniz" and an empty key.
void fillComboLists(TClientDataSet &dataSet, const QString &keyField, const QString &captionField,
                    QComboBox *captionCombo, QComboBox *keyCombo, bool heading)
{
    const TField *keys = dataSet.FieldByName(keyField);
    const TField *captions = dataSet.FieldByName(captionField);
    captionCombo->clear();
    keyCombo->clear();
    if (heading) {
        captionCombo->addItem(QStringLiteral("Lütfen Seçiniz"));
        keyCombo->addItem(QString());
    }
    walkRowsOnce(dataSet, [&] {
        captionCombo->addItem(captions->AsString());
        keyCombo->addItem(keys->AsString());
    });
}

void selectKey(const QString &key, QComboBox *captionCombo, QComboBox *keyCombo)
{
    const int at = key.isEmpty() ? -1 : keyCombo->findText(key);
    captionCombo->setCurrentIndex(at);
    keyCombo->setCurrentIndex(at);
}

} // namespace

void FillComboFromField(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo, const QString &text)
{
    fillComboList(dataSet, fieldName, combo);
    if (!text.isEmpty())
        combo->setCurrentIndex(combo->findText(text));
}

void FillComboItems(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo)
{
    fillComboList(dataSet, fieldName, combo);
}

void FillComboPair(TClientDataSet &dataSet, const QString &keyField, const QString &captionField, const QString &key,
                   QComboBox *captionCombo, QComboBox *keyCombo)
{
    fillComboLists(dataSet, keyField, captionField, captionCombo, keyCombo, true);
    captionCombo->setCurrentIndex(0);
    keyCombo->setCurrentIndex(0);
    if (!key.isEmpty())
        selectKey(key, captionCombo, keyCombo);
}

void FillComboPairFromQuery(TRemoteSqlConnection &connection, const QString &select, const QString &keyField,
                            const QString &captionField, const QString &key, QComboBox *captionCombo,
                            QComboBox *keyCombo)
{
    TClientDataSet rows;
    connection.Query(select, rows);
    fillComboLists(rows, keyField, captionField, captionCombo, keyCombo, false);
    selectKey(key, captionCombo, keyCombo);
}
