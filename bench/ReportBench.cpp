// The report engine over 10,000 detail rows: laying out, the first page as
// the preview shows it, and the whole PDF.
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportRender.h"
#include "OrsFormat.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The template has a page header with page numbers, a detail band bound to the DATABAND table with
// a plain field, a date field and a two-decimal right-aligned number, and a summary band that sums
// TUTAR over DATABAND.
const char Template[] =
    "TOVEKREPORT 1\n"
    "band kind=pageheader height=8\ntext x=0 y=0 w=190 h=6 text=\"Sayfa {PAGE} / {PAGES}\"\n"
    "band kind=detail height=5 table=DATABAND\n"
    "field x=0 y=0 w=60 h=5 column=ADI\nfield x=60 y=0 w=40 h=5 column=TARIH format=date:dd.MM.yyyy\n"
    "field x=100 y=0 w=40 h=5 column=TUTAR format=number:2 align=right\n"
    "band kind=summary height=6\nfield x=100 y=0 w=40 h=6 table=DATABAND column=TUTAR total=sum\n"
    "end\n";

struct Fixture {
    report::MemoryData data;
    std::shared_ptr<const report::Document> doc;
    Fixture()
    {
        // The column names match the `column=` names in the template; rows are given in the same
        // order ADI, TARIH, TUTAR.
        auto table = std::make_unique<report::MemoryTable>(
            QStringList{QStringLiteral("ADI"), QStringLiteral("TARIH"), QStringLiteral("TUTAR")});
        for (int i = 0; i < 10000; ++i)
            table->AddRow({QStringLiteral("Hasta %1 Çağlayan").arg(i), QDate(2024, 1, 1).addDays(i % 365), i * 1.25});
        // The table is registered under DATABAND, the name the detail and summary bands refer to.
        data.Add(QStringLiteral("DATABAND"), std::move(table));
        doc = std::make_shared<const report::Document>(report::ReadOrs(Template));
    }
};

Fixture &fixture()
{
    // Built on the first call and then shared by all three benchmarks; that first call happens
    // inside a benchmark run, after main has created the application.
    static Fixture f;
    return f;
}

void LayOut10000Rows(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(report::LayOut(fixture().doc, fixture().data));
}

void FirstPageOf10000Rows(benchmark::State &state)
{
    for (auto _ : state) {
        // The layout is redone in every iteration, so this time is layout plus rendering page 0 at
        // 96 dpi.
        const report::Layout layout = report::LayOut(fixture().doc, fixture().data);
        benchmark::DoNotOptimize(report::RenderPageImage(layout, 0, 96));
    }
}

void Pdf10000Rows(benchmark::State &state)
{
    // One temporary directory serves all iterations; each run writes the same r.pdf again, and the
    // directory is removed when `dir` goes out of scope.
    QTemporaryDir dir;
    for (auto _ : state) {
        const report::Layout layout = report::LayOut(fixture().doc, fixture().data);
        QString error;
        if (!report::WritePdf(layout, dir.filePath(QStringLiteral("r.pdf")), &error))
            state.SkipWithError(error.toStdString().c_str());
    }
}

} // namespace

BENCHMARK(LayOut10000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPageOf10000Rows)->Unit(benchmark::kMillisecond);
// Only the PDF benchmark has a fixed count of three iterations; the other two let the library
// choose.
BENCHMARK(Pdf10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform so the benchmark runs without a display, while a
    // platform the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Runs after the application is built, so the library sees the arguments that remain; it
    // removes the benchmark flags it recognises.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
