/*
 * Tests the about box, the web-page openers, the remote-help launcher and the consent-code dialog.
 * Browser takes over the desktop URL handlers for six schemes, so every address the code hands out
 * is recorded instead of opened. ProgramFolderScope points the program folder at a temporary
 * directory, so settings written there are what the code reads. Modal dialogs are driven from
 * inside their own loop through ModalLog or ActOnNextModal callbacks. Messages shown along the way
 * are collected by MessageCapture.
 */
#include "KelvarisHakkinda.h"

#include "FileNames.h"
#include "IniFiles.h"
#include "Launchers.h"
#include "Lib_Ayarlar_KVKKOnay.h"
#include "MessageCapture.h"
#include "ModalLog.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Oimage.h"
#include "Session.h"
#include "Version.h"
#include "WebPages.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the place of the browser: keeps every address handed to it.
class Browser : public QObject {
    Q_OBJECT
  public:
    // Non-web schemes are taken over too, so an address wrongly handed to the desktop would show
    // up in Opened rather than reach the system. The handler calls the slot by the name "open", so
    // it must keep that name and signature.
    Browser()
    {
        for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Unsets the handlers, so no later test calls into a destroyed object.
    ~Browser() override
    {
        for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList Opened;

  public slots:
    void open(const QUrl &url) { Opened << url.toString(); }
};

// A program folder of its own for the settings the pages come from.
class ProgramFolderScope {
  public:
    // The temporary directory exists before the body runs, and the old folder comes back in the
    // destructor.
    ProgramFolderScope() : saved_(ProgramFolder) { ProgramFolder = dir_.path(); }
    ~ProgramFolderScope() { ProgramFolder = saved_; }
    QString Path(const QString &name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
    QString saved_;
};

const QString kWrongCode = "Hatalı KVKK Kodu. Tekrar kontrol ediniz";
const QString kConfirmed = "KVKK Kodu Onaylanmıştır";
const QString kNotConfirmed = "KVKK Onayı Yapılmamıştır. #Bu işlemi KVKK ONAY butonuyla daha sonra yapınız.";

} // namespace

// The shown code is the seven characters from the sixth on, cut short when the code ends sooner.
// For example, "TVK01K123456789" shows "K123456", "TVK01K12" shows "K12", and codes of five
// characters or fewer show "".
TEST(AboutBox, ClinicCodeIsCharactersSixToTwelveOfTheCustomerCode)
{
    const std::pair<const char *, const char *> cases[] = {
        {"TVK01K123456", "K123456"}, {"TVK01K12", "K12"}, {"TVK01", ""}, {"", ""}, {"TVK01K123456789", "K123456"}};
    for (const auto &[code, shown] : cases)
        EXPECT_EQ(ClinicCodeShown(code), shown) << code;
}

TEST(AboutBox, ShowsTheVersionAndTheClinicCodeAndOpensTheSiteOnAClick)
{
    ProgramFolderScope folder;
    // The site address comes from the WEB section. The settings version is read from TOVEK_CONST
    // in a second ini file.
    TIniFile(folder.Path("Tovek.ini")).WriteString("WEB", "Site", "https://www.kelvaris.test/");
    WriteLineFile(folder.Path("Settings.ini"), {"[TOVEK_CONST]", "Version=2.7"});
    // ClinicCustomerCode is global, so it is saved and restored after the box closes.
    const QString savedCode = ClinicCustomerCode;
    ClinicCustomerCode = "TVK01K123456";
    Browser browser;
    QString version, code, settingsVersion;
    ModalLog opened([&](QWidget *w) {
        auto *about = static_cast<TFormKelvarisHakkinda *>(w);
        version = about->Yazilim->text();
        code = about->LabelPacket->text();
        settingsVersion = about->SettingsVersion;
        // Clicks six widgets of the box. The check below expects each click to open the configured
        // site once.
        for (QWidget *target : std::initializer_list<QWidget *>{about->Image, about->Label4, about->LabelPacket,
                                                                about->Yazilim, about->Label1, about->OPanel2})
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
    });
    ShowAboutBox();
    ClinicCustomerCode = savedCode;
    EXPECT_EQ(opened.Captions, QStringList{"KELVARIS HAKKINDA"});
    EXPECT_EQ(version, QString::fromLatin1(ProgramVersionText));
    EXPECT_EQ(code, "K123456");
    EXPECT_EQ(settingsVersion, "2.7");
    EXPECT_EQ(browser.Opened, QStringList(6, "https://www.kelvaris.test/"));
}

TEST(WebPages, OnlyHttpAndHttpsAddressesReachTheBrowser)
{
    Browser browser;
    const std::pair<const char *, bool> cases[] = {
        {"https://www.kelvaris.invalid/mobil", true},
        {"http://192.168.1.5:8080/haber", true},
        {"HTTPS://WWW.KELVARIS.INVALID/", true},
        {"file:///etc/passwd", false},
        {"ftp://sunucu/dosya", false},
        {"javascript:alert(1)", false},
        {"mailto:destek@kelvaris.invalid", false},
        {"www.kelvaris.invalid", false},
        {"http://", false},
        {"https:///yol", false},
        {"", false},
    };
    for (const auto &[address, web] : cases) {
        browser.Opened.clear();
        EXPECT_EQ(IsWebAddress(address), web) << address;
        // OpenWebPage returns the same verdict as IsWebAddress and hands over the address at most
        // once.
        EXPECT_EQ(OpenWebPage(address), web) << address;
        EXPECT_EQ(browser.Opened.size(), web ? 1 : 0) << address;
    }
}

TEST(WebPages, MakerPagesComeFromTheSettingsAndAreCheckedAllTheSame)
{
    ProgramFolderScope folder;
    Browser browser;
    // The temporary ini lacks this key, so the built-in address is used.
    EXPECT_TRUE(OpenMakerPage(TMakerPage::Instagram)); // the shipped address
    TIniFile ini(folder.Path("Tovek.ini"));
    ini.WriteString("WEB", "Youtube", "file:///home");
    ini.WriteString("WEB", "Mobile", "https://m.kelvaris.test/");
    // A settings address goes through the same check, so a file: address is refused.
    EXPECT_FALSE(OpenMakerPage(TMakerPage::Youtube));
    EXPECT_TRUE(OpenMakerPage(TMakerPage::Mobile));
    EXPECT_EQ(browser.Opened, (QStringList{MakerPageAddress(TMakerPage::Instagram), "https://m.kelvaris.test/"}));
}

TEST(WebPages, RemoteHelpStartsOnlyAProgramInsideTheProgramFolder)
{
    ProgramFolderScope folder;
    TIniFile ini(folder.Path("Tovek.ini"));
    // Remote help refuses a missing program, a path climbing out of the folder and an absolute
    // path.
    EXPECT_FALSE(StartRemoteHelp()); // not there
    ini.WriteString("WEB", "RemoteHelp", "../../../bin/true");
    EXPECT_FALSE(StartRemoteHelp());
    ini.WriteString("WEB", "RemoteHelp", "/bin/true");
    EXPECT_FALSE(StartRemoteHelp());

    const QString marker = folder.Path("started");
    // Writes an executable script that creates the marker file, so the test can see it was
    // started.
    QFile program(folder.Path("UzakYardim"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ini.WriteString("WEB", "RemoteHelp", "uzakyardim"); // found whatever its case
    ASSERT_TRUE(StartRemoteHelp());
    QElapsedTimer clock;
    clock.start();
    // Polls up to five seconds because the program runs on its own after StartRemoteHelp returns.
    while (!QFile::exists(marker) && clock.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(marker));
}

// --- The consent-code dialog --------------------------------------------------------------

namespace {

// Types `code` into the dialog and presses "Onayla".
void confirm(TLib_Ayarlar_FormKVKKOnay *dialog, const QString &code)
{
    dialog->editKVKK->setText(code);
    dialog->HastaKartlariKaydet->click();
}

TLib_Ayarlar_FormKVKKOnay *consent(QWidget *w)
{
    // Yields null if another window came up. The EXPECT records the failure, and null is still
    // returned.
    auto *dialog = qobject_cast<TLib_Ayarlar_FormKVKKOnay *>(w);
    EXPECT_TRUE(dialog);
    return dialog;
}

} // namespace

// The entry must match the sent code exactly: leading or trailing spaces, other letter case, a
// prefix and an empty entry each give the wrong-code warning, and the dialog stays open.
TEST(ConsentCode, OnlyTheExactCodeConfirms)
{
    MessageCapture capture;
    bool stayedOpen = false;
    ActOnNextModal([&](QWidget *w) {
        auto *dialog = consent(w);
        // While the dialog is open the result reads "Iptal", so closing without a match counts as
        // not confirmed.
        EXPECT_EQ(DialogResultText, "Iptal");
        EXPECT_EQ(dialog->windowTitle(), "KVKK ONAY EKRANI");
        EXPECT_EQ(dialog->focusWidget(), dialog->editKVKK);
        for (const char *wrong : {"a1B2c3 ", " a1B2c3", "A1B2C3", "a1B2c", ""})
            confirm(dialog, wrong);
        stayedOpen = dialog->isVisible();
        confirm(dialog, "a1B2c3");
    });
    EXPECT_TRUE(OpenKvkkConsent("a1B2c3"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(DialogResultText, "Tamam");
    // Five warnings for the wrong entries, then one info message for the match.
    ASSERT_EQ(capture.messages.size(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(capture.messages[i].type, MessageWarning);
        EXPECT_EQ(capture.messages[i].text, kWrongCode);
    }
    EXPECT_EQ(capture.messages[5].type, MessageInfo);
    EXPECT_EQ(capture.messages[5].text, kConfirmed);
}

TEST(ConsentCode, CancellingAfterAnEarlierConfirmationIsNoConfirmation)
{
    MessageCapture capture;
    ActOnNextModal([](QWidget *w) { confirm(consent(w), "9999"); });
    ASSERT_TRUE(OpenKvkkConsent("9999"));
    capture.messages.clear();
    // After a success, pressing OBitBtn1 in a fresh dialog returns false with a warning. An
    // earlier confirmation does not carry over.
    ActOnNextModal([](QWidget *w) { consent(w)->OBitBtn1->click(); });
    EXPECT_FALSE(OpenKvkkConsent("9999"));
    EXPECT_EQ(DialogResultText, "Iptal");
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_EQ(capture.messages[0].type, MessageWarning);
    EXPECT_EQ(capture.messages[0].text, kNotConfirmed);
    // Closed any other way: no confirmation either, and no message.
    capture.messages.clear();
    ActOnNextModal([](QWidget *w) { w->close(); });
    EXPECT_FALSE(OpenKvkkConsent("9999"));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST(ConsentCode, WithoutACodeSentNothingConfirms)
{
    MessageCapture capture;
    ActOnNextModal([](QWidget *w) {
        // With an empty expected code even an empty entry gets the wrong-code warning, and closing
        // returns false.
        confirm(consent(w), "");
        w->close();
    });
    EXPECT_FALSE(OpenKvkkConsent(""));
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_EQ(capture.messages[0].text, kWrongCode);
}

#include "AboutTest.moc"
