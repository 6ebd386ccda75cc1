// The ministry code lists, the VEM views, the mobile database and the
// replication settings, against the real test server and the fake central
// service.
#include "ClinicDatabase.h"
#include "CodeLists.h"
#include "CommandRunner.h"
#include "FakeKelvarisService.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "MobileDatabase.h"
#include "QtPrinters.h"
#include "RemoteSql.h"
#include "ServiceControl.h"
#include "SessionGuard.h"
#include "TableRepair.h"
#include "UEncrypt.h"

#include <QFile>
#include <QTemporaryDir>

TEST(MobileDatabase, NameIsTheCustomerCodesSixthToNinthCharacter)
{
    // Four characters are taken after the fixed prefix, at positions six to nine counted from one.
    // KLNK0123456789 gives 1234, and KLNK01234 is just long enough to give 1234 too; KLNK0123 is
    // one character short and gives empty. Surrounding spaces are trimmed first. A quote,
    // backtick, space or non-ASCII letter in that span gives empty.
    const struct {
        const char *code, *name;
    } cases[] = {
        {"KLNK0123456789", "Tovek_1234"},
        {"  KLNK0AB_D  ", "Tovek_AB_D"},
        {"KLNK01234", "Tovek_1234"},
        {"KLNK0123", ""},
        {"", ""},
        {"KLNK0'; DR", ""},
        {"KLNK0ab`c", ""},
        {"KLNK0ĞÜŞİ12", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MobileDatabaseName(c.code), QString(c.name)) << c.code;
}

TEST(MobileDatabase, ReplicationSettingsAreSevenEncipheredLinesOnlyTheUserReads)
{
    const TSessionGuard session;
    QTemporaryDir folder;
    ProgramFolder = folder.path();
    // The password holds a quote and non-ASCII letters. The fourth value's surrounding spaces are
    // dropped on writing, as plain[3] below shows.
    const TReplicationConfig config{"127.0.0.1:3306", "kelvaris", "gizli'şifre", " ana.sunucu.example ",
                                    "Tovek_1234",     "anaşifre", "anakullanici"};
    ASSERT_TRUE(WriteReplicationConfig(folder.path(), config));
    QFile file(folder.filePath("Replikasyon/config.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the owner may read or write: the group and other read and write bits must all be clear.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_TRUE(QDir(folder.filePath("Replikasyon/Log")).exists());
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.endsWith("\r\n"));
    // Lines end in CRLF; splitting the trimmed text on '\n' leaves a '\r' on all but the last
    // line, hence the per-line trimmed() below.
    const QList<QByteArray> lines = text.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 7);
    const QStringList plain{"127.0.0.1:3306", "kelvaris", "gizli'şifre", "ana.sunucu.example",
                            "Tovek_1234",     "anaşifre", "anakullanici"};
    for (int i = 0; i < 7; ++i) {
        const QByteArray line = lines[i].trimmed();
        // A line must not show the first four plain characters, yet it must decrypt with the
        // CipherSettings key back to the plain value.
        EXPECT_FALSE(line.contains(plain[i].left(4).toUtf8())) << i;
        EXPECT_EQ(QString::fromUtf8(DecryptString(line, CipherSettings().Key)), plain[i]) << i;
    }
}

TEST(MobileDatabase, TheReplicationServiceIsInstalledStartedAndRemovedByName)
{
    QTemporaryDir units;
    TRecordingRunner runner;
    TSystemdServiceControl control(runner, TSystemdScope::User, units.path());
    // The runner records command lines instead of running them; the service name is built from the
    // trimmed name " kelvaris ".
    ASSERT_TRUE(StartReplicationService(control, "/opt/tovek", " kelvaris ").Ok);
    EXPECT_TRUE(control.Installed("TovekReplication_kelvaris"));
    EXPECT_TRUE(runner.Lines().contains("systemctl --user start TovekReplication_kelvaris.service"))
        << runner.Lines().join('\n').toStdString();
    ASSERT_TRUE(StopReplicationService(control, "kelvaris").Ok);
    EXPECT_FALSE(control.Installed("TovekReplication_kelvaris"));
}

namespace {

// Database fixture that points ProgramFolder at a temporary folder, routes central service calls
// to the fake, and reseeds ULKELER with the single country 215.
class MinistryLists : public ClinicDatabaseTest {
  protected:
    void SetUp() override
    {
        ProgramFolder = folder_.path();
        // This must precede any download so that requests reach the fake instead of a real
        // endpoint.
        central_.UseAsCentralService();
        Exec("DELETE FROM ULKELER");
        Exec("INSERT INTO ULKELER (ID, ULKE_ADI, ULKE_KODU, SIRA_NO) VALUES (215, 'Türkiye', 'TR', 1)");
    }

    QString table(const char *select) { return Scalar(select); }

    const TSessionGuard session_;
    QTemporaryDir folder_;
    FakeKelvarisService central_;
};

} // namespace

TEST_F(MinistryLists, ADownloadReplacesItsTableAndAFailureLeavesIt)
{
    const QString before = table("SELECT GROUP_CONCAT(CONCAT(ID, ULKE_ADI)) FROM ULKELER");
    // A fault, then garbage: the table stays as it was.
    for (const FakeKelvarisService::Answer &bad : {FakeKelvarisService::Answer{500, "<soap:Envelope/>"},
                                                   FakeKelvarisService::Answer{200, "<html>bakım</html>"}}) {
        // A 500 fault and an HTML page under status 200 must both make DownloadCodeList fail, and
        // ULKELER must equal its snapshot after each.
        central_.SetAnswer("SKRSGetUlke", bad);
        EXPECT_FALSE(DownloadCodeList(TCodeList::Countries));
        EXPECT_EQ(table("SELECT GROUP_CONCAT(CONCAT(ID, ULKE_ADI)) FROM ULKELER"), before);
    }

    // The recorded answers: every list replaced, each in one unit.
    Exec("DELETE FROM SQL_LOG");
    // SQL_LOG was cleared first, so the count of 1 below shows that the whole list went in through
    // a single INSERT statement.
    EXPECT_TRUE(DownloadCodeList(TCodeList::ForeignPatientTypes));
    // The CAST orders ROWNO numerically, so row 0, the placeholder entry, comes first rather than,
    // for example, '10'.
    EXPECT_EQ(table("SELECT CONCAT(ROWNO, '|', TURIZMGRUBU, '|', SILINDI) FROM turizmgruplari ORDER BY "
                    "CAST(ROWNO AS SIGNED) LIMIT 1"),
              "0|0.LÜTFEN SEÇİNİZ|False");
    EXPECT_GT(table("SELECT COUNT(*) FROM turizmgruplari").toInt(), 1);
    EXPECT_EQ(table("SELECT COUNT(*) FROM SQL_LOG WHERE SQL_STRING LIKE 'INSERT INTO turizmgruplari%'"), "1");
}

TEST_F(MinistryLists, ViewDefinitionsRunOnlyWhenTheyDefineTheirView)
{
    const struct {
        const char *statement, *name;
        bool ok;
    } cases[] = {
        {"CREATE VIEW VEM_HASTA AS SELECT 1 AS A", "VEM_HASTA", true},
        {"create or replace view `VEM_HASTA` as select HASTA_ID from KARTHASTA;", "VEM_HASTA", true},
        {"ALTER VIEW VEM_HASTA AS SELECT NULL", "vem_hasta", true},
        {"CREATE VIEW VEM_BASKA AS SELECT 1", "VEM_HASTA", false},
        {"CREATE VIEW VEM_HASTA AS SELECT 1; DROP TABLE KARTHASTA", "VEM_HASTA", false},
        {"DROP TABLE KARTHASTA", "VEM_HASTA", false},
        {"CREATE VIEW VEM_HASTA AS SELECT 1", "VEM'HASTA", false},
        {"CREATE TABLE VEM_HASTA AS SELECT 1", "VEM_HASTA", false},
    };
    // Accepted are CREATE, CREATE OR REPLACE or ALTER VIEW of exactly the named view, in any case,
    // with backticks and a trailing semicolon. Refused are another view, a second statement, a
    // non-view statement, CREATE TABLE and a name holding a quote.
    for (const auto &c : cases)
        EXPECT_EQ(IsVemViewStatement(c.statement, c.name), c.ok) << c.statement;

    Exec("DELETE FROM SKRS_VEM");
    // With SKRS_VEM empty, BuildVemViews stops with a message instead of building anything.
    EXPECT_EQ(BuildVemViews().Message, "Önce 1. tuşa basarak vem tablo oluşturma verilerini getiriniz !");

    // The reference server stands here as a second database of the test server.
    Exec("CREATE TABLE IF NOT EXISTS REF_SKRS_VEM_TABLE (KODU VARCHAR(10), TABLENAME VARCHAR(100), "
         "VIEW_SQL VARCHAR(500), VIEW_SQLBOS VARCHAR(500), DOLU_TABLE VARCHAR(10))");
    Exec("DELETE FROM REF_SKRS_VEM_TABLE");
    Exec("INSERT INTO REF_SKRS_VEM_TABLE VALUES ('1', 'VEM_DOLU', 'CREATE OR REPLACE VIEW VEM_DOLU AS SELECT "
         "HASTA_ID FROM KARTHASTA', 'CREATE VIEW VEM_DOLU AS SELECT NULL AS HASTA_ID', 'True'), ('2', 'VEM_BOS', "
         "'CREATE OR REPLACE VIEW VEM_BOS AS SELECT 1 AS X', 'CREATE VIEW VEM_BOS AS SELECT 1 AS X', 'False')");
    Exec("CREATE OR REPLACE VIEW SKRS_VEM_TABLE AS SELECT * FROM REF_SKRS_VEM_TABLE");
    Exec("CREATE OR REPLACE VIEW SKRS_VEM_REFERANS AS SELECT * FROM VEM_REFERANS_KODLAR");
    TMySqlRemoteConnection reference;
    const auto params = TestServerParams();
    // The reference connection goes to the test database itself, where the two SKRS views just
    // created stand in for the reference tables.
    ASSERT_TRUE(reference.Connect({params.host, DatabaseName(), params.user, params.password}));
    EXPECT_TRUE(FetchVemDefinitions(reference).Ok);
    // Both definitions, codes 1 and 2, are copied into SKRS_VEM.
    EXPECT_EQ(table("SELECT GROUP_CONCAT(ROWNO ORDER BY ROWNO) FROM SKRS_VEM"), "1,2");

    const TVemResult built = BuildVemViews();
    EXPECT_TRUE(built.Ok) << built.Message.toStdString();
    // VEM_DOLU has DOLU_TABLE 'True', so it is built from VIEW_SQL and has as many rows as
    // KARTHASTA.
    EXPECT_EQ(table("SELECT COUNT(*) FROM VEM_DOLU"), table("SELECT COUNT(*) FROM KARTHASTA"));
    // Not "True": a view of one NULL.
    EXPECT_EQ(table("SELECT COUNT(*) FROM VEM_BOS"), "1");
    EXPECT_EQ(table("SELECT IFNULL(`NULL`, 'bos') FROM VEM_BOS"), "bos");

    // A definition carrying a second statement: refused, nothing dropped.
    Exec("UPDATE SKRS_VEM SET VIEW_SQL='CREATE OR REPLACE VIEW VEM_DOLU AS SELECT 1; DROP TABLE KARTHASTA' "
         "WHERE ROWNO='1'");
    const TVemResult refused = BuildVemViews();
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Message.startsWith("VEM görüntüsü tanımı kabul edilmedi : VEM_DOLU"));
    // The refused definition runs nothing: VEM_BOS still answers and KARTHASTA still exists.
    EXPECT_EQ(table("SELECT COUNT(*) FROM VEM_BOS"), "1");
    EXPECT_EQ(table("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE() AND "
                    "table_name='KARTHASTA'"),
              "1");
}

TEST_F(MinistryLists, RepairWorksTwiceAndEnsuresTheSmsAccountRow)
{
    // SMSEXPLORER is emptied so that the repair must create row 1. The second run checks that it
    // neither throws nor adds a second row.
    Exec("DELETE FROM SMSEXPLORER");
    for (int run = 0; run < 2; ++run) {
        EXPECT_NO_THROW(RepairAndUpgrade(" ROWNO = '1'")) << run;
        EXPECT_EQ(table("SELECT COUNT(*) FROM SMSEXPLORER WHERE ROWNO='1'"), "1");
    }
}
