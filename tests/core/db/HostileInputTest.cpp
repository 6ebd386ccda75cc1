#include "DataSetSave.h"
#include "Database.h"
#include "Recovery.h"
#include "Session.h"
#include "SqlText.h"
#include "TestDatabase.h"

#include <QFile>

namespace {

class Latin5Texts : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        Exec("CREATE TABLE KISI (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, ADI VARCHAR(50)) DEFAULT CHARSET=latin5");
        SessionUserId = "0";
    }
};

class Repair : public DatabaseTest {};

// MyISAM marks a table as crashed in the state byte of its index file.
void markCrashed(const QString &file)
{
    QFile index(DatabaseTest::Scalar("SELECT @@datadir") + DatabaseTest::DatabaseName() + "/" + file);
    ASSERT_TRUE(index.open(QIODevice::ReadWrite)) << index.fileName().toStdString();
    index.seek(26);
    const char state = index.read(1).at(0);
    index.seek(26);
    index.write(QByteArray(1, char(state | 0x02)));
}

} // namespace

// Characters that the latin5 tables cannot hold, in lookups, statements and
// saves: taken as the column stores them, never "Illegal mix of collations".
TEST_F(Latin5Texts, LookupsStatementsAndSavesTakeTheTextAsTheColumnStoresIt)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QStringList texts = {"a€", "Привет", "Ωλ", "مرحبا", "x" + emoji, "ğüşİ €"};
    int n = 0;
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString key = QString::number(++n);
        EXPECT_NO_THROW(SQLGonder("INSERT INTO KISI VALUES (" + QuotedSql(key) + ", " + QuotedSql(text) + ")"));
        EXPECT_EQ(Scalar("SELECT ADI FROM KISI WHERE ROWNO = " + QuotedSql(key)), Latin5Text(text));
        EXPECT_EQ(LookupValue("Select * From KISI Where ADI = " + QuotedSql(text), "ROWNO"), key);
        EXPECT_TRUE(GetRecordIsExist("Select * From KISI Where ADI LIKE " + QuotedSql("%" + text + "%")));
        EXPECT_NO_THROW(
            SQLGonder("UPDATE KISI SET ADI = " + QuotedSql(text + "!") + " WHERE ADI = " + QuotedSql(text)));
        EXPECT_EQ(Scalar("SELECT ADI FROM KISI WHERE ROWNO = " + QuotedSql(key)), Latin5Text(text + "!"));
    }

    // A save whose key and values hold such characters.
    TClientDataSet ds;
    DataSetOpen(ds, "Select * From KISI Where ROWNO = 'yok'");
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("K€");
    ds.FieldByName("ADI")->SetAsString("ad" + emoji);
    ds.Post();
    EXPECT_NO_THROW(SaveDataSetQuiet(ds));
    DataSetOpen(ds, "Select * From KISI Where ROWNO = " + QuotedSql("K€"));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("ADI")->AsString(), "ad?");
    ds.Edit();
    ds.FieldByName("ADI")->SetAsString("Ж");
    ds.Post();
    EXPECT_NO_THROW(SaveDataSetQuiet(ds));
    EXPECT_EQ(Scalar("SELECT ADI FROM KISI WHERE ROWNO = 'K?'"), "?");
}

// The repair takes the table names from the server: each is quoted, so a name
// that is a key word or holds a blank or a backquote is repaired like any
// other, and the tables after it are repaired too.
TEST_F(Repair, EveryTableIsRepairedWhateverItsName)
{
    const QStringList names = {"a b", "kirik", "select", "x`y"};
    for (const QString &name : names)
        Exec("CREATE TABLE " + QuotedIdentifier(name) + " (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY) ENGINE=MyISAM");
    for (const QString &name : names)
        Exec("INSERT INTO " + QuotedIdentifier(name) + " VALUES ('1')");
    Exec("FLUSH TABLES");
    markCrashed("kirik.MYI");
    markCrashed("select.MYI");
    TClientDataSet rows;
    EXPECT_THROW(DBConnection->Query("SELECT * FROM kirik", rows), EDatabaseError);

    RepairAllTables();
    for (const QString &name : names)
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM " + QuotedIdentifier(name)), "1") << name.toStdString();
}
