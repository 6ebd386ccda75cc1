// Fills 100,000 rows x 30 fields into a TClientDataSet through Append/Post
// and walks them reading every cell.  Run: build/bench/DataSetBench
#include "DataSets.h"

#include <chrono>
#include <cstdio>

namespace {
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

int main()
{
    constexpr int rows = 100000, fields = 30;
    TClientDataSet ds;
    for (int f = 0; f < fields; ++f) {
        // Field types cycle by column index, so F0 is Integer, F1 String, F2 Float, F3 Integer
        // again, giving 10 columns of each type.
        const TFieldType type = f % 3 == 0 ? TFieldType::Integer : (f % 3 == 1 ? TFieldType::String : TFieldType::Float);
        ds.FieldDefs.push_back({QStringLiteral("F%1").arg(f), type, 40});
    }
    // Must follow all FieldDefs, so the 30 columns exist before the first Append.
    ds.CreateDataSet();
    const QString text = QStringLiteral("Şişli Çağlayan ");
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rows; ++r) {
        ds.Append();
        for (int f = 0; f < fields; ++f) {
            TField *field = ds.Fields(f);
            // The same f % 3 rule as the types, so each cell is set through the setter matching
            // its field's type.
            if (f % 3 == 0)
                field->SetAsInteger(r + f);
            else if (f % 3 == 1)
                field->SetAsString(text);
            else
                field->SetAsFloat(r * 0.25);
        }
        // Each appended row is posted before the next Append starts a new one.
        ds.Post();
    }
    const double fill = seconds(start);
    start = std::chrono::steady_clock::now();
    // Sums the text length of every cell, so the reads of the walk feed a printed result.
    qint64 checksum = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        for (int f = 0; f < fields; ++f)
            checksum += ds.Fields(f)->AsString().size();
    const double walk = seconds(start);
    std::printf("fill %d x %d: %.3f s, walk: %.3f s, total %.3f s (checksum %lld)\n", rows, fields, fill, walk,
                fill + walk, static_cast<long long>(checksum));
    return 0;
}
