// The tooth under the pointer on the chart's panorama: 10,000 pointer
// positions swept over an 800 x 300 panorama, through the chart's hover
// handler (the hit test and the tooth label of the floating panel), and the
// hit test alone.  Runs without a database: the hover asks none.
// Run: QT_QPA_PLATFORM=offscreen build/bench/treatment/HoverToothBench
#include "ChartAdding.h"
#include "Lib_Tedavi_Form_Main.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Moves = 10000;

QPoint sweep(int i, QSize size)
{
    // Back and forth over both jaws, as a hand moves across the mouth.
    const int x = (i * 7) % size.width();
    const int y = (i / 97 % 2) ? size.height() / 4 : size.height() * 3 / 4;
    return {x, y};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TLib_Tedavi_Form_Main form;
    form.PanelPano->resize(800, 300);
    const QSize size = form.PanelPano->size();

    int hits = 0;
    auto start = Clock::now();
    for (int i = 0; i < Moves; ++i) {
        const QPoint p = sweep(i, size);
        hits += HoverToothAt(p.x(), p.y(), size.width(), size.height(), (i & 1) != 0) > 0;
    }
    const double pure = std::chrono::duration<double, std::micro>(Clock::now() - start).count();

    start = Clock::now();
    for (int i = 0; i < Moves; ++i)
        form.HoverAt(sweep(i, size));
    const double handler = std::chrono::duration<double, std::micro>(Clock::now() - start).count();

    std::printf("hit test alone: %d positions, %.3f us each (%d on a tooth)\n", Moves, pure / Moves, hits);
    std::printf("hover handler:  %d positions, %.3f us each (goal: well under 1000 us)\n", Moves, handler / Moves);
    return handler / Moves < 1000 ? 0 : 1;
}
