#include "FormScreenClient.h"
#include "MessageCapture.h"
#include "Session.h"
#include "Startup.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(Startup, CheckScreenResolution)
{
    const struct {
        QSize screen;
        bool accepted;
    } cases[] = {
        {{1024, 600}, true}, {{1920, 1080}, true}, {{1024, 599}, false}, {{1023, 768}, false}, {{0, 0}, false},
    };
    for (const auto &c : cases) {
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
    ScreenAreaLeft = ScreenAreaTop = ScreenAreaWidth = ScreenAreaHeight = -1;
    MeasureScreenArea();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(QRect(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight), work);
}
