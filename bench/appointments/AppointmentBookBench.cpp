// The appointment book's week view over 10 resources and 2,000 appointments
// on the test server (TOVEK_DB_* as for the tests), offscreen: the load
// against the same select opened bare, a full repaint of the grid, and
// scrolling it; then the repaint again with 20,000 rows of other weeks in the
// table, which must not change it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/appointments/AppointmentBookBench
#include "BenchDatabase.h"
#include "BookLayout.h"
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_Planner_FormRandevuDefteri.h"
#include "Planner.h"
#include "Session.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

// Appointments of 10 doctors from Monday 1 June 2026 on, `weeks` weeks, 2,000 a week, 08:00 to 19:45.
void insertAppointments(int first, int count)
{
    DatabaseTest::Exec(
        QStringLiteral(
            "INSERT INTO RANDEVU (ROWNO, KAYNAKID, ADISOYADI, TARIH, SAATSTART, DAKKA, CHECKBOX, KONU, ACIKLAMA, "
            "SILINDI) "
            "SELECT CONCAT('R', seq), CONCAT('DOK-D', seq % 10), CONCAT('Hasta ', seq), "
            "DATE_ADD('2026-06-01', INTERVAL (seq DIV 2000) * 7 + seq % 5 DAY), "
            "CONCAT(LPAD(8 + (seq DIV 10) % 12, 2, '0'), ':', LPAD(15 * (seq % 4), 2, '0')), 15 + 15 * (seq % 3), "
            "ELT(1 + seq % 5, '11', '12', '3', '4', ''), 'Kontrol', 'Not', 'False' FROM seq_%1_to_%2")
            .arg(first)
            .arg(first + count - 1));
}

double repaint(TPlanner &grid)
{
    return BestMilliseconds(5, [&] { grid.viewport()->repaint(); });
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ClinicDatabaseTest::SetUpTestSuite();
    QTemporaryDir folder;
    ProgramFolder = folder.path();
    DatabaseTest::Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, SIRANO, SUBE_ID, SILINDI, RANDEVURENK, "
                       "RANDEVUDAVARMI) SELECT CONCAT('D', seq), CONCAT('Doktor ', seq), seq, 'none', 'False', "
                       "seq % 15, 'True' FROM seq_0_to_9");
    DatabaseTest::Exec("INSERT INTO CALISMASAATLERI (ROWNO, SUBE_ID, SAATSTART, SAATSTOP, GUNSAYISI, ZAMANARALIGI, "
                       "KAYNAK_TIPI) VALUES ('0', 'none', '8', '20', '7', '15', '01')");
    insertAppointments(0, 2000);

    TLib_Planner_FormRandevuDefteri book;
    book.resize(1024, 600);
    book.show();
    QApplication::processEvents();
    book.SetUpPlanner();
    book.SetView(TBookView::Week);
    book.ComboTuru->setCurrentText(QStringLiteral("Tarih/Kaynak"));
    book.Calendar->setSelectedDate(QDate(2026, 6, 1));
    const TDayRange week = BookRange(TBookView::Week, QDate(2026, 6, 1), 7);
    const QString select = BookLoadSelect(QStringLiteral("RANDEVU"), week, QString());
    const int runs = 30; // best of many: the machine may be busy
    TClientDataSet bare;
    // Taken in turns, so that a busy spell of the server weighs on both alike.
    double bareMs = 1e12, loadMs = 1e12;
    for (int run = 0; run < runs; ++run) {
        bareMs = std::min(bareMs, BestMilliseconds(1, [&] { DataSetOpen(bare, select); }));
        loadMs = std::min(loadMs, BestMilliseconds(1, [&] { book.Reload(); }));
    }
    const double buildMs = BestMilliseconds(runs, [&] { book.ShowRows(); });
    TPlanner &grid = *book.GridHaftalik;
    const double paintMs = repaint(grid);
    const double scrollMs =
        BestMilliseconds(runs,
                         [&] {
                             for (int step = 0; step < 10; ++step) {
                                 grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() +
                                                                    grid.Scale().RowHeight * 4);
                                 grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value() +
                                                                      grid.Columns().Width * 3);
                                 grid.viewport()->repaint();
                             }
                             grid.verticalScrollBar()->setValue(0);
                             grid.horizontalScrollBar()->setValue(0);
                         }) /
        10;
    const size_t items = grid.Items().size();

    insertAppointments(2000, 20000);
    book.Reload();
    const double paintWithMoreRowsMs = repaint(grid);
    std::printf("week of %d columns, %zu items: bare select %.1f ms, load %.1f ms (%.2fx; the items and the grid alone "
                "%.1f ms), repaint %.2f ms, scroll "
                "step with repaint %.2f ms, repaint with 20,000 rows of other weeks in the table %.2f ms\n",
                grid.Columns().Count, items, bareMs, loadMs, loadMs / bareMs, buildMs, paintMs, scrollMs,
                paintWithMoreRowsMs);
    ClinicDatabaseTest::TearDownTestSuite();
    return 0;
}
