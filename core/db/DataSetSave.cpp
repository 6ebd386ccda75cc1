/*
 * Turns the pending changes of a client dataset into SQL and sends them. SaveDataSetChanges ends
 * any edit and pulls the change log into the shared DBDeltaSet. It takes the table from the
 * dataset's CommandText, and ChangeStatements builds one statement per changed record from
 * FieldToSQLLiteral values. While a TSaveUnit is registered in g_saveUnit, the statements are
 * added to it and the dataset only merges its changes. Otherwise they go out through
 * SQLGonderUnit, and the dataset is reopened and placed on the remembered key.
 */
#include "DataSetSave.h"

#include "DataSets.h"
#include "Database.h"
#include "Fatal.h"
#include "Feedback.h"
#include "Lib_TovekMessage.h"
#include "SqlText.h"

#include <utility>

QString StripQuotes(const QString &text)
{
    QString s = text;
    // Both quote kinds become blanks, then only characters up to code 32 are cut from the two
    // ends: "  O'Neil" followed by a newline gives "O Neil".
    s.replace(QLatin1Char('\''), QLatin1Char(' ')).replace(QLatin1Char('"'), QLatin1Char(' '));
    int begin = 0, end = int(s.size());
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

QString FieldToSQLLiteral(const TField &field)
{
    switch (field.DataType()) {
    case TFieldType::Float:
    case TFieldType::BCD:
    case TFieldType::FMTBcd:
    case TFieldType::Currency:  // written like a float: its text would carry the display separator
        // A null number is written as 0, not Null, and every value is rounded to two decimals with
        // a "." mark: 1234.567 gives 1234.57.
        return field.IsNull() ? QStringLiteral("0") : QString::number(field.AsFloat(), 'f', 2);
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Word:
        // Largeint is not listed among these cases, so it falls to the default branch and goes as
        // quoted text.
        return field.IsNull() ? QStringLiteral("0") : QString::number(field.AsLargeInt());
    case TFieldType::Bytes:
    case TFieldType::VarBytes:
    case TFieldType::Blob:
        // Binary values go as hexadecimal, so that no byte is lost or taken for SQL.
        return field.IsNull() ? QStringLiteral("Null")
                              : (field.AsBytes().isEmpty() ? QStringLiteral("''")
                                                           : QLatin1String("0x") + QString::fromLatin1(field.AsBytes().toHex()));
    case TFieldType::Date:
    case TFieldType::DateTime:
    case TFieldType::TimeStamp: {
        const QDate d = field.AsDate();
        if (field.IsNull() || !d.isValid())
            return QStringLiteral("Null");
        // Only the date part is written, even for DateTime and TimeStamp; month 3 and day 5 are
        // padded and come out as -03-05 after the year.
        return QStringLiteral("'%1-%2-%3'").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
    }
    case TFieldType::Time: {
        const QTime t = field.AsTime();
        if (field.IsNull() || !t.isValid())
            return QStringLiteral("Null");
        return QLatin1Char('\'') + t.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
    }
    case TFieldType::Boolean:
        if (field.IsNull())
            return QStringLiteral("''");
        return field.AsBoolean() ? QStringLiteral("'True'") : QStringLiteral("'False'");
    default:
        // Quotes become blanks (the program's rule); backslashes are escaped so
        // that the stored text is the edited text.
        return field.IsNull() ? QStringLiteral("''") : QuotedSql(StripQuotes(field.AsString()));
    }
}

QString FieldToSQLValue(const TField &field) { return FieldToSQLLiteral(field); }

QString TableNameOfSQL(const QString &select)
{
    const int from = select.toUpper().indexOf(QLatin1String("FROM"));
    if (from < 0)
        return QStringLiteral("none");
    // For "select * from T1 where x", FROM is at 9, start is 14 and the blank is at 16, giving "T1
    // " with its trailing blank. Indexes found in the uppercase copy are used on the original
    // text.
    const int start = from + 5;  // skip "FROM" and the character after it
    // A select that ends in FROM yields an empty name, which the save treats like "none".
    if (start >= select.size())
        return QString();
    const int blank = select.indexOf(QLatin1Char(' '), start);
    return blank < 0 ? select.mid(start) : select.mid(start, blank - start + 1);
}

QStringList ChangeStatements(TClientDataSet &delta, const QString &table)
{
    QStringList out;
    auto keyCondition = [&](const QString &op) {
        const TField *key = delta.Fields(0);
        return op + key->FieldName() + QLatin1String(" = ") + QuotedSql(key->AsString());
    };
    for (delta.First(); !delta.Eof(); delta.Next()) {
        switch (delta.UpdateStatus()) {
        // The WHERE is built from the before-image's key, so an update that changes the key still
        // finds the old row.
        case TUpdateStatus::Unmodified: {  // before-image: the changed copy follows
            const QString where = keyCondition(QStringLiteral(" Where "));
            delta.Next();
            if (delta.Eof())
                break;
            QStringList sets;
            for (int i = 0; i < delta.FieldCount(); ++i) {
                const TField *f = delta.Fields(i);
                // Only the fields assigned in the changed copy enter the SET list.
                if (f->IsAssigned())
                    sets << f->FieldName() + QLatin1String(" = ") + FieldToSQLLiteral(*f);
            }
            // A changed copy that carries no field would give an UPDATE without SET: send nothing.
            if (!sets.isEmpty())
                out << QLatin1String("Update ") + table + QLatin1String(" Set ") + sets.join(QLatin1String(", ")) + where;
            break;
        }
        case TUpdateStatus::Inserted: {
            QStringList names, values;
            for (int i = 0; i < delta.FieldCount(); ++i) {
                names << delta.Fields(i)->FieldName();
                values << FieldToSQLLiteral(*delta.Fields(i));
            }
            out << QLatin1String("INSERT INTO ") + table + QLatin1String(" (") + names.join(QLatin1Char(','))
                       + QLatin1String(")") + QLatin1String(" Values (") + values.join(QLatin1Char(',')) + QLatin1String(")");
            break;
        }
        case TUpdateStatus::Deleted:
            out << QLatin1String("DELETE FROM ") + table + keyCondition(QStringLiteral(" WHERE "));
            break;
        // Modified rows are consumed by the Next() in the case above; one met here on its own
        // produces nothing.
        case TUpdateStatus::Modified:
            break;
        }
    }
    return out;
}

namespace {
// The one unit that is gathering statements; null while saves send directly.
TSaveUnit *g_saveUnit = nullptr;
} // namespace

TSaveUnit::TSaveUnit()
{
    if (g_saveUnit)
        FatalError(QStringLiteral("Bilinmeyen Bir Hata Oluştu"));
    g_saveUnit = this;
}

TSaveUnit::~TSaveUnit()
{
    if (g_saveUnit == this)
        g_saveUnit = nullptr;
}

void TSaveUnit::Commit()
{
    // The unit is unregistered before sending, so any save run during the send goes out on its
    // own. The exchange empties statements_, so a second Commit sends nothing.
    g_saveUnit = nullptr;
    SQLGonderUnit(std::exchange(statements_, {}));
}

void SaveDataSetChanges(TClientDataSet &dataSet)
{
    // The current key is read before Post or Cancel, so the record can be found again after the
    // reload.
    QString findAgain;
    if (dataSet.Active() && dataSet.FieldCount() > 0)
        findAgain = dataSet.Fields(0)->AsString();
    if (dataSet.State() == TDataSetState::Edit || dataSet.State() == TDataSetState::Insert) {
        if (dataSet.Modified())
            dataSet.Post();
        else
            dataSet.Cancel();
    }
    if (!dataSet.Active() || dataSet.ChangeCount() == 0)
        return;
    dataSet.GetDelta(*DBDeltaSet);
    if (DBDeltaSet->RecordCount() == 0)
        return;
    const QString table = TableNameOfSQL(dataSet.CommandText);
    // Returning here leaves the changes in the change log, neither sent nor merged.
    if (table == QLatin1String("none") || table.trimmed().isEmpty())
        return;
    try {
        if (g_saveUnit) {
            g_saveUnit->statements_ << ChangeStatements(*DBDeltaSet, table);
            // Accepting the changes locally keeps the next save from sending them a second time.
            dataSet.MergeChangeLog();
            return;
        }
        // The record to find again is the last inserted one, if any.
        for (DBDeltaSet->First(); !DBDeltaSet->Eof(); DBDeltaSet->Next())
            if (DBDeltaSet->UpdateStatus() == TUpdateStatus::Inserted)
                findAgain = DBDeltaSet->Fields(0)->AsString();
        // One unit: all of the save or, after "Kapat", none of it.
        SQLGonderUnit(ChangeStatements(*DBDeltaSet, table));
        const QString keyName = dataSet.Fields(0)->FieldName();
        DataSetOpen(dataSet, dataSet.CommandText);
        if (dataSet.Active() && !dataSet.Locate(keyName, findAgain))
            dataSet.First();
    } catch (const EDataSetError &) {
        FatalError(QStringLiteral("Bilinmeyen Bir Hata Oluştu"));
    }
}

void SaveDataSet(TClientDataSet &dataSet)
{
    ShowSavingCursor();
    SaveDataSetChanges(dataSet);
}

void SaveDataSetQuiet(TClientDataSet &dataSet) { SaveDataSetChanges(dataSet); }

void DeleteDataSetRecord(TClientDataSet &dataSet)
{
    if (!dataSet.Active())
        return;
    if (dataSet.RecordCount() == 0) {
        ShowMessageForm(MessageWarning, QStringLiteral("Silinecek veri bulunamadı !"));
        return;
    }
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?")))
        return;
    // The deletion is saved at once, so the DELETE goes out together with any other pending change
    // of the dataset.
    dataSet.Delete();
    ShowSavingCursor();
    SaveDataSetChanges(dataSet);
}
