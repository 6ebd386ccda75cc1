/*
 * Makes the scratch database of the data shots once per run. It requires TOVEK_DB_PORT and proves
 * that a server answers through an admin connection. It then runs the clinic test suite's set-up
 * and executes the chart fixture, followed by PatientStatements, on the global DBConnection.
 * g_made makes further calls return at once, and DropShotDatabase tears the suite down only if the
 * set-up ran.
 */
#include "ShotDatabase.h"

#include "ChartFixture.h"
#include "ClinicDatabase.h"
#include "Database.h"

#include <QTextStream>

#include <utility>

namespace {

// Set only once the suite set-up has run, and cleared by DropShotDatabase.
bool g_made = false;

// The patient file's look needs full rows and a list longer than the chart's:
// the chart's patients get their contact and file details, and more join
// them; a laboratory has its price list, the procedures their group and
// the tariffs their names.
const char *const PatientStatements[] = {
    "UPDATE KARTHASTA SET TCNO = '10000000146', CEPTELEFONU = '0532 111 22 33', EVTELEFONU = '0216 333 44 55', "
    "EMAIL = 'ayse.yilmaz@example.com', CINSIYET = 'Kadın', MEDENIHALI = 'Evli', KANGURUBU = 'A Rh+', "
    "DOGUMIL = 'İSTANBUL', DOGUMILCE = 'KADIKÖY', IL = 'İSTANBUL', ILCE = 'KADIKÖY', MAHALLE = 'CAFERAĞA', "
    "ADRESI = 'Moda Cad. No: 12 D: 4', MESLEGI = 'Öğretmen', DOSYANO = 1041, SUBEDOSYANO = 41, "
    "ONEMLINOT = 'Penisilin alerjisi', KAYITTARIHI = '2023-09-14', ULKE = '215', RISK_TUTARI = 0 "
    "WHERE HASTA_ID = 'P1'",
    "UPDATE KARTHASTA SET TCNO = '10000000218', CEPTELEFONU = '0505 222 33 44', CINSIYET = 'Erkek', "
    "DOSYANO = 1042, SUBEDOSYANO = 42, KAYITTARIHI = '2024-01-08', SONISLEMTARIHI = '2024-04-22' "
    "WHERE HASTA_ID = 'P2'",
    "UPDATE KARTHASTA SET CEPTELEFONU = '0544 333 44 55', CINSIYET = 'Kadın', DOSYANO = 1043, SUBEDOSYANO = 43, "
    "KAYITTARIHI = '2024-02-19' WHERE HASTA_ID = 'P3'",
    "UPDATE KARTHASTA SET CEPTELEFONU = '0533 444 55 66', CINSIYET = 'Erkek', DOSYANO = 1044, SUBEDOSYANO = 44, "
    "ONEMLINOT = 'Kalp pili var', KAYITTARIHI = '2024-03-03' WHERE HASTA_ID = 'P4'",
    "INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, ADI, SOYADI, UNVANI, SILINDI, TCNO, CEPTELEFONU, CINSIYET, DOSYANO, "
    "SUBEDOSYANO, KAYITTARIHI, SONISLEMTARIHI, ULKE) VALUES "
    "('P5', 'none', 'Çağrı', 'Öztürk', 'Çağrı Öztürk', 'False', '10000000382', '0532 555 66 77', 'Erkek', 1045, 45, "
    "'2024-03-11', '2024-05-02', '215'), "
    "('P6', 'none', 'Gülşen', 'Işıklı', 'Gülşen Işıklı', 'False', '', '0542 666 77 88', 'Kadın', 1046, 46, "
    "'2024-03-27', NULL, '215'), "
    "('P7', 'none', 'İbrahim Halil', 'Karaağaçlıoğlu', 'İbrahim Halil Karaağaçlıoğlu', 'False', '10000000454', "
    "'0555 777 88 99', 'Erkek', 1047, 47, '2024-04-15', '2024-04-30', '215'), "
    "('P8', 'none', 'Şükriye', 'Doğan', 'Şükriye Doğan', 'False', '', '0530 888 99 00', 'Kadın', 1048, 48, "
    "'2024-04-29', NULL, '215')",
    "INSERT INTO KARTLABARATUAR (CARI_ID, UNVANI) VALUES ('L1', 'Ege Diş Laboratuvarı')",
    "INSERT INTO LABISLEM (ROWNO, CARI_ID, ISLEMGURUBU, ISLEMADI, VADEGUN, TUTAR, PARABIRIMI) VALUES "
    "('W1', 'L1', '01', 'Metal destekli porselen kuron', 5, 1200, 'TL'), "
    "('W2', 'L1', '01', 'Zirkonyum kuron', 7, 2500, 'TL'), "
    "('W3', 'L1', '02', 'Total protez (üst çene)', 10, 4000, 'TL'), "
    "('W4', 'L1', '03', 'Gece plağı', 3, 900, 'TL')",
    "UPDATE ISLEM SET ISLEMGURUBU = '2' WHERE ISLEMGURUBU IS NULL",
    "REPLACE INTO TARIFEADLARI (ROWNO, ADI) VALUES ('1', 'Genel Tarife'), ('2', 'TDB Tarifesi'), "
    "('3', 'Kurum Tarifesi')",
    "REPLACE INTO KARTKLINIK (ROWNO, UNVANI) VALUES ('0', 'Gülümse Ağız ve Diş Sağlığı Polikliniği')",
};

} // namespace

bool ShotDatabase()
{
    // A second call neither reconnects nor runs the statements again.
    if (g_made)
        return true;
    QTextStream err(stderr);
    // Only the variable's presence is checked here; its value goes to the server parameters the
    // connection reads.
    if (!qEnvironmentVariableIsSet("TOVEK_DB_PORT")) {
        err << "these shots need a database server (TOVEK_DB_*)\n";
        return false;
    }
    // This connection only proves that the server answers; on failure its LastError is the reason
    // printed.
    TDBConnection admin;
    if (!admin.Connect(TestServerParams())) {
        err << "shots: " << admin.LastError() << '\n';
        return false;
    }
    // g_made turns true only after the set-up returns. A failed connect leaves it false, so
    // DropShotDatabase has nothing to drop.
    ClinicDatabaseTest::SetUpTestSuite();
    g_made = true;
    // Results are not checked: a failing statement neither stops the rest nor changes the true
    // returned.
    for (const QString &sql : ChartFixtureStatements())
        DBConnection->Execute(sql);
    for (const char *sql : PatientStatements)
        DBConnection->Execute(QString::fromUtf8(sql));
    return true;
}

void DropShotDatabase()
{
    // std::exchange reads and clears the flag in one step, so a second call returns without
    // tearing down again.
    if (!std::exchange(g_made, false))
        return;
    ClinicDatabaseTest::TearDownTestSuite();
}
