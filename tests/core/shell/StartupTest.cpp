/*
 * Exercises the start-up helpers against temporary ini files, the primary screen and a one-table
 * test database. Screen resolution is probed at its width and height limits while a MessageCapture
 * collects what is reported. Colour, menu and active-patient settings are read from a directory
 * into globals and the application palette. Tests that change these shared globals set them to
 * known values first and restore them at the end.
 */
#include "FormScreenClient.h"
#include "MessageCapture.h"
#include "O_ComponentConst.h"
#include "Session.h"
#include "Startup.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The file is closed when f leaves scope, so the text is on disk before the caller reads it; a
// failed ASSERT here only returns from this helper, so the calling test goes on.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(Startup, CheckScreenResolution)
{
    // Each limit is checked on its own: 1024x599 fails only on height, 1023x768 only on width.
    const struct {
        QSize screen;
        bool accepted;
    } cases[] = {
        {{1024, 600}, true}, {{1920, 1080}, true}, {{1024, 599}, false}, {{1023, 768}, false}, {{0, 0}, false},
    };
    for (const auto &c : cases) {
        // A fresh capture per case, so messages from an earlier rejection are not counted again.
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

TEST(Startup, LoadColorAndMenuSettings)
{
    const QPalette original = QApplication::palette();
    // Type is read in any letter case. An unknown Type keeps the scheme loaded before, while a
    // missing Renkler.ini gives #B8CFF9 even though scheme 3 was loaded.
    const struct {
        const char *name;
        int schemeBefore;
        const char *renkler; // nullptr: no file
        const char *menu;
        QColor selection;
        const char *align;
    } cases[] = {
        {"scheme 3, menu right", 2, "[COLOR]\nType=3\n", "[MENU]\nAlign=Right\n", QColor("#F7C05D"), "Right"},
        {"no files", 3, nullptr, nullptr, QColor("#B8CFF9"), "Left"},
        {"unknown scheme keeps the colours", 3, "[COLOR]\nType=5\n", "[MENU]\n", QColor("#F7C05D"), "Left"},
        {"scheme 4", 2, "[color]\ntype=4\n", nullptr, QColor("#A6B4F4"), "Left"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        if (c.renkler)
            writeFile(dir.filePath("Renkler.ini"), c.renkler);
        if (c.menu)
            writeFile(dir.filePath("Menu.ini"), c.menu);
        LoadColorScheme(c.schemeBefore);
        QApplication::setPalette(original);
        // A value no case expects, so a loader that skips MenuAlign fails.
        MenuAlign = "stale";

        LoadColorAndMenuSettings(dir.path());
        EXPECT_EQ(SelectionColor, c.selection);
        EXPECT_EQ(MenuAlign, c.align);
        const QPalette p = QApplication::palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(p.color(group, QPalette::Highlight), c.selection);
            EXPECT_EQ(p.color(group, QPalette::HighlightedText), QColor(Qt::white));
            EXPECT_EQ(p.color(group, QPalette::WindowText), QColor(Qt::black));
            EXPECT_EQ(p.color(group, QPalette::Base), QColor(Qt::white));
            EXPECT_EQ(p.color(group, QPalette::Window), QColor(Qt::white));
        }
    }
    QApplication::setPalette(original);
    LoadColorScheme(2);
    MenuAlign = "Left";
}

TEST(Startup, ReadActivePatient)
{
    QTemporaryDir dir;
    // Seeded so the missing-file case proves that "none" is written, not merely left in place.
    ActivePatientId = "stale";
    ReadActivePatient(dir.path());
    EXPECT_EQ(ActivePatientId, "none");

    writeFile(dir.filePath("HASTA.INI"), "[AKTIF_HASTA]\r\nHasta=2024-03-05-09-05-07-0007\r\n");
    ReadActivePatient(dir.path());
    EXPECT_EQ(ActivePatientId, "2024-03-05-09-05-07-0007");
    ActivePatientId = "none";
}

TEST(Startup, MeasureScreenAreaTakesTheWorkArea)
{
    // -1 in all four, so each global must be written by the call.
    ScreenAreaLeft = ScreenAreaTop = ScreenAreaWidth = ScreenAreaHeight = -1;
    MeasureScreenArea();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(QRect(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight), work);
}

namespace {
// AYAR is created once per suite; each case empties it first.
class StartupDb : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        Exec("CREATE TABLE AYAR (ROWNO VARCHAR(30) PRIMARY KEY, A40 VARCHAR(5))");
    }
};
} // namespace

TEST_F(StartupDb, GetReportInvoiceMode)
{
    // Only ROWNO '0' with A40 '2' gives "2"; any other value, an empty string, NULL, another ROWNO
    // or no row at all gives "1".
    const struct {
        const char *rows;
        const char *expected;
    } cases[] = {
        {"('0', '2')", "2"},  {"('0', '1')", "1"}, {"('0', '3')", "1"}, {"('0', '')", "1"},
        {"('0', NULL)", "1"}, {"('1', '2')", "1"}, {"", "1"},
    };
    for (const auto &c : cases) {
        Exec("DELETE FROM AYAR");
        if (*c.rows)
            Exec(QStringLiteral("INSERT INTO AYAR VALUES ") + c.rows);
        EXPECT_EQ(GetReportInvoiceMode(), c.expected) << c.rows;
    }
}
