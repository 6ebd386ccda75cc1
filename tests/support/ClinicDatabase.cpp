/*
 * Builds the suite database's full schema once per suite, with the program folder pointed at the
 * source tree's data and the session user set to "0"; both are restored afterwards. Teardown
 * revokes the two upgrade accounts' rights on this database before the base teardown, and Grant
 * inserts a full-rights row for a user and a right code.
 */
#include "ClinicDatabase.h"

#include "DataSets.h"
#include "Schema.h"
#include "SchemaUpdate.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"

void ClinicDatabaseTest::SetUpTestSuite()
{
    DatabaseTest::SetUpTestSuite();
    const QString folder = ProgramFolder;
    const QString user = SessionUserId;
    ProgramFolder = QStringLiteral(TOVEK_SOURCE_DIR "/data");
    SessionUserId = QStringLiteral("0");
    CreateSchema();
    TClientDataSet ayar;
    UpgradeSchemaIfOutdated(ayar);
    ProgramFolder = folder;
    SessionUserId = user;
}

void ClinicDatabaseTest::TearDownTestSuite()
{
    // The accounts the upgrade makes stay on the shared server; their rights on this database go with it.
    for (const char *account : {"userread", "techsign"})
        ExecSQLUnlogged(QStringLiteral("REVOKE ALL PRIVILEGES ON `%1`.* FROM '%2'@'%'").arg(DatabaseName(), account));
    DatabaseTest::TearDownTestSuite();
}

void ClinicDatabaseTest::Grant(const QString &user, const QString &code)
{
    // A code missing from the catalogue doubles as its own group code with empty captions; ROWNO
    // is "<user>-<code>", for example "7-" plus the code.
    const auto right = FindCatalogueRight(code);
    Exec(QStringLiteral("INSERT INTO KULLANICIYETKILERI (ROWNO, KULLANICIID, YETKIGRUPKODU, YETKIGRUBU, YETKIKODU, "
                        "YETKIADI, OKUMA, EKLEME, DUZELTME, SILME) VALUES (%1, %2, %3, %4, %5, %6, 'True', 'True', "
                        "'True', 'True')")
             .arg(QuotedSql(user + QLatin1Char('-') + code), QuotedSql(user),
                  QuotedSql(right ? right->GroupCode : code), QuotedSql(right ? right->GroupCaption : QString()),
                  QuotedSql(code), QuotedSql(right ? right->Caption : QString())));
}
