/*
 * Runs the database layer against a test server. It opens selects into TClientDataSet with their
 * field definitions, exercises the count and lookup helpers, and checks the journalled writes
 * (ExecSQLLogged, SQLGonder, SQLGonderUnit, TLoggedUnit) that store each statement in SQL_LOG. It
 * also covers retries after failures, TDBTransaction nesting and the quiet variants. The suite
 * creates the tables once, and SetUp resets KARTHASTA to two rows and empties the journal before
 * each test.
 */
#include "Database.h"
#include "DateUtils.h"
#include "Recovery.h"
#include "Lib_TovekMessage.h"
#include "Session.h"
#include "TestDatabase.h"

namespace {

class DatabaseLayer : public DatabaseTest {
protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        Exec("CREATE TABLE KARTHASTA (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, ADI VARCHAR(50), SOYADI VARCHAR(50), "
             "TUTAR DECIMAL(15,2), ORAN DOUBLE, ADET INT, KUCUK SMALLINT, BUYUK BIGINT, DOGUMTARIHI DATE, "
             "KAYITZAMANI DATETIME, SAAT TIME, NOTLAR TEXT) DEFAULT CHARSET=latin5");
    }

    void SetUp() override
    {
        Exec("DELETE FROM KARTHASTA");
        Exec("DELETE FROM SQL_LOG");
        // Row '1' holds a value of every column type, including a leap-day date, Turkish letters
        // and a name padded with spaces. Row '2' is mostly NULL with a padded ' b '.
        Exec("INSERT INTO KARTHASTA VALUES ('1', 'ALİ', ' ŞİMŞEK ', 1234.50, 0.125, 3, 7, 9000000000, '2024-02-29', "
             "'2024-03-12 14:30:00', '08:05:09', 'ğüşıöç'), "
             "('2', ' b ', NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        failures.clear();
        // The answerer takes every shown text and always replies true; tests expect `failures`
        // empty where nothing should have reached the failure path.
        SetMessageAnswerer([this](int, const QString &text) {
            failures << text;
            return true;
        });
    }
    void TearDown() override { SetMessageAnswerer({}); }

    QStringList failures;  // texts the failure path showed
};

} // namespace

TEST_F(DatabaseLayer, DataSetOpenCopiesRowsDefinitionsAndSelect)
{
    TClientDataSet ds;
    // The filter is set before the open, and the checks below expect DataSetOpen to drop it, so
    // both rows are counted.
    ds.SetFilter("ROWNO = '1'");
    ds.SetFiltered(true);
    const QString select = "Select * From KARTHASTA Order By ROWNO";
    DataSetOpen(ds, select);
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.CommandText, select);
    EXPECT_FALSE(ds.Filtered());
    EXPECT_EQ(ds.Filter(), "");
    ASSERT_EQ(ds.RecordCount(), 2);

    // Each tuple is a column, its expected type, size and decimals; a size of 0 or decimals of -1
    // skip that check, as for the DOUBLE column ORAN.
    const std::vector<std::tuple<QString, TFieldType, int, int>> defs = {
        {"ROWNO", TFieldType::String, 30, 0},     {"ADI", TFieldType::String, 50, 0},
        {"TUTAR", TFieldType::FMTBcd, 0, 2},      {"ORAN", TFieldType::Float, 0, -1},
        {"ADET", TFieldType::Integer, 0, 0},      {"KUCUK", TFieldType::Smallint, 0, 0},
        {"BUYUK", TFieldType::Largeint, 0, 0},    {"DOGUMTARIHI", TFieldType::Date, 0, 0},
        {"KAYITZAMANI", TFieldType::DateTime, 0, 0}, {"SAAT", TFieldType::Time, 0, 0},
        {"NOTLAR", TFieldType::Memo, 0, 0},
    };
    for (const auto &[name, type, size, decimals] : defs) {
        const TField *f = ds.FieldByName(name);
        EXPECT_EQ(f->DataType(), type) << name.toStdString();
        if (size) {
            EXPECT_EQ(f->Size(), size) << name.toStdString();
        }
        if (decimals >= 0) {
            EXPECT_EQ(f->Decimals(), decimals) << name.toStdString();
        }
    }
    EXPECT_EQ(ds.FieldByName("ADI")->AsString(), "ALİ");
    EXPECT_EQ(ds.FieldByName("NOTLAR")->AsString(), "ğüşıöç");
    EXPECT_DOUBLE_EQ(ds.FieldByName("TUTAR")->AsFloat(), 1234.5);
    EXPECT_EQ(ds.FieldByName("BUYUK")->AsLargeInt(), 9000000000LL);
    EXPECT_EQ(ds.FieldByName("DOGUMTARIHI")->AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(ds.FieldByName("KAYITZAMANI")->AsDateTime(), QDateTime(QDate(2024, 3, 12), QTime(14, 30)));
    EXPECT_EQ(ds.FieldByName("SAAT")->AsTime(), QTime(8, 5, 9));
    ds.Next();
    // Row '2' has TUTAR 0, which must not read as NULL, while its NULL ADET stays NULL.
    EXPECT_FALSE(ds.FieldByName("TUTAR")->IsNull());
    EXPECT_TRUE(ds.FieldByName("ADET")->IsNull());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(DatabaseLayer, EmptyResultLeavesTheDataSetOpenAndEmpty)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From KARTHASTA Where ROWNO = 'none'");
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 0);
    // The twelve columns are defined even though no row came back.
    EXPECT_EQ(ds.FieldCount(), 12);
    EXPECT_EQ(ds.CommandText, "Select * From KARTHASTA Where ROWNO = 'none'");
}

TEST_F(DatabaseLayer, FieldLists)
{
    TClientDataSet ds;
    EXPECT_EQ(GetFieldList(ds, "Select ADI From KARTHASTA Where ROWNO = 'x'", "ADI"), "");
    // Each value is preceded by a carriage return, and ' b ' comes back as "b". An empty result
    // gives an empty string.
    EXPECT_EQ(GetFieldList(ds, "Select ADI From KARTHASTA Order By ROWNO", "ADI"), "\rALİ\rb");
    // The pair form joins ADI and SOYADI with a dot.
    EXPECT_EQ(GetFieldPairList(ds, "Select * From KARTHASTA Where ROWNO = '1'", "ADI,SOYADI"), "\rALİ. ŞİMŞEK");
    EXPECT_TRUE(ds.Eof());
}

TEST_F(DatabaseLayer, ExistenceCountAndLookup)
{
    EXPECT_TRUE(GetRecordIsExist("Select * From KARTHASTA Where ROWNO = '1'"));
    EXPECT_FALSE(GetRecordIsExist("Select * From KARTHASTA Where ROWNO = '9'"));
    EXPECT_EQ(GetRecordCount("Select * From KARTHASTA"), 2);
    EXPECT_EQ(LookupValue("Select * From KARTHASTA Where ROWNO = '1'", "ADI"), "ALİ");
    EXPECT_EQ(LookupValue("Select * From KARTHASTA Where ROWNO = '9'", "ADI"), "");
    // A missing field raises EDataSetError, while the quiet form and a missing table both give ""
    // without any shown text.
    EXPECT_THROW(LookupValue("Select * From KARTHASTA Where ROWNO = '1'", "YOKALAN"), EDataSetError);
    EXPECT_EQ(LookupValueQuiet("Select * From KARTHASTA Where ROWNO = '1'", "YOKALAN"), "");
    EXPECT_EQ(LookupValue("Select * From YOKTABLO", "ADI"), "");
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(DatabaseLayer, JournalHoldsEachStatementExactly)
{
    // The texts carry escaped single quotes, double quotes and a trailing backslash, and the
    // journal must hold each one byte for byte.
    const QStringList statements = {
        "INSERT INTO KARTHASTA (ROWNO, ADI) VALUES ('j1', 'O\\'Neil \"Jr\" C:\\\\yol\\\\')",
        "UPDATE KARTHASTA SET SOYADI = \"çift \\\" tırnak\" WHERE ROWNO = 'j1'",
        "UPDATE KARTHASTA SET NOTLAR = 'sonda ters bölü \\\\' WHERE ROWNO = 'j1'",
    };
    for (const QString &s : statements)
        ExecSQLLogged(s);
    EXPECT_EQ(Journal(), statements);
    EXPECT_EQ(LookupValue("Select * From KARTHASTA Where ROWNO = 'j1'", "ADI"), "O'Neil \"Jr\" C:\\yol\\");
    EXPECT_EQ(LookupValue("Select * From KARTHASTA Where ROWNO = 'j1'", "NOTLAR"), "sonda ters bölü \\");

    TClientDataSet keys;
    DBConnection->Query("SELECT ROWNO, ISLEMYAPAN, EXECUTE FROM SQL_LOG ORDER BY ROWNO", keys);
    QSet<QString> seen;
    for (keys.First(); !keys.Eof(); keys.Next()) {
        // Each key is 18 characters, the same shape as the format parsed further down: 14 digits
        // of date and time, a literal 0 and 3 digits of milliseconds.
        EXPECT_EQ(keys.Fields(0)->AsString().size(), 18);
        seen.insert(keys.Fields(0)->AsString());
        EXPECT_EQ(keys.Fields(1)->AsString(), SessionUserId);
        EXPECT_EQ(keys.Fields(2)->AsString(), "True");
    }
    EXPECT_EQ(seen.size(), 3) << "keys never repeat";
}

TEST_F(DatabaseLayer, StatementAndJournalRowAreOneUnit)
{
    // A statement that fails leaves no journal row.
    EXPECT_THROW(ExecSQLLogged("INSERT INTO YOKTABLO VALUES (1)"), EDatabaseError);
    EXPECT_TRUE(Journal().isEmpty());
    // A journal that cannot be written keeps the statement from running.
    Exec("RENAME TABLE SQL_LOG TO SQL_LOG_X");
    EXPECT_THROW(ExecSQLLogged("INSERT INTO KARTHASTA (ROWNO) VALUES ('nj')"), EDatabaseError);
    Exec("RENAME TABLE SQL_LOG_X TO SQL_LOG");
    EXPECT_FALSE(GetRecordIsExist("Select * From KARTHASTA Where ROWNO = 'nj'"));
    // A unit whose second statement fails leaves nothing of the first.
    TLoggedUnit unit({"UPDATE KARTHASTA SET ADET = ADET + 1 WHERE ROWNO = '1'", "INSERT INTO YOKTABLO VALUES (1)"});
    EXPECT_THROW(unit.Apply(), EDatabaseError);
    EXPECT_EQ(unit.FailedStatement(), "INSERT INTO YOKTABLO VALUES (1)");
    // ADET keeps its seeded 3, so the first statement was rolled back.
    EXPECT_EQ(Scalar("SELECT ADET FROM KARTHASTA WHERE ROWNO = '1'"), "3");
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_FALSE(DBConnection->InTransaction());
}

// The retry after a lost connection: what the journal holds under the unit's
// keys was committed and is not sent again; the rest goes under the same keys.
TEST_F(DatabaseLayer, RetryLooksForTheJournalRowsByKey)
{
    const QString increment = "UPDATE KARTHASTA SET ADET = ADET + 1 WHERE ROWNO = '1'";
    // Committed, but the answer was lost: the retry sends nothing.
    TLoggedUnit committed({increment});
    committed.Apply();
    committed.ApplyAgain();
    // Apply turns the seeded 3 into 4. ApplyAgain finds its key already in the journal and sends
    // nothing, so ADET stays 4 with one journal row.
    EXPECT_EQ(Scalar("SELECT ADET FROM KARTHASTA WHERE ROWNO = '1'"), "4");
    EXPECT_EQ(Journal(), QStringList{increment});

    // Not committed: the retry sends the unit again under its keys.
    Exec("DELETE FROM SQL_LOG");
    TLoggedUnit failed({increment, "INSERT INTO GECICI VALUES (1)"});
    EXPECT_THROW(failed.Apply(), EDatabaseError);
    // The first entry's key is kept to show the retry reuses it.
    const QString firstKey = failed.Entries()[0].key;
    Exec("CREATE TABLE GECICI (A INT)");
    failed.ApplyAgain();
    // The failed Apply was rolled back, so only the retry's increment counts: 4 becomes 5.
    EXPECT_EQ(Scalar("SELECT ADET FROM KARTHASTA WHERE ROWNO = '1'"), "5");
    EXPECT_EQ(Journal(), (QStringList{increment, "INSERT INTO GECICI VALUES (1)"}));
    EXPECT_EQ(Scalar("SELECT ROWNO FROM SQL_LOG ORDER BY ROWNO LIMIT 1"), firstKey);

    // Another workstation took a key meanwhile: its row stays, ours gets a new key.
    Exec("DELETE FROM SQL_LOG");
    Exec("DROP TABLE GECICI");
    TLoggedUnit broken({"INSERT INTO GECICI VALUES (2)"});
    EXPECT_THROW(broken.Apply(), EDatabaseError);
    // A row with the unit's own key is put into the journal, as if another workstation had written
    // it.
    Exec("INSERT INTO SQL_LOG VALUES ('" + broken.Entries()[0].key + "', '9', 'başka istasyon', 'True')");
    Exec("CREATE TABLE GECICI (A INT)");
    broken.ApplyAgain();
    // The retry finds the key taken by another statement, so it draws a new one and leaves the
    // foreign row alone.
    EXPECT_NE(broken.Entries()[0].key, Scalar("SELECT ROWNO FROM SQL_LOG WHERE SQL_STRING = 'başka istasyon'"));
    EXPECT_EQ(Journal(), (QStringList{"başka istasyon", "INSERT INTO GECICI VALUES (2)"}));
    Exec("DROP TABLE GECICI");
}

// Two workstations can draw the same key in the same millisecond: the journal
// insert takes new keys (for the statements after it too, so that the unit
// keeps its order) instead of failing.
TEST_F(DatabaseLayer, TakenJournalKeysAreSkipped)
{
    // A burst makes the key clock run ahead, so the next keys are known: the
    // last one plus one millisecond, and so on.
    QString last;
    // A thousand keys are drawn in far fewer milliseconds, so each one is the previous plus one
    // millisecond and the next ones can be foreseen.
    for (int i = 0; i < 1000; ++i)
        last = NewRowNoDigits();
    // The 0 in the format is literal text between the seconds and the milliseconds.
    const qint64 at = QDateTime::fromString(last, "yyyyMMddHHmmss0zzz").toMSecsSinceEpoch();
    // These rows take the keys one, two and three milliseconds after the last, which are the next
    // keys the unit would draw.
    for (int k = 1; k <= 3; ++k)
        Exec("INSERT INTO SQL_LOG VALUES ('" + TimeStampDigits(QDateTime::fromMSecsSinceEpoch(at + k)) +
             "', '9', 'başka istasyon " + QString::number(k) + "', 'True')");
    const QStringList statements = {"UPDATE KARTHASTA SET ADI = 'x' WHERE ROWNO = '1'",
                                    "UPDATE KARTHASTA SET ADI = 'y' WHERE ROWNO = '1'"};
    SQLGonderUnit(statements);
    EXPECT_TRUE(failures.isEmpty());
    // Both statements are journaled after the three foreign rows, still in their order, and no
    // failure was shown.
    EXPECT_EQ(Journal(), (QStringList{"başka istasyon 1", "başka istasyon 2", "başka istasyon 3"} + statements));
    EXPECT_EQ(Scalar("SELECT ADI FROM KARTHASTA WHERE ROWNO = '1'"), "y");
}

// A failure of a unit goes to the failure handler once, with the statement
// it hit; the handler's retry repeats the whole unit.  A handler that gives
// up ("Kapat") leaves nothing of the unit applied.
TEST_F(DatabaseLayer, FailedUnitIsRetriedAsAWhole)
{
    const QStringList statements = {"UPDATE KARTHASTA SET ADET = ADET + 1 WHERE ROWNO = '1'",
                                    "INSERT INTO GECICI VALUES (1)",
                                    "UPDATE KARTHASTA SET ADI = 'z' WHERE ROWNO = '2'"};
    QStringList shown;
    // The handler creates the missing table and repeats the unit, so the second try succeeds.
    SetDatabaseFailureHandler([&](const QString &operation, const QString &statement, const EDatabaseError &) {
        shown << operation + ": " + statement;
        Exec("CREATE TABLE GECICI (A INT)");
        EXPECT_TRUE(RepeatFailedOperation(operation, statement));
    });
    SQLGonderUnit(statements);
    // The handler ran once, naming the operation and the insert that failed.
    EXPECT_EQ(shown, QStringList{"SQLGonder: INSERT INTO GECICI VALUES (1)"});
    EXPECT_EQ(Journal(), statements);
    // ADET went from 3 to 4 only once, so the first try was rolled back.
    EXPECT_EQ(Scalar("SELECT ADET FROM KARTHASTA WHERE ROWNO = '1'"), "4");

    Exec("DROP TABLE GECICI");
    Exec("DELETE FROM SQL_LOG");
    // Rethrowing from the handler stands for giving up.
    SetDatabaseFailureHandler([](const QString &, const QString &, const EDatabaseError &e) { throw e; });
    EXPECT_THROW(SQLGonderUnit(statements), EDatabaseError);
    SetDatabaseFailureHandler({});
    EXPECT_TRUE(Journal().isEmpty());
    // Neither the increment nor the journal survives. The 'z' is left from the first, successful
    // run.
    EXPECT_EQ(Scalar("SELECT ADET FROM KARTHASTA WHERE ROWNO = '1'"), "4");
    EXPECT_EQ(Scalar("SELECT ADI FROM KARTHASTA WHERE ROWNO = '2'"), "z");
}

// The unit of work: commits at the end of its scope, rolls back when an
// exception leaves it, and an inner unit joins the outer one.
TEST_F(DatabaseLayer, TransactionCommitsAtScopeEndAndRollsBackOnException)
{
    {
        // The inner unit runs inside the outer one, and only the outer scope's end commits both
        // updates.
        TDBTransaction outer(*DBConnection);
        Exec("UPDATE KARTHASTA SET ADI = 'a' WHERE ROWNO = '1'");
        {
            TDBTransaction inner(*DBConnection);
            Exec("UPDATE KARTHASTA SET ADI = 'b' WHERE ROWNO = '2'");
        }
        EXPECT_TRUE(DBConnection->InTransaction()) << "the inner unit does not commit";
    }
    EXPECT_FALSE(DBConnection->InTransaction());
    try {
        // The exception thrown inside the scope rolls this update back.
        TDBTransaction unit(*DBConnection);
        Exec("UPDATE KARTHASTA SET ADI = 'c' WHERE ROWNO = '1'");
        throw std::runtime_error("iptal");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(DBConnection->InTransaction());
    // A second connection sees 'a' and 'b', which the outer unit committed, and not 'c', which was
    // rolled back.
    TDBConnection other;
    ASSERT_TRUE(other.Connect({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword}));
    TClientDataSet seen;
    other.Query("SELECT ADI FROM KARTHASTA ORDER BY ROWNO", seen);
    EXPECT_EQ(seen.Fields(0)->AsString(), "a");
    seen.Next();
    EXPECT_EQ(seen.Fields(0)->AsString(), "b");
}

TEST_F(DatabaseLayer, QuietAndTryVariantsShowNothing)
{
    // Each quiet or try form returns false or leaves the set closed, and nothing reaches the
    // answerer.
    EXPECT_FALSE(GetRecordIsExistQuiet("Select * From YOKTABLO"));
    EXPECT_FALSE(TrySQLGonder("DELETE FROM YOKTABLO"));
    EXPECT_FALSE(ExecSQLUnlogged("DELETE FROM YOKTABLO"));
    TClientDataSet quiet;
    DataSetOpenQuiet(quiet, "Select * From YOKTABLO");
    EXPECT_FALSE(quiet.Active());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(DatabaseLayer, ConnectFailsQuietlyOnAWrongServer)
{
    TDBConnection c;
    auto params = TestServerParams();
    params.password = "yanlış";
    EXPECT_FALSE(c.Connect(params));
    EXPECT_FALSE(c.LastError().isEmpty());
    params = TestServerParams();
    // The second attempt uses port 1 on the local host, where the connect fails.
    params.host = "127.0.0.1:1";
    EXPECT_FALSE(c.Connect(params));
    // Using a connection that never connected raises instead of returning an empty result.
    EXPECT_THROW(c.Execute("SELECT 1"), EDatabaseError);
}

// A program without widgets (the background services) installs no failure
// handler: a failed read or write raises the server's error to its caller.
TEST_F(DatabaseLayer, WithoutAFailureHandlerAFailureRaises)
{
    // It is true only when the operation raises EDatabaseError naming the missing table; returning
    // normally gives false.
    const auto raises = [](const std::function<void()> &operation) {
        try {
            operation();
        } catch (const EDatabaseError &e) {
            return e.Message().contains("YOKTABLO", Qt::CaseInsensitive);
        }
        return false;
    };
    EXPECT_TRUE(raises([] { SQLGonder("DELETE FROM YOKTABLO"); }));
    EXPECT_TRUE(raises([] {
        TClientDataSet ds;
        DataSetOpen(ds, "Select * From YOKTABLO");
    }));
    EXPECT_TRUE(raises([] { GetRecordCount("Select * From YOKTABLO"); }));
    EXPECT_TRUE(failures.isEmpty());
    // A logged write goes through as in the program.
    SQLGonder("UPDATE KARTHASTA SET ADI = 'VELİ' WHERE ROWNO = '2'");
    EXPECT_EQ(LookupValue("Select ADI From KARTHASTA Where ROWNO = '2'", "ADI"), "VELİ");
    EXPECT_TRUE(Journal().contains("UPDATE KARTHASTA SET ADI = 'VELİ' WHERE ROWNO = '2'"));
}
