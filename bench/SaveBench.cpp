// The save of 10,000 changed rows (SaveDataSetQuiet: one unit of UPDATEs with
// their journal rows, then the reload) against the same statements and
// journal inserts sent bare in one transaction, and against the way saves
// went before (each statement and its journal row committed on their own,
// keys that waited for the clock to move).  On the test server (TOVEK_DB_* as
// for the tests).  Run: build/bench/SaveBench [rows, default 10000]
//                       [rows of the old way, default 1000: it commits twice per row]
#include "DataSetSave.h"
#include "Database.h"
#include "DateUtils.h"
#include "Session.h"
#include "BenchDatabase.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
// Edits `rows` rows of the open dataset (two fields each) with values of `tag`.
void editRows(TClientDataSet &ds, int rows, const QString &tag)
{
    int n = 0;
    for (ds.First(); !ds.Eof() && n < rows; ds.Next(), ++n) {
        ds.Edit();
        ds.FieldByName("ADI")->SetAsString(tag + QString::number(n));
        ds.FieldByName("TUTAR")->SetAsFloat(n * 0.5 + tag.size());
        ds.Post();
    }
}

// The statements a save of `rows` edited rows sends, without sending them.
QStringList statementsOf(TClientDataSet &ds, int rows, const QString &tag)
{
    editRows(ds, rows, tag);
    TClientDataSet delta;
    ds.GetDelta(delta);
    ds.CancelUpdates();
    return ChangeStatements(delta, TableNameOfSQL(ds.CommandText));
}

// Bare: each statement after its journal insert, keys counted up, in one
// transaction (`oneTransaction`) or each committed on its own.
double bare(const QStringList &statements, bool oneTransaction)
{
    const auto start = TBenchClock::now();
    if (oneTransaction)
        DBConnection->Execute("START TRANSACTION");
    qint64 key = 100000000000000000LL;
    for (const QString &s : statements) {
        DBConnection->Execute(JournalInsert(QString::number(++key), SessionUserId, s));
        DBConnection->Execute(s);
    }
    if (oneTransaction)
        DBConnection->Execute("COMMIT");
    return SecondsSince(start);
}

// The save as it was: a key that waits for the clock, the journal row and the
// statement each committed on its own, then the reload.
double oldSave(TClientDataSet &ds, const QStringList &statements)
{
    const auto start = TBenchClock::now();
    for (const QString &s : statements) {
        const qint64 at = QDateTime::currentMSecsSinceEpoch();
        while (QDateTime::currentMSecsSinceEpoch() == at) {
        }
        DBConnection->Execute(JournalInsert(TimeStampDigits(), SessionUserId, s));
        DBConnection->Execute(s);
    }
    DataSetOpen(ds, ds.CommandText);
    return SecondsSince(start);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int oldRows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    const TBenchDatabase database("savebench", TBenchDatabase::WithJournal);
    if (!database.Ok())
        return 1;
    DBConnection->Execute("CREATE TABLE BENCH (ROWNO VARCHAR(30) PRIMARY KEY, HASTA_ID VARCHAR(30), ADI VARCHAR(50), "
                          "SOYADI VARCHAR(50), TARIH DATE, TUTAR DECIMAL(15,2), ADET INT, ACIKLAMA VARCHAR(200)) "
                          "DEFAULT CHARSET=latin5");
    DBConnection->Execute(
        QStringLiteral("INSERT INTO BENCH SELECT LPAD(seq, 8, '0'), seq % 977, 'Ayşe Gül', 'Çağlayan', "
                       "'2024-03-12', seq * 1.25, seq, 'Dolgu tedavisi' FROM seq_1_to_%1")
            .arg(rows));
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From BENCH");

    double save = 1e9, bareOne = 1e9;
    for (int i = 0; i < 3; ++i) {
        DBConnection->Execute("DELETE FROM SQL_LOG");
        bareOne = std::min(bareOne, bare(statementsOf(ds, rows, QStringLiteral("b%1-").arg(i)), true));
        DBConnection->Execute("DELETE FROM SQL_LOG");
        editRows(ds, rows, QStringLiteral("s%1-").arg(i));
        const auto start = TBenchClock::now();
        SaveDataSetQuiet(ds);
        save = std::min(save, SecondsSince(start));
    }
    std::printf("save of %d changed rows: SaveDataSetQuiet %.3f s, bare in one transaction %.3f s, ratio %.2f\n", rows,
                save, bareOne, save / bareOne);

    if (oldRows > 0) {
        DBConnection->Execute("DELETE FROM SQL_LOG");
        const double bareAuto = bare(statementsOf(ds, oldRows, "a-"), false);
        DBConnection->Execute("DELETE FROM SQL_LOG");
        const double before = oldSave(ds, statementsOf(ds, oldRows, "o-"));
        DBConnection->Execute("DELETE FROM SQL_LOG");
        const double bareOneSmall = bare(statementsOf(ds, oldRows, "t-"), true);
        std::printf("the save as it was, %d rows: %.3f s (%.2f ms a row); bare with autocommit %.3f s, bare in one "
                    "transaction %.3f s; before / bare in one transaction %.2f\n",
                    oldRows, before, before * 1000 / oldRows, bareAuto, bareOneSmall, before / bareOneSmall);
    }
    return 0;
}
