// Times of the dump and the restore of a database of `rows` rows (default
// 1,000,000) against mariadb-dump and the mariadb client run alone on the
// same data, and of the load of the shipped default data.  Needs the test
// server (TOVEK_DB_*); run: BackupBench [rows]
#include "DefaultDataImport.h"
#include "MariaDbTools.h"
#include "Session.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

TMariaDbAccount account(const QString &database)
{
    // The test server settings are reused with only the database swapped, so every tool run uses
    // the same host and user.
    TDBConnection::Params p = TestServerParams();
    p.database = database;
    return AccountOf(p);
}

// Returns wall-clock seconds from start to exit, process start-up included.
double runAlone(const QString &program, const QStringList &arguments, const QString &input)
{
    QProcess process;
    // Output is discarded, so writing to the console doesn't add to the time.
    process.setStandardOutputFile(QProcess::nullDevice());
    // Standard input is fed from the file only when one is given; the restore uses this, the dump
    // does not.
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    QElapsedTimer t;
    t.start();
    process.start(program, arguments);
    // A timeout of −1 waits with no limit.
    process.waitForFinished(-1);
    // A failing tool is reported on stderr, but its time is still returned and printed.
    if (process.exitCode() != 0)
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), process.readAllStandardError().constData());
    return t.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi yields 0 for text that is not a number, which inserts no rows.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    TDBConnection admin;
    if (!admin.Connect(TestServerParams())) {
        std::fprintf(stderr, "test server: %s\n", qPrintable(admin.LastError()));
        return 1;
    }
    const QString db = QStringLiteral("tovek_bench_backup");
    // Databases left by an earlier, interrupted run are dropped first, so the CREATE statements
    // below can succeed.
    for (const QString &name : {db, db + "_a", db + "_b", db + "_c"})
        admin.Execute("DROP DATABASE IF EXISTS " + name);
    admin.Execute("CREATE DATABASE " + db);
    admin.Execute("CREATE TABLE " + db +
                  ".HAREKET (ID INT PRIMARY KEY, AD VARCHAR(100), TUTAR DOUBLE, GUN DATE, NOTU VARCHAR(200))");
    // The data mixes Turkish letters, a quote and a backslash in NOTU, and NULL on every seventh
    // row, so both tools must escape these. GUN cycles over 3000 days.
    admin.Execute(QStringLiteral("INSERT INTO %1.HAREKET SELECT seq, CONCAT('Çağrı Şık ', seq), seq * 1.25, "
                                 "'2024-05-07' + INTERVAL (seq MOD 3000) DAY, IF(seq MOD 7 = 0, NULL, "
                                 "CONCAT('O''Neil \\\\ ', seq)) FROM %1.seq_1_to_%2")
                      .arg(db)
                      .arg(rows));
    QTemporaryDir folder;

    QElapsedTimer t;
    t.start();
    // Our dump writes bench.sql into the temporary folder; both restores below read that same
    // file.
    const TToolResult dumped = DumpDatabase(account(db), folder.path(), "bench", nullptr);
    const double ours = t.elapsed() / 1000.0;
    if (!dumped.Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(dumped.Message));
        return 1;
    }
    // The option file carries the account for both client tools, so they connect exactly as our
    // code does.
    const TClientOptionFile options(account(db));
    const double alone = runAlone(
        "mariadb-dump", DumpArguments(options.Argument(), db, {"hareket"}, folder.filePath("alone.sql")), QString());
    std::printf("dump of %d rows: ours %.2f s, mariadb-dump alone %.2f s, ratio %.2f\n", rows, ours, alone,
                ours / alone);

    admin.Execute("CREATE DATABASE " + db + "_a");
    // The plain client restores into _a and ours into _b, so each restore starts on an empty
    // database.
    const double clientAlone =
        runAlone("mariadb", ClientArguments(options.Argument(), db + "_a"), folder.filePath("bench.sql"));
    t.restart();
    const TToolResult restored = RestoreDatabase(account(db + "_b"), folder.filePath("bench.sql"), nullptr);
    const double restore = t.elapsed() / 1000.0;
    // A failed restore is still timed and is marked in the output line.
    std::printf("restore of %d rows: ours %.2f s, mariadb alone %.2f s, ratio %.2f%s\n", rows, restore, clientAlone,
                restore / clientAlone, restored.Ok ? "" : " (failed)");

    admin.Execute("CREATE DATABASE " + db + "_c");
    // The global connection is pointed at the empty _c database before the default data is loaded
    // into it.
    InitDBConnection(TestServerParams().host, db + "_c", TestServerParams().user, TestServerParams().password);
    ConnectDatabase();
    ProgramFolder = QStringLiteral(TOVEK_SOURCE_DIR "/data");
    TDBConnection::Params p = TestServerParams();
    p.database = db + "_c";
    t.restart();
    const TImportReport report = ImportDefaultData(p, ProgramFolder + "/DefaultData", "12345", nullptr);
    std::printf("default data load: %.2f s%s\n", t.elapsed() / 1000.0, report.Verified ? "" : " (incomplete)");
    // All four databases are dropped again, so repeated runs start clean.
    for (const QString &name : {db, db + "_a", db + "_b", db + "_c"})
        admin.Execute("DROP DATABASE IF EXISTS " + name);
    return 0;
}
