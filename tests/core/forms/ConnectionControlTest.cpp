/*
 * Integration tests for the connection-failure form against a live test database. Most tests make
 * a database call fail, by killing the connection, pointing at a dead host, crashing a table or
 * dropping a table, then use ActOnFailureForm to inspect or drive TFormConnectionControl while it
 * retries. Afterwards they check the outcome in the tables and in SQL_LOG. The fixture builds the
 * tables and a slow-insert trigger once per suite and empties them before each test. It saves
 * ConnectionHost and reconnects after each test, so a killed or redirected connection does not
 * leak into the next one. The last test only reads the saving cursor's timer interval.
 */
#include "CircularProgress.h"
#include "ConnectionControl.h"
#include "DataSetSave.h"
#include "DatabaseCursor.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "Session.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// Runs `action` on the failure form once it is up (other modal windows, such
// as the saving cursor, are passed over).
void ActOnFailureForm(std::function<void(TFormConnectionControl *)> action)
{
    ActOnNextModalOf<TFormConnectionControl>(std::move(action), 20000);
}

// Shared fixture. The tables live for the whole suite, so SetUp must empty them and TearDown must
// reconnect, since tests here kill the connection or point ConnectionHost at a closed port.
class ConnectionControl : public DatabaseTest {
protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        // InnoDB makes HAREKET's inserts part of the save's transaction. After the kill, the rows
        // written so far are gone, and the retry must insert all three again without duplicates.
        Exec("CREATE TABLE HAREKET (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, ACIKLAMA VARCHAR(50), SIFRE VARCHAR(50)) "
             "ENGINE=InnoDB");
        // YAVAS only serves as a switch for the trigger: any row in it makes the insert of r2
        // sleep.
        Exec("CREATE TABLE YAVAS (ON_ INT)");
        // The insert of row r2 waits while YAVAS has a row, so that the test
        // can cut the connection in the middle of a save.
        Exec("CREATE TRIGGER HAREKET_YAVAS BEFORE INSERT ON HAREKET FOR EACH ROW "
             "BEGIN IF NEW.ROWNO = 'r2' AND (SELECT COUNT(*) FROM YAVAS) > 0 THEN DO SLEEP(3); END IF; END");
    }

    void SetUp() override
    {
        // Emptied before every test because the tables outlive each test. YAVAS must be empty here
        // or any insert of r2 would sleep.
        Exec("DELETE FROM HAREKET");
        Exec("DELETE FROM SQL_LOG");
        Exec("DELETE FROM YAVAS");
        // Saved so a test may change ConnectionHost freely; TearDown puts it back.
        host = ConnectionHost;
        // Each test gets its own temporary ProgramFolder, which is where the failure form's
        // log.txt is read from.
        ProgramFolder = folder.path();
    }

    void TearDown() override
    {
        ConnectionHost = host;
        // Reconnects because a test may have killed the session connection or left it aimed at a
        // closed port.
        ConnectDatabase();
        ProgramFolder.clear();
    }

    // Id of the session's own connection, which is the one the tests kill.
    static QString connectionId() { return Scalar("SELECT CONNECTION_ID()"); }

    static void kill(const QString &id)
    {
        // A separate admin connection does the kill, so the session connection is only dropped by
        // the server.
        TDBConnection admin;
        ASSERT_TRUE(admin.Connect(TestServerParams()));
        admin.Execute("KILL CONNECTION " + id);
    }

    static int count(const QString &sql) { return Scalar(sql).toInt(); }

    QString host;
    QTemporaryDir folder;
};

} // namespace

// Three appended rows are saved while r2's insert sleeps in the trigger, and a thread kills the
// connection during that sleep. The form must then retry by itself after about four seconds,
// without showing PanelIstek, leaving each row and each journal row exactly once.
TEST_F(ConnectionControl, ConnectionCutInTheMiddleOfASaveIsRetriedAndEveryRowSavedOnce)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From HAREKET");
    for (const char *key : {"r1", "r2", "r3"}) {
        ds.Append();
        ds.FieldByName("ROWNO")->SetAsString(key);
        ds.FieldByName("ACIKLAMA")->SetAsString("Ödeme");
        ds.Post();
    }
    // Arms the trigger: from here on, inserting r2 sleeps three seconds.
    Exec("INSERT INTO YAVAS VALUES (1)");
    // Read before the save starts, because the killer thread needs the id of the connection the
    // save will run on.
    const QString id = connectionId();
    std::atomic<bool> killed{false};
    // Cuts the connection while the insert of r2 runs, and lets the retry through.
    std::thread killer([&] {
        TDBConnection admin;
        if (!admin.Connect(TestServerParams()))
            return;
        // The save's journal rows are not committed while it runs.
        admin.Execute("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
        // Polls every 20 ms for up to 300 rounds, about six seconds plus query time, and stops
        // once the kill is done.
        for (int i = 0; i < 300 && !killed; ++i) {
            TClientDataSet p;
            // r2's journal row is written just before its insert starts waiting.
            admin.Query("SELECT COUNT(*) FROM " + DatabaseName() + ".SQL_LOG WHERE SQL_STRING LIKE '%r2%'", p);
            if (p.Fields(0)->AsInteger() > 0) {
                // The 200 ms pause lets the r2 insert get into its sleep before the connection is
                // killed.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // Killed first: the save's transaction holds YAVAS until it ends.
                admin.Execute("KILL CONNECTION " + id);
                admin.Execute("DELETE FROM " + DatabaseName() + ".YAVAS");
                // Ends the polling loop and tells the main thread that the kill happened.
                killed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    QString shownOperation;
    bool panelShown = false;
    // Records the operation name, then polls PanelIstek every 50 ms. The timer is parented to the
    // form, so it is deleted along with it.
    ActOnFailureForm([&](TFormConnectionControl *form) {
        shownOperation = form->OperationName;
        // Watch the panels while the form retries by itself.
        auto *watch = new QTimer(form);
        // The |= keeps the flag true once the panel has been seen at any tick.
        QObject::connect(watch, &QTimer::timeout, form, [&, form] { panelShown |= form->PanelIstek->isVisible(); });
        watch->start(50);
    });
    QElapsedTimer clock;
    clock.start();
    SaveDataSetQuiet(ds);
    // Joined before the checks so that killed holds its final value.
    killer.join();
    ASSERT_TRUE(killed);
    EXPECT_EQ(shownOperation, "SQLGonder");
    EXPECT_FALSE(panelShown);
    // 3900 ms leaves a 100 ms margin below the four-second wait.
    EXPECT_GE(clock.elapsed(), 3900) << "the retry waits four seconds";
    EXPECT_EQ(count("SELECT COUNT(*) FROM HAREKET"), 3);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ROWNO) FROM HAREKET"), 3);
    // The save is one unit, retried as a whole: every statement has exactly
    // one journal row.
    for (const char *key : {"r1", "r2", "r3"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SQL_LOG WHERE SQL_STRING LIKE '%%1%'").arg(key)), 1);
    // A total of 3 shows that no journal row from the killed attempt survived.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SQL_LOG"), 3);
    EXPECT_EQ(ds.RecordCount(), 3);
    // Zero changes means the dataset counts the save as applied after the retry.
    EXPECT_EQ(ds.ChangeCount(), 0);
}

// Kills the connection and points ConnectionHost at a closed port, so the form's own retry fails.
// After 1.5 s the callback checks that the form stopped retrying and shows PanelIstek. It then
// restores the host and clicks OBitBtn1, which logs, repairs and retries.
TEST_F(ConnectionControl, ServerThatStaysAwayShowsTheButtonsAndRetriesNoMore)
{
    kill(connectionId());
    bool panelAfterRetry = false, timerStopped = false, barStopped = false;
    QString logText;
    ActOnFailureForm([&](TFormConnectionControl *form) {
        ConnectionHost = "127.0.0.1:1";  // the server stays away
        // A 50 ms timer makes the form's retry come at once instead of after its normal interval.
        form->Timer->setInterval(50);
        // 1500 ms leaves time for the retry against the closed port to fail and for the form to
        // switch panels.
        QTimer::singleShot(1500, form, [&, form] {
            panelAfterRetry = form->PanelIstek->isVisible() && !form->PanelDenetleniyor->isVisible();
            timerStopped = !form->Timer->isActive();
            barStopped = !form->Bar->Running() && !form->Bar->isVisible();
            ConnectionHost = host;  // back again
            form->OBitBtn1->click();  // Hatayı Düzelt: log, repair, retry
            QFile log(ProgramFolder + "/log.txt");
            if (log.open(QIODevice::ReadOnly))
                logText = QString::fromUtf8(log.readAll());
            // Shortened again after the click, so the next retry, now against the real host, comes
            // quickly.
            form->Timer->setInterval(50);
        });
    });
    // Returns once the retry after "Hatayı Düzelt" went through.
    SQLGonder("UPDATE HAREKET SET ACIKLAMA = 'x', SIFRE = 'gizli' WHERE ROWNO = 'yok'");
    EXPECT_TRUE(panelAfterRetry);
    EXPECT_TRUE(timerStopped);
    EXPECT_TRUE(barStopped);
    // SIFRE's value must appear masked as *** in the log, and the clear value must appear nowhere
    // in the file.
    EXPECT_TRUE(logText.contains("UPDATE HAREKET SET ACIKLAMA = 'x', SIFRE = '***'")) << logText.toStdString();
    EXPECT_FALSE(logText.contains("gizli"));
}

// Marks a MyISAM table as crashed by editing its index file, so the insert fails with a
// crashed-table error. The form must repair the table, and the retry must insert once.
TEST_F(ConnectionControl, CrashedTableIsRepairedAndTheOperationCompletes)
{
    Exec("CREATE TABLE KIRIK (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, ADI VARCHAR(20)) ENGINE=MyISAM");
    Exec("INSERT INTO KIRIK VALUES ('1', 'a')");
    // FLUSH TABLES closes the table, so the server reads the edited index file when the table is
    // next used.
    Exec("FLUSH TABLES");
    const QString dataDir = Scalar("SELECT @@datadir");
    // Relies on @@datadir ending with a path separator, so the database folder name is appended
    // directly.
    QFile index(dataDir + DatabaseName() + "/kirik.MYI");
    ASSERT_TRUE(index.open(QIODevice::ReadWrite)) << index.fileName().toStdString();
    index.seek(26);  // MyISAM state: the "changed" flags byte
    const char state = index.read(1).at(0);
    index.seek(26);
    index.write(QByteArray(1, char(state | 0x02)));  // marked as crashed
    index.close();

    QString error;
    ActOnFailureForm([&](TFormConnectionControl *form) {
        error = form->ErrorText;
        // Only shortens the retry timer; the repair is left to the form.
        form->Timer->setInterval(50);
    });
    SQLGonder("INSERT INTO KIRIK VALUES ('2', 'b')");
    EXPECT_TRUE(error.contains("crashed")) << error.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRIK"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SQL_LOG WHERE SQL_STRING LIKE 'INSERT INTO KIRIK%'"), 1)
        << "the failed try left no journal row; the retry wrote one";
}

// For each read or write entry point, GECICI is dropped so the call fails, then re-created inside
// the failure form so the retry succeeds. The form must name the operation and hold the statement
// that failed.
TEST_F(ConnectionControl, FailedReadsRetryTheSameSelect)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From HAREKET");
    const std::vector<std::pair<QString, std::function<void()>>> calls = {
        {"DataSetOpen", [&] { DataSetOpen(ds, "Select * From GECICI"); }},
        {"GetRecordIsExist", [] { EXPECT_TRUE(GetRecordIsExist("Select * From GECICI")); }},
        {"GetRecordCount", [] { EXPECT_EQ(GetRecordCount("Select * From GECICI"), 1); }},
        {"SQLGonder", [] { SQLGonder("UPDATE GECICI SET A = 2"); }},
    };
    for (const auto &[operation, call] : calls) {
        // Dropped at the start of every round so each call starts by failing.
        Exec("DROP TABLE IF EXISTS GECICI");
        QString shown, statement;
        ActOnFailureForm([&](TFormConnectionControl *form) {
            shown = form->OperationName;
            statement = form->FailedSQL;
            // Creating the table from the callback happens before the retry runs, so the retried
            // statement finds one row.
            Exec("CREATE TABLE GECICI (A INT)");
            Exec("INSERT INTO GECICI VALUES (1)");
            form->Timer->setInterval(20);
        });
        call();
        EXPECT_EQ(shown, operation);
        EXPECT_TRUE(statement.contains("GECICI"));
    }
    // Only the DataSetOpen call uses ds, so its CommandText shows the retry reused the caller's
    // dataset.
    EXPECT_EQ(ds.CommandText, "Select * From GECICI") << "the retried select filled the caller's dataset";
    // 2 because the last call, the UPDATE, set A to 2 in the table re-created for that round.
    EXPECT_EQ(count("SELECT A FROM GECICI"), 2);
    Exec("DROP TABLE GECICI");
}

// Needs no database. It only reads the cursor's Timer1 interval from inside the modal callback.
TEST(SavingCursor, ShowsForItsInterval)
{
    int interval = 0;
    auto record = [&](QWidget *w) {
        if (auto *cursor = qobject_cast<TFormDatabaseCursor *>(w))
            interval = cursor->Timer1->interval();
    };
    ActOnNextModal(record);
    ShowSavingCursor();
    // 300 is the interval ShowSavingCursor uses when none is given.
    EXPECT_EQ(interval, 300);
    ActOnNextModal(record);
    ShowSavingCursorFor(150);
    EXPECT_EQ(interval, 150);
}
