/*
 * Checks the startup routines at their edges: the smallest screen size accepted and the one
 * message a refused size shows, reading the Hasta key of HASTA.INI's [AKTIF_HASTA] section into
 * ActivePatientId, copying the primary screen's work area into the four screen-area globals, and
 * choosing the report invoice mode from the AYAR table. MessageCapture records what each call
 * shows, and the database cases share one AYAR table made once for the whole suite.
 */
#include "FormScreenClient.h"
#include "MessageCapture.h"
#include "Session.h"
#include "Startup.h"
#include "TestDatabase.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A failed ASSERT here ends only this helper, not the calling test; the QFile closes when it
// leaves scope, so the text is on disk before the reader opens it.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(Startup, CheckScreenResolution)
{
    // Both sides of each limit: 1024x600 is the smallest size accepted, one pixel less in width
    // (1023) or in height (599) is refused, and so is an empty size.
    const struct {
        QSize screen;
        bool accepted;
    } cases[] = {
        {{1024, 600}, true}, {{1920, 1080}, true}, {{1024, 599}, false}, {{1023, 768}, false}, {{0, 0}, false},
    };
    for (const auto &c : cases) {
        // A fresh capture for each case, so the message count covers only this call.
        MessageCapture capture;
        EXPECT_EQ(CheckScreenResolution(c.screen), c.accepted) << c.screen.width() << "x" << c.screen.height();
        if (c.accepted) {
            EXPECT_TRUE(capture.messages.isEmpty());
        } else {
            ASSERT_EQ(capture.messages.size(), 1);
            EXPECT_EQ(capture.messages[0].type, MessageInfo);
            EXPECT_EQ(capture.messages[0].text,
                      "Yazılımın çalışması için ekran çözünürlüğü en az#1024x600 pixel olmalıdır !");
        }
    }
}

TEST(Startup, ReadActivePatient)
{
    QTemporaryDir dir;
    // The stale value shows that a missing HASTA.INI resets the global to "none" instead of
    // leaving the old key.
    ActivePatientId = "stale";
    ReadActivePatient(dir.path());
    EXPECT_EQ(ActivePatientId, "none");

    writeFile(dir.filePath("HASTA.INI"), "[AKTIF_HASTA]\r\nHasta=2024-03-05-09-05-07-0007\r\n");
    ReadActivePatient(dir.path());
    EXPECT_EQ(ActivePatientId, "2024-03-05-09-05-07-0007");
    // The key is a global seen by other tests, so it is put back to "none".
    ActivePatientId = "none";
}

TEST(Startup, MeasureScreenAreaTakesTheWorkArea)
{
    // Starting all four at -1 shows that each global is written by the call, not left from an
    // earlier run.
    ScreenAreaLeft = ScreenAreaTop = ScreenAreaWidth = ScreenAreaHeight = -1;
    MeasureScreenArea();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(QRect(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight), work);
}

namespace {
class StartupDb : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        // Made once for the suite; each case below empties it first.
        Exec("CREATE TABLE AYAR (ROWNO VARCHAR(30) PRIMARY KEY, A40 VARCHAR(5))");
    }
};
} // namespace

TEST_F(StartupDb, GetReportInvoiceMode)
{
    // Only a row keyed '0' whose A40 is exactly '2' gives "2"; any other value, an empty text,
    // NULL, a row under another key or no row at all gives "1".
    const struct {
        const char *rows;
        const char *expected;
    } cases[] = {
        {"('0', '2')", "2"},  {"('0', '1')", "1"}, {"('0', '3')", "1"}, {"('0', '')", "1"},
        {"('0', NULL)", "1"}, {"('1', '2')", "1"}, {"", "1"},
    };
    for (const auto &c : cases) {
        Exec("DELETE FROM AYAR");
        // An empty rows text leaves the table empty.
        if (*c.rows)
            Exec(QStringLiteral("INSERT INTO AYAR VALUES ") + c.rows);
        EXPECT_EQ(GetReportInvoiceMode(), c.expected) << c.rows;
    }

    // Dropping the table makes the read itself fail; the mode still falls back to "1", with
    // exactly one message shown.
    Exec("DROP TABLE AYAR");
    MessageCapture capture; // the failure path of the read answers for itself
    EXPECT_EQ(GetReportInvoiceMode(), "1");
    EXPECT_EQ(capture.messages.size(), 1);
}
