/*
 * Builds the SQL text for listing, finding, printing, soft-deleting and restoring patients, and
 * for their lira balance. Most selects share ListColumns and the optional branch condition. Values
 * are wrapped by QuotedSql. PatientOverRisk compares the two balance sums against the risk limit.
 */
#include "PatientSql.h"

#include "Rights.h"
#include "Session.h"
#include "SqlText.h"

#include <QDir>

namespace {

// HASTA_GRUBU is the group name whose ROWNO equals the patient's HASTARENGI.
const char *const ListColumns =
    "Select HASTARENGI, SIGORTATURU, KVKKONAYKODU, HASTA_ID, SUBE_ID, UYRUK, ULKE, TCNO, PASAPORTNO, "
    "SOSYAL_GUVENCE_NO, SOSYAL_GUVENCE_KURUMU, YAKINLIKKODU, DOSYANO, SUBEDOSYANO, ADI, SOYADI, RESIMUZANTI, "
    "UNVANI, CINSIYET, KANGURUBU, BABAADI, ANNEADI, DOGUMIL, DOGUMILCE, DOGUMTARIHI, MEDENIHALI, MESLEGI, "
    "EVTELEFONU, ISTELEFONU, CEPTELEFONU, FAX, EMAIL, ADRESI, ADRES_KODU, IL, ILCE, MAHALLE, REFERANSI, "
    "KURUMREFERANSI, INDIRIMORANI, UCRETTARIFESI, RISK_TUTARI, EK_ACIKLAMA, VERGIDAIRESI, VERGINO, HASTADOKTOR, "
    "ONEMLINOT, HATIRLAT, CALISMAGURUBU, AILEGURUBU, TEDAVIDURUMU, KONTROLPERYODU, SONISLEMTARIHI, MESAJOK, "
    "SONKONTROLTARIHI, TEDAVISONTARIHI, KONTROLNOTU, SONRANDEVUTARIHI, CARIODEMESTATU, ODEMENOTTARIHI, "
    "KAYITTARIHI, KAYITSAATI, CHECKBOX, KAYDEDEN, SILINDI, GELDIGIULKE, TURIZM, ALTDOSYANO, "
    "(Select HASTAGRUBU From HASTAGRUPLARI Where ROWNO = KARTHASTA.HASTARENGI) as HASTA_GRUBU";

// Patients saved on the same date are ordered by id, highest first.
const char *const NewestFirst = " ORDER BY KAYITTARIHI DESC,HASTA_ID DESC";

} // namespace

QString PatientListSelect(const QString &where)
{
    return QLatin1String(ListColumns) + QStringLiteral(" From KARTHASTA ") + where;
}

QString PatientBranchCondition()
{
    // Users not bound to a branch, or holding right "4222", see every branch.
    if (SessionBranchId == QLatin1String("none") || HasRight(SessionUserId, QStringLiteral("4222")))
        return QString();
    return QStringLiteral(" AND SUBE_ID=") + QuotedSql(SessionBranchId);
}

QString PatientFullListSelect(const QString &extra)
{
    // The clauses come in a fixed order: deleted filter, branch condition, `extra`, then the
    // order. `extra` must start with " AND" to join the Where.
    return PatientListSelect(QStringLiteral("Where SILINDI <> 'True'")) + PatientBranchCondition() + extra +
           QLatin1String(NewestFirst);
}

QString PatientBarcodeSelect(const QString &fileNumber)
{
    // For example, file number 123 adds " AND DOSYANO=" plus QuotedSql("123") before the ordering.
    return PatientFullListSelect(QStringLiteral(" AND DOSYANO=") + QuotedSql(fileNumber));
}

QString PatientDetailSelect(const QString &patientId)
{
    // Adds the institution name as KURUMADI and the branch name as SUBE_ADI, looked up by id in
    // correlated subselects.
    return QLatin1String(ListColumns) +
           QStringLiteral(", (Select KARTANLASMALIKURUM.UNVANI From KARTANLASMALIKURUM Where "
                          "KARTANLASMALIKURUM.CARI_ID = KARTHASTA.KURUMREFERANSI) as KURUMADI, "
                          "(Select SUBELER.UNVANI From SUBELER Where SUBELER.CARI_ID = KARTHASTA.SUBE_ID) as SUBE_ADI "
                          "From KARTHASTA WHERE HASTA_ID = ") +
           QuotedSql(patientId);
}

QString PatientPrintSelect(const QString &patientId)
{
    // Alias X lets the subselects look up the doctor, the institution and the referring patient's
    // name. GUNUNTARIHI carries the database server's current date.
    return QStringLiteral("SELECT *, (Select UNVANI From KARTDOKTOR Where CARI_ID = X.HASTADOKTOR) as DOKTOR, "
                          "(Select UNVANI From KARTANLASMALIKURUM Where CARI_ID = X.KURUMREFERANSI) as KURUM, "
                          "(Select UNVANI From KARTHASTA Where HASTA_ID = X.REFERANSI) as REFERANSIUNVANI,"
                          "CURDATE() AS GUNUNTARIHI  From KARTHASTA X WHERE HASTA_ID = ") +
           QuotedSql(patientId);
}

QString PatientDuplicateSelect(const QString &column, const QString &value)
{
    // Deleted patients never count as duplicates, and a branch-bound user only meets duplicates in
    // the own branch.
    return QStringLiteral("Select HASTA_ID From KARTHASTA WHERE ") + column + QStringLiteral(" = ") + QuotedSql(value) +
           QStringLiteral(" AND SILINDI <> 'True'") + PatientBranchCondition();
}

QString PatientDeleteStatement(const QString &patientId)
{
    // The row stays and is only flagged; its file number is cleared, so the number no longer
    // appears on it.
    return QStringLiteral("Update KARTHASTA Set SILINDI = 'True', DOSYANO = Null Where HASTA_ID = ") +
           QuotedSql(patientId);
}

QString PatientRestoreStatement(const QString &patientId)
{
    // Restoring clears the flag but does not bring back the cleared DOSYANO.
    return QStringLiteral("Update KARTHASTA Set SILINDI = 'False' Where HASTA_ID = ") + QuotedSql(patientId);
}

QString PatientDebtSelect(const QString &patientId)
{
    // Sum gives NULL when the patient has no matching treatment rows.
    return QStringLiteral("SELECT Sum(TUTAR) as BORC From TEDAVI Where HASTA_ID = ") + QuotedSql(patientId) +
           QStringLiteral(" AND PARABIRIMI = 'TL' AND ISDELETED <> 'True' AND DPT = 'DT'");
}

QString PatientPaidSelect(const QString &patientId)
{
    return QStringLiteral("Select Sum(ALACAK) as ODENEN From CARIHAREKET Where KAYNAK_CARI_ID = ") +
           QuotedSql(patientId) +
           QStringLiteral(" AND KAYNAK_CARIGRUP = '1' AND SILINDI <> 'True' AND BIRIM = 'TL' AND DURUM = 'True'");
}

bool PatientOverRisk(double riskLimit, double debt, double paid)
{
    // A limit of zero or less disables the check. With limit 1000, debt 1500 and paid 400, the
    // open 1100 is over the limit.
    return riskLimit > 0 && debt - paid > riskLimit;
}

QString PatientPhotoFile(const QString &imagePath, const QString &patientId, const QString &extension)
{
    // For example, "C:/Img", "42" and ".jpg" give "C:/Img/42/Resim/Resim.jpg".
    return QDir(imagePath).filePath(patientId + QStringLiteral("/Resim/Resim") + extension);
}
