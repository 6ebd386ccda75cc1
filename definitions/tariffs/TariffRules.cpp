/*
 * Builds the SQL text and the in-memory edits for the procedure catalogue ISLEM and its numbered
 * tariffs, without any widgets. The column names of tariff n are built from fixed prefixes and n.
 * Transfer, import and "Uygula" walk a TClientDataSet, editing and posting each row in memory.
 * Transfer and import also return one statement per row for the caller to run. The statements come
 * from the helpers in the anonymous namespace, which read the current record. Export copies a
 * loaded catalogue into a second dataset, and the link functions build SQL for the two tables that
 * TProcedureLinks names.
 */
#include "TariffRules.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "SqlText.h"

#include <QHash>

#include <cmath>

namespace {

// Joins base, the decimal n and suffix: ("TUTAR", 3, "_MASRAF") gives "TUTAR3_MASRAF".
QString numbered(const char *base, int n, const char *suffix = "")
{
    return QLatin1String(base) + QString::number(n) + QLatin1String(suffix);
}

// The literal of a field's value in a statement of this file.  Numbers go
// in full: a transferred 109.989 is stored as 109.989, not as the two
// decimals that the dataset save writes.
QString literal(const TField &field)
{
    // Non-integer number fields skip FieldToSQLLiteral: AsString goes in unquoted, and a null
    // field is written as 0.
    if (field.Kind() == TFieldKind::Number && !IsIntegerType(field.DataType()))
        return field.IsNull() ? QStringLiteral("0") : field.AsString();
    return FieldToSQLLiteral(field);
}

QString keyCondition(const TClientDataSet &islem)
{
    // The key is read from the current record, so the cursor must be on the row the statement is
    // for.
    return QStringLiteral(" Where ISLEM_ID = ") + QuotedSql(islem.FieldByName(QStringLiteral("ISLEM_ID"))->AsString());
}

// Each value is read from the current record, so callers post first and call this while still on
// that row.
QString updateStatement(const TClientDataSet &islem, const QStringList &columns, const QString &where)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QLatin1String(" = ") + literal(*islem.FieldByName(c));
    return QLatin1String("Update ISLEM Set ") + sets.join(QLatin1String(", ")) + where;
}

// The column list and the value list come from the same list, so their orders match.
QString insertStatement(const TClientDataSet &islem, const QStringList &columns)
{
    QStringList values;
    for (const QString &c : columns)
        values << literal(*islem.FieldByName(c));
    return QLatin1String("INSERT INTO ISLEM (") + columns.join(QLatin1Char(',')) + QLatin1String(") Values (") +
           values.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

TTariffColumns TariffColumnsOf(int n)
{
    // The order follows TTariffColumns; for n = 2 it is TUTAR2_MASRAF, TUTAR2, KDV2, PARABIRIMI2,
    // AKY2, ISHIDDEN2. n is not range-checked.
    return {numbered("TUTAR", n, "_MASRAF"), numbered("TUTAR", n), numbered("KDV", n),
            numbered("PARABIRIMI", n),       numbered("AKY", n),   numbered("ISHIDDEN", n)};
}

QStringList TariffCurrencies()
{
    return {QStringLiteral("TL"), QStringLiteral("DOLAR"), QStringLiteral("EURO"), QStringLiteral("STERLIN")};
}

QStringList ProcedureGroupCaptions()
{
    return {QStringLiteral("Diagnoz"),        QStringLiteral("Muayene"),  QStringLiteral("Tedavi ve Endodonti"),
            QStringLiteral("Pedodonti"),      QStringLiteral("Protez"),   QStringLiteral("Ağız Diş ve Çene Cerrahisi"),
            QStringLiteral("Periodontoloji"), QStringLiteral("Ortodonti")};
}

QString ProcedureGroupFilter(int group)
{
    // The group is compared as text: 3 gives ISLEMGURUBU = '3'.
    return QStringLiteral("ISLEMGURUBU = '%1'").arg(group);
}

QString ProcedureSearchFilter(const QString &text)
{
    // The typed text goes through FilterQuote and sits between two % wildcards, so it matches
    // anywhere in ISLEMADI.
    return QStringLiteral("ISLEMADI LIKE '%") + FilterQuote(text) + QStringLiteral("%'");
}

QString ActiveProceduresSql()
{
    // A non-null SILINDI that is neither 'True' nor 'False' satisfies both this condition and the
    // deleted list's condition.
    return QStringLiteral("Select * From ISLEM Where SILINDI <> 'True' ORDER BY SIRANO, ISLEMADI");
}

QString DeletedProceduresSql()
{
    return QStringLiteral("Select * From ISLEM Where SILINDI <>'False'  ORDER BY SIRANO, ISLEMADI");
}

std::optional<int> TariffNumberOfItem(const QString &item)
{
    bool ok = false;
    // Only the first two characters are read: "12. Kurum" gives 12, and a number outside 1 to
    // TariffCount gives none.
    const int n = item.left(2).trimmed().toInt(&ok);
    if (!ok || n < 1 || n > TariffCount)
        return std::nullopt;
    return n;
}

void HideInOtherTariffs(TClientDataSet &islem, int n)
{
    // Tariff n's own ISHIDDEN is left as it is; the record must already be in edit, because this
    // only sets fields.
    for (int k = 1; k <= TariffCount; ++k)
        if (k != n)
            islem.FieldByName(numbered("ISHIDDEN", k))->SetAsString(QStringLiteral("1"));
}

std::optional<int> TransferPercent(const QString &plus, const QString &minus)
{
    // A blank edit counts as 0. Any non-digit, including a sign or a decimal point, gives none, as
    // do digits too large for toInt.
    const auto read = [](const QString &text) -> std::optional<int> {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return 0;
        for (const QChar c : t)
            if (!c.isDigit())
                return std::nullopt;
        bool ok = false;
        const int v = t.toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    };
    const auto up = read(plus), down = read(minus);
    if (!up || !down)
        return std::nullopt;
    // Plus "10" with minus "" gives 10; plus "10" with minus "5" gives -5; minus "0" does not win,
    // so plus "10" with minus "0" gives 10.
    return *down != 0 ? -*down : *up;
}

double TransferredValue(double source, int percent)
{
    // 100 with -5 gives 95; 99.99 with 10 gives 109.989, which literal writes in full.
    return source + source * percent / 100.0;
}

QStringList TransferTariff(TClientDataSet &islem, int from, int to, const QString &suffix, int percent,
                           const std::function<void(int)> &progress)
{
    // Both tariffs' fields are looked up once; the same TField pointers then serve every row.
    const TTariffColumns s = TariffColumnsOf(from), t = TariffColumnsOf(to);
    // Suffix "" moves TUTAR<from> to TUTAR<to>, and "_MASRAF" moves the cost columns instead.
    const QString source = s.Tutar + suffix, target = t.Tutar + suffix;
    TField *sourceValue = islem.FieldByName(source), *targetValue = islem.FieldByName(target);
    const std::pair<TField *, TField *> copied[] = {{islem.FieldByName(s.Kdv), islem.FieldByName(t.Kdv)},
                                                    {islem.FieldByName(s.ParaBirimi), islem.FieldByName(t.ParaBirimi)},
                                                    {islem.FieldByName(s.IsHidden), islem.FieldByName(t.IsHidden)}};
    // Only these four columns go into each UPDATE; other in-memory changes to the row are not
    // written by these statements.
    const QStringList columns{target, t.Kdv, t.ParaBirimi, t.IsHidden};
    QStringList statements;
    statements.reserve(islem.RecordCount());
    int done = 0;
    // Visits every record from First to Eof and leaves the cursor at Eof.
    for (islem.First(); !islem.Eof(); islem.Next()) {
        islem.Edit();
        targetValue->SetAsFloat(TransferredValue(sourceValue->AsFloat(), percent));
        for (const auto &[sourceField, targetField] : copied)
            targetField->SetAsString(sourceField->AsString()); // an empty number stays empty
        islem.Post();
        // Built after Post while the cursor is still on the row, so the key and values are the
        // posted ones.
        statements << updateStatement(islem, columns, keyCondition(islem));
        if (progress)
            progress(++done);
    }
    return statements;
}

QStringList ImportTariff(TClientDataSet &islem, const std::vector<kelvaris::TovekIslem> &records, int n)
{
    const TTariffColumns tariff = TariffColumnsOf(n);
    // Folding makes "ab1" and "AB1" one key. The value is RecNo-style (row + 1) for SetRecNo. If
    // two rows fold alike, insert keeps the later row.
    QHash<QString, int> rowOfKey; // folded ISLEM_ID -> record number
    const int keyField = islem.FieldByName(QStringLiteral("ISLEM_ID"))->Index();
    // Cells are read by row index, so the cursor does not move while the map is built.
    for (int i = 0; i < islem.RecordCount(); ++i)
        rowOfKey.insert(FoldCase(islem.CellText(i, keyField)), i + 1);

    QStringList statements;
    statements.reserve(int(records.size()));
    for (const kelvaris::TovekIslem &r : records) {
        const QString id = r.ISLEM_ID.trimmed();
        // A blank id aborts the whole import; records handled before it stay posted in memory, and
        // no statements are returned.
        if (id.isEmpty())
            throw EDataSetError(
                QStringLiteral("Merkezden gelen listede işlem numarası olmayan bir kayıt var (%1).").arg(r.ISLEMADI));
        const auto found = rowOfKey.constFind(FoldCase(id));
        const bool present = found != rowOfKey.constEnd();
        QStringList written;
        // A text value longer than a sized column is rejected before it is written. Each written
        // column is recorded, so the statement names exactly those columns.
        const auto set = [&](const QString &column, const QString &value) {
            TField *f = islem.FieldByName(column);
            if (f->Kind() == TFieldKind::Text && f->Size() > 0 && value.size() > f->Size())
                throw EConvertError(QStringLiteral("'%1' %2 alanına sığmıyor").arg(value, column));
            f->SetAsString(value);
            written << column;
        };
        // Writes only on a new row or into an empty value, so a locally kept second name, third
        // name or order survives the import.
        const auto fill = [&](const char *column, const QString &value) {
            const QString name = QLatin1String(column);
            if (!present || islem.FieldByName(name)->AsString().isEmpty())
                set(name, value);
        };
        try {
            if (present) {
                // A known id moves to its row and edits it; a new record is appended and needs its
                // key set, since nothing else gives it one.
                islem.SetRecNo(*found);
                islem.Edit();
            } else {
                islem.Append();
                set(QStringLiteral("ISLEM_ID"), id);
            }
            // A new row gets no condition because insertStatement takes none.
            const QString where = present ? keyCondition(islem) : QString();
            set(QStringLiteral("ISLEM_KODU"), r.ISLEM_KODU);
            set(QStringLiteral("ISLEMADI"), r.ISLEMADI);
            fill("ISLEMADI1", r.ISLEMADI1);
            fill("ISLEMADI2", r.ISLEMADI2);
            fill("SIRANO", r.SIRANO);
            set(QStringLiteral("ISLEMGURUBU"), r.ISLEMGURUBU);
            set(tariff.Tutar, r.TUTAR);
            set(tariff.ParaBirimi, r.PARABIRIMI);
            set(tariff.Kdv, r.KDV);
            set(QStringLiteral("LOINC"), r.LOINC);
            set(QStringLiteral("MODELADI"), r.MODELADI);
            set(QStringLiteral("BOLGESEL"), r.BOLGESEL);
            set(QStringLiteral("DIS_SECIMI"), r.DIS_SECIMI);
            set(QStringLiteral("TAHMINI_ISLEM_SURESI"), r.TAHMINI_ISLEM_SURESI);
            set(QStringLiteral("TAHMINI_DIS_DURUMU"), r.TAHMINI_DIS_DURUMU);
            set(QStringLiteral("ALT18"), r.ALT18);
            set(QStringLiteral("UST18"), r.UST18);
            set(QStringLiteral("SILINDI"), QStringLiteral("False"));
            // A value its column cannot hold may fail here; the handler below turns an
            // EDataSetError into one naming the record.
            islem.Post();
            if (present) {
                statements << updateStatement(islem, written, where);
            } else {
                statements << insertStatement(islem, written);
                // Registering the new row makes a later record with the same id (in any case)
                // update it. That UPDATE then follows the row's INSERT in the list, so the
                // statements must run in order.
                rowOfKey.insert(FoldCase(id), islem.RecNo());
            }
        } catch (const EDataSetError &e) {
            // Cancelling drops the half-written record so the dataset does not stay in edit or
            // insert; the message gains the record's id.
            if (islem.State() != TDataSetState::Browse)
                islem.Cancel();
            throw EDataSetError(QStringLiteral("%1 numaralı işlem yazılamadı: %2").arg(id, e.Message()));
        }
    }
    return statements;
}

QString ExportGroupName(const QString &code, const QString &previous)
{
    // Indexed by group code. Slot 0 is null, but code 0 is rejected below, so that slot is never
    // read.
    static const char *const names[] = {nullptr,          "Muayene",  "Tedavi ve Endodonti",
                                        "Pedodonti",      "Protez",   "Ağız ve Diş Çene Cerrahisi",
                                        "Periodontoloji", "Ortodonti"};
    bool ok = false;
    const int g = code.trimmed().toInt(&ok);
    // Only a single character from 1 to 7 is known: "3" gives "Pedodonti", while "0", "12" or "x"
    // keep previous.
    if (!ok || code.trimmed().size() != 1 || g < 1 || g > 7)
        return previous;
    return QString::fromUtf8(names[g]);
}

QString ExportCatalogueSql()
{
    // Sorted by group so that ExportGroupName's carried-over name follows the group order.
    return QStringLiteral(
        "select * from islem WHERE SILINDI <>'True' AND ISLEMGURUBU <>'0' order by ISLEMGURUBU,SIRANO");
}

void BuildTariffExport(const TClientDataSet &catalogue, int n, TClientDataSet &out)
{
    // Closing first lets the field definitions be replaced, and it drops rows from an earlier
    // export.
    out.Close();
    out.FieldDefs = {
        {QStringLiteral("KODU"), TFieldType::String, 20}, {QStringLiteral("OPERASYON"), TFieldType::String, 100},
        {QStringLiteral("TUTAR"), TFieldType::Float},     {QStringLiteral("BIRIM"), TFieldType::String, 20},
        {QStringLiteral("KDV"), TFieldType::Float},       {QStringLiteral("MASRAF"), TFieldType::Float},
        {QStringLiteral("GRUP"), TFieldType::String, 50}};
    out.CreateDataSet();
    const TTariffColumns t = TariffColumnsOf(n);
    const auto index = [&](const QString &name) { return catalogue.FieldByName(name)->Index(); };
    // Field indexes are resolved once; cells are then read by row, so the const catalogue's cursor
    // is never moved.
    const int tutar = index(t.Tutar), birim = index(t.ParaBirimi), kdv = index(t.Kdv), masraf = index(t.Masraf),
              kodu = index(QStringLiteral("ISLEM_KODU")), adi = index(QStringLiteral("ISLEMADI")),
              grup = index(QStringLiteral("ISLEMGURUBU"));
    const auto number = [&](int row, int field) { return catalogue.CellText(row, field).toDouble(); };
    QString group;
    for (int row = 0; row < catalogue.RecordCount(); ++row) {
        out.Append();
        out.Fields(0)->SetAsString(catalogue.CellText(row, kodu));
        out.Fields(1)->SetAsString(catalogue.CellText(row, adi));
        out.Fields(2)->SetAsFloat(number(row, tutar));
        out.Fields(3)->SetAsString(catalogue.CellText(row, birim));
        out.Fields(4)->SetAsFloat(number(row, kdv));
        out.Fields(5)->SetAsFloat(number(row, masraf));
        // A row whose code is not known gets the previous row's name; before any known code, the
        // name is empty.
        group = ExportGroupName(catalogue.CellText(row, grup), group);
        out.Fields(6)->SetAsString(group);
        out.Post();
    }
    out.MergeChangeLog();
    out.First();
}

QString TariffExportFileName(const QString &chosen)
{
    // "tarife" becomes "tarife.XLS", while "tarife.xlsx" stays as it is because it contains
    // ".xls".
    return chosen.contains(QLatin1String(".XLS"), Qt::CaseInsensitive) ? chosen : chosen + QLatin1String(".XLS");
}

std::optional<double> AppliedNumber(const QString &text)
{
    QString t = text.trimmed();
    // A comma becomes the separator only when there is no dot: "12,5" gives 12.5, but "1.234,5"
    // keeps its comma and fails to parse.
    if (!t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

void ApplyToShownRows(TClientDataSet &islem, int n, std::optional<double> aky, std::optional<double> kdv,
                      const QString &currency)
{
    const TTariffColumns t = TariffColumnsOf(n);
    // Only the rows the current filter shows are visited. An absent number or an empty currency
    // leaves that column untouched.
    for (islem.First(); !islem.Eof(); islem.Next()) {
        islem.Edit();
        if (aky)
            islem.FieldByName(t.Aky)->SetAsFloat(*aky);
        if (kdv)
            islem.FieldByName(t.Kdv)->SetAsFloat(*kdv);
        if (!currency.isEmpty())
            islem.FieldByName(t.ParaBirimi)->SetAsString(currency);
        islem.Post();
    }
    islem.First();
}

TProcedureLinks GroupLinks()
{
    return {QStringLiteral("ISLEM_GRUP_TEDAVI"), QStringLiteral("GRUP_ID")};
}

TProcedureLinks ContractLinks()
{
    return {QStringLiteral("ISLEM_SOZLESME_TEDAVI"), QStringLiteral("SOZLESME_ID")};
}

QString LinkableProceduresSql()
{
    // ISLEMGURUBU is matched to TEDAVI_ISLEM_TURU.ROWNO, and the category label joins that ROWNO
    // and ADI with a dot.
    return QStringLiteral("Select ISLEM_ID,ISLEMADI , CONCAT_WS('.',T.ROWNO,T.ADI) AS ISLEM_GRUBU  From "
                          "ISLEM,TEDAVI_ISLEM_TURU T   Where T.ROWNO=ISLEMGURUBU AND  SILINDI <> 'True' AND  "
                          "ISLEMGURUBU <> '0' Order by ISLEM_GRUBU, SIRANO");
}

QString LinkedProceduresSql(const TProcedureLinks &links, const QString &owner)
{
    // ROW_NO is the link row's own ROWNO, which LinkDeleteSql takes to remove that single link.
    return QStringLiteral("Select I.ROWNO AS ROW_NO, ISM.ISLEM_ID,ISM.ISLEMADI ,CONCAT_WS('.',T.ROWNO,T.ADI) AS "
                          "ISLEM_GRUBU  From ISLEM ISM,TEDAVI_ISLEM_TURU T,  ") +
           links.Table + QStringLiteral(" I  Where T.ROWNO=ISM.ISLEMGURUBU AND ISM.ISLEM_ID=I.TEDAVI_ID AND  I.") +
           links.OwnerColumn + QStringLiteral("=") + QuotedSql(owner) +
           QStringLiteral(" Order by ISM.ISLEMGURUBU, ISM.SIRANO");
}

QString LinkInsertSql(const TProcedureLinks &links, const QString &key, const QString &islemId, const QString &owner)
{
    // No column list is given, so the table's columns must come in the order key, procedure id,
    // owner.
    return QStringLiteral("INSERT INTO ") + links.Table + QStringLiteral("  VALUES(") + QuotedSql(key) +
           QLatin1Char(',') + QuotedSql(islemId) + QLatin1Char(',') + QuotedSql(owner) + QLatin1Char(')');
}

QString LinkDeleteSql(const TProcedureLinks &links, const QString &rowNo)
{
    // A link is deleted by its ROWNO alone, whatever its owner.
    return QStringLiteral("DELETE FROM  ") + links.Table + QStringLiteral(" WHERE ROWNO=") + QuotedSql(rowNo);
}
