// The patient list over 200,000 patients: "Tüm Liste#F8" against the same
// select opened bare, a sort by a column, and activating a patient, on the
// test server (TOVEK_DB_* as for the tests), offscreen.
// Run: QT_QPA_PLATFORM=offscreen build/bench/patients/PatientListBench
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_HastaTakip_FormHastaTakibi.h"
#include "PatientSql.h"
#include "Session.h"

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {
double ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}
template <class F> double best(int runs, F &&f)
{
    double t = 1e12;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        t = std::min(t, ms(start));
    }
    return t;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ClinicDatabaseTest::SetUpTestSuite();
    QTemporaryDir folder;
    ProgramFolder = folder.path();
    DatabaseTest::Exec(
        "INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, DOSYANO, ADI, SOYADI, UNVANI, TCNO, CEPTELEFONU, CINSIYET, ULKE, "
        "SILINDI, KAYITTARIHI, RISK_TUTARI) SELECT CONCAT('H', seq), 'none', seq, ELT(1 + seq % 6, 'Ayşe', 'Ali', "
        "'Mehmet', 'Işıl', 'Zeynep', 'Can'), ELT(1 + seq % 7, 'Kaya', 'Demir', 'Yılmaz', 'Çelik', 'Öztürk', 'Şahin', "
        "'Aydın'), CONCAT('Hasta ', seq), LPAD(seq, 11, '1'), CONCAT('0555', seq), 'Kadın', '215', 'False', "
        "DATE_SUB('2026-12-01', INTERVAL seq % 3000 DAY), 0 FROM seq_1_to_200000");
    const int runs = 3;
    TClientDataSet bare;
    const double bareMs = best(runs, [&] { DataSetOpen(bare, PatientFullListSelect()); });
    TLib_HastaTakip_FormHastaTakibi list;
    list.show();
    const double listMs = best(runs, [&] {
        list.LoadFullList();
        QApplication::processEvents();
    });
    const double sortMs = best(runs, [&] {
        list.SortBy(QStringLiteral("UNVANI"));
        QApplication::processEvents();
    });
    ActivePatientId = QStringLiteral("H100000");
    const double activateMs = best(runs, [&] {
        list.ActivatePatient();
        QApplication::processEvents();
    });
    std::printf("rows %d: bare select %.1f ms, Tüm Liste %.1f ms (%.2fx), sort by UNVANI %.1f ms, activation %.1f "
                "ms\n",
                list.DataSetHastaListesi->RecordCount(), bareMs, listMs, listMs / bareMs, sortMs, activateMs);
    ClinicDatabaseTest::TearDownTestSuite();
    return 0;
}
