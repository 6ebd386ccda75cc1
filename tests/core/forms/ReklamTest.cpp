/*
 * Tests the news form TFormReklam against a fake central service and a fake web server. The
 * service answers getReklams with a recorded reply whose picture link, item number and answer code
 * the fixture can rewrite, and the web server serves one valid PNG and one broken one. On success
 * the form shows the picture and writes the item number into KARTKLINIK.REKLAMCOUNT. On any
 * failure it keeps its default picture and the stored count within a time bound and shows no
 * message. FetchLatestNews is also checked with its own time cap.
 */
#include "Reklam.h"

#include "CircularProgress.h"
#include "ClinicDatabase.h"
#include "FakeKelvarisService.h"
#include "FakeWebServer.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "MessageCapture.h"
#include "OPanel.h"
#include "Oimage.h"
#include "Session.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class NewsForm : public ClinicDatabaseTest {
  protected:
    void SetUp() override
    {
        savedFolder_ = ProgramFolder;
        ProgramFolder = dir_.path();
        TIniFile ini(ProgramPath("Tovek.ini"));
        // Short service timeouts let the slow and unreachable cases give up inside the 3500 ms
        // bound checked below.
        ini.WriteInteger("KELVARIS", "ConnectTimeout", 1);
        ini.WriteInteger("KELVARIS", "Timeout", 1);
        service_.UseAsCentralService();
        web_.Put("/r42.png", "image/png", png(QSize(300, 200)));
        web_.Put("/bozuk.png", "image/png", "PNG değil");
        Exec("DELETE FROM KARTKLINIK");
        // REKLAMCOUNT starts at 7, so a test can tell whether the form stored a new item number.
        Exec("INSERT INTO KARTKLINIK (ROWNO, UNVANI, REKLAMCOUNT) VALUES ('0', 'Klinik', 7)");
    }
    void TearDown() override { ProgramFolder = savedFolder_; }

    // The recorded answer with the item's picture address and number replaced.
    void answerWith(const QString &link, const QString &id = "42", const QString &code = "200", int delayMs = 0)
    {
        QByteArray body = FakeKelvarisService::RecordedAnswer("getReklams");
        // & is escaped because the link is placed inside the XML body.
        body.replace("https://haber.example/r42.png", link.toUtf8().replace("&", "&amp;"));
        body.replace("<id>42</id>", "<id>" + id.toUtf8() + "</id>");
        body.replace("<cevapid>200</cevapid>", "<cevapid>" + code.toUtf8() + "</cevapid>");
        service_.SetAnswer("getReklams", {200, body, delayMs});
    }

    // Reads back the item number the form stored for clinic row '0'.
    static QString seen() { return Scalar("SELECT REKLAMCOUNT FROM KARTKLINIK WHERE ROWNO = '0'"); }

    QTemporaryDir dir_;
    QString savedFolder_;
    FakeKelvarisService service_;
    FakeWebServer web_;
    MessageCapture capture_;
};

} // namespace

TEST_F(NewsForm, ShowsTheLatestItemAndRecordsThatTheClinicSawIt)
{
    answerWith(web_.Url("/r42.png"));
    QPointer<TFormReklam> form = new TFormReklam;
    form->show();
    // PanelTaban stays hidden and the progress runs until the data has arrived.
    EXPECT_TRUE(form->PanelTaban->isHidden()); // loading
    EXPECT_TRUE(form->Progress->Running());
    EXPECT_TRUE(form->TimerVeri->isActive());
    EXPECT_EQ(form->TimerVeri->interval(), 100);
    // Polls for up to 5000 ms while the load driven by TimerVeri completes.
    QTRY_VERIFY_WITH_TIMEOUT(!form->PanelTaban->isHidden(), 5000);
    EXPECT_EQ(form->reklamImage->pixmap().size(), QSize(300, 200));
    EXPECT_FALSE(form->Progress->Running());
    EXPECT_EQ(seen(), "42");
    EXPECT_EQ(form->width(), 878 + 2 * TOForm::FrameBorder);
    // Closing frees the form.
    form->close();
    // A QPointer turns null once the form is deleted, which shows close() freed it.
    QTRY_VERIFY(form.isNull());
    EXPECT_TRUE(capture_.messages.isEmpty());
}

// Each case breaks the service or the picture in one way. Calling TimerVeriTimer directly makes
// the whole load run before the checks.
TEST_F(NewsForm, AnyFailureKeepsTheDefaultPictureAndTheCounter)
{
    const struct {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"answer other than 200", [&] { answerWith(web_.Url("/r42.png"), "42", "500"); }},
        {"SOAP fault",
         [&] {
             service_.SetAnswer("getReklams", {500, "<html>Hata</html>"});
         }},
        {"garbage",
         [&] {
             service_.SetAnswer("getReklams", {200, "çöp"});
         }},
        {"service slow", [&] { answerWith(web_.Url("/r42.png"), "42", "200", 30000); }},
        {"service down",
         [&] { TIniFile(ProgramPath("Tovek.ini")).WriteString("KELVARIS", "Server", "http://127.0.0.1:1"); }},
        {"picture missing", [&] { answerWith(web_.Url("/yok.png")); }},
        {"picture not an image", [&] { answerWith(web_.Url("/bozuk.png")); }},
        {"picture slow",
         [&] {
             web_.SetDelay(30000);
             answerWith(web_.Url("/r42.png"));
         }},
        {"local file", [&] { answerWith("file:///etc/hostname"); }},
        {"item without a number", [&] { answerWith(web_.Url("/r42.png"), "yeni"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each round so one case's arrangement does not carry into the next.
        service_.UseAsCentralService();
        web_.SetDelay(0);
        c.arrange();
        TFormReklam form;
        // cacheKey identifies the pixmap, so an unchanged key means the default picture was never
        // replaced.
        const qint64 defaultPicture = form.reklamImage->pixmap().cacheKey();
        // Gives the form the clinic row it would update.
        DataSetOpen(*form.DatasetKlinik, "SELECT * FROM KARTKLINIK WHERE ROWNO='0'");
        QElapsedTimer clock;
        clock.start();
        form.TimerVeriTimer();
        // The slow cases delay 30000 ms, so staying under 3500 shows the form gave up on its own
        // timeouts.
        EXPECT_LT(clock.elapsed(), 3500);
        EXPECT_EQ(form.reklamImage->pixmap().cacheKey(), defaultPicture);
        EXPECT_FALSE(form.PanelTaban->isHidden());
        // 7 means REKLAMCOUNT is still what SetUp wrote.
        EXPECT_EQ(seen(), "7");
    }
    // Cleared so the 30000 ms delay from the last slow case does not outlive the loop.
    web_.SetDelay(0);
    EXPECT_TRUE(capture_.messages.isEmpty());
}

TEST_F(NewsForm, LatestNewsCanBeCappedBelowTheServiceTimeout)
{
    // The service timeout is raised so that only the 500 passed to FetchLatestNews can cut short
    // the 3000 ms answer delay; the call must give up in under 2000.
    TIniFile(ProgramPath("Tovek.ini")).WriteInteger("KELVARIS", "Timeout", 30);
    answerWith(web_.Url("/r42.png"), "42", "200", 3000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(FetchLatestNews(500));
    EXPECT_LT(clock.elapsed(), 2000);
    answerWith(web_.Url("/r42.png"));
    // With no delay, the same 500 cap is enough to get the item back.
    const std::optional<TNewsItem> news = FetchLatestNews(500);
    ASSERT_TRUE(news);
    EXPECT_EQ(news->Id, "42");
    EXPECT_EQ(news->Link, web_.Url("/r42.png"));
}
