// The data grid over 500 and over 50,000 rows: a full repaint at the top and
// at the bottom, a page of scrolling with its repaint, a tick by Space with
// its repaint, and the title box ticking every row, also under a filter as
// the lists filtered while the user types have one.  The per-step costs must
// not grow with the rows.  Run: QT_QPA_PLATFORM=offscreen build/bench/ODBGridBench
//
// Measured (RelWithDebInfo, offscreen, 1000 x 560 grid, about 28 rows in sight):
//      500 rows: paint 2.1 ms, page down + paint 2.2 ms, tick + paint 2.2 ms, tick every row  4 ms
//   50,000 rows: paint 2.1 ms, page down + paint 2.8 ms, tick + paint 2.3 ms, tick every row 44 ms
//   50,000 rows under a filter: the same, tick every row 65 ms
#include "Application.h"
#include "DataSets.h"
#include "ODBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <cstdio>

namespace {

double ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void fill(TClientDataSet &ds, int rows)
{
    ds.BeginLoad({{"SEC", TFieldType::String, 5},
                  {"ADI", TFieldType::String, 40},
                  {"DOGUMTARIHI", TFieldType::Date},
                  {"BAKIYE", TFieldType::Float},
                  {"RENK", TFieldType::String, 3},
                  {"KOYU", TFieldType::String, 1},
                  {"_RENK", TFieldType::String, 20}});
    ds.ReserveRows(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        const QByteArray cells[] = {r % 3 ? "False" : "True",
                                    QStringLiteral("Hasta Adı Soyadı %1").arg(r).toUtf8(),
                                    "1984-05-06",
                                    QByteArray::number(r * 12.5),
                                    QByteArray::number(r % 15),
                                    r % 7 ? "" : "E",
                                    r % 11 ? "" : "clMoneyGreen"};
        const char *data[7];
        unsigned long lengths[7];
        for (int i = 0; i < 7; ++i) {
            data[i] = cells[i].constData();
            lengths[i] = cells[i].size();
        }
        ds.AppendLoadedRow(TRecordBuffer::FromCells(7, data, lengths));
    }
    ds.EndLoad();
}

// The mean time of `times` runs of `step`, in milliseconds.
template <typename Step> double mean(int times, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        step();
    return ms(start) / times;
}

void run(int rows, bool filtered)
{
    TClientDataSet ds;
    fill(ds, rows);
    if (filtered) { // as a list filtered while the user types
        ds.SetFilter("ADI LIKE '%Hasta%'");
        ds.SetFiltered(true);
    }
    TODBGrid grid;
    grid.resize(1000, 560);
    grid.SetRowSelect(true);
    grid.SetColumns({{"SEC", "", 19, "CHECKBOX", 7, true, {}},
                     {"ADI", "Adı Soyadı", 100, "", StretchColumnMark, true, {}},
                     {"DOGUMTARIHI", "Doğum Tarihi", 90, "", 7, true, {}},
                     {"BAKIYE", "Bakiye", 90, "", 7, true, {}},
                     {"RENK", "Renk", 40, "COLOR", 7, true, {}}});
    auto start = std::chrono::steady_clock::now();
    grid.SetDataSource(&ds);
    const double attach = ms(start);
    grid.show();
    QCoreApplication::processEvents();
    grid.setFocus();

    const double paintTop = mean(20, [&] { grid.viewport()->repaint(); });
    QScrollBar *bar = grid.verticalScrollBar();
    const double page = mean(50, [&] {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        grid.viewport()->repaint();
    });
    bar->setValue(bar->maximum());
    const double paintBottom = mean(20, [&] { grid.viewport()->repaint(); });
    ds.Last();
    const double tick = mean(50, [&] {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(&grid, &space);
        grid.viewport()->repaint();
    });
    start = std::chrono::steady_clock::now();
    grid.TitleReleased(0);
    grid.viewport()->repaint();
    const double all = ms(start);
    std::printf("%6d rows%s: attach %7.2f ms, paint top %5.2f ms, page down + paint %5.2f ms, paint bottom %5.2f ms, "
                "tick + paint %5.2f ms, tick every row %8.1f ms\n",
                rows, filtered ? ", filtered" : "", attach, paintTop, page, paintBottom, tick, all);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TovekApplication app(argc, argv);
    for (int rows : {500, 50000})
        run(rows, false);
    run(50000, true);
    return 0;
}
