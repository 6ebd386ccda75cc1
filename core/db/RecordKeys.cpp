#include "RecordKeys.h"

#include "Abort.h"
#include "Database.h"
#include "Lib_TovekMessage.h"

namespace {
// DBScratchSet is closed first: when the failure form gives up on the read,
// the rows of an earlier select must not be taken for this one's.
void openScratch(const QString &select)
{
    DBScratchSet->Close();
    DataSetOpen(*DBScratchSet, select);
}
} // namespace

int NextNumber(const QString &fieldName, const QString &select)
{
    openScratch(select);
    if (!DBScratchSet->Active() || DBScratchSet->IsEmpty())
        return 1;
    DBScratchSet->Last();
    const int value = DBScratchSet->FieldByName(fieldName)->AsInteger();
    return value < 0 ? 1 : value + 1;
}

QString FirstFreeCode(const QString &fieldName, const QString &select)
{
    openScratch(select);
    int n = 1;
    int width = 0;
    if (DBScratchSet->Active() && !DBScratchSet->IsEmpty()) {
        // The scratch set is shared: its next select may lack this field.
        struct ResetIndex {
            ~ResetIndex() { DBScratchSet->SetIndexFieldNames(QString()); }
        } resetIndex;
        DBScratchSet->SetIndexFieldNames(fieldName);
        const TField *field = DBScratchSet->FieldByName(fieldName);
        for (DBScratchSet->First(); !DBScratchSet->Eof() && field->AsInteger() == n; DBScratchSet->Next())
            ++n;
        width = field->Kind() == TFieldKind::Text ? field->Size() : 0;
    }
    const QString code = n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
    // A code wider than a text key would be cut by the server into one already used.
    if (width > 0 && code.size() > width) {
        ShowMessageForm(MessageWarning, QStringLiteral("Bu tanım listesinde boş kod kalmamıştır (%1 kod dolu).#"
                                                       "Yeni kayıt eklenemez !")
                                            .arg(n - 1));
        Abort();
    }
    return code;
}
