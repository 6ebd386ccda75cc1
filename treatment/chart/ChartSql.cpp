/*
 * Builds the SQL text the chart sends; each function returns one statement or one fragment that
 * others append. Patient keys, ids, the branch and the price list go through QuotedSql, and
 * episode numbers are turned into text and quoted the same way. Fragments such as InvoiceCondition
 * and SettingsScope start with a space, so they can be appended straight after other SQL text.
 * ActiveOperationSelect depends on the text of CatalogueSelect: it cuts the catalogue statement at
 * its " Where " and adds its own condition.
 */
#include "ChartSql.h"

#include "SqlText.h"

#include <QStringList>

// Starts with " AND", so it goes after a WHERE that already has conditions. Any mode other than
// the exact text "2" gives nothing.
QString InvoiceCondition(const QString &invoiceMode)
{
    return invoiceMode == QLatin1String("2") ? QStringLiteral(" AND FATURALIMI = 'E'") : QString();
}

QString PatientCardSelect(const QString &patient)
{
    return QStringLiteral("SELECT * From KARTHASTA WHERE HASTA_ID = ") + QuotedSql(patient);
}

QString TariffHeaderSelect(const QString &priceList)
{
    return QStringLiteral("Select * from TARIFEADLARI where ROWNO =") + QuotedSql(priceList);
}

QString CatalogueSelect(int suffix, const QString &language)
{
    // Only this list's ISHIDDEN column filters. The IS NULL branch keeps operations whose flag was
    // never set, which the <> test alone does not match in SQL.
    const QString hidden = QStringLiteral("ISHIDDEN") + QString::number(suffix);
    const QString where = QStringLiteral(" From ISLEM Where SILINDI <> 'True' AND (") + hidden +
                          QStringLiteral("<>'1' OR ") + hidden + QStringLiteral(" IS NULL) Order By SIRANO");
    // Any language other than "1" or "2" takes every column, with the catalogue's own names.
    if (language != QLatin1String("1") && language != QLatin1String("2"))
        return QStringLiteral("Select *") + where;
    QStringList columns = {QStringLiteral("ISLEMACIKLAMA"), QStringLiteral("BOLGESEL"), QStringLiteral("DIS_SECIMI"),
                           QStringLiteral("KISAYOL")};
    // Selects the amount, cost, currency, VAT and share columns of all 30 lists, 150 in all, so
    // each row carries every list's prices whatever `suffix` was.
    for (int n = 1; n <= 30; ++n) {
        const QString k = QString::number(n);
        columns << QStringLiteral("TUTAR") + k << QStringLiteral("TUTAR") + k + QStringLiteral("_MASRAF")
                << QStringLiteral("PARABIRIMI") + k << QStringLiteral("KDV") + k << QStringLiteral("AKY") + k;
    }
    columns << QStringLiteral("TAHMINI_ISLEM_SURESI") << QStringLiteral("TAHMINI_DIS_DURUMU") << QStringLiteral("PUAN")
            << QStringLiteral("MODELADI") << QStringLiteral("KAYITTARIHI") << QStringLiteral("KAYDEDEN")
            << QStringLiteral("GECICI_TUTAR") << QStringLiteral("GECICI_MASRAF") << QStringLiteral("GECICI_PARABIRIMI")
            << QStringLiteral("GECICI_KDV") << QStringLiteral("GECICI_PRIM") << QStringLiteral("GECICI_PRIM_TUTAR")
            << QStringLiteral("GECICI_PRIM_TUTAR_PARABIRIMI") << QStringLiteral("SILINDI") << QStringLiteral("ALT18")
            << QStringLiteral("UST18") << QStringLiteral("LOINC") << QStringLiteral("ISLEMADI2");
    // The chosen language's name column is renamed ISLEMADI so readers use one field name.
    // ISLEMADI2 is also selected under its own name in the list above.
    return QStringLiteral("Select ISLEM_ID,SUBE_ID,ISLEM_KODU,SIRANO,BUTKOD,ISLEMGURUBU,ISLEMADI") + language +
           QStringLiteral(" AS ISLEMADI,") + columns.join(QLatin1Char(',')) + where;
}

QString ChartRowsSelect(const QString &patient, const QString &invoiceCondition)
{
    // Newest first by date, then by time, with ROWNO breaking ties.
    return QStringLiteral("SELECT * From TEDAVI WHERE HASTA_ID = ") + QuotedSql(patient) +
           QStringLiteral(" AND ISDELETED <> 'True'") + invoiceCondition +
           QStringLiteral(" ORDER BY TARIH Desc,SAAT Desc, ROWNO Desc");
}

QString SideListSelect(const QString &patient, const QString &dpt, const QString &invoiceCondition)
{
    // Sorted by episode first, so the rows of the highest episode come before older ones.
    return QStringLiteral("SELECT * From TEDAVI WHERE HASTA_ID = ") + QuotedSql(patient) +
           QStringLiteral(" AND DPT = ") + QuotedSql(dpt) + QStringLiteral(" AND ISDELETED <> 'True'") +
           invoiceCondition + QStringLiteral(" ORDER BY TEDAVINO Desc,TARIH desc, SAAT Desc");
}

QString EpisodeRowsSelect(const QString &patient, const QString &dpt)
{
    // The ascending TEDAVINO, TARIH order is what EpisodeItems and LastEpisode expect of their
    // rows. No invoice condition is added here.
    return QStringLiteral("SELECT TEDAVINO, TARIH,KORUMA,TEDAVIADI From TEDAVI Where HASTA_ID = ") +
           QuotedSql(patient) + QStringLiteral(" AND ISDELETED <> 'True' AND DPT = ") + QuotedSql(dpt) +
           QStringLiteral(" Order By TEDAVINO, TARIH ");
}

QString EpisodeHeadersSelect(const QString &patient, const QString &cardKind)
{
    return QStringLiteral("Select * From TEDAVI_KARTLARI Where HASTA_ID = ") + QuotedSql(patient) +
           QStringLiteral(" AND KART_TIPI = ") + QuotedSql(cardKind) + QStringLiteral(" Order By TEDAVINO");
}

QString DoctorsSelect()
{
    return QStringLiteral("Select * From KARTDOKTOR Where SILINDI <> 'True' Order By CARI_ID");
}

QString DoctorSelect(const QString &doctorId)
{
    return QStringLiteral("Select * From KARTDOKTOR Where CARI_ID = ") + QuotedSql(doctorId) +
           QStringLiteral(" AND SILINDI <> 'True'");
}

QString SettingsScope(const QString &branch, const QString &perBranch)
{
    // A branch of "none", or a per-branch flag other than a trimmed "True", falls back to the
    // shared settings row ROWNO '1'.
    if (branch != QLatin1String("none") && perBranch.trimmed() == QLatin1String("True"))
        return QStringLiteral(" SUBE_ID= ") + QuotedSql(branch);
    return QStringLiteral(" ROWNO = '1'");
}

QString ChartSettingsSelect(const QString &scope)
{
    return QStringLiteral("Select * From TEDAVI_AYAR Where ") + scope;
}

QString MessagesSelect(const QString &scope)
{
    return QStringLiteral("Select * From MESAJLAR WHERE ") + scope;
}

QString AnamnesisSelect(const QString &patient)
{
    return QStringLiteral("SELECT * From KARTHASTAANEMNEZ Where HASTA_ID = ") + QuotedSql(patient);
}

QString FollowUpNotesSelect(const QString &patient)
{
    return QStringLiteral("SELECT * From IZLEMNOTLARI Where HASTAID = ") + QuotedSql(patient);
}

QString ToothNotesSelect(const QString &patient)
{
    return QStringLiteral("Select * From DISNOTLARI Where HASTAID = ") + QuotedSql(patient) +
           QStringLiteral(" Order By DISNO");
}

QString ActiveOperationSelect(const QString &operationId, const QString &language)
{
    // The catalogue's select of every operation, narrowed to the one chosen.
    QString select = CatalogueSelect(1, language);
    // The suffix passed above only shapes the WHERE part that is cut off, so 1 serves for any
    // list. What remains is the column list and " From ISLEM".
    const int where = int(select.indexOf(QLatin1String(" Where ")));
    // The new condition replaces the deleted and hidden tests, so only the id picks the row.
    return select.left(where) + QStringLiteral(" Where ISLEM_ID = ") + QuotedSql(operationId);
}

QString RepeatRowsSelect(const QString &patient, const QString &operationId, const QDate &since)
{
    // Only treatment rows (DPT 'DT') count, whatever view is open. `since` goes in as a
    // 'yyyy-MM-dd' literal compared with TARIH.
    return QStringLiteral("Select * From TEDAVI Where HASTA_ID = ") + QuotedSql(patient) +
           QStringLiteral(" AND DPT = 'DT' AND ISDELETED <> 'True' AND ISLEMID = ") + QuotedSql(operationId) +
           QStringLiteral(" AND TARIH >= '") + since.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString SameOperationSelect(const QString &patient, const QString &dpt, const QString &operationId, int episode,
                            const QString &tooth)
{
    QString select = QStringLiteral("Select * From TEDAVI Where HASTA_ID = ") + QuotedSql(patient) +
                     QStringLiteral(" AND DPT = ") + QuotedSql(dpt) +
                     QStringLiteral(" AND ISDELETED <> 'True' AND ISLEMID = ") + QuotedSql(operationId);
    // An episode of 0 or below searches every episode of that kind.
    if (episode > 0)
        select += QStringLiteral(" AND TEDAVINO = ") + QuotedSql(QString::number(episode));
    // The tooth text is escaped, then each % and _ gets a backslash before the text is set between
    // % wildcards. This makes it a substring match, so tooth "1" also matches a DIS_ID of "11,21".
    QString pattern = EscapeSqlText(tooth);
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%")).replace(QLatin1Char('_'), QLatin1String("\\_"));
    return select + QStringLiteral(" AND DIS_ID like '%") + pattern + QStringLiteral("%'");
}

QString EpisodeActiveSelect(const QString &patient, const QString &dpt, int episode)
{
    // The episode number is quoted as text, the same way as the keys.
    return QStringLiteral("SELECT AKTIF From TEDAVI Where HASTA_ID = ") + QuotedSql(patient) +
           QStringLiteral(" AND ISDELETED <> 'True' AND DPT = ") + QuotedSql(dpt) + QStringLiteral(" AND TEDAVINO = ") +
           QuotedSql(QString::number(episode));
}

QString NewChartRowSelect()
{
    return QStringLiteral("Select * From TEDAVI WHERE ROWNO = '0'");
}

QString LastVisitUpdate(const QString &patient, const QDate &day)
{
    // The day goes in as a 'yyyy-MM-dd' literal; only the patient key goes through QuotedSql.
    return QStringLiteral("UPDATE KARTHASTA SET SONISLEMTARIHI='") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("' WHERE HASTA_ID=") + QuotedSql(patient);
}

QString OperationKindSelect(const QString &kind)
{
    return QStringLiteral("Select * From TEDAVI_ISLEM_TURU Where ROWNO = ") + QuotedSql(kind);
}
