/*
 * Builds the SQL text and delete-refusal warnings of the definition pages as plain strings;
 * nothing here runs a query, so callers execute what they get back. Each key or branch value is
 * passed through QuotedSql before it is appended, while table names are appended as given.
 */
#include "DefinitionRules.h"

#include "SqlText.h"

QString DefinitionListSelect(const QString &table, const QString &branchKey)
{
    QString sql = QStringLiteral("Select * FROM ") + table + QStringLiteral(" Where SILINDI <> 'True'");
    // An empty key and the "none" key both mean no branch filter; any other key, such as "3", adds
    // " AND SUBE_ID = " and the quoted "3" before the ordering.
    if (!branchKey.isEmpty() && branchKey != QLatin1String("none"))
        sql += QStringLiteral(" AND SUBE_ID = ") + QuotedSql(branchKey);
    return sql + QStringLiteral(" Order By SIRANO,DURUM");
}

QString ColourListSelect(const QString &table)
{
    // In SQL a NULL compared with <> is not true, so without the IS NULL test rows whose SILINDI
    // was never set would be left out.
    return QStringLiteral("Select * FROM ") + table +
           QStringLiteral(" Where SILINDI <> 'True' OR SILINDI IS NULL Order By SIRANO,ADI");
}

QString NextProvinceCode(const QString &highestCode)
{
    bool ok = false;
    // Empty or non-numeric text fails the conversion and gives "1"; "41" gives "42".
    const qint64 highest = highestCode.trimmed().toLongLong(&ok);
    if (!ok)
        return QStringLiteral("1");
    // The length is that of the trimmed text, so leading zeros count: "12345678" and "00000005"
    // both give "9000001".
    if (highestCode.trimmed().size() >= 8)
        return QStringLiteral("9000001");
    return QString::number(highest + 1);
}

QString PatientGroupBranchCondition(const QString &branchId)
{
    if (branchId == QLatin1String("none"))
        return QString();
    return QStringLiteral(" WHERE SUBE_ID = ") + QuotedSql(branchId);
}

QString PatientGroupListSelect(const QString &branchId, bool branchFirst)
{
    // The subselect takes the branch title from SUBELER by CARI_ID; IFNULL puts "MERKEZ" in the
    // SUBE column when no branch row matches.
    return QStringLiteral("Select *, IFNULL((Select Max(UNVANI) From SUBELER Where CARI_ID = HASTAGRUPLARI.SUBE_ID),"
                          "\"MERKEZ\") as SUBE From HASTAGRUPLARI") +
           PatientGroupBranchCondition(branchId) +
           (branchFirst ? QStringLiteral(" order by SUBE_ID,HASTAGRUBU") : QStringLiteral(" order by HASTAGRUBU"));
}

QString UnitBranchText(const QString &branchTitle, bool branchesInUse)
{
    // This check comes first, so a clinic without branches shows "MERKEZ" even when a title is
    // given.
    if (!branchesInUse)
        return QStringLiteral("MERKEZ");
    return branchTitle.isEmpty() ? QStringLiteral("none") : branchTitle;
}

QString TreatmentStateDeleteRefusal(const QString &silmeIzinYok)
{
    // Only the exact text "True" refuses; any other value lets the row be deleted.
    if (silmeIzinYok == QLatin1String("True"))
        return QStringLiteral("Sistem kaydı olduğundan bu kaydı silemezsiniz !");
    return QString();
}

QString BranchDeleteRefusal(const QString &branchKey)
{
    if (branchKey == QLatin1String("0"))
        return QStringLiteral("merkez şubeyi silemessiniz !");
    return QString();
}

QString PatientGroupDeleteSql(const QString &key)
{
    return QStringLiteral("DELETE FROM HASTAGRUPLARI WHERE ROWNO=") + QuotedSql(key);
}

QString UnitDeleteSql(const QString &key)
{
    return QStringLiteral("Update KARTUNIT Set SILINDI = 'True' Where CARI_ID = ") + QuotedSql(key);
}

QString OrphanGroupMembersDeleteSql()
{
    return QStringLiteral("DELETE FROM ISLEM_GRUP_TEDAVI WHERE GRUP_ID NOT IN (SELECT ROWNO FROM ISLEM_GRUP)");
}
