/*
 * Checks how edits in a TClientDataSet become logged SQL statements. Each test opens KARTHASTA
 * rows, edits, appends or deletes them, and calls SaveDataSetQuiet or DeleteDataSetRecord. It then
 * compares Journal() with the exact statement texts and reads back the table or the data set. The
 * suite creates the journal table and KARTHASTA once, and SetUp empties both and reinserts rows
 * '1' and '2', so no test sees another's changes. Prompts go to a lambda that records their text
 * and returns `answer`, so a test can both read what would be shown and pick the reply.
 */
#include "DataSetSave.h"
#include "Lib_TovekMessage.h"
#include "Recovery.h"
#include "TestDatabase.h"

namespace {

class DataSetSave : public DatabaseTest {
protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        Exec("CREATE TABLE KARTHASTA (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, ADI VARCHAR(50), SOYADI VARCHAR(50), "
             "BAKIYE DECIMAL(15,2), YAS INT, DOGUMTARIHI DATE, KAYITZAMANI DATETIME, SAAT TIME, NOTLAR TEXT) "
             "DEFAULT CHARSET=latin5");
    }

    void SetUp() override
    {
        Exec("DELETE FROM KARTHASTA");
        Exec("DELETE FROM SQL_LOG");
        Exec("INSERT INTO KARTHASTA VALUES ('1', 'ALİ', 'YILMAZ', 10.5, 40, '1984-05-06', '2024-01-02 03:04:05', "
             "'10:00:00', 'not'), ('2', 'AYŞE', 'KAYA', 0, 30, NULL, NULL, NULL, NULL)");
        messages.clear();
        // The reply is whatever `answer` holds at the moment of the prompt, so a test can flip it
        // between two calls to change the next reply.
        SetMessageAnswerer([this](int, const QString &text) {
            messages << text;
            return answer;
        });
    }
    // The installed lambda captures this fixture, which is destroyed after the test, so it must
    // not stay installed.
    void TearDown() override { SetMessageAnswerer({}); }

    QStringList messages;
    bool answer = true;
};

} // namespace

TEST(DataSetSaveText, TableNameAndQuotes)
{
    // Each pair is a select and the name TableNameOfSQL should take from it. FROM is found in any
    // letter case and one character after it is skipped. The name then runs up to and including
    // the next space, or to the end. So a Where clause leaves 'KARTHASTA ' with a trailing space,
    // a select without FROM gives "none", and nothing after FROM gives an empty name.
    const std::vector<std::pair<QString, QString>> tables = {
        {"Select * From KARTHASTA Where ROWNO = '1'", "KARTHASTA "},
        {"select * from KARTHASTA", "KARTHASTA"},
        {"SELECT A FROM  X", " "},  // the character after FROM is skipped whatever it is
        {"Select 1", "none"},
        {"Select * From", ""},
        {"Select * fRoM TEDAVI_AYAR order by SIRANO", "TEDAVI_AYAR "},
    };
    for (const auto &[select, table] : tables)
        EXPECT_EQ(TableNameOfSQL(select), table) << select.toStdString();
    // Each single or double quote becomes a space and outer whitespace is dropped, which leaves
    // two spaces between Neil and x.
    EXPECT_EQ(StripQuotes(" O'Neil \"x\"\t\n"), "O Neil  x");
    EXPECT_EQ(StripQuotes("'"), "");
}

TEST_F(DataSetSave, OneEditedFieldGivesOneUpdate)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From KARTHASTA Where ROWNO = '1'");
    ds.Edit();
    ds.FieldByName("ADI")->SetAsString("VELİ");
    SaveDataSetQuiet(ds);  // the open edit is posted by the save
    // Only the changed field ADI is sent; the double space after KARTHASTA is the trailing space
    // the table name kept from the Where clause.
    EXPECT_EQ(Journal(), QStringList{"Update KARTHASTA  Set ADI = 'VELİ' Where ROWNO = '1'"});
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.FieldByName("ADI")->AsString(), "VELİ");
    EXPECT_EQ(LookupValue("Select * From KARTHASTA Where ROWNO = '1'", "SOYADI"), "YILMAZ");
}

TEST_F(DataSetSave, LiteralsOfEachType)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From KARTHASTA");
    ds.Locate("ROWNO", "1");
    ds.Edit();
    ds.FieldByName("ADI")->SetAsString("  O'Neil \"Jr\" C:\\yol\\ ");
    ds.FieldByName("SOYADI")->Clear();
    ds.FieldByName("BAKIYE")->SetAsFloat(12.5);
    ds.FieldByName("YAS")->Clear();
    ds.FieldByName("DOGUMTARIHI")->Clear();
    ds.FieldByName("KAYITZAMANI")->SetAsDateTime(QDateTime(QDate(2024, 3, 12), QTime(14, 30)));
    ds.FieldByName("SAAT")->SetAsTime(QTime(8, 5, 9));
    ds.FieldByName("NOTLAR")->SetAsString("ğüşıöç");
    ds.Post();
    SaveDataSetQuiet(ds);
    // Without a Where clause the name has no trailing space. Quotes become spaces and backslashes
    // are doubled, a cleared string goes as '' and a cleared integer as 0. The decimal gets two
    // places, a cleared date goes as Null, and the date-time is cut to its date.
    EXPECT_EQ(Journal(), QStringList{"Update KARTHASTA Set ADI = 'O Neil  Jr  C:\\\\yol\\\\', SOYADI = '', "
                                     "BAKIYE = 12.50, YAS = 0, DOGUMTARIHI = Null, KAYITZAMANI = '2024-03-12', "
                                     "SAAT = '08:05:09', NOTLAR = 'ğüşıöç' Where ROWNO = '1'"});
    ASSERT_TRUE(ds.Locate("ROWNO", "1"));
    // The set shows the text as the server stored it, quotes replaced, so the save reread it; the
    // doubled backslashes were only SQL escaping.
    EXPECT_EQ(ds.FieldByName("ADI")->AsString(), "O Neil  Jr  C:\\yol\\") << "backslashes are stored as edited";
    EXPECT_EQ(ds.FieldByName("SOYADI")->AsString(), "");
    EXPECT_FALSE(ds.FieldByName("SOYADI")->IsNull());
    EXPECT_EQ(ds.FieldByName("YAS")->AsInteger(), 0);
    EXPECT_TRUE(ds.FieldByName("DOGUMTARIHI")->IsNull());
    EXPECT_EQ(ds.FieldByName("KAYITZAMANI")->AsDateTime(), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
}

TEST_F(DataSetSave, ChangedKeyUsesTheOldKeyAndFindsTheNewOne)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From KARTHASTA Order By ROWNO");
    ds.Locate("ROWNO", "2");
    ds.Edit();
    ds.FieldByName("ROWNO")->SetAsString("0");
    ds.Post();
    SaveDataSetQuiet(ds);
    // The Where uses the key the row had when it was opened, while Set carries the new one.
    EXPECT_EQ(Journal(), QStringList{"Update KARTHASTA  Set ROWNO = '0' Where ROWNO = '2'"});
    EXPECT_EQ(ds.FieldByName("ROWNO")->AsString(), "0");
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST_F(DataSetSave, InsertsAndDeletesInTheirOrder)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select ROWNO, ADI From KARTHASTA");
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("3");
    ds.FieldByName("ADI")->SetAsString("CAN");
    ds.Post();
    ds.Locate("ROWNO", "1");
    ds.Delete();
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("4");
    ds.Post();
    SaveDataSetQuiet(ds);
    // The statements follow the order of the changes and name only the select's two columns. Row
    // '4', whose ADI was never set, sends ''.
    EXPECT_EQ(Journal(), (QStringList{"INSERT INTO KARTHASTA (ROWNO,ADI) Values ('3','CAN')",
                                      "DELETE FROM KARTHASTA WHERE ROWNO = '1'",
                                      "INSERT INTO KARTHASTA (ROWNO,ADI) Values ('4','')"}));
    EXPECT_EQ(ds.FieldByName("ROWNO")->AsString(), "4") << "positioned on the last inserted row";
    EXPECT_EQ(GetRecordCount("Select * From KARTHASTA"), 3);
}

// A save is one unit: a statement that fails inside it sends the whole save
// to the failure handler once; giving up ("Kapat") leaves nothing of it
// applied and no journal row, and a retry that goes through applies all of it.
TEST_F(DataSetSave, SaveIsOneUnit)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select ROWNO, ADI From KARTHASTA");
    ds.Edit();
    ds.FieldByName("ADI")->SetAsString("VELİ");
    ds.Post();
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("2"); // taken: the insert fails
    ds.Post();
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("5");
    ds.Post();
    int reported = 0;
    SetDatabaseFailureHandler([&](const QString &, const QString &statement, const EDatabaseError &e) {
        ++reported;
        EXPECT_EQ(statement, "INSERT INTO KARTHASTA (ROWNO,ADI) Values ('2','')");
        throw e;
    });
    EXPECT_THROW(SaveDataSetQuiet(ds), EDatabaseError);
    SetDatabaseFailureHandler({});
    EXPECT_EQ(reported, 1);
    // The handler counted one call and rethrew, which stands for giving up. The edit of row '1'
    // came before the failing insert, yet neither it nor any journal row remains.
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(GetRecordCount("Select * From KARTHASTA"), 2);
    EXPECT_EQ(LookupValue("Select ADI From KARTHASTA Where ROWNO = '1'", "ADI"), "ALİ");

    // The cause mended while the failure form waits: its retry saves it all.
    SetDatabaseFailureHandler([&](const QString &operation, const QString &statement, const EDatabaseError &) {
        // Deleting the conflicting row before asking for the repeat lets the second try of the
        // whole save go through.
        Exec("DELETE FROM KARTHASTA WHERE ROWNO = '2'");
        EXPECT_TRUE(RepeatFailedOperation(operation, statement));
    });
    SaveDataSetQuiet(ds);
    SetDatabaseFailureHandler({});
    // The edit of row '1' and the inserts of '2' and '5' are journaled; the seeded '2' is gone, so
    // three rows remain.
    EXPECT_EQ(Journal().size(), 3);
    EXPECT_EQ(GetRecordCount("Select * From KARTHASTA"), 3);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.FieldByName("ROWNO")->AsString(), "5");
}

TEST_F(DataSetSave, NothingToSaveSendsNothingAndDoesNotReload)
{
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From KARTHASTA");
    Exec("UPDATE KARTHASTA SET ADI = 'DEĞİŞTİ' WHERE ROWNO = '1'");
    ds.Edit();
    ds.Post();
    SaveDataSetQuiet(ds);
    EXPECT_TRUE(Journal().isEmpty());
    ds.Locate("ROWNO", "1");
    // The server row changed after the open, so seeing the old value shows the set was not reread.
    EXPECT_EQ(ds.FieldByName("ADI")->AsString(), "ALİ") << "not reloaded";

    // No table in the select: nothing is sent and the changes stay pending.
    TClientDataSet noTable;
    // This select has no FROM, so the save has no table to write to.
    DataSetOpen(noTable, "Select 'x' AS ROWNO");
    noTable.Edit();
    noTable.Fields(0)->SetAsString("y");
    noTable.Post();
    SaveDataSetQuiet(noTable);
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(noTable.ChangeCount(), 1);

    TClientDataSet closed;
    SaveDataSetQuiet(closed);
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(DataSetSave, DeleteRecordAsksFirst)
{
    TClientDataSet empty;
    DataSetOpen(empty, "Select * From KARTHASTA Where ROWNO = 'x'");
    DeleteDataSetRecord(empty);
    EXPECT_EQ(messages, QStringList{"Silinecek veri bulunamadı !"});

    TClientDataSet ds;
    DataSetOpen(ds, "Select * From KARTHASTA Where ROWNO = '2'");
    // With a false reply the row stays; the true reply then deletes it, again with the double
    // space from the table name.
    answer = false;
    DeleteDataSetRecord(ds);
    EXPECT_TRUE(Journal().isEmpty());
    answer = true;
    DeleteDataSetRecord(ds);
    EXPECT_EQ(Journal(), QStringList{"DELETE FROM KARTHASTA  WHERE ROWNO = '2'"});
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(messages.last(), "Bu kaydı silmek istediğinizden emin misiniz?");
}
