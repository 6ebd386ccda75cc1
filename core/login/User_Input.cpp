/*
 * Builds and drives the modal login form, whose login, connecting and connection-settings pages
 * share one QStackedWidget. Tamam shows the connecting page and starts a one-second timer, and its
 * slot runs LogIn. LogIn connects, prepares the schema, checks the user, loads first-run data and
 * sets up the session, moving the progress bar at each step. After each press of Tamam, a failed
 * connection can trigger one look-up of the clinic's server on the central SQL Server and one
 * retry with the server it returns. Connection settings move between the pages and Database.ini as
 * TLoginSettings.
 */
#include "User_Input.h"

#include "Abort.h"
#include "DataSets.h"
#include "IniFiles.h"
#include "Lib_TovekMessage.h"
#include "Login.h"
#include "LoginFiles.h"
#include "O_ComponentConst.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OEdit.h"
#include "OLabel.h"
#include "PeerCall.h"
#include "Oimage.h"
#include "RemoteSql.h"
#include "Rights.h"
#include "Session.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>

namespace {

constexpr int FormWidth = 478;
constexpr int FormHeight = 273;
constexpr int ButtonTop = 180;

TOLabel *rowLabel(const QString &caption, QWidget *parent, int y)
{
    auto *label = new TOLabel(parent);
    label->SetCaption(caption);
    label->setGeometry(16, y, 100, 24);
    return label;
}

TOEdit *rowEdit(QWidget *parent, int y, int width)
{
    auto *edit = new TOEdit(parent);
    edit->setGeometry(120, y, width, 24);
    return edit;
}

TOBitBtn *button(const QString &caption, QWidget *parent, QRect geometry)
{
    auto *b = new TOBitBtn(parent);
    b->SetCaption(caption);
    b->setGeometry(geometry);
    return b;
}

TOCheckBox *checkBox(const QString &caption, QWidget *parent, int y)
{
    auto *box = new TOCheckBox(parent);
    box->SetCaption(caption);
    box->move(120, y);
    return box;
}

} // namespace

// All three pages are built here and added to PageControl as login, connecting, settings; later
// code picks pages by pointer, never by index.
TFormUserInput::TFormUserInput(QWidget *parent) : TOForm(2, parent)
{
    SetCaption(QStringLiteral("KELVARIS KULLANICI GİRİŞİ"));
    SetFormSize(FormWidth, FormHeight);
    QWidget *client = Client();
    const int w = client->width();

    DataSetKullanici = new TClientDataSet(this);
    DataSetInstall = new TClientDataSet(this);
    DataSetAyar = new TClientDataSet(this);

    PageControl = new QStackedWidget(client);
    PageControl->setGeometry(0, 0, w, client->height());

    Esc = new QAction(QStringLiteral("Kapat"), this);
    Esc->setShortcut(Qt::Key_Escape);
    addAction(Esc);
    connect(Esc, &QAction::triggered, this, &TFormUserInput::EscExecute);
    Kaydet = new QAction(QStringLiteral("Tamam#[F2]"), this);
    Kaydet->setShortcut(Qt::Key_F2);
    addAction(Kaydet);
    connect(Kaydet, &QAction::triggered, this, &TFormUserInput::KaydetExecute);

    // Login.
    TabGiris = new QWidget;
    rowLabel(QStringLiteral("Sunucu"), TabGiris, 24);
    LabelSunucuAdi = new TOLabel(TabGiris);
    LabelSunucuAdi->setGeometry(120, 24, 240, 24);
    rowLabel(QStringLiteral("Kullanıcı"), TabGiris, 64);
    Kullanicii = rowEdit(TabGiris, 64, 240);
    Kullanicii->setText(QStringLiteral("admin"));
    // textEdited fires only for typing, not for setText, so this slot does not re-enter itself;
    // the cursor is put back because setText moves it to the end.
    connect(Kullanicii, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = Kullanicii->cursorPosition();
        Kullanicii->setText(FoldUserName(text));
        Kullanicii->setCursorPosition(cursor);
    });
    rowLabel(QStringLiteral("Parola"), TabGiris, 104);
    Parola = rowEdit(TabGiris, 104, 240);
    Parola->setMaxLength(20);
    Parola->setEchoMode(QLineEdit::Password);
    Parola->Tag = 1; // Enter logs in instead of moving on
    Parola->installEventFilter(this);
    Oimage4 = NewPasswordEye(TabGiris, Parola);
    Oimage4->setGeometry(366, 104, 26, 24);
    ButtonSunucu = button(QStringLiteral("Ana Ayarlar#"), TabGiris, QRect(8, ButtonTop, 130, 40));
    ButtonTamam = button(QStringLiteral("Tamam"), TabGiris, QRect(w - 236, ButtonTop, 110, 40));
    OBitBtn2 = new TOBitBtn(TabGiris);
    OBitBtn2->SetAction(Esc);
    OBitBtn2->setGeometry(w - 118, ButtonTop, 110, 40);
    connect(ButtonSunucu, &QAbstractButton::clicked, this, &TFormUserInput::ButtonSunucuClick);
    connect(ButtonTamam, &QAbstractButton::clicked, this, &TFormUserInput::TamamClick);
    PageControl->addWidget(TabGiris);

    // Connecting.
    TabBaglaniyor = new QWidget;
    auto *wait = new TOLabel(TabBaglaniyor);
    wait->SetCaption(QStringLiteral("Lütfen Bekleyiniz..."));
    wait->setAlignment(Qt::AlignCenter);
    wait->setGeometry(0, 70, w, 24);
    ProgressBar = new QProgressBar(TabBaglaniyor);
    ProgressBar->setTextVisible(false);
    ProgressBar->setGeometry(40, 104, w - 80, 18);
    PageControl->addWidget(TabBaglaniyor);

    // Connection settings.
    TabSunucu = new QWidget;
    rowLabel(QStringLiteral("Sunucu IP"), TabSunucu, 10);
    EditSunucu = rowEdit(TabSunucu, 10, 320);
    rowLabel(QStringLiteral("Resim Yolu"), TabSunucu, 40);
    EditResimYolu = rowEdit(TabSunucu, 40, 320);
    EditResimYolu->setText(DefaultImageFolder());
    rowLabel(QStringLiteral("Rapor Yolu"), TabSunucu, 70);
    EditRaporYolu = rowEdit(TabSunucu, 70, 320);
    EditRaporYolu->setText(DefaultReportFolder());
    CheckResim = checkBox(QStringLiteral("Resim ve rapor kullanacagim"), TabSunucu, 102);
    cSunucu = checkBox(QStringLiteral("Sunucu IP Manuel Kontrol"), TabSunucu, 126);
    CheckKeyboard = checkBox(QStringLiteral("Dokunmatik ekran aktif"), TabSunucu, 150);
    // The global touch-keyboard flag follows the box as soon as it is toggled, before any settings
    // are saved.
    connect(CheckKeyboard, &QAbstractButton::toggled, this, [](bool on) { TouchKeyboardOn = on; });
    OBitBtn3 = new TOBitBtn(TabSunucu);
    OBitBtn3->SetAction(Kaydet);
    OBitBtn3->setGeometry(w - 236, ButtonTop, 110, 40);
    ButtonGeri = button(QStringLiteral("Geri#[Esc]"), TabSunucu, QRect(w - 118, ButtonTop, 110, 40));
    connect(ButtonGeri, &QAbstractButton::clicked, this, &TFormUserInput::ButtonGeriClick);
    PageControl->addWidget(TabSunucu);

    // TamamClick starts this timer and its slot stops it first, so it fires once per press, one
    // second later.
    TimerGirisYap = new QTimer(this);
    TimerGirisYap->setInterval(1000);
    connect(TimerGirisYap, &QTimer::timeout, this, &TFormUserInput::TimerGirisYapTimer);
    // A 16 ms interval with fade_ rising by 20 per tick gives a fade-in of about a fifth of a
    // second.
    TimerShow = new QTimer(this);
    TimerShow->setInterval(16);
    connect(TimerShow, &QTimer::timeout, this, &TFormUserInput::TimerShowTimer);
}

// Each show resets the retry count, the looked-up server and LoggedIn, rewrites the first lines of
// Settings.ini and reloads Database.ini into the pages. The form starts fully transparent so that
// activation can run the fade-in.
void TFormUserInput::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    LoginRetryCount = 0;
    LookedUpServer = QStringLiteral("False");
    ReminderTableExists = QStringLiteral("False");
    WriteLineFile(SettingsIniPath(), SettingsIniFirstLines());
    PageControl->setCurrentWidget(TabGiris);
    LoadLoginSettings();
    LoggedIn = false;
    setWindowOpacity(0.0);
    fade_ = 0;
    Parola->setFocus();
}

void TFormUserInput::changeEvent(QEvent *event)
{
    TOForm::changeEvent(event);
    // The fade starts only while unfinished: once it ends fade_ is 240, so later activations leave
    // the opacity alone until the next show resets fade_.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fade_ <= 220)
        TimerShow->start();
}

void TFormUserInput::TimerShowTimer()
{
    // Example: ticks 1 to 11 set opacity 20/255 up to 220/255; tick 12 makes fade_ 240, which is
    // above 220, so the timer stops at full opacity.
    fade_ += 20;
    if (fade_ > 220) {
        TimerShow->stop();
        setWindowOpacity(1.0);
        return;
    }
    setWindowOpacity(fade_ / 255.0);
}

bool TFormUserInput::eventFilter(QObject *watched, QEvent *event)
{
    // Return or Enter in the password box logs in and is consumed, so the key never reaches the
    // edit.
    if (watched == Parola && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TamamClick();
            return true;
        }
    }
    return TOForm::eventFilter(watched, event);
}

// --- Page and Database.ini -----------------------------------------------------------

TLoginSettings TFormUserInput::pageSettings() const
{
    // The brace order must follow the fields of TLoginSettings as showSettings reads them back:
    // server, user, folder use, image folder, report folder, touch keyboard, manual server check.
    return {LoginServer,           Kullanicii->text(),       CheckResim->Checked(), EditResimYolu->text(),
            EditRaporYolu->text(), CheckKeyboard->Checked(), cSunucu->Checked()};
}

void TFormUserInput::showSettings(const TLoginSettings &s)
{
    LoginServer = s.Server;
    EditSunucu->setText(s.Server);
    LabelSunucuAdi->SetCaption(s.Server);
    Kullanicii->setText(s.UserName);
    CheckResim->SetChecked(s.UseFolders);
    EditResimYolu->setText(s.ImageFolder);
    EditRaporYolu->setText(s.ReportFolder);
    CheckKeyboard->SetChecked(s.TouchKeyboard);
    // The global flag is set directly as well, so it matches the file even when SetChecked leaves
    // the box's state unchanged.
    TouchKeyboardOn = s.TouchKeyboard;
    cSunucu->SetChecked(s.ManualServerCheck);
}

void TFormUserInput::LoadLoginSettings()
{
    showSettings(LoginSettingsFromLines(ReadDatabaseIniOrEmpty(), EditRaporYolu->text()));
}

void TFormUserInput::SaveDatabaseIni()
{
    WriteDatabaseIni(DatabaseIniLines(pageSettings()));
}

// On the settings page a blank server box is ignored, so nothing is saved and the page stays.
// Otherwise Database.ini is written from the boxes and read back, and the login page is shown.
// From any other page, a server found by the central look-up replaces LoginServer and is saved
// before the connection files are refreshed; F2 reaches this too.
void TFormUserInput::ApplyLoginPage()
{
    if (PageControl->currentWidget() == TabSunucu) {
        LoginServer = EditSunucu->text().trimmed();
        if (LoginServer.isEmpty())
            return;
        SaveDatabaseIni();
        LoadLoginSettings();
        PageControl->setCurrentWidget(TabGiris);
        return;
    }
    if (LookedUpServer != QLatin1String("False")) {
        LoginServer = LookedUpServer;
        SaveDatabaseIni();
    }
    RefreshConnectionFiles();
}

void TFormUserInput::RefreshConnectionFiles()
{
    // Only server and folder values are taken back; the user name, touch-keyboard and manual-check
    // boxes keep what the page shows.
    const TLoginSettings s = ::RefreshConnectionFiles(pageSettings());
    LoginServer = s.Server;
    EditSunucu->setText(s.Server);
    LabelSunucuAdi->SetCaption(s.Server);
    CheckResim->SetChecked(s.UseFolders);
    EditResimYolu->setText(s.ImageFolder);
    EditRaporYolu->setText(s.ReportFolder);
}

// --- Buttons -------------------------------------------------------------------------

void TFormUserInput::TamamClick()
{
    // Resetting the count here gives each press its own single central look-up and retry.
    LoginRetryCount = 0;
    ApplyLoginPage();
    // The slot lowers the maximum to 13 before LogIn runs, and step() clamps at the maximum, so
    // extra steps from the session set-up stop at a full bar.
    ProgressBar->setRange(0, 17);
    ProgressBar->setValue(0);
    PageControl->setCurrentWidget(TabBaglaniyor);
    TimerGirisYap->start();
}

void TFormUserInput::TimerGirisYapTimer()
{
    // Stopping first makes the timer fire once; the page switch made in TamamClick has a second to
    // reach the screen before LogIn runs in this slot.
    TimerGirisYap->stop();
    ProgressBar->setMaximum(13);
    try {
        LogIn();
    } catch (const EAbort &) {
        PageControl->setCurrentWidget(TabGiris);
        throw;
    } catch (const std::exception &) {
        // A missing schema file or a failure of the system itself: no login.
        ShowMessageForm(MessageWarning, QStringLiteral("Sistem Hatası !"));
    }
    // This also runs after a complete login, when accept() has already ended the dialog, and there
    // it changes nothing that is seen.
    PageControl->setCurrentWidget(TabGiris);
}

void TFormUserInput::ButtonSunucuClick()
{
    LoadLoginSettings();
    PageControl->setCurrentWidget(TabSunucu);
}

void TFormUserInput::KaydetExecute()
{
    ApplyLoginPage();
}

void TFormUserInput::ButtonGeriClick()
{
    LoadLoginSettings();
    PageControl->setCurrentWidget(TabGiris);
}

// While the connecting page is shown, Esc does nothing.
void TFormUserInput::EscExecute()
{
    if (PageControl->currentWidget() == TabSunucu) {
        ButtonGeriClick();
    } else if (PageControl->currentWidget() == TabGiris) {
        LoggedIn = false;
        reject();
    }
}

// --- The login -----------------------------------------------------------------------

void TFormUserInput::step()
{
    // The value never passes the maximum, however many steps the session set-up reports.
    ProgressBar->setValue(std::min(ProgressBar->value() + 1, ProgressBar->maximum()));
}

void TFormUserInput::LogIn()
{
    const QString server = EditSunucu->text();
    const QString userName = Kullanicii->text();
    // Cleared so that only a look-up made by connectionFailed during this attempt can reach
    // ApplyLoginPage.
    LookedUpServer = QStringLiteral("False");
    step();
    if (!ConnectToServer(server)) {
        connectionFailed();
        return;
    }
    step();
    PrepareSchema(*DataSetAyar);
    step();
    TUserCheck check = FindLoginUser(*DataSetKullanici, userName, Parola->text());
    // When AdminMissing comes from a database that already holds clinic rows, the switch below
    // ends the login silently; only a database with no such rows gets the first-run data and a
    // second user check.
    if (check == TUserCheck::AdminMissing && !DatabaseHoldsUserData()) {
        // A new database: its default data brings the admin account.
        CreateDefaultData(*DataSetInstall);
        check = FindLoginUser(*DataSetKullanici, userName, Parola->text());
    }
    switch (check) {
    case TUserCheck::AdminMissing:
        return;
    case TUserCheck::WrongPassword:
        ShowMessageForm(MessageWarning, QStringLiteral("Kullanıcı adı veya parola yanlış !"));
        return;
    case TUserCheck::Found:
        break;
    }
    // Before the session is read: the default data fills the rows it reads.
    CreateDefaultData(*DataSetInstall);
    step();
    // A refused session leaves the form open and back on the login page; only a complete set-up
    // reaches the grid-export right and accept().
    if (!SetUpSession(*DataSetKullanici, userName, server, [this] { step(); }))
        return;
    SetGridExportAllowed(HasRight(SessionUserId, QStringLiteral("4223")));
    accept();
}

// Example: with manual check off, the first failure looks up the server, saves any server found
// and calls LogIn once more; if that call fails too, the count is 2 and the warning is shown. With
// manual check on, the first failure warns at once.
void TFormUserInput::connectionFailed()
{
    ++LoginRetryCount;
    // One look-up of the clinic's server and one more attempt per "Tamam".
    if (!cSunucu->Checked() && LoginRetryCount == 1) {
        try {
            // Any std::exception, including the one raised for a missing Tovekid.ini, leaves the
            // value "False", just as a customer with no recorded server does, so ApplyLoginPage
            // keeps the typed server.
            LookedUpServer = RunPeerCall<QString>([] {
                const auto central = NewSqlServerConnection();
                return LookUpServer(*central);
            });
        } catch (const std::exception &) {
            LookedUpServer = QStringLiteral("False");
        }
        // The connecting page is current here, so ApplyLoginPage takes its look-up branch and
        // refreshes EditSunucu, which the nested LogIn reads as its server.
        ApplyLoginPage();
        LogIn();
        return;
    }
    ShowMessageForm(MessageWarning,
                    QStringLiteral("Ana bilgisayar ile bağlantı kurulamadı. #Ana bilgisayarı kontrol ediniz. "));
}

// The result is the global LoggedIn, not what exec() returns; showEvent clears it, and so does Esc
// on the login page.
bool ShowUserInput()
{
    TFormUserInput form;
    form.exec();
    return LoggedIn;
}
