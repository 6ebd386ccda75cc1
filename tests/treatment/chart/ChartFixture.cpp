/*
 * Builds, without running them, the SQL statements that load the shared chart test data. Each
 * table involved is cleared first, then the rows are inserted: two doctors, one institution, four
 * patients, twelve operations, fourteen preloaded treatment rows for patient P1, treatment cards,
 * tooth and follow-up notes, and an anamnesis row. Text values pass through value(), where a null
 * pointer becomes SQL NULL, so an entry can leave a column empty.
 */
#include "ChartFixture.h"

namespace {

// One preloaded TEDAVI row for patient P1; every pointer field may be null to store NULL, and
// Amount is written unquoted.
struct TRow {
    const char *Key, *Dpt, *No, *Operation, *Keyword, *Teeth, *Surfaces, *Date, *State, *Transferred, *Protected,
        *Invoiced, *Deleted;
    int Amount;
};

QString value(const char *text)
{
    // The text goes between single quotes unchanged, while a null pointer gives the unquoted NULL
    // keyword.
    return text ? QStringLiteral("'%1'").arg(QString::fromUtf8(text)) : QStringLiteral("NULL");
}

} // namespace

QStringList ChartFixtureStatements()
{
    // The deletes come before any insert so a rerun starts from the same rows.
    QStringList sql = {
        "DELETE FROM TEDAVI",
        "DELETE FROM TEDAVI_KARTLARI",
        "DELETE FROM ISLEM",
        "DELETE FROM KARTHASTA",
        "DELETE FROM KARTDOKTOR",
        "DELETE FROM KARTANLASMALIKURUM",
        "DELETE FROM DISNOTLARI",
        "DELETE FROM IZLEMNOTLARI",
        "DELETE FROM KARTHASTAANEMNEZ",
        "DELETE FROM TEDAVI_AYAR",
        "INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, SILINDI, PIRIMSEKLI, PRIMYUZDE, CALISMASEKLI) VALUES "
        "('D1', 'Dt. Can Demir', 'False', '01', 30, '02'), ('D2', 'Dt. Elif Şahin', 'False', '02', 0, '02')",
        "INSERT INTO KARTANLASMALIKURUM (CARI_ID, UNVANI, UCRETTARIFESI, ANLASMATIPI) VALUES "
        "('K1', 'Mavi Sigorta', '5', '01')",
        "INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, ADI, SOYADI, UNVANI, SILINDI, DOGUMTARIHI, UCRETTARIFESI, "
        "KURUMREFERANSI, KURUMTARIFE, INDIRIMORANI, HASTADOKTOR, SONISLEMTARIHI) VALUES "
        "('P1', 'none', 'Ayşe', 'Yılmaz', 'Ayşe Yılmaz', 'False', '1990-05-06', '1', '', '', 10, 'D1', "
        "'2024-05-02'), "
        "('P2', 'S2', 'Ali', 'Kaya', 'Ali Kaya', 'False', NULL, '1', '', '', NULL, '', NULL), "
        "('P3', 'none', 'Zeynep', 'Ak', 'Zeynep Ak', 'False', NULL, 'K', 'K1', '7', 'x', '', NULL), "
        "('P4', 'none', 'Mert', 'Can', 'Mert Can', 'False', NULL, '31', '', '', NULL, '', NULL)",
    };
    // Operations: name, keyword, tooth selection, surfaces, hidden in list 1 / list 7.
    struct TOperation {
        // Selection is the DIS_SECIMI tooth-selection kind and Surfaces the BOLGESEL count;
        // Hidden1 and Hidden7 fill ISHIDDEN1 and ISHIDDEN7.
        const char *Id, *Name, *Keyword, *Selection, *Surfaces, *Hidden1, *Hidden7;
    };
    const TOperation operations[] = {
        {"I01", "Kompozit Dolgu", "KOMPOSITDOLGU", "1", "3", nullptr, nullptr},
        {"I02", "Amalgam Dolgu", "AMALGAMDOLGU", "1", "3", "0", nullptr},
        {"I03", "Kanal Tedavisi", "KANAL", "1", "0", nullptr, nullptr},
        {"I04", "Seramik Kuron", "KURON_SERAMIK", "2", "0", nullptr, nullptr},
        {"I05", "İmplant", "IMPLANT", "1", "0", nullptr, nullptr},
        {"I06", "Diş Çekimi", "DISYOK", "1", "0", nullptr, nullptr},
        {"I07", "Braket", "BRAKET", "5", "0", nullptr, nullptr},
        {"I08", "Çürük", "CURUK", "0", "0", nullptr, nullptr},
        {"I09", "Apse", "APSE", "3", "0", nullptr, nullptr},
        {"I10", "Köprü", "KOPRU", "4", "0", nullptr, nullptr},
        {"I11", "Özel Uygulama", "UCAN_DIS", "0", "0", nullptr, "1"},
        {"I12", "Eski Tarife İşlemi", "CAMIONOMER", "1", "5", "1", nullptr},
    };
    // Position in the array gives SIRANO and the prices: the third operation, I03, gets SIRANO 3,
    // 300 TL in list 1 and 210 TL in list 7.
    int order = 0;
    for (const TOperation &o : operations) {
        ++order;
        sql << QStringLiteral("INSERT INTO ISLEM (ISLEM_ID, ISLEMADI, MODELADI, DIS_SECIMI, BOLGESEL, SILINDI, SIRANO, "
                              "TUTAR1, PARABIRIMI1, TUTAR7, PARABIRIMI7, ISHIDDEN1, ISHIDDEN7) VALUES "
                              "(%1, %2, %3, %4, %5, 'False', %6, %7, 'TL', %8, 'TL', %9, %10)")
                   .arg(value(o.Id), value(o.Name), value(o.Keyword), value(o.Selection), value(o.Surfaces))
                   .arg(order)
                   .arg(order * 100)
                   .arg(order * 70)
                   .arg(value(o.Hidden1), value(o.Hidden7));
    }

    // All keys start with "R-", which the tests use to tell preloaded rows from rows the form
    // adds.
    const TRow rows[] = {
        {"R-D1", "D", "0", "Çürük", "CURUK", "16,", "", "2024-01-10", "True", nullptr, nullptr, "E", "False", 0},
        {"R-D2", "D", "0", "Apse", "APSE", "36,", "", "2024-01-10", "True", nullptr, nullptr, nullptr, "False", 0},
        {"R-D3", "D", "0", "Çürük", "CURUK", "21,", "", "2024-01-10", "True", nullptr, nullptr, "E", "True", 0},
        {"R-P1", "DP", "1", "Kompozit Dolgu", "KOMPOSITDOLGU", "15,", "MOD", "2024-01-10", "False", "True", nullptr,
         nullptr, "False", 1500},
        {"R-P2", "DP", "1", "Kanal Tedavisi", "KANAL", "12,", "", "2024-01-10", "False", "False", nullptr, nullptr,
         "False", 2000},
        {"R-P3", "DP", "2", "Seramik Kuron", "KURON_SERAMIK", "11,21,", "", "2024-01-11", "False", nullptr, nullptr,
         nullptr, "False", 9000},
        {"R-T1", "DT", "1", "Kompozit Dolgu", "KOMPOSITDOLGU", "15,", "MOD", "2024-01-15", "False", nullptr, "True",
         "E", "False", 1500},
        {"R-T2", "DT", "1", "Kanal Tedavisi", "KANAL", "12,", "", nullptr, "True", nullptr, nullptr, nullptr, "False",
         2000},
        {"R-T3", "DT", "1", "Özel Uygulama", "UCAN_DIS", "x1,,999,ab", "", "2024-01-16", "True", nullptr, nullptr,
         nullptr, "False", 300},
        {"R-T4", "DT", "3", "İmplant", "IMPLANT", "36,", "", "2024-02-01", "True", nullptr, nullptr, "E", "False",
         25000},
        {"R-T5", "DT", "3", "Seramik Kuron", "KURON_SERAMIK", "11,21,", "", "2024-03-05", "True", nullptr, nullptr,
         nullptr, "False", 9000},
        {"R-T6", "DT", "4", "Braket", "BRAKET", "13,14,15,", "", "2024-04-01", "True", nullptr, nullptr, nullptr,
         "False", 4000},
        {"R-T7", "DT", "6", "Diş Çekimi", "DISYOK", "46,", "", "2024-05-02", "True", nullptr, nullptr, nullptr, "False",
         800},
        {"R-T8", "DT", "6", "Amalgam Dolgu", "AMALGAMDOLGU", "14,45,", "BOD", "2024-05-02", "True", nullptr, nullptr,
         nullptr, "False", 700},
    };
    for (const TRow &r : rows)
        sql << QStringLiteral("INSERT INTO TEDAVI (ROWNO, HASTA_ID, SUBE_ID, DPT, TEDAVINO, ISLEM, MODELADI, DIS_ID, "
                              "YAPILANBOLGE, TARIH, SAAT, DURUM, DOKTOR_ID, TUTAR, PARABIRIMI, AKTARILDI, KORUMA, "
                              "FATURALIMI, ISDELETED, SILINDI) VALUES (%1, 'P1', 'none', %2, %3, %4, %5, %6, %7, %8, "
                              "'10:00:00', %9, 'D1', %10, 'TL', %11, %12, %13, %14, 'False')")
                   .arg(value(r.Key), value(r.Dpt), value(r.No), value(r.Operation), value(r.Keyword), value(r.Teeth),
                        value(r.Surfaces), value(r.Date), value(r.State))
                   .arg(r.Amount)
                   .arg(value(r.Transferred), value(r.Protected), value(r.Invoiced), value(r.Deleted));
    // Card K-T4 (number 4) is the only active treatment card, which is the TEDAVINO new treatment
    // rows receive in ChartAdding.
    sql << "INSERT INTO TEDAVI_KARTLARI (ROWNO, HASTA_ID, KART_TIPI, TEDAVINO, TEDAVI_ADI, AKTIF) VALUES "
           "('K-T4', 'P1', 'T', '4', 'Ortodonti', 'True'), ('K-T6', 'P1', 'T', '6', 'Protez', 'False'), "
           "('K-P1', 'P1', 'P', '1', 'İlk Plan', 'False')"
        << "INSERT INTO DISNOTLARI (ROWNO, HASTAID, DISNO, TARIH) VALUES ('N1', 'P1', '16', '2024-01-10'), "
           "('N2', 'P1', '36', '2024-01-11'), ('N3', 'P1', '16', '2024-01-12')"
        << "INSERT INTO IZLEMNOTLARI (ROWNO, HASTAID, TARIH) VALUES ('Z1', 'P1', '2024-01-10')"
        << "INSERT INTO KARTHASTAANEMNEZ (HASTA_ID, KOD1, KOD2) VALUES ('P1', 'True', 'False')";
    // The caller runs the statements in list order.
    return sql;
}
