// Dump and restore against the test server.
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "MariaDbTools.h"
#include "SqlText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// Builds the dump tools' account from the test server parameters, aimed at `database` (by default
// the suite's own).
TMariaDbAccount suiteAccount(const QString &database = DatabaseTest::DatabaseName())
{
    TDBConnection::Params params = TestServerParams();
    params.database = database;
    return AccountOf(params);
}

QString readAll(const QString &path)
{
    QFile f(path);
    // Returns an empty string when the file cannot be opened, so a missing dump shows up as failed
    // `contains` checks rather than a crash.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // `ASSERT_TRUE` only ends this helper, so the calling test carries on after a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Checksums of the tables a dump holds, by table name.
QMap<QString, QString> checksums(const QString &database)
{
    // Connects without choosing a database, because each table name is qualified with `database`.
    TDBConnection c;
    EXPECT_TRUE(c.Connect(TestServerParams()));
    QMap<QString, QString> sums;
    // Only the tables a dump would hold are summed, so two databases compare equal exactly when
    // their dumped contents match.
    for (const QString &table : TablesToDump(c, database)) {
        TClientDataSet row;
        c.Query(QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(database, table), row);
        // Field 1 is the checksum column of the `CHECKSUM TABLE` result. Field 0 is the table
        // name.
        sums.insert(table, row.Fields(1)->AsString());
    }
    return sums;
}

class BackupDatabase : public ClinicDatabaseTest {
  public:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        Exec("CREATE TABLE T_METIN (ID INT PRIMARY KEY, AD VARCHAR(100) CHARACTER SET utf8mb4, NOTU TEXT, "
             "TUTAR DOUBLE, GUN DATE, VERI BLOB)");
        // 3000 rows of Turkish letters, quotes, backslashes, doubles, dates and binary. Every
        // seventh row (7, 14, …) has NULL in `NOTU`, `TUTAR` and `GUN`, so NULLs must survive the
        // round trip. The last blob byte is i % 256 as two hex digits, so for i = 10 it is "0a".
        QStringList values;
        for (int i = 1; i <= 3000; ++i) {
            const bool null = i % 7 == 0;
            values << QStringLiteral("(%1, %2, %3, %4, %5, %6)")
                          .arg(i)
                          .arg(QuotedSql(QStringLiteral("Çağrı Şık İğde Öğüt ü %1").arg(i)),
                               null ? QStringLiteral("NULL")
                                    : QuotedSql(QStringLiteral("O'Neil \"x\" \\ yol\\n %1").arg(i)),
                               null ? QStringLiteral("NULL") : QString::number(i * 1.25),
                               null ? QStringLiteral("NULL") : QStringLiteral("'2024-05-07'"),
                               QStringLiteral("UNHEX('00FF0A0D5C27%1')").arg(i % 256, 2, 16, QLatin1Char('0')));
            // Inserts in batches of 500, six statements for 3000 rows. 3000 is a multiple of 500,
            // so no batch is left over.
            if (values.size() == 500) {
                Exec("INSERT INTO T_METIN VALUES " + values.join(','));
                values.clear();
            }
        }
        // Two tables written in the same transaction by the concurrent writer. A consistent
        // snapshot holds the same ids in both.
        Exec("CREATE TABLE T_YAZ (ID INT PRIMARY KEY, V VARCHAR(40))");
        Exec("CREATE TABLE T_YAZ_IKIZ (ID INT PRIMARY KEY, V VARCHAR(40))");
        // A journal row. It must be left out of every dump and must survive a restore.
        Exec("INSERT INTO SQL_LOG (ROWNO, SQL_STRING) VALUES ('1', 'journal row')");
    }
};

} // namespace

TEST_F(BackupDatabase, ARoundTripWhileOthersWriteRestoresOneConsistentSnapshot)
{
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    // The writer uses its own connection, and each id commits to both tables in one transaction,
    // so at any instant both tables hold exactly ids 1..n.
    std::thread writer([&] {
        TDBConnection::Params params = TestServerParams();
        params.database = DatabaseName();
        TDBConnection c;
        if (!c.Connect(params))
            return;
        for (int id = 1; !stop; ++id) {
            // Both rows or neither: a consistent dump holds the same ids in both tables.
            c.Execute("START TRANSACTION");
            c.Execute(QStringLiteral("INSERT INTO T_YAZ VALUES (%1, 'yazı')").arg(id));
            c.Execute(QStringLiteral("INSERT INTO T_YAZ_IKIZ VALUES (%1, 'yazı')").arg(id));
            c.Execute("COMMIT");
            written = id;
        }
    });
    // Waits for 50 commits so the dump runs while rows exist and more keep arriving.
    while (written < 50)
        std::this_thread::yield();
    QTemporaryDir folder;
    const TToolResult dumped = DumpDatabase(suiteAccount(), folder.path(), "Yedek_1", nullptr);
    // Read after the dump has returned, so the snapshot can hold no more rows than this.
    const int afterDump = written;
    stop = true;
    writer.join();
    ASSERT_TRUE(dumped.Ok) << dumped.Message.toStdString();

    const QString file = folder.filePath("Yedek_1.sql");
    const QString text = readAll(file);
    EXPECT_FALSE(text.contains("sql_log", Qt::CaseInsensitive)) << "the journal is never dumped";
    EXPECT_TRUE(text.contains(QRegularExpression("INSERT INTO `t_metin` \\(`ID`, `AD`, `NOTU`")));
    // The folder must hold only the dump file afterwards, with no hidden or temporary leftovers.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Yedek_1.sql"});

    const QString copy = DatabaseName() + "_kopya";
    const TToolResult restored = RestoreDatabase(suiteAccount(copy), file, nullptr);
    ASSERT_TRUE(restored.Ok) << restored.Message.toStdString();
    const QString inCopy = Scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.T_YAZ").arg(copy));
    EXPECT_EQ(inCopy, Scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.T_YAZ_IKIZ").arg(copy)));
    EXPECT_LE(inCopy.toInt(), afterDump);
    // `MAX(ID)` equal to the count means the copy holds ids 1..n with no gap.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(ID) FROM `%1`.T_YAZ").arg(copy)), inCopy);
    // The source as it was at the snapshot: the rows written after it go.
    Exec("DELETE FROM T_YAZ WHERE ID > " + inCopy);
    Exec("DELETE FROM T_YAZ_IKIZ WHERE ID > " + inCopy);
    const auto source = checksums(DatabaseName());
    // More than 50 tables are compared, so the comparison covers the schema and not only the test
    // tables.
    EXPECT_GT(source.size(), 50);
    EXPECT_EQ(checksums(copy), source);
    Exec("DROP DATABASE `" + copy + "`");
}

TEST_F(BackupDatabase, ADumpThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    QTemporaryDir folder;
    struct Case {
        QString folder;
        TMariaDbAccount account;
        const char *message;
    };
    // The right user with a wrong password, so the dump tool itself fails.
    TMariaDbAccount wrong = suiteAccount();
    wrong.Password = "yanlis-sifre";
    const Case cases[] = {
        {folder.filePath("yok/klasor"), suiteAccount(), "Yedeklenecek yer bulunamadı"},
        {folder.path(), wrong, "Bir Hatayla karşılaşıldı#"},
    };
    for (const Case &c : cases) {
        const TToolResult r = DumpDatabase(c.account, c.folder, "Yedek", nullptr);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Message.startsWith(QString::fromUtf8(c.message))) << r.Message.toStdString();
    }
    // Neither failure leaves a file behind.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Skipped as root, who can write to the folder despite its permissions.
    if (::geteuid() != 0) {
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_TRUE(DumpDatabase(suiteAccount(), folder.path(), "Yedek", nullptr)
                        .Message.startsWith("Yedeklenecek yere yazılamıyor"));
        // Write permission is given back so the temporary folder can be removed.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_F(BackupDatabase, ARestoreThatFailsLeavesTheDatabaseAsItWas)
{
    QTemporaryDir folder;
    ASSERT_TRUE(DumpDatabase(suiteAccount(), folder.path(), "iyi", nullptr).Ok);
    const QByteArray good = readAll(folder.filePath("iyi.sql")).toUtf8();
    // Changed after the dump, so the good dump differs from the current data. `before` captures
    // the changed state, which each failed restore must keep.
    Exec("UPDATE T_METIN SET AD = 'değişti' WHERE ID = 1");
    const auto before = checksums(DatabaseName());

    // The bad statement goes after the first line break at least 1000 bytes past the start of the
    // `t_metin` inserts. It lands mid-file, after part of the data has been restored.
    const int middle = good.indexOf("INSERT INTO `t_metin`") + 1000;
    const QByteArray broken = good.left(good.indexOf('\n', middle) + 1) + "INSERT INTO yok_boyle (A) VALUES (1);\n" +
                              good.mid(good.indexOf('\n', middle) + 1);
    struct Case {
        const char *name;
        QByteArray content;
        const char *message;
    };
    // Not a dump at all, a dump cut in half, and a complete dump with a statement that fails. Each
    // is expected to report its own reason and end by saying the database was not changed.
    const Case cases[] = {
        {"metin.sql", "merhaba\n", "Seçilen dosya bir yedek dosyası değil."},
        {"yarim.sql", good.left(good.size() / 2), "Yedek dosyası eksik, yarıda kesilmiş."},
        {"bozuk.sql", broken, "Bir Hatayla karşılaşıldı#"},
    };
    for (const Case &c : cases) {
        writeAll(folder.filePath(c.name), c.content);
        const TToolResult r = RestoreDatabase(suiteAccount(), folder.filePath(c.name), nullptr);
        EXPECT_FALSE(r.Ok) << c.name;
        EXPECT_TRUE(r.Message.startsWith(QString::fromUtf8(c.message))) << r.Message.toStdString();
        EXPECT_TRUE(r.Message.endsWith("Veritabanı değiştirilmedi.")) << r.Message.toStdString();
        EXPECT_EQ(checksums(DatabaseName()), before) << c.name;
    }
    // The underscore is escaped, so `LIKE` matches only databases named the suite's name plus "_"
    // plus something.
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name LIKE '" + DatabaseName() + "\\_%'"),
        "0")
        << "no scratch database is left behind";
    // A file that does not exist also fails.
    EXPECT_FALSE(RestoreDatabase(suiteAccount(), folder.filePath("yok.sql"), nullptr).Ok);

    // The good dump brings the earlier row back; the journal stays.
    ASSERT_TRUE(RestoreDatabase(suiteAccount(), folder.filePath("iyi.sql"), nullptr).Ok);
    EXPECT_EQ(Scalar("SELECT AD FROM T_METIN WHERE ID = 1"), "Çağrı Şık İğde Öğüt ü 1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SQL_LOG WHERE ROWNO = '1'"), "1");
}
