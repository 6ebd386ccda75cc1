/*
 * Builds the address-label queue's select and turns its rows into a label sheet of three patients
 * per row. CreateLabelSheet defines the sheet's 31 text fields from SlotFields. BuildLabelSheet
 * recreates the sheet, walks the queue once, and rewinds the queue at the end.
 */
#include "PatientLabels.h"

#include "DataSets.h"
#include "SqlText.h"

namespace {

struct TSlotField {
    const char *name;
    int size;
};
// The patient's columns a label slot takes, with their sizes on the sheet;
// ULKE holds the country's name, the queue's ULKE_ADI.
const TSlotField SlotFields[] = {{"UNVANI", 100},    {"ADRESI", 200},    {"IL", 40},  {"ILCE", 40},
                                 {"EVTELEFONU", 20}, {"ISTELEFONU", 20}, {"FAX", 20}, {"CEPTELEFONU", 40},
                                 {"EMAIL", 100},     {"ULKE", 100}};

} // namespace

QString LabelQueueSelect(const QString &branchId)
{
    QString select = QStringLiteral(
        "Select ETIKETLISTESI.*, KARTHASTA.HASTA_ID, KARTHASTA.UNVANI, KARTHASTA.ADRESI, KARTHASTA.IL, "
        "KARTHASTA.ILCE, KARTHASTA.EVTELEFONU, KARTHASTA.ISTELEFONU, KARTHASTA.CEPTELEFONU, KARTHASTA.FAX, "
        "KARTHASTA.EMAIL, KARTHASTA.ULKE, ULKELER.ULKE_ADI From ETIKETLISTESI,KARTHASTA,ULKELER Where "
        "KARTHASTA.HASTA_ID = ETIKETLISTESI.HASTAID AND KARTHASTA.ULKE=ULKELER.ID");
    // "none" adds no branch filter, so every branch's queue rows are listed.
    if (branchId != QLatin1String("none"))
        select += QStringLiteral(" And ETIKETLISTESI.SUBE_ID = ") + QuotedSql(branchId);
    return select + QStringLiteral(" Order By UNVANI");
}

void CreateLabelSheet(TClientDataSet &sheet)
{
    sheet.Close();
    // ROWNO plus ten fields for each of three slots gives 31 fields, named like UNVANI1, UNVANI2
    // and UNVANI3.
    sheet.FieldDefs = {{"ROWNO", TFieldType::String, 40}};
    for (int slot = 1; slot <= 3; ++slot)
        for (const TSlotField &f : SlotFields)
            sheet.FieldDefs.push_back({QLatin1String(f.name) + QString::number(slot), TFieldType::String, f.size});
    sheet.CreateDataSet();
}

void BuildLabelSheet(TClientDataSet &queue, TClientDataSet &sheet)
{
    CreateLabelSheet(sheet);
    const auto value = [&](const char *field) { return queue.FieldByName(QLatin1String(field))->AsString(); };
    int count = 0;
    // An inactive queue is never read, and the do-while below still appends one row with empty
    // slots.
    if (queue.Active())
        queue.First();
    // With 4 queued rows, label row 1 takes rows 1 to 3 and label row 2 takes row 4; its slots 2
    // and 3 stay empty.
    do {
        sheet.Append();
        sheet.FieldByName(QStringLiteral("ROWNO"))->SetAsString(QString::number(++count));
        // queue.Next() runs after each filled slot, and Eof ends the slot loop before a slot is
        // filled past the last row.
        for (int slot = 1; slot <= 3 && queue.Active() && !queue.Eof(); ++slot, queue.Next()) {
            const QString suffix = QString::number(slot);
            for (const TSlotField &f : SlotFields) {
                const QString field = QLatin1String(f.name);
                // The sheet's ULKE slot gets the country name from ULKE_ADI, not the numeric id in
                // KARTHASTA.ULKE.
                const QString text = value(field == QLatin1String("ULKE") ? "ULKE_ADI" : f.name);
                sheet.FieldByName(field + suffix)->SetAsString(text);
            }
        }
        sheet.Post();
    } while (queue.Active() && !queue.Eof());
    // The queue is left on its first row for whoever reads it next.
    if (queue.Active())
        queue.First();
}
