// tovek_screenshot OUTDIR [NAME...]: shows forms of the program on the
// screen it runs on (scripts/screenshot gives it a 1024 x 600 virtual one)
// and saves, for each NAME, NAME.png (the form alone) and NAME-screen.png
// (the whole screen).  Without names it saves every shot it knows.
#include "AktifParaBirimiDegistir.h"
#include "ChartShots.h"
#include "Application.h"
#include "CircularProgress.h"
#include "ConnectionControl.h"
#include "AppointmentShots.h"
#include "Lib_Planner_FormRandevuDefteri.h"
#include "BookLayout.h"
#include "ControlsShot.h"
#include "ReportShots.h"
#include "Database.h"
#include "DatabaseCursor.h"
#include "DataSets.h"
#include "KelvarisHakkinda.h"
#include "KonsolMesaji.h"
#include "Lib_Ayarlar_KVKKOnay.h"
#include "Lib_TovekMessageForm.h"
#include "Main.h"
#include "ModuleForm.h"
#include "ModuleShots.h"
#include "MouthShot.h"
#include "OLabel.h"
#include "OMemo.h"
#include "OPanel.h"
#include "Oimage.h"
#include "O_ComponentConst.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "ODBCombo.h"
#include "OForms.h"
#include "Reklam.h"
#include "Session.h"
#include "SettingsShots.h"
#include "Shot.h"
#include "ShotDatabase.h"
#include "TouchTovekCalendar.h"
#include "TouchTovekPad.h"
#include "TovekExport.h"
#include "User_Input.h"
#include "IniFiles.h"
#include "LoginFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// A calm desktop behind the forms, so that the screen shots show only the program.
class TDesktop : public QWidget {
  public:
    // Frameless and kept at the bottom, so every form shown later stays above it; main stretches
    // it over the whole screen.
    TDesktop() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint) {}

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The gradient runs down the widget's height, from the first colour at the top to the
        // darker one at the bottom.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x3A, 0x4A, 0x66));
        g.setColorAt(1, QColor(0x1E, 0x27, 0x38));
        p.fillRect(rect(), g);
    }
};

// The parent owns the new button; the raw pointer is returned so that a caller can change it
// further, as buttonsForm does when it disables one.
TOBitBtn *addButton(QWidget *parent, const QString &caption, TTovekButtonStyle style, QRect geometry)
{
    auto *b = new TOBitBtn(parent);
    b->SetCaption(caption);
    b->SetTovekButtonStyle(style);
    b->setGeometry(geometry);
    return b;
}

// The main window as a user sees it after the login.  The session is filled
// in here instead of logging in; the credit and server lines are what the
// set-up after the login writes.
std::unique_ptr<TFormMain> loggedInMainWindow()
{
    // These session globals are set without being restored, so every later shot in the run sees a
    // logged-in doctor with branches in use.
    LoggedIn = true;
    SessionUserName = QStringLiteral("ayse");
    SessionUserType = QStringLiteral("Doktor");
    SessionUserTitle = QStringLiteral("Dt. Ayşe Kaya");
    BranchesInUse = true;
    SessionBranchId = QStringLiteral("1");
    SessionBranchCaption = QStringLiteral("ŞUBE : KADIKÖY");
    auto form = std::make_unique<TFormMain>();
    // ShowSession is called after the globals are set, so it reads the values above; the two
    // labels are then written over directly.
    form->ShowSession();
    form->lblSMS->SetCaption(QStringLiteral("Kalan SMS : 1500"));
    form->lblmachineIp->SetCaption(QStringLiteral("Server IP: 192.168.1.20"));
    form->lblmachineIp->show();
    return form;
}

std::unique_ptr<TOForm> mainWindow()
{
    // Upcast to TOForm, the type that withMainWindow and its form builders use.
    return loggedInMainWindow();
}

std::unique_ptr<TOForm> moduleForm()
{
    auto form = std::make_unique<TOForm>(4);
    form->SetCaption(QStringLiteral("HASTA LİSTESİ  -  Şube: Merkez"));
    form->setGeometry(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight);
    QWidget *c = form->Client();
    // w and h are the client size, the form minus its four strips. The three toolbar buttons sit
    // at w - k*132 - 8 for k = 3, 2, 1: each is 128 wide with 4 pixels between them, so the last
    // ends at w - 12. For w = 1000 they start at 604, 736 and 868, with y = h - 38.
    const int w = form->width() - form->LeftStripWidth() - form->RightStripWidth();
    const int h = form->height() - form->TopStripHeight() - form->BottomStripHeight();
    addButton(c, QStringLiteral("Genel Bilgiler"), Tovek_BsTabOn, QRect(8, 8, 130, 26));
    addButton(c, QStringLiteral("Tedavi Geçmişi"), Tovek_BsTabOff, QRect(140, 8, 130, 26));
    addButton(c, QStringLiteral("Ödemeler"), Tovek_BsTabOff, QRect(272, 8, 130, 26));
    addButton(c, QStringLiteral("Yeni Kayıt#F1"), Tovek_BsToolMenu, QRect(w - 3 * 132 - 8, h - 38, 128, 30));
    addButton(c, QStringLiteral("Kaydet#F2"), Tovek_BsToolMenu, QRect(w - 2 * 132 - 8, h - 38, 128, 30));
    addButton(c, QStringLiteral("Kapat#Esc"), Tovek_BsToolMenu, QRect(w - 132 - 8, h - 38, 128, 30));
    return form;
}

std::unique_ptr<TOForm> buttonsForm()
{
    auto form = std::make_unique<TOForm>(5);
    form->SetCaption(QStringLiteral("DÜĞME BİÇEMLERİ"));
    form->SetClientSize(560, 250);
    QWidget *c = form->Client();
    const std::pair<TTovekButtonStyle, QString> styles[] = {
        {Tovek_BsToolMenu, "Kaydet#F2"},   {Tovek_BsClassic, "Toplu/Kullanıcı Seç"},
        {Tovek_BsMenu, "Hasta Takip#F3"},  {Tovek_BsTabOff, "Ödemeler"},
        {Tovek_BsTabOn, "Genel Bilgiler"}, {Tovek_BsGrid, "Adı Soyadı"},
        {Tovek_BsTrans, "Şeffaf Düğme"},   {Tovek_BsComboButton, "▼"}};
    int i = 0;
    for (const auto &[style, caption] : styles) {
        // Two columns with a 46-pixel row pitch: i % 2 picks x = 12 or 288 and i / 2 the row. The
        // 8 styles fill rows at y 12, 58, 104 and 150, and the combo button is only 24 wide. The
        // two buttons below go at y 200.
        addButton(c, caption, style,
                  QRect(12 + (i % 2) * 276, 12 + (i / 2) * 46, style == Tovek_BsComboButton ? 24 : 150, 32));
        ++i;
    }
    auto *disabled = addButton(c, QStringLiteral("Sil#F8"), Tovek_BsToolMenu, QRect(12, 200, 150, 32));
    disabled->setEnabled(false);
    addButton(c, QStringLiteral("Kapat#Esc"), Tovek_BsToolMenu, QRect(288, 200, 150, 32));
    return form;
}

// keep owns the widget for as long as the shot lasts; the shot holds only a non-owning pointer to
// it.
TShot kept(Widgets &keep, std::unique_ptr<QWidget> widget)
{
    QWidget *subject = widget.get();
    keep.push_back(std::move(widget));
    return {subject};
}

TShot message(Widgets &keep, int type, const QString &text)
{
    auto form = std::make_unique<TFormLibTovekMessage>(type, text);
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

// The failure form as a lost connection shows it; with `request` after its
// retry failed, with the two buttons.
TShot failureForm(Widgets &keep, bool request)
{
    auto form = std::make_unique<TFormConnectionControl>();
    form->ErrorText = QStringLiteral("Lost connection to server during query");
    form->FailedSQL = QStringLiteral(
        "Update KARTHASTA  Set ADI = 'AYŞE', SOYADI = 'ÇAĞLAYAN' Where ROWNO = '2024-03-12-14-30-00-0007'");
    // Deferred to the first event-loop pass, after take has shown the form. request picks which of
    // the two panels is visible, and only the request view also stops and hides Bar.
    QTimer::singleShot(0, form.get(), [f = form.get(), request] {
        f->Timer->stop(); // no retry against a server in a screen shot
        f->PanelIstek->setVisible(request);
        f->PanelDenetleniyor->setVisible(!request);
        if (request) {
            f->Bar->Stop();
            f->Bar->hide();
        }
    });
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

TShot savingCursor(Widgets &keep)
{
    auto form = std::make_unique<TFormDatabaseCursor>();
    // Timer1 is stopped on the first event-loop pass after the form is shown.
    QTimer::singleShot(0, form.get(), [f = form.get()] { f->Timer1->stop(); });
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

// The main window docked at the side `align`, and beside it the form that
// `other` builds (after the side is set, so that a module form takes it).
TShot withMainWindow(Widgets &keep, const QString &align, std::unique_ptr<TOForm> (*other)(), bool foldAway)
{
    // MenuAlign is a global, set before either form is built so that both read it; it stays set
    // for later shots.
    MenuAlign = align;
    auto main = mainWindow();
    // Without other, the main window itself becomes the subject.
    std::unique_ptr<TOForm> form = other ? other() : nullptr;
    // Only the module shots fold the main window away; the buttons shot leaves it open.
    if (foldAway)
        main->FoldAway();
    TOForm *subject = form ? form.get() : main.get();
    keep.push_back(std::move(main));
    if (form)
        keep.push_back(std::move(form));
    return {subject};
}

TShot controls(Widgets &keep)
{
    // The dataset has no parent until it is reparented to the form below, which then deletes it
    // with the form. Record 3 is current before the form is built over it.
    auto *patients = new TClientDataSet;
    FillSamplePatients(*patients);
    patients->SetRecNo(3);
    auto form = ControlsForm(patients);
    patients->setParent(form.get());
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

TShot keypad(Widgets &keep, const QString &mode)
{
    auto pad = std::make_unique<TFormTouchTovekPad>();
    pad->Mode = mode;
    // Only "String" gets the full keyboard size; any other mode, such as "Float", gets the numpad
    // size.
    if (mode == QLatin1String("String"))
        pad->resize(TouchKeypadWidth, TouchKeypadHeight);
    else
        pad->resize(TouchNumpadWidth, TouchNumpadHeight);
    pad->move(200, 180);
    QWidget *subject = pad.get();
    keep.push_back(std::move(pad));
    return {subject};
}

TShot calendar(Widgets &keep)
{
    auto form = std::make_unique<TFormTovekCalendar>();
    form->DateText = QStringLiteral("15.07.2024");
    form->move(300, 200);
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

TShot exportDialog(Widgets &keep)
{
    auto form = std::make_unique<TForm_TovekExport>();
    FillSamplePatients(*form->DataSet);
    // Each column gives a field name, a caption and a width.
    form->SetColumns({TExportColumn{"ADI", "Adı Soyadı", 140}, TExportColumn{"DOGUMTARIHI", "Doğum Tarihi", 90},
                      TExportColumn{"BAKIYE", "Bakiye", 80}, TExportColumn{"YAS", "Yaş", 40},
                      TExportColumn{"NOTLAR", "Not", 120}});
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

// The main window with the "RAPORLAMA" menu open and the news picture in place of the logo.
TShot mainWithNews(Widgets &keep)
{
    MenuAlign = QStringLiteral("Left");
    auto form = loggedInMainWindow();
    form->FooterRaporlamaClick();
    // The logo is hidden and the news picture shown in its place.
    form->ImageLogoVarlune->hide();
    form->ImageHaber->show();
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

// A form beside the main window, as it stands while the form is open.
template <class F> TShot besideMainWindow(Widgets &keep, F makeForm)
{
    // The main window is pushed before the form, and take shows widgets in keep order, so the form
    // is shown after it and lies above it.
    MenuAlign = QStringLiteral("Left");
    keep.push_back(loggedInMainWindow());
    // Whatever owner type makeForm returns is converted to a QWidget owner here.
    std::unique_ptr<QWidget> form = makeForm();
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

std::unique_ptr<QWidget> aboutBox()
{
    // The customer code global is set before the form is built.
    ClinicCustomerCode = QStringLiteral("TVK01K123456");
    auto form = std::make_unique<TFormKelvarisHakkinda>();
    form->VersionText = QStringLiteral("3.0.0.0");
    return form;
}

std::unique_ptr<QWidget> consentDialog()
{
    auto form = std::make_unique<TLib_Ayarlar_FormKVKKOnay>();
    form->ExpectedCode = QStringLiteral("482913");
    return form;
}

std::unique_ptr<QWidget> placeholder()
{
    std::unique_ptr<TModuleForm> form(CreateModuleForm(QStringLiteral("TLib_Yok"), QStringLiteral("STOK TAKİBİ")));
    return form;
}

std::unique_ptr<QWidget> messagePopup()
{
    auto form = std::make_unique<TFormKonsolMesaj>();
    TClientDataSet &row = *form->DataSet;
    const char *fields[] = {"ROWNO", "GONDEREN", "KONU", "TARIH", "SAAT", "MESAJ"};
    // Six string fields 200 wide each. The values below pair with the fields by index, so values
    // must keep the same count and order as fields.
    for (const char *field : fields)
        row.FieldDefs.push_back({QLatin1String(field), TFieldType::String, 200});
    row.CreateDataSet();
    row.Append();
    const QStringList values = {"K1",
                                "Sekreter Zeynep",
                                "Randevu - Hasta Geldi",
                                "07.05.2024",
                                "10:15",
                                "Hasta Adı : Ali Yılmaz\n\nRandevu Tarihi : 07.05.2024/10:00\n\nGeliş Saati : "
                                "09:52\n\nKonu : Kontrol"};
    for (int i = 0; i < values.size(); ++i)
        row.FieldByName(QLatin1String(fields[i]))->SetAsString(values[i]);
    row.Post();
    return form;
}

// The login form of a workstation that logs in to this computer; with
// `settingsPage` its connection settings page, as "Ana Ayarlar#" opens it.
TShot loginForm(Widgets &keep, bool settingsPage)
{
    // Eight lines are written to DatabaseIniPath before the form is constructed, so the form finds
    // them there.
    WriteLineFile(DatabaseIniPath(),
                  {ThisComputer, QStringLiteral("ayse"), QStringLiteral("ShareOn"), QString(), QString(),
                   QStringLiteral("ScreenKeyboard_Off"), QStringLiteral("localhost_off"), QStringLiteral("-1")});
    auto form = std::make_unique<TFormUserInput>();
    if (settingsPage)
        QTimer::singleShot(0, form.get(), &TFormUserInput::ButtonSunucuClick);
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

// The news form with its built-in picture, as it stands when the central
// service cannot be reached.
TShot newsForm(Widgets &keep)
{
    auto form = std::make_unique<TFormReklam>();
    // Deferred to the first pass after show: the data timer and the progress indicator are
    // stopped, and the base panel is brought to the front.
    QTimer::singleShot(0, form.get(), [f = form.get()] {
        f->TimerVeri->stop(); // no call to the central service in a screen shot
        f->Progress->Stop();
        f->Progress->hide();
        f->PanelTaban->show();
        f->PanelTaban->raise();
    });
    QWidget *subject = form.get();
    keep.push_back(std::move(form));
    return {subject};
}

// The chart in `view` over the whole screen area; no subject without a database.
TShot chartShot(Widgets &keep, TChartViewKind view)
{
    std::unique_ptr<QWidget> form = ChartForm(view);
    // ChartForm returns null without a database. The shot then has neither a subject nor Launch,
    // and main reports "no shot of" that name.
    return form ? kept(keep, std::move(form)) : TShot{nullptr};
}

TShot currencyList(Widgets &keep)
{
    TShot shot = besideMainWindow(keep, [] { return std::make_unique<TFormAktifParaBirimiDegistir>(); });
    // The cast holds because besideMainWindow makes the subject the very form that the lambda
    // built.
    shot.OpenList = static_cast<TFormAktifParaBirimiDegistir *>(shot.Subject)->CBrim;
    return shot;
}

TShot calendarList(Widgets &keep)
{
    TShot shot = calendar(keep);
    // The list to drop down is the calendar's HaftaSonra box.
    shot.OpenList = static_cast<TFormTovekCalendar *>(shot.Subject)->HaftaSonra;
    return shot;
}

const std::map<QString, Builder> &shots()
{
    // std::map keeps the names in key order, so the usage list and a run without names both go
    // through them sorted.
    static const std::map<QString, Builder> all = {
        {"message1", [](Widgets &k) { return message(k, 1, "Kayıt başarıyla kaydedilmiştir."); }},
        {"message2",
         [](Widgets &k) {
             return message(k, 2, "Seçili hastanın randevusu silinecek.#Devam etmek istiyor musunuz ?");
         }},
        {"message3",
         [](Widgets &k) {
             return message(k, 3,
                            "Ana bilgisayar ile bağlantı kurulamadı. #Ana bilgisayarı kontrol ediniz. "
                            "Ağ kablosunun takılı olduğundan ve sunucunun çalıştığından emin olunuz.");
         }},
        {"message-long",
         [](Widgets &k) {
             return message(k, 3,
                            QString("Çok uzun bir ileti satırı; ağ, şube, ödeme ve ğüşıöç harfleri. ").repeated(12));
         }},
        {"main-left", [](Widgets &k) { return withMainWindow(k, "Left", nullptr, false); }},
        {"main-right", [](Widgets &k) { return withMainWindow(k, "Right", nullptr, false); }},
        {"main-news", mainWithNews},
        {"about", [](Widgets &k) { return besideMainWindow(k, aboutBox); }},
        {"kvkk", [](Widgets &k) { return besideMainWindow(k, consentDialog); }},
        {"placeholder", [](Widgets &k) { return besideMainWindow(k, placeholder); }},
        {"popup", [](Widgets &k) { return besideMainWindow(k, messagePopup); }},
        {"module-left", [](Widgets &k) { return withMainWindow(k, "Left", moduleForm, true); }},
        {"module-right", [](Widgets &k) { return withMainWindow(k, "Right", moduleForm, true); }},
        {"buttons", [](Widgets &k) { return withMainWindow(k, "Left", buttonsForm, false); }},
        {"controls", controls},
        {"keypad", [](Widgets &k) { return keypad(k, "String"); }},
        {"numpad", [](Widgets &k) { return keypad(k, "Float"); }},
        {"calendar", calendar},
        {"calendar-list", calendarList},
        {"news", newsForm},
        {"export", exportDialog},
        {"failure", [](Widgets &k) { return failureForm(k, false); }},
        {"failure-request", [](Widgets &k) { return failureForm(k, true); }},
        {"saving", savingCursor},
        {"login", [](Widgets &k) { return loginForm(k, false); }},
        {"login-settings", [](Widgets &k) { return loginForm(k, true); }},
        {"mouth-panorama",
         [](Widgets &k) { return besideMainWindow(k, [] { return MouthForm(TMouthShot::Panorama); }); }},
        {"mouth-tooth",
         [](Widgets &k) { return besideMainWindow(k, [] { return MouthForm(TMouthShot::CloseView); }); }},
        {"mouth-states", [](Widgets &k) { return besideMainWindow(k, [] { return MouthForm(TMouthShot::States); }); }},
        {"report-manager", [](Widgets &k) { return kept(k, ReportManagerShot()); }},
        {"report-designer", [](Widgets &k) { return kept(k, ReportDesignerShot()); }},
        {"report-preview", [](Widgets &k) { return kept(k, ReportPreviewShot()); }},
        {"currency",
         [](Widgets &k) {
             return besideMainWindow(k, [] { return std::make_unique<TFormAktifParaBirimiDegistir>(); });
         }},
        {"currency-list", currencyList},
        {"chart-treatment", [](Widgets &k) { return chartShot(k, TChartViewKind::Treatment); }},
        {"chart-plan", [](Widgets &k) { return chartShot(k, TChartViewKind::Plan); }},
        {"chart-diagnosis", [](Widgets &k) { return chartShot(k, TChartViewKind::Diagnosis); }},
        {"appointments-day",
         [](Widgets &k) { return besideMainWindow(k, [] { return AppointmentBookShot(TBookView::Day); }); }},
        {"appointments-week",
         [](Widgets &k) { return besideMainWindow(k, [] { return AppointmentBookShot(TBookView::Week); }); }},
        {"appointments-week-list",
         [](Widgets &k) {
             TShot shot = besideMainWindow(k, [] { return AppointmentBookShot(TBookView::Week); });
             shot.OpenList = static_cast<TLib_Planner_FormRandevuDefteri *>(shot.Subject)->ComboKaynakListesi;
             return shot;
         }},
        {"appointments-month",
         [](Widgets &k) { return besideMainWindow(k, [] { return AppointmentBookShot(TBookView::Month); }); }},
        {"settings-klinik", [](Widgets &k) { return kept(k, SettingsShot("B5")); }},
        {"settings-sms", [](Widgets &k) { return kept(k, SettingsShot("ButtonSMS")); }},
        {"settings-sms-end", [](Widgets &k) { return kept(k, SettingsShot("ButtonSMS", true)); }},
        {"settings-randevu", [](Widgets &k) { return kept(k, SettingsShot("ButtonRandevu")); }},
        {"settings-renk", [](Widgets &k) { return kept(k, SettingsShot("OBitBtn16")); }},
        {"settings-bakiye", [](Widgets &k) { return besideMainWindow(k, SmsBalanceShot); }},
    };
    // Built once as a copy of all. emplace never overwrites, so a module shot whose name is
    // already in all is dropped and the built-in one stays.
    static const std::map<QString, Builder> withModules = [] {
        std::map<QString, Builder> shots = all;
        for (const auto &[name, builder] : ModuleShots())
            shots.emplace(name, builder);
        return shots;
    }();
    return withModules;
}

// The shots that read the shots' database.
bool needsDatabase(const QString &name)
{
    // Every name starting with "chart" needs the database, and so does every module shot name; all
    // others do not.
    if (name.startsWith(QLatin1String("chart")))
        return true;
    const auto &modules = ModuleShots();
    return std::any_of(modules.begin(), modules.end(), [&](const auto &shot) { return shot.first == name; });
}

// Lets the window system map, place and paint everything that was shown.
void settle()
{
    // 20 rounds, each processing events for up to 50 ms and then sleeping 20 ms, so one settle
    // takes at least 400 ms.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// Says where the dropped-down list of a shot opened; false when it is not
// under its box (or above it, where there is no room below).
bool listUnderItsBox(QTextStream &err, const QString &name, QComboBox &box)
{
    // The box's rectangle in global coordinates is compared with the frame of the window that
    // holds its popup view.
    const QRect boxRect(box.mapToGlobal(QPoint(0, 0)), box.size());
    const QRect list = box.view()->window()->frameGeometry();
    const bool under = ListPlacedAtBox(list, boxRect);
    err << name << ": box " << boxRect.x() << ',' << boxRect.y() << ' ' << boxRect.width() << 'x' << boxRect.height()
        << ", list " << list.x() << ',' << list.y() << ' ' << list.width() << 'x' << list.height()
        << (under ? " (under its box)" : " (NOT AT ITS BOX)") << Qt::endl;
    return under;
}

// Saves NAME.png of `subject` and NAME-screen.png, after `list` (if any) has
// dropped down; false on a failure, said on `err`.
bool save(QTextStream &err, const QDir &out, const QString &name, QWidget &subject, QComboBox *list)
{
    subject.raise();
    subject.activateWindow();
    settle();
    bool ok = true;
    // The popup opens only after the first settle has placed the subject, and a second settle
    // follows before its place is checked. A misplaced list makes ok false, but both pictures are
    // still saved.
    if (list) {
        list->showPopup();
        settle();
        ok = listUnderItsBox(err, name, *list);
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    // The || stops at the first failure, so when NAME.png cannot be saved, NAME-screen.png is not
    // attempted. grabWindow(0) grabs the whole screen.
    if (!subject.grab().save(out.filePath(name + ".png")) ||
        !screen->grabWindow(0).save(out.filePath(name + "-screen.png"))) {
        err << "could not save " << name << " into " << out.path() << '\n';
        ok = false;
    }
    // The popup is closed only after both grabs, so that both pictures contain it.
    if (list)
        list->hidePopup();
    return ok;
}

bool take(QTextStream &err, const QDir &out, const QString &name, Widgets &keep, const TShot &shot)
{
    // Every kept widget is shown in keep order, the subject included.
    for (auto &w : keep)
        w->show();
    return save(err, out, name, *shot.Subject, shot.OpenList);
}

// Opens the shot's form the program's way and takes it inside its modal loop,
// then closes it; other modal windows on the way are closed and counted.
int takeLaunched(QTextStream &err, const QDir &out, const QString &name, const TShot &shot)
{
    // A 50 ms poll runs inside the modal loop that Launch enters. The first visible modal dialog
    // that IsSubject accepts is prepared and saved. Any other modal dialog, or a later one, is
    // counted as a failure. Each handled dialog is then rejected so that its loop can end. The
    // poll stops while a dialog is handled, so the event processing inside save cannot run the
    // handler again.
    int failures = 0;
    bool taken = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A modal widget that is not a QDialog, or one not yet visible, is left for a later tick.
        if (modal == nullptr || !modal->isVisible())
            return;
        poll.stop();
        // Once taken is set, even a second dialog that IsSubject accepts is closed as unexpected.
        if (!taken && shot.IsSubject(modal)) {
            taken = true;
            QComboBox *list = shot.Prepare(modal);
            if (!save(err, out, name, *modal, list))
                ++failures;
        } else {
            err << name << ": closed an unexpected window " << modal->metaObject()->className() << " \""
                << modal->windowTitle() << "\"\n";
            ++failures;
        }
        modal->reject();
        poll.start();
    });
    poll.start();
    // Launch blocks while its modal loops run, and the poll keeps firing inside them; when it
    // returns, polling ends.
    shot.Launch();
    poll.stop();
    // Launch came back without any dialog that IsSubject accepted.
    if (!taken) {
        err << "no shot of " << name << '\n';
        ++failures;
    }
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    TovekApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    // Without arguments, the usage line and every shot name go to stderr and the exit code is 2.
    if (args.isEmpty()) {
        err << "usage: tovek_screenshot OUTDIR [NAME...]\nnames:";
        for (const auto &[name, builder] : shots())
            err << ' ' << name;
        err << '\n';
        return 2;
    }
    // scripts/screenshot asks whether the shots named (every one without names) need the database server.
    if (args.first() == QLatin1String("--needs-database")) {
        QStringList names = args.mid(1);
        if (names.isEmpty())
            for (const auto &[name, builder] : shots())
                names << name;
        return std::any_of(names.begin(), names.end(), needsDatabase) ? 0 : 1;
    }
    // The output folder is used as given and is not created, so the saves fail if it does not
    // exist.
    const QDir out(args.first());
    QStringList names = args.mid(1);
    if (names.isEmpty())
        for (const auto &[name, builder] : shots())
            names << name;

    // Nothing the shots do may touch a real program folder.
    QTemporaryDir folder;
    ProgramFolder = folder.path();
    QScreen *screen = QGuiApplication::primaryScreen();
    // The forms are sized to the available area, while the desktop below covers the whole screen
    // geometry.
    const QRect area = screen->availableGeometry();
    ScreenAreaLeft = area.left();
    ScreenAreaTop = area.top();
    ScreenAreaWidth = area.width();
    ScreenAreaHeight = area.height();
    LoadColorScheme(ReadColorSchemeSetting(ProgramFolder));
    // There is no database here (nothing listens on port 1): a form's read
    // that fails leaves its dataset empty.
    InitDBConnection(QStringLiteral("127.0.0.1:1"), QStringLiteral("kelvaris"), QStringLiteral("yok"), QString());
    // The empty handler ignores every database failure it is given.
    SetDatabaseFailureHandler([](const QString &, const QString &, const EDatabaseError &) {});

    TDesktop desktop;
    desktop.setGeometry(screen->geometry());
    desktop.show();

    int failures = 0;
    for (const QString &name : names) {
        // Each shot gets its own keep, whose widgets are destroyed at the end of the iteration,
        // before the next shot is built.
        const auto it = shots().find(name);
        if (it == shots().end()) {
            err << "unknown shot: " << name << '\n';
            ++failures;
            continue;
        }
        Widgets keep;
        const TShot shot = it->second(keep);
        // A builder can return neither a subject nor Launch, as chartShot does without a database.
        if (!shot.Subject && !shot.Launch) {
            err << "no shot of " << name << '\n';
            ++failures;
            continue;
        }
        // A launched shot adds its own failure count; any other shot adds 0 or 1.
        failures += shot.Launch ? takeLaunched(err, out, name, shot) : take(err, out, name, keep, shot) ? 0 : 1;
    }
    // The scratch database is dropped once, after all shots; nothing happens if no shot made it.
    DropShotDatabase();
    // Any failure at all makes the exit code 1.
    return failures == 0 ? 0 : 1;
}
