// What the benchmark programs share: a database of their own on the test
// server (TOVEK_DB_* as for the tests), made the database layer's shared
// connection while it lives and dropped at the end, and the clock.
#pragma once
#include <QString>

#include <algorithm>
#include <chrono>

class TBenchDatabase {
  public:
    enum TJournal { NoJournal, WithJournal };
    // "tovek_<name>_<process id>"; WithJournal also makes SQL_LOG.
    explicit TBenchDatabase(const char *name, TJournal journal = NoJournal);
    ~TBenchDatabase();
    TBenchDatabase(const TBenchDatabase &) = delete;
    TBenchDatabase &operator=(const TBenchDatabase &) = delete;

    // False, with the reason on standard error, when the server could not be used.
    bool Ok() const { return ok_; }
    const QString &Name() const { return name_; }

  private:
    QString name_;
    bool ok_ = false;
};

using TBenchClock = std::chrono::steady_clock;
inline double SecondsSince(TBenchClock::time_point since)
{
    return std::chrono::duration<double>(TBenchClock::now() - since).count();
}
inline double MillisecondsSince(TBenchClock::time_point since)
{
    return SecondsSince(since) * 1000;
}
// The fastest of `runs` runs of `work`, in milliseconds.
template <class Work> double BestMilliseconds(int runs, Work &&work)
{
    double best = 1e12;
    for (int i = 0; i < runs; ++i) {
        const auto start = TBenchClock::now();
        work();
        best = std::min(best, MillisecondsSince(start));
    }
    return best;
}
