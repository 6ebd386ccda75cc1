// The patient list over 200,000 patients: "Tüm Liste#F8" against the same
// select opened bare, a sort by a column, and activating a patient, on the
// test server (TOVEK_DB_* as for the tests), offscreen.
// Run: QT_QPA_PLATFORM=offscreen build/bench/patients/PatientListBench
#include "BenchDatabase.h"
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The suite setup comes before the inserts, and the matching teardown at the end closes it.
    ClinicDatabaseTest::SetUpTestSuite();
    QTemporaryDir folder;
    // ProgramFolder points to an empty temporary folder, which is removed when `folder` goes out
    // of scope.
    ProgramFolder = folder.path();
    // First names cycle over six values and surnames over seven, so the sort by UNVANI below works
    // on 200,000 distinct values ('Hasta 1', 'Hasta 2', and so on).
    DatabaseTest::Exec(
        "INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, DOSYANO, ADI, SOYADI, UNVANI, TCNO, CEPTELEFONU, CINSIYET, ULKE, "
        "SILINDI, KAYITTARIHI, RISK_TUTARI) SELECT CONCAT('H', seq), 'none', seq, ELT(1 + seq % 6, 'Ayşe', 'Ali', "
        "'Mehmet', 'Işıl', 'Zeynep', 'Can'), ELT(1 + seq % 7, 'Kaya', 'Demir', 'Yılmaz', 'Çelik', 'Öztürk', 'Şahin', "
        "'Aydın'), CONCAT('Hasta ', seq), LPAD(seq, 11, '1'), CONCAT('0555', seq), 'Kadın', '215', 'False', "
        "DATE_SUB('2026-12-01', INTERVAL seq % 3000 DAY), 0 FROM seq_1_to_200000");
    const int runs = 3;
    TClientDataSet bare;
    // The bare open of the same select the list uses is the baseline for the ratio printed below.
    const double bareMs = BestMilliseconds(runs, [&] { DataSetOpen(bare, PatientFullListSelect()); });
    TLib_HastaTakip_FormHastaTakibi list;
    list.show();
    // processEvents inside the timed call counts work the form posts to the event loop.
    const double listMs = BestMilliseconds(runs, [&] {
        list.LoadFullList();
        QApplication::processEvents();
    });
    const double sortMs = BestMilliseconds(runs, [&] {
        list.SortBy(QStringLiteral("UNVANI"));
        QApplication::processEvents();
    });
    // A patient in the middle of the data is made active before its activation is timed.
    ActivePatientId = QStringLiteral("H100000");
    const double activateMs = BestMilliseconds(runs, [&] {
        list.ActivatePatient();
        QApplication::processEvents();
    });
    // The row count comes from the list's own dataset after the last action.
    std::printf("rows %d: bare select %.1f ms, Tüm Liste %.1f ms (%.2fx), sort by UNVANI %.1f ms, activation %.1f "
                "ms\n",
                list.DataSetHastaListesi->RecordCount(), bareMs, listMs, listMs / bareMs, sortMs, activateMs);
    ClinicDatabaseTest::TearDownTestSuite();
    return 0;
}
