// The shipped default data: the load itself, and the login's first run that
// loads it once into an empty database and never into one in use.
#include "BackupModule.h"
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "DefaultDataImport.h"
#include "Lib_Backup_FormYedekleme.h"
#include "Login.h"
#include "MessageCapture.h"
#include "Passwords.h"
#include "Session.h"
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// TOVEK_SOURCE_DIR is a build-time macro, so the data is read from the source tree.
const QString DataFolder = QStringLiteral(TOVEK_SOURCE_DIR "/data");

// These are the test server parameters pointed at this suite's own database.
TDBConnection::Params suiteParams()
{
    TDBConnection::Params params = TestServerParams();
    params.database = DatabaseTest::DatabaseName();
    return params;
}

// The program folder is the shipped data folder while a test runs.
struct TDataFolder {
    // saved is initialised before the constructor body runs, so it holds the previous
    // ProgramFolder that the destructor puts back.
    QString saved = ProgramFolder;
    TDataFolder() { ProgramFolder = DataFolder; }
    ~TDataFolder() { ProgramFolder = saved; }
};

class DefaultDataLoad : public ClinicDatabaseTest {};

} // namespace

// The load fills a new schema from the shipped packets. DatabaseHoldsUserData is false before the
// load and true after it. The progress callback is called many times per stage.
TEST_F(DefaultDataLoad, AnEmptyDatabaseGetsEveryPacketAndPassesTheCheck)
{
    const TDataFolder folder;
    EXPECT_FALSE(DatabaseHoldsUserData()) << "a new schema holds only its own rows";
    QList<TImportBar> bars;
    const TImportReport report =
        ImportDefaultData(suiteParams(), DataFolder + "/DefaultData", "54321", [&](TImportBar bar, int, int) {
            // A bar is added only when it differs from the last one, so the list holds each stage
            // once per run of calls.
            if (bars.isEmpty() || bars.last() != bar)
                bars << bar;
        });
    EXPECT_TRUE(report.Ran);
    EXPECT_TRUE(report.Verified);
    EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join('\n').toStdString();
    EXPECT_TRUE(bars.contains(TImportBar::Drop) && bars.contains(TImportBar::Check));

    struct Count {
        const char *select;
        const char *value;
    };
    // MIN(ROWNO) of "01" shows the codes are two-character text, and an SQL_LOG count of 0 means
    // the load logs no statements.
    const Count counts[] = {
        {"SELECT COUNT(*) FROM ILLER", "81"},
        {"SELECT COUNT(*) FROM ILCELER", "973"},
        {"SELECT COUNT(*) FROM TARIFEADLARI", "30"},
        {"SELECT MIN(ROWNO) FROM TARIFEADLARI", "01"},
        {"SELECT COUNT(*) FROM TEDAVI_ISLEM_TURU", "8"},
        {"SELECT ULKE_ADI FROM ULKELER WHERE ID = 215", "Türkiye"},
        {"SELECT ILADI FROM ILLER WHERE ILKODU = '34'", "İSTANBUL"},
        {"SELECT COUNT(*) FROM ILCELER WHERE ILKODU = '34'", "39"},
        {"SELECT KULLANICIADI FROM KULLANICI WHERE ROWNO = '0'", "admin"},
        {"SELECT ROWNO FROM KUR", "0"},
        {"SELECT ROWNO FROM KARTKLINIK", "0"},
        {"SELECT ROWNO FROM HASTA_DOSYA_NO_FORMAT", "0"},
        {"SELECT ROWNO FROM SMSEXPLORER", "1"},
        {"SELECT ROWNO FROM MESAJLAR", "1"},
        {"SELECT COUNT(*) FROM SQL_LOG", "0"},
    };
    for (const Count &c : counts)
        EXPECT_EQ(Scalar(c.select), QString::fromUtf8(c.value)) << c.select;
    // AYAR row 0, column A33 receives the program version text.
    EXPECT_EQ(Scalar("SELECT A33 FROM AYAR WHERE ROWNO = '0'"), ProgramVersionText);
    const QString stored = Scalar("SELECT SIFRE FROM KULLANICI WHERE ROWNO = '0'");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_EQ(MatchPassword(stored, "54321"), TPasswordMatch::Hash);
    EXPECT_TRUE(DatabaseHoldsUserData());
}

// KUR.Xml is removed and PARABIRIMLERI.Xml is cut to a bare opening tag. The load still runs and
// names the damaged file. It ends with the incomplete-load warning and is not verified, while
// intact packets such as ILLER still load.
TEST_F(DefaultDataLoad, MissingAndDamagedPacketsAreNamedAndTheLoadIsNotComplete)
{
    const TDataFolder folder;
    QTemporaryDir copy;
    for (const QString &name : QDir(DataFolder + "/DefaultData").entryList(QDir::Files))
        QFile::copy(DataFolder + "/DefaultData/" + name, copy.filePath(name));
    QFile::remove(copy.filePath("KUR.Xml"));
    QFile damaged(copy.filePath("PARABIRIMLERI.Xml"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("<DATAPACKET");
    damaged.close();
    const TImportReport report = ImportDefaultData(suiteParams(), copy.path(), "12345", nullptr);
    EXPECT_TRUE(report.Ran);
    EXPECT_FALSE(report.Verified);
    EXPECT_TRUE(report.Warnings.contains("PARABIRIMLERI.Xml Yedek kaynak dosyasi bozulmuş"));
    EXPECT_EQ(report.Warnings.last(), "Eksik tablo yüklemesi !#Eski Sürümden Arktarım işlemlerinde Normaldir");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KUR"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ILLER"), "81");
}

// For a folder that does not exist the load does not run. The existing KARTHASTA row survives, so
// no table was dropped.
TEST_F(DefaultDataLoad, AMissingFolderDropsNothing)
{
    const TDataFolder folder;
    Exec("INSERT INTO KARTHASTA (HASTA_ID) VALUES ('H1')");
    const TImportReport report = ImportDefaultData(suiteParams(), DataFolder + "/YokBoyle", "12345", nullptr);
    EXPECT_FALSE(report.Ran);
    // The warnings separate their parts with '#', so only the text before the first '#' is
    // compared.
    EXPECT_EQ(report.Warnings.value(0).section('#', 0, 0), "Yedek kaynağı bulunamadı :");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KARTHASTA"), "1");
}

namespace {
class FirstInstall : public ClinicDatabaseTest {};
} // namespace

// A first login on an empty schema asks, loads and sets the _INSTALL mark. A login with the mark
// does nothing. A database holding data but without the mark only gets the mark. The form's own
// load refuses while data exists.
TEST_F(FirstInstall, TheFirstLoginLoadsOnceAndADatabaseInUseIsNeverWiped)
{
    const TDataFolder folder;
    // The backup forms are registered before the first login runs CreateDefaultData.
    RegisterBackupForms();
    MessageCapture capture;
    TClientDataSet install, ayar;

    PrepareSchema(ayar);
    CreateDefaultData(install);
    ASSERT_GE(capture.messages.size(), 2);
    EXPECT_EQ(capture.messages.first().text,
              "Otomatik veriler oluşturulacak. Bu işlem sadece bir kere yapılacaktır...");
    EXPECT_EQ(capture.messages.last().text, "Veritabanı kullanıma hazır...");
    EXPECT_EQ(Scalar("SELECT _INSTALL FROM VERITABANI_INSTALL"), "True");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ILLER"), "81");

    // The second login: nothing is asked or loaded.
    capture.messages.clear();
    // The patient row makes the database count as in use for the checks that follow.
    Exec("INSERT INTO KARTHASTA (HASTA_ID) VALUES ('H1')");
    PrepareSchema(ayar);
    CreateDefaultData(install);
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KARTHASTA"), "1");

    // A database in use without the mark only gets the mark.
    Exec("DELETE FROM VERITABANI_INSTALL");
    // With the mark deleted, the next login finds patient data and must set the mark without
    // loading.
    PrepareSchema(ayar);
    CreateDefaultData(install);
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_EQ(Scalar("SELECT _INSTALL FROM VERITABANI_INSTALL"), "True");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KARTHASTA"), "1");

    // The form itself refuses to load over it.
    EXPECT_FALSE(LoadShippedDefaultData());
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_TRUE(capture.messages[0].text.startsWith("Veritabanında kayıtlı veriler var."));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KARTHASTA"), "1");
    // Sets the shipped data loader to null at the end of the test.
    SetShippedDefaultDataLoader(nullptr);
}
