/*
 * Builds the SQL texts the pick dialogs run, and does the small computations on their results that
 * need no widgets. Branch filters, reads of a row by its key, and the treatment, diagnosis and
 * account-card selects are plain string concatenation, with QuotedSql for the values.
 * TreatmentCards and AddDiagnosis work on an already opened TClientDataSet: the first only reads
 * it, while the second moves its cursor, switches its filter off, and deletes or appends rows.
 * Both account selects are built from one shared table list, so its order and group numbers hold
 * for both.
 */
#include "PickSql.h"

#include "DataSets.h"
#include "DateUtils.h"
#include "SqlText.h"

#include <QMap>

namespace {
// One marker text serves three uses: a branch key meaning every branch, the name of a card whose
// first row has a blank title, and the owner text of a box whose card is not found.
const QString None = QStringLiteral("none");
}

bool IsAllBranches(const QString &branchId)
{
    return branchId.isEmpty() || branchId == None;
}

QString BranchCondition(const QString &branchId, const QString &opener)
{
    if (IsAllBranches(branchId))
        return {};
    // With branch "5" and the default opener this gives " And SUBE_ID = " followed by
    // QuotedSql("5"). The leading space lets it be appended straight after another condition.
    return QLatin1Char(' ') + opener + QStringLiteral(" SUBE_ID = ") + QuotedSql(branchId);
}

QString RowByKeySelect(const QString &table, const QString &keyField, const QString &value)
{
    return QStringLiteral("Select * From ") + table + QStringLiteral(" Where ") + keyField + QStringLiteral(" = ") +
           QuotedSql(value);
}

QString TreatmentRowsSelect(const QString &patientId)
{
    return QStringLiteral("SELECT * From TEDAVI Where HASTA_ID = ") + QuotedSql(patientId) +
           QStringLiteral(" AND DPT = 'DT' AND ISDELETED <> 'True' Order By TEDAVINO, TARIH");
}

QList<TTreatmentCard> TreatmentCards(const TClientDataSet &rows)
{
    // The card numbers are text in the table, so their order there puts "10"
    // before "9": every row is looked at, not only the last one.
    QMap<int, QString> firstNames;
    const TField *number = rows.FieldByName(QStringLiteral("TEDAVINO"));
    const TField *name = rows.FieldByName(QStringLiteral("TEDAVIADI"));
    for (int i = 0; i < rows.RecordCount(); ++i) {
        bool ok = false;
        // The text is trimmed so that a padded number such as " 7" still parses; text, zero and
        // negative numbers are dropped by the check below.
        const int n = rows.CellText(i, number->Index()).trimmed().toInt(&ok);
        // A QMap keyed by the number keeps the cards in numeric order, and the contains check lets
        // the first row seen for each number win. Rows "9", "10", "9" give cards 9 and 10, with
        // card 9 named by the first of its rows.
        if (!ok || n < 1 || firstNames.contains(n))
            continue;
        const QString title = rows.CellText(i, name->Index());
        // Only the blank test trims; a title that is not blank is kept as stored, spaces included.
        firstNames.insert(n, title.trimmed().isEmpty() ? None : title);
    }
    QList<TTreatmentCard> cards;
    for (auto it = firstNames.cbegin(); it != firstNames.cend(); ++it)
        cards.append({it.key(), it.value()});
    return cards;
}

bool IsDiagnosisTable(const QString &table)
{
    static const QStringList tables{QStringLiteral("TEDAVI_TANI"), QStringLiteral("SKS_AMELIYAT_TANI"),
                                    QStringLiteral("SKS_KONSULTASYON_TANI")};
    return tables.contains(table);
}

QString DiagnosesOfRecordSelect(const QString &table, const QString &recordId)
{
    return QStringLiteral("Select * From ") + table + QStringLiteral(" where TROWNO=") + QuotedSql(recordId);
}

bool AddDiagnosis(TClientDataSet &selection, const QString &code, const QString &name, const QString &recordId,
                  bool singleChoice)
{
    // The filter is switched off first so that the scan below sees every row; a row hidden by a
    // filter would otherwise be missed and its diagnosis appended a second time. The filter stays
    // off afterwards.
    selection.SetFiltered(false);
    const TField *codeField = selection.FieldByName(QStringLiteral("TANIKODU"));
    bool present = false;
    selection.First();
    // No Next follows a Delete: the loop relies on the row after the deleted one becoming current,
    // so that each row is visited once.
    while (!selection.Eof()) {
        const bool same = codeField->AsString() == code;
        present = present || same;
        // In single-choice mode the other diagnoses go; the chosen one stays as stored.
        if (singleChoice && !same)
            selection.Delete();
        else
            selection.Next();
    }
    // When the code is already there nothing is appended, but in single-choice mode the other rows
    // have already been deleted by this point.
    if (present)
        return false;
    selection.Append();
    selection.FieldByName(QStringLiteral("TANIKODU"))->SetAsString(code);
    selection.FieldByName(QStringLiteral("TANI"))->SetAsString(name);
    selection.FieldByName(QStringLiteral("TROWNO"))->SetAsString(recordId);
    // Each added row gets a fresh ROWNO from NewRowNo, while TROWNO ties it to the record.
    selection.FieldByName(QStringLiteral("ROWNO"))->SetAsString(NewRowNo());
    selection.Post();
    return true;
}

namespace {

// The account card tables in list order, with their group numbers.
const std::pair<const char *, int> AccountTables[] = {{"KARTDOKTOR", 2},     {"KARTPERSONEL", 3},
                                                      {"KARTLABARATUAR", 4}, {"KARTMEDIKALCARI", 5},
                                                      {"KARTAVANSCARI", 7},  {"KARTGENELCARI", 6}};

} // namespace

QString AccountListSelect(const QString &branchId)
{
    QStringList parts;
    // The group numbers are not ascending (7 comes before 6). Only AccountByCodeSelect uses them;
    // the list select ignores them.
    for (const auto &[table, group] : AccountTables) {
        Q_UNUSED(group);
        parts << QStringLiteral("Select CONCAT_WS('.', ust_hesap_kodu, cari_id) AS HESAP_KODU, "
                                "CARI_ID,UNVANI,UST_HESAP_KODU,SUBE_ID From ") +
                     QLatin1String(table) + QStringLiteral(" WHERE SILINDI <> 'True'") + BranchCondition(branchId);
    }
    // UNION drops rows that are identical across the six selects. Each part carries the same
    // branch condition, appended after its SILINDI test with the default "And".
    return parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" Order By UST_HESAP_KODU,UNVANI ");
}

QString AccountByCodeSelect(const QString &code)
{
    QStringList parts;
    for (const auto &[table, group] : AccountTables)
        parts << QStringLiteral("Select CONCAT_WS('.', ust_hesap_kodu, cari_id) AS HESAP_KODU2,CARI_ID,UNVANI,"
                                "UST_HESAP_KODU,%1 as CARIGRUP,SUBE_ID From ")
                         .arg(group) +
                     QLatin1String(table);
    // The union is wrapped as the derived table T because the computed alias HESAP_KODU2 can be
    // filtered on only from an outer select. A parent code "120" and card key "45" give "120.45".
    return QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ")) +
           QStringLiteral(") AS T WHERE T.HESAP_KODU2 = ") + QuotedSql(code);
}

QString JoinedIds(const QStringList &keys, bool quoted)
{
    QStringList out;
    for (const QString &key : keys)
        out << (quoted ? QuotedSql(key) : key);
    // An empty key list gives an empty string.
    return out.join(QLatin1Char(','));
}

QString LikePattern(const QString &text)
{
    QString pattern;
    for (const QChar c : text) {
        // The backslash is escaped too, so that a backslash in the text cannot escape the
        // character after it: "5%_x" becomes "5\%\_x".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

QString LikePrefixSql(const QString &prefix)
{
    // The % is added after escaping, so it alone acts as a wildcard: the prefix "a_" gives the
    // literal of "a\_%".
    return QuotedSql(LikePattern(prefix) + QLatin1Char('%'));
}

QString BoxOwnerText(const QString &group, const QString &ownerId, const QHash<QString, QString> &doctors,
                     const QHash<QString, QString> &staff)
{
    const bool doctor = group == QLatin1String("Doktor");
    // Group names are matched exactly, case included. Any other group, the empty one included,
    // gives an empty text rather than "none".
    if (!doctor && group != QLatin1String("Personel"))
        return {};
    const QHash<QString, QString> &cards = doctor ? doctors : staff;
    const auto card = cards.constFind(ownerId);
    if (card == cards.constEnd())
        return None;
    return (doctor ? QStringLiteral("Doktor : ") : QStringLiteral("Personel : ")) + *card;
}
