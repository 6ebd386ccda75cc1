#include "Database.h"
#include "MessageCapture.h"
#include "Schema.h"
#include "SchemaUpdate.h"
#include "Session.h"
#include "TestDatabase.h"
#include "Version.h"
#include "tools/schema/SchemaSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

namespace {

// Files of the source tree: the shipped data folder, the expectations, the base-table source.
// A file of the source tree, named from its top.
QString SourcePath(const QString &relative)
{
    return QDir(QStringLiteral(TOVEK_SOURCE_DIR)).filePath(relative);
}

QString ReadText(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

QStringList Column(const QString &select)
{
    TClientDataSet ds;
    DBConnection->Query(select, ds);
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.Fields(0)->AsString();
    return out;
}

// Every cell of the rows of a select, tab-separated, "\N" for NULL.
QStringList Rows(const QString &select)
{
    TClientDataSet ds;
    DBConnection->Query(select, ds);
    QStringList out;
    for (int r = 0; r < ds.RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ds.FieldCount(); ++c)
            cells << (ds.CellIsNull(r, c) ? QStringLiteral("\\N") : ds.CellText(r, c));
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

// The layout of one table in the form of the expectations file.
QStringList TableLayout(const QString &table)
{
    const QString where = QStringLiteral(" WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '") + table.toLower() + "'";
    QStringList out{"table\t" + table};
    for (const QString &row :
         Rows("SELECT ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, IFNULL(COLUMN_DEFAULT, 'NULL'), COLUMN_KEY, EXTRA "
              "FROM information_schema.COLUMNS" +
              where + " ORDER BY ORDINAL_POSITION"))
        out << "column\t" + table + "\t" + row;
    for (const QString &row : Rows("SELECT INDEX_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) "
                                   "FROM information_schema.STATISTICS" +
                                   where + " GROUP BY INDEX_NAME ORDER BY INDEX_NAME"))
        out << "index\t" + table + "\t" + row;
    return out;
}

// Layout and rows of every table of the database, to compare two runs.
QStringList DatabaseSnapshot()
{
    QStringList out;
    for (const QString &table : Column("SELECT UPPER(TABLE_NAME) FROM information_schema.TABLES "
                                       "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME")) {
        out << TableLayout(table);
        for (const QString &row : Rows("SELECT * FROM " + table + " ORDER BY 1"))
            out << "row\t" + table + "\t" + row;
    }
    return out;
}

std::unique_ptr<TDBConnection> UpgradeConnection()
{
    auto connection = std::make_unique<TDBConnection>();
    EXPECT_TRUE(connection->Connect({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword}))
        << connection->LastError().toStdString();
    return connection;
}

// A database of its own, created from the shipped schema file and upgraded.
class SchemaTest : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        savedFolder = ProgramFolder;
        savedUser = SessionUserId;
        ProgramFolder = SourcePath(QStringLiteral("data"));
        SessionUserId = QStringLiteral("0");
        ASSERT_TRUE(CreateSchema());
        RunSchemaUpdate(UpgradeConnection());
    }
    static void TearDownTestSuite()
    {
        // The accounts stay on the shared server; their rights on this database go with it.
        for (const char *user : {"userread", "techsign"})
            ExecSQLUnlogged(QStringLiteral("REVOKE ALL PRIVILEGES ON `%1`.* FROM '%2'@'%'").arg(DatabaseName(), user));
        ExecSQLUnlogged(QStringLiteral("DELETE FROM mysql.tables_priv WHERE Db = '%1'").arg(DatabaseName()));
        ExecSQLUnlogged(QStringLiteral("FLUSH PRIVILEGES"));
        DatabaseTest::TearDownTestSuite();
        ProgramFolder = savedFolder;
        SessionUserId = savedUser;
    }

    static inline QString savedFolder, savedUser;

    static int JournalRows() { return Scalar("SELECT COUNT(*) FROM SQL_LOG").toInt(); }
};

} // namespace

// The layout that a new database gets: every table, column (name, type,
// default, key, position), index and seed row of the expectations file.
TEST_F(SchemaTest, FreshDatabaseMatchesTheExpectedLayoutAndSeeds)
{
    const QStringList lines = ReadText(SourcePath("tests/core/data/schema_expected.tsv")).split('\n', Qt::SkipEmptyParts);
    QStringList expected, actual;
    QString table;
    QStringList seedKeys;
    auto flushSeeds = [&] {
        if (seedKeys.isEmpty())
            return;
        const QString key = Column("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                   "AND TABLE_NAME = '" +
                                   table.toLower() + "' AND ORDINAL_POSITION = 1")
                                .value(0);
        for (const QString &k : seedKeys)
            for (const QString &row : Rows("SELECT * FROM " + table + " WHERE " + key + " = '" + k + "'"))
                actual << "seed\t" + table + "\t" + row;
        seedKeys.clear();
    };
    for (const QString &line : lines) {
        expected << line;
        const QStringList f = line.split('\t');
        if (f[0] == "table") {
            flushSeeds();
            table = f[1];
            actual << TableLayout(table);
        } else if (f[0] == "rows") {
            actual << "rows\t" + table + "\t" + Scalar("SELECT COUNT(*) FROM " + table);
        } else if (f[0] == "seed") {
            seedKeys << f[2];
        }
    }
    flushSeeds();
    ASSERT_GT(expected.size(), 2000);
    for (int i = 0; i < std::max(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
}

// The base tables of the schema file that the upgrade does not change exist too.
TEST_F(SchemaTest, EveryTableOfTheSchemaFileExists)
{
    const auto tables = ParseSchemaSource(ReadText(SourcePath("tools/schema/base_tables.sql")));
    ASSERT_GT(tables.size(), 80u);
    for (const auto &t : tables)
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                         "AND TABLE_NAME = '" +
                         t.name.toLower() + "'"),
                  "1")
            << t.name.toStdString();
}

TEST_F(SchemaTest, SchemaFileHoldsTheBaseTableSourceInOrder)
{
    const auto tables = ParseSchemaSource(ReadText(SourcePath("tools/schema/base_tables.sql")));
    TClientDataSet file;
    file.LoadFromFile(SourcePath("data/Schema.Xml"));
    ASSERT_EQ(file.RecordCount(), int(tables.size())) << "regenerate data/Schema.Xml with make_schema_xml";
    file.First();
    for (const auto &t : tables) {
        EXPECT_EQ(file.FieldByName("_NAME")->AsString(), t.name);
        EXPECT_EQ(file.FieldByName("_SQL")->AsString(), t.sql);
        file.Next();
    }
}

// Both runs again over a database in use: nothing is lost, and nothing
// changes but what the data steps set on purpose and a seed row that a user
// removed.
TEST_F(SchemaTest, SecondRunChangesNothingAndLosesNothing)
{
    Exec("INSERT INTO KULLANICILOG VALUES ('L1', '0', '2024-01-02', '09:00:00', '10.0.0.5', 'AA-BB', NULL, NULL)");
    Exec("INSERT INTO MESAJLAR (ROWNO, KVKKMETIN) VALUES ('1', 'Kendi onay metnimiz')");
    Exec("UPDATE TELEFON_KONU SET SILINDI = 'True' WHERE ROWNO = '05'");
    Exec("DELETE FROM LAB_DURUM WHERE ROWNO = '09'");
    Exec("UPDATE LAB_GRUP SET GRUP_ADI = 'Köprüler' WHERE ROWNO = '01'");
    Exec("INSERT INTO KARTHASTA (HASTA_ID, ADI, UZUNNOT, EGITIMDURUMU) VALUES ('H1', 'Ayşe', 'uzun not', '03')");
    const QStringList before = DatabaseSnapshot();

    EXPECT_FALSE(CreateSchema()); // every table exists: each statement fails and changes nothing
    RunSchemaUpdate(UpgradeConnection());

    const QStringList after = DatabaseSnapshot();
    const QStringList dataStepTables = {"KULLANICI", "TEDAVI", "DEMIRBAS_GRUPLARI", "TEDAVI_ISLEM_TURU"};
    const auto outside = [&](const QStringList &lines, const QStringList &other) {
        QStringList out;
        for (const QString &l : lines)
            if (!other.contains(l) && !dataStepTables.contains(l.section('\t', 1, 1)))
                out << l;
        return out;
    };
    EXPECT_EQ(outside(before, after), QStringList());
    EXPECT_EQ(outside(after, before), QStringList({"row\tLAB_DURUM\t09\tTeslim Edilmedi\tFalse\t\t9"}));
    EXPECT_EQ(Scalar("SELECT KVKKMETIN FROM MESAJLAR WHERE ROWNO = '1'"), "Kendi onay metnimiz");
    EXPECT_EQ(Scalar("SELECT SILINDI FROM TELEFON_KONU WHERE ROWNO = '05'"), "True");
}

// The data steps, on rows that exist when the lists run; they run at every run.
TEST_F(SchemaTest, DataStepsSetTheirColumnsOnEveryRun)
{
    Exec("INSERT INTO KULLANICI (ROWNO, KULLANICIADI, USERNAME, TWOFACTORENABLED, LOCKOUTENABLED) "
         "VALUES ('8', 'ayse', 'web', 1, 0)");
    Exec("INSERT INTO TEDAVI (ROWNO, DPT, DURUM) VALUES ('T1', 'D', 'False'), ('T2', 'DT', 'False'), "
         "('T3', 'D', NULL), ('T4', 'DP', 'False')");
    Exec("INSERT INTO DEMIRBAS_GRUPLARI VALUES ('06', 'Diğer', 'True', 'True')");
    Exec("INSERT INTO TEDAVI_ISLEM_TURU (ROWNO, ADI, SIRADOKTOR) VALUES ('3', 'Pedodonti', '9')");
    RunSchemaUpdate(UpgradeConnection());
    EXPECT_EQ(Rows("SELECT USERNAME, EMAILCONFIRMED, SECURITYSTAMP, CONCURRENCYSTAMP, ACCESSFAILEDCOUNT, "
                   "LOCKOUTENABLED, PHONENUMBERCONFIRMED, TWOFACTORENABLED FROM KULLANICI WHERE ROWNO = '8'"),
              QStringList{"\t1\t\t\t0\t1\t0\t0"});
    // Rows of kind 'D' whose DURUM is not 'True' (a NULL does not compare unequal) and no others.
    EXPECT_EQ(Rows("SELECT ROWNO, IFNULL(DURUM, '-') FROM TEDAVI WHERE ROWNO IN ('T1','T2','T3','T4') ORDER BY ROWNO"),
              QStringList({"T1\tTrue", "T2\tFalse", "T3\t-", "T4\tFalse"}));
    EXPECT_EQ(Rows("SELECT * FROM DEMIRBAS_GRUPLARI ORDER BY ROWNO"),
              QStringList({"04\tSterilizasyon Malzemesi\tFalse\tFalse", "05\tOtoklav Cihazı\tFalse\tFalse",
                           "06\tDiğer\tFalse\tFalse"}));
    EXPECT_EQ(Scalar("SELECT SIRADOKTOR FROM TEDAVI_ISLEM_TURU WHERE ROWNO = '3'"), "7");
}

TEST_F(SchemaTest, UpgradeStatementsNeverReachTheJournal)
{
    const int rows = JournalRows();
    RunSchemaUpdate(UpgradeConnection());
    EXPECT_EQ(JournalRows(), rows);
}

// Rows of days before the cut-off go; the cut-off day and later stay.
TEST_F(SchemaTest, PruningDeletesExactlyTheJournalRowsOlderThanTwelveMonths)
{
    const QDate cutOff = QDate::currentDate().addYears(-1);
    const auto key = [](const QDate &d, const char *rest) { return d.toString("yyyyMMdd") + rest; };
    Exec("DELETE FROM SQL_LOG");
    Exec("INSERT INTO SQL_LOG (ROWNO, ISLEMYAPAN, SQL_STRING, EXECUTE) VALUES ('" +
         key(cutOff.addDays(-1), "2359599999") + "', '0', 'a', 'True'), ('" + key(cutOff.addYears(-3), "0000000000") +
         "', '0', 'b', 'True'), ('" + key(cutOff, "0000000000") + "', '0', 'c', 'True'), ('" +
         key(QDate::currentDate(), "0000000000") + "', '0', 'd', 'False')");
    RunSchemaUpdate(UpgradeConnection());
    EXPECT_EQ(Column("SELECT SQL_STRING FROM SQL_LOG ORDER BY ROWNO"), QStringList({"c", "d"}));
    Exec("DELETE FROM SQL_LOG");
}

TEST(SchemaUpdateLists, PruningCutOffIsTheSameDayOneYearEarlier)
{
    EXPECT_EQ(JournalPruneStatement(QDate(2028, 2, 29)), "DELETE FROM SQL_LOG WHERE SUBSTRING(ROWNO,1,8) <'20270228'");
    EXPECT_EQ(JournalPruneStatement(QDate(2025, 3, 31)), "DELETE FROM SQL_LOG WHERE SUBSTRING(ROWNO,1,8) <'20240331'");
    EXPECT_EQ(JournalPruneStatement(QDate(2025, 1, 1)), "DELETE FROM SQL_LOG WHERE SUBSTRING(ROWNO,1,8) <'20240101'");
}

// The statements of the two lists by kind.  The first list carries the seven
// account statements; the second ends with the read account's table rights
// and the journal pruning.
TEST(SchemaUpdateLists, StatementCountsByKind)
{
    const TSchemaUpdateContext context{"kelvaris", "pw-read-01", "pw-sign-01", QDate(2025, 6, 1)};
    std::map<QString, int> kinds;
    int part1 = 0, part2 = 0;
    for (const auto &[steps, count] :
         {std::pair{SchemaUpdatePart1Steps(context), &part1}, std::pair{SchemaUpdatePart2Steps(context), &part2}})
        for (const TSchemaStep &step : steps)
            for (const QString &sql : step.statements) {
                ++*count;
                const QString word = sql.section(' ', 0, 0).toUpper();
                ++kinds[word == "CREATE" || word == "DROP" || word == "ALTER" ? sql.section(' ', 0, 1).toUpper()
                                                                              : word];
            }
    EXPECT_EQ(part1, 420);
    EXPECT_EQ(part2, 359);
    EXPECT_EQ(kinds, (std::map<QString, int>{{"CREATE TABLE", 67},
                                             {"ALTER TABLE", 478},
                                             {"INSERT", 212},
                                             {"UPDATE", 12},
                                             {"DROP TABLE", 1},
                                             {"CREATE USER", 2},
                                             {"GRANT", 2},
                                             {"REVOKE", 1},
                                             {"BEGIN", 1},
                                             {"ALTER USER", 2},
                                             {"DELETE", 1}}));
}

// Without a configured password an account is not touched at all.
TEST(SchemaUpdateLists, AccountsNeedTheirPasswordsFromTheSettings)
{
    const auto statements = [](const TSchemaUpdateContext &context) {
        QStringList out;
        for (const TSchemaStep &step : SchemaUpdatePart1Steps(context))
            for (const QString &sql : step.statements)
                if (sql.contains("'userread'") || sql.contains("'techsign'") || sql.contains("'root'"))
                    out << sql;
        return out;
    };
    EXPECT_EQ(
        statements({"Kelvaris`x", "r'1", "s2", QDate(2025, 1, 1)}),
        QStringList({"GRANT ALL PRIVILEGES ON *.* TO 'root'@'%' WITH GRANT OPTION",
                     "CREATE USER 'userread'@'%' IDENTIFIED BY 'r\\'1'",
                     "REVOKE SELECT ON `Kelvaris``x`.* FROM 'userread'@'%'",
                     "ALTER USER 'userread'@'%' IDENTIFIED BY 'r\\'1'", "CREATE USER 'techsign'@'%' IDENTIFIED BY 's2'",
                     "GRANT SELECT,INSERT,UPDATE,DELETE ON `Kelvaris``x`.* TO 'techsign'@'%'",
                     "ALTER USER 'techsign'@'%' IDENTIFIED BY 's2'"}));
    EXPECT_EQ(statements({"kelvaris", "", "", QDate(2025, 1, 1)}),
              QStringList({"GRANT ALL PRIVILEGES ON *.* TO 'root'@'%' WITH GRANT OPTION"}));
}

// The accounts log in with the passwords of Tovek.ini and hold only their
// rights on this database; a GRANT never makes a missing account.
TEST_F(SchemaTest, AccountsGetTheirPasswordsAndRightsOnTheProgramDatabase)
{
    const auto context = CurrentSchemaUpdateContext();
    ASSERT_EQ(context.userReadPassword.size(), 10);
    ASSERT_EQ(context.techSignPassword.size(), 10);
    auto params = TestServerParams();
    params.database = DatabaseName();

    TDBConnection reader;
    params.user = "userread";
    params.password = context.userReadPassword;
    ASSERT_TRUE(reader.Connect(params)) << reader.LastError().toStdString();
    TClientDataSet ds;
    EXPECT_NO_THROW(reader.Query("SELECT * FROM KARTHASTA", ds));
    EXPECT_NO_THROW(reader.Query("SELECT * FROM RECETEILACLISTE", ds)) << "a table of the second list";
    EXPECT_THROW(reader.Execute("INSERT INTO HASTAGRUPLARI (ROWNO) VALUES ('r')"), EDatabaseError);
    // The journal keeps a year of statements, service passwords among them.
    EXPECT_THROW(reader.Query("SELECT * FROM SQL_LOG", ds), EDatabaseError);

    TDBConnection signer;
    params.user = "techsign";
    params.password = context.techSignPassword;
    ASSERT_TRUE(signer.Connect(params)) << signer.LastError().toStdString();
    EXPECT_NO_THROW(signer.Execute("INSERT INTO HASTAGRUPLARI (ROWNO) VALUES ('s')"));
    EXPECT_NO_THROW(signer.Execute("DELETE FROM HASTAGRUPLARI WHERE ROWNO = 's'"));
    EXPECT_THROW(signer.Execute("ALTER TABLE HASTAGRUPLARI ADD COLUMN X INT"), EDatabaseError);
    EXPECT_THROW(signer.Execute("SELECT * FROM mysql.user"), EDatabaseError);

    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM mysql.user WHERE User = 'root' AND Host = '%' AND authentication_string = ''"),
        "0");
}

// A login log in the old layout (without LOCALMAC) is replaced; its rows go.
TEST_F(SchemaTest, OnlyTheOldLoginLogIsReplaced)
{
    Exec("DROP TABLE KULLANICILOG");
    Exec("CREATE TABLE KULLANICILOG (ROWNO VARCHAR(40), USERID VARCHAR(40), TARIH DATE, PRIMARY KEY (ROWNO))");
    Exec("INSERT INTO KULLANICILOG VALUES ('old', '0', '2020-01-01')");
    RunSchemaUpdate(UpgradeConnection());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICILOG"), "0");
    EXPECT_EQ(Column("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                     "AND TABLE_NAME = 'kullanicilog' ORDER BY ORDINAL_POSITION"),
              QStringList({"ROWNO", "USERID", "TARIH", "ZAMAN", "LOCALIP", "LOCALMAC", "CIKISTARIH", "CIKISZAMAN"}));
}

// The start-up check: an equal stamp sends nothing; any other stamp, or none,
// runs the lists and leaves the stamp with one journalled UPDATE.
TEST_F(SchemaTest, VersionStampDecidesWhetherTheListsRun)
{
    MessageCapture messages;
    TClientDataSet ayar;
    const QString version = QString::fromLatin1(ProgramVersionText);
    const auto columnExists = [] {
        return Scalar("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                      "AND TABLE_NAME = 'kartklinik' AND COLUMN_NAME = 'REKLAMCOUNT'") == "1";
    };

    // No settings row yet: the lists run and row "0" gets the stamp.
    Exec("DELETE FROM AYAR");
    Exec("ALTER TABLE KARTKLINIK DROP COLUMN IF EXISTS REKLAMCOUNT");
    int journal = JournalRows();
    EXPECT_TRUE(UpgradeSchemaIfOutdated(ayar));
    EXPECT_TRUE(columnExists());
    EXPECT_EQ(Scalar("SELECT A33 FROM AYAR WHERE ROWNO = '0'"), version);
    EXPECT_EQ(JournalRows(), journal + 1);

    // Equal stamp: no statement reaches the server.
    Exec("ALTER TABLE KARTKLINIK DROP COLUMN IF EXISTS REKLAMCOUNT");
    journal = JournalRows();
    EXPECT_FALSE(UpgradeSchemaIfOutdated(ayar));
    EXPECT_FALSE(columnExists());
    EXPECT_EQ(JournalRows(), journal);

    // Another version, older or newer, and an empty one: the lists run, one UPDATE of AYAR is journalled.
    for (const QString &stamp : {QStringLiteral("2.9.9.9"), QStringLiteral("9.0.0.0"), QString()}) {
        Exec("UPDATE AYAR SET A33 = '" + stamp + "' WHERE ROWNO = '0'");
        Exec("ALTER TABLE KARTKLINIK DROP COLUMN IF EXISTS REKLAMCOUNT");
        journal = JournalRows();
        EXPECT_TRUE(UpgradeSchemaIfOutdated(ayar)) << stamp.toStdString();
        EXPECT_TRUE(columnExists());
        EXPECT_EQ(Scalar("SELECT A33 FROM AYAR WHERE ROWNO = '0'"), version);
        EXPECT_EQ(Column("SELECT SQL_STRING FROM SQL_LOG ORDER BY ROWNO DESC LIMIT 1").value(0),
                  "Update AYAR  Set A33 = '" + version + "' Where ROWNO = '0'");
        EXPECT_EQ(JournalRows(), journal + 1);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SchemaTest, UnreachableUpgradeServerRaisesAndLeavesTheStamp)
{
    MessageCapture messages;
    Exec("UPDATE AYAR SET A33 = 'eski' WHERE ROWNO = '0'");
    const QString host = ConnectionHost;
    ConnectionHost = "127.0.0.1:1";
    TClientDataSet ayar;
    EXPECT_THROW(UpgradeSchemaIfOutdated(ayar), EDatabaseError);
    ConnectionHost = host;
    EXPECT_EQ(Scalar("SELECT A33 FROM AYAR WHERE ROWNO = '0'"), "eski");
}

// A step ends at its first failing statement; the next step runs.
TEST_F(SchemaTest, FailingStatementEndsOnlyItsStep)
{
    auto connection = UpgradeConnection();
    RunSchemaSteps(*connection, {{{"CREATE TABLE ZZ_STEPS (A INT)"}, {}},
                                 {{"INSERT INTO ZZ_MISSING VALUES (1)", "INSERT INTO ZZ_STEPS VALUES (1)"}, {}},
                                 {{"INSERT INTO ZZ_STEPS VALUES (2)", "INSERT INTO ZZ_STEPS VALUES (3)"}, {}},
                                 {{"INSERT INTO ZZ_STEPS VALUES (4)"}, "SELECT 1 FROM ZZ_STEPS WHERE A = 99"},
                                 {{"INSERT INTO ZZ_STEPS VALUES (5)"}, "SELECT 1 FROM ZZ_STEPS WHERE A = 2"}});
    EXPECT_EQ(Column("SELECT A FROM ZZ_STEPS ORDER BY A"), QStringList({"2", "3", "5"}));
    Exec("DROP TABLE ZZ_STEPS");
}

// Narrowing a column never cuts a stored value: the statement fails and the
// column stays as it was; where every value fits, the change goes through.
// The lenient session stays for everything else.
TEST_F(SchemaTest, NarrowingAColumnNeverCutsStoredValues)
{
    auto connection = UpgradeConnection();
    Exec("CREATE TABLE ZZ_UZUN (ROWNO VARCHAR(40)) ENGINE=InnoDB");
    Exec("CREATE TABLE ZZ_KISA (ROWNO VARCHAR(40)) ENGINE=MyISAM");
    Exec("INSERT INTO ZZ_UZUN VALUES ('12'), ('123')");
    Exec("INSERT INTO ZZ_KISA VALUES ('01'), ('12')");
    RunSchemaSteps(*connection,
                   {{{"ALTER TABLE ZZ_UZUN MODIFY COLUMN ROWNO VARCHAR(2)"}, {}},
                    {{"alter table ZZ_KISA\n change ROWNO ROWNO VARCHAR(2)"}, {}},
                    {{"ALTER TABLE ZZ_KISA ADD COLUMN ADET INT", "INSERT INTO ZZ_KISA VALUES ('03', '')"}, {}}});
    EXPECT_EQ(Column("SELECT ROWNO FROM ZZ_UZUN ORDER BY ROWNO"), QStringList({"12", "123"}));
    EXPECT_EQ(Scalar("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                     DatabaseName() + "' AND TABLE_NAME = 'ZZ_UZUN'"),
              "40");
    EXPECT_EQ(Scalar("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                     DatabaseName() + "' AND TABLE_NAME = 'ZZ_KISA' AND COLUMN_NAME = 'ROWNO'"),
              "2");
    EXPECT_EQ(Column("SELECT ROWNO FROM ZZ_KISA ORDER BY ROWNO"), QStringList({"01", "03", "12"}));
    Exec("DROP TABLE ZZ_UZUN, ZZ_KISA");
}

// The schema file read by CreateSchema: a failing statement does not stop the
// later ones; an empty file fails; a missing one raises to the caller.
TEST_F(SchemaTest, CreateSchemaGoesOnAfterAFailingStatement)
{
    QTemporaryDir dir;
    const QString saved = ProgramFolder;
    ProgramFolder = dir.path();
    const auto write = [&](const QStringList &statements) {
        TClientDataSet file;
        file.FieldDefs = {{"_NAME", TFieldType::String, 100}, {"_SQL", TFieldType::Memo}};
        file.CreateDataSet();
        for (const QString &sql : statements) {
            file.Append();
            file.FieldByName("_NAME")->SetAsString(sql.section(' ', 2, 2));
            file.FieldByName("_SQL")->SetAsString(sql);
            file.Post();
        }
        file.MergeChangeLog();
        file.SaveToFile(dir.filePath("schema.xml")); // found whatever the letter case
    };
    write({"CREATE TABLE ZZ_A (A INT)", "CREATE TABLE ZZ_B (B INT)", "CREATE TABLE ZZ_A (A INT)",
           "CREATE TABLE ZZ_C (C INT)"});
    EXPECT_FALSE(CreateSchema());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                     "AND TABLE_NAME IN ('zz_a','zz_b','zz_c')"),
              "3");
    write({"CREATE TABLE ZZ_D (D INT)"});
    EXPECT_TRUE(CreateSchema());
    write({});
    EXPECT_FALSE(CreateSchema());
    QFile::remove(dir.filePath("schema.xml"));
    EXPECT_THROW(CreateSchema(), EDataSetError);
    ProgramFolder = saved;
    Exec("DROP TABLE ZZ_A, ZZ_B, ZZ_C, ZZ_D");
}
