/*
 * The program's main window: a fixed-width left column holding a user panel, a grid of shortcut
 * buttons, three foldable menus and a bottom block with text lines, small buttons and a picture
 * area. Each menu entry, shortcut and key reaches a QAction whose handler checks a right and opens
 * a module through the launchers, usually folding the window away until the module returns. After
 * the first show the modal login runs, and on success FinishLogin fills the session labels,
 * upgrades the schema, loads the clinic and SMS rows, checks the news and may remind about
 * backups. One timer polls the user's messages and a second blinks the mail button while unread
 * ones remain; closing asks for confirmation and stamps the logout time.
 */
#include "Main.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "FileNames.h"
#include "FormScreenClient.h"
#include "IniFiles.h"
#include "KonsolMesaji.h"
#include "Launchers.h"
#include "Lib_TovekMessage.h"
#include "MainIcons.h"
#include "ModuleForm.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "OPanel.h"
#include "O_ComponentConst.h"
#include "Oimage.h"
#include "Reklam.h"
#include "Rights.h"
#include "SchemaUpdate.h"
#include "Session.h"
#include "SmsAccount.h"
#include "SqlText.h"
#include "User_Input.h"
#include "Version.h"
#include "WebPages.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

// Set by the constructor and cleared by the destructor only while it still points at that window.
TFormMain *FormMain = nullptr;

namespace {

constexpr int HeaderHeight = 24;    // a folded menu shows only its header
constexpr int BranchBarHeight = 22; // LabelSube, left out without branches
// Includes the branch bar: layoutColumn subtracts BranchBarHeight while LabelSube is hidden, so
// the panel is 114 px with branches and 92 px without.
constexpr int UserPanelHeight = 114;
constexpr int ShortcutPanelHeight = 73;
// The picture area is shown only when the column has this much left below the menus, see
// layoutColumn.
constexpr int PictureHeight = 60;
constexpr int LatestNewsTimeoutMs = 8000; // the start must not wait long for the central service

// Settings and fields hold the text "True" or "False", so this string is compared against them and
// written into them.
const QString True = QStringLiteral("True");

// The caption of an action without its key.
QString captionText(const QString &caption)
{
    // "Kapat#Esc" gives "Kapat"; a caption without '#' comes back whole, and "Yedekleme#" gives
    // "Yedekleme".
    return caption.section(QLatin1Char('#'), 0, 0);
}

QString fieldOf(const TClientDataSet &ds, const char *name)
{
    // Reads the current record; an empty dataset or an absent field both give an empty string, so
    // callers cannot tell missing from empty.
    const TField *f = ds.RecordCount() > 0 ? ds.FindField(QLatin1String(name)) : nullptr;
    return f ? f->AsString() : QString();
}

// `glyph` is passed to MainIcon unchanged. With the 42x40 tool size the picture is 34x36, the size
// of ImageMektup and ImageMektupBos, so the mail button keeps its size when those replace its
// picture.
TOBitBtn *iconButton(QWidget *parent, TMainIcon icon, const QString &hint, QSize size, int glyph)
{
    auto *b = new TOBitBtn(parent);
    b->SetTovekButtonStyle(Tovek_BsToolMenu);
    b->resize(size);
    // The button draws its picture 4 px from the left: a picture 8 px
    // narrower than the button puts the glyph in the middle.
    b->SetPicture(MainIcon(icon, glyph, QSize(size.width() - 8, size.height() - 4)));
    b->SetHint(hint);
    b->SetShowHint(true);
    return b;
}

TOimage *picture(QWidget *parent, const QPixmap &pixmap, const QString &hint)
{
    auto *image = new TOimage(parent);
    image->SetPicture(pixmap);
    // The device-independent size keeps a high-DPI pixmap from making the widget larger by its
    // pixel ratio.
    image->resize(pixmap.deviceIndependentSize().toSize());
    image->setToolTip(hint);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

// Unfolds the main window however the module it was folded for ends.
struct TUnfoldAfter {
    TOForm *Form;
    // Runs on a normal return and during stack unwinding alike; Form must outlive the guard, which
    // folded() ensures by passing this.
    ~TUnfoldAfter() { Form->Unfold(); }
};

} // namespace

// --- What the window computes ------------------------------------------------------

QString SmsAccountFilter(const QString &branchId, const QString &kendiSms)
{
    // Only a real branch whose clinic has KENDISMS "True" reads its own row: branch "3" with
    // "True" gives " SUBE_ID= " plus the quoted "3"; branch "none", or any value but "True", gives
    // row '1'. The leading space matters because the text is appended straight after "WHERE".
    if (branchId != QLatin1String("none") && kendiSms == True)
        return QStringLiteral(" SUBE_ID= ") + QuotedSql(branchId);
    return QStringLiteral(" ROWNO = '1'");
}

QString AutomaticBackupState(const QString &folder)
{
    const QStringList lines = ReadLineFile(ResolvePath(folder, QStringLiteral("AutoBackup/Ayar.ini")));
    // A file with fewer than two lines, or with "0" first, counts as off; lines {"1", "x"} give
    // "True".
    return lines.size() < 2 || lines.first() == QLatin1String("0") ? QStringLiteral("False") : True;
}

QString ConsentLinkClinicIdOf(const QString &customerCode)
{
    // Only a code of exactly 12 characters yields an id: its last seven, so "ABCDE1234567" gives
    // "1234567"; any other length gives an empty id.
    return customerCode.size() == 12 ? customerCode.mid(5, 7) : QString();
}

QString BackupLevelOf(const QString &userId)
{
    // The whole backup (4210) wins over the partial one (4200).
    if (HasRight(userId, QStringLiteral("4210")))
        return QStringLiteral("Tam");
    if (HasRight(userId, QStringLiteral("4200")))
        return QStringLiteral("1");
    // Callers test for "yok" and show a warning instead of opening the backup form.
    return QStringLiteral("yok");
}

bool IsLocalDatabaseHost(const QString &host)
{
    return host.section(QLatin1Char(':'), 0, 0).toUpper() == QLatin1String("LOCALHOST");
}

QString LogoutStatement(const QString &loginRowNo, const QDate &date, const QTime &time)
{
    // Stamps the exit date and time on the session's own login row; the time is formatted in the
    // session language and quoted.
    return QStringLiteral("UPDATE KULLANICILOG SET  CIKISTARIH='") + DateToSQL(date) + QStringLiteral("',CIKISZAMAN=") +
           QuotedSql(TimeToTr(SessionLanguage, time)) + QStringLiteral(" WHERE ROWNO=") + QuotedSql(loginRowNo);
}

QKeySequence ActionKey(const QString &caption)
{
    // Everything after the first '#', trimmed: "Hasta Bakiyeleri #Ctrl+F2" gives Ctrl+F2, while
    // "Yedekleme#" gives an empty sequence, which ActionForKey never matches.
    const QString key = caption.section(QLatin1Char('#'), 1).trimmed();
    return key.isEmpty() ? QKeySequence() : QKeySequence::fromString(key, QKeySequence::PortableText);
}

// --- The window --------------------------------------------------------------------

TFormMain::TFormMain()
    : TOForm(6), DataSetAyar(new TClientDataSet(this)), DataSetKlinik(new TClientDataSet(this)),
      DataSetSMSService(new TClientDataSet(this)), DataSetHatirlatma1(new TClientDataSet(this)),
      DataSetMail(new TClientDataSet(this)), TimerEmail(new QTimer(this)), TimerMektupYanipSonsun(new QTimer(this))
{
    // Assigned before anything is built, so the global already points at this window while the
    // constructor runs.
    FormMain = this;
    setObjectName(QStringLiteral("FormMain"));
    SetCaption(QStringLiteral("KELVARIS DIS"));
    SetStatusText(QStringLiteral("Kelvaris Diş  %1").arg(QLatin1String(ProgramVersionText)));
    // Made before buildUserPanel, which puts ImageMektup on the mail button.
    ImageMektup = MainIcon(TMainIcon::Mail, 26, QSize(34, 36));
    ImageMektupBos = MainIcon(TMainIcon::MailEmpty, 26, QSize(34, 36));

    // The order matters: the shortcut panel, the menus and the bottom block connect to the action
    // pointers, and buildBottom reads ActionYedekleme's caption, so the actions must exist first.
    createActions();
    buildUserPanel();
    buildShortcutPanel();
    buildMenus();
    buildBottom();

    // The poll stops this timer while it works and restarts it at its end, so polls are about 8 s
    // apart and never overlap.
    TimerEmail->setInterval(8000);
    connect(TimerEmail, &QTimer::timeout, this, &TFormMain::TimerEmailTimer);
    // One blink step every 400 ms while unread messages remain.
    TimerMektupYanipSonsun->setInterval(400);
    connect(TimerMektupYanipSonsun, &QTimer::timeout, this, &TFormMain::TimerMektupYanipSonsunTimer);

    // The colour scheme is loaded after all widgets exist.
    FormCreate();
    // The first layout with the main menu open. Any earlier layoutColumn call returned early
    // because bottom_ did not exist yet.
    openMenu(PanelAnaMenu);
}

TFormMain::~TFormMain()
{
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::FormCreate()
{
    // Any error leaves the scheme that start-up applied.
    MemoRenkler = ReadLineFile(ProgramPath(QStringLiteral("Renkler.ini")));
    // value(0) gives an empty string for an empty list, so a missing file loads no scheme; only
    // "2", "3" or "4" replace the start-up scheme.
    const QString scheme = MemoRenkler.value(0);
    if (scheme == QLatin1String("2") || scheme == QLatin1String("3") || scheme == QLatin1String("4"))
        LoadColorScheme(scheme.toInt());
}

// --- Building ----------------------------------------------------------------------

QAction *TFormMain::action(const char *name, const QString &caption, std::function<void()> run)
{
    // The caption keeps its "#key" part; captionText and ActionKey split it when needed. The
    // connection has this window as context, so it ends with the window.
    auto *a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
}

void TFormMain::folded(const std::function<void()> &open)
{
    // The window folds before the module opens, and the guard unfolds it after open returns or
    // throws.
    FoldAway();
    const TUnfoldAfter unfold{this};
    open();
}

std::function<void()> TFormMain::guarded(const char *code, bool fold, std::function<void()> open)
{
    // The pointer `code` is captured, not copied, so it must outlive the action; every call here
    // passes a string literal.
    return [this, code, fold, open = std::move(open)] {
        // The right is checked at trigger time, so the user logged in at that moment counts; on
        // refusal nothing folds.
        if (!CheckRight(SessionUserId, QLatin1String(code)))
            return;
        if (fold)
            folded(open);
        else
            open();
    };
}

void TFormMain::createActions()
{
    // The forms the window opens in place, the way a launcher would.
    const auto report = [](const char *className, const char *caption) {
        // A report form gets only the screen area and the branch, opens without folding, and reads
        // nothing back.
        return [=] {
            RunModuleForm(QLatin1String(className), QString::fromUtf8(caption), [](TModuleForm &f) {
                HandScreenArea(f);
                HandBranch(f);
            });
        };
    };
    // No right is checked here; both ActionSorgulamalar and ActionDigerSorgulamalar use this.
    const auto queries = [this] { folded(OpenQueries); };

    // Declared in the order a key is looked up.
    ActionHastaTakip =
        action("ActionHastaTakip", QStringLiteral("Hasta Takip#Alt+F1"), [this] { ActionHastaTakipExecute(); });
    ActionRandevuDefteri =
        action("ActionRandevuDefteri", QStringLiteral("Randevu Defteri#Alt+F2"), guarded("2009", true, [] {
                   OpenAppointmentBook(QStringLiteral("RANDEVU"), QStringLiteral("FULL"), QStringLiteral("none"),
                                       QDate::currentDate());
               }));
    ActionTelefonTakibi = action("ActionTelefonTakibi", QStringLiteral("H.Görüşme&İş Takip#Ctrl+2"),
                                 guarded("2200", true, OpenPhoneTracking));
    ActionSMSIslemleri =
        action("ActionSMSIslemleri", QStringLiteral("SMS ve Email#Alt+F3"), guarded("2300", true, OpenBulkMessages));
    ActionSorgulamalar = action("ActionSorgulamalar", QStringLiteral("Sorgulamalar#Alt+F6"), queries);
    ActionAjandaDefteri =
        action("ActionAjandaDefteri", QStringLiteral("Ajanda Defteri#Alt+F5"), guarded("2100", true, [] {
                   OpenAppointmentBook(QStringLiteral("AJANDA"), QStringLiteral("FULL"), QStringLiteral("none"),
                                       QDate::currentDate());
               }));
    ActionCariKartlar =
        action("ActionCariKartlar", QStringLiteral("Cari Kartlar#Ctrl+1"), guarded("3001", true, OpenAccountCards));
    ActionCariIslemler = action("ActionCariIslemler", QStringLiteral("Ödeme İşlemleri#Alt+F4"),
                                guarded("3110", true, OpenAccountTransactions));
    ActionGelirGiderRaporu = action("ActionGelirGiderRaporu", QStringLiteral("Gelir Gider Raporu#Ctrl+F1"),
                                    guarded("3200", true, OpenIncomeExpense));
    // Checked by a group right rather than guarded, and opened without folding.
    ActionPortfoyRaporu = action("ActionPortfoyRaporu", QStringLiteral("Portföy Raporu#Ctrl+F8"), [] {
        if (CheckGroupRight(SessionUserId, QStringLiteral("3600")))
            OpenPortfolioBalances();
    });
    // One of the few guarded actions that leave the window unfolded.
    ActionKurlar = action("ActionKurlar", QStringLiteral("Kurlar#Ctrl+5"), guarded("3700", false, OpenExchangeRates));
    ActionDemirbasTakibi = action("ActionDemirbasTakibi", QStringLiteral("Malzeme Takibi#Ctrl+3"),
                                  guarded("3310", true, OpenMaterialTracking));
    // Its Alt+F6 is also ActionSorgulamalar's, which comes earlier in actions_, so the key opens
    // the queries and this action runs only from its menu button.
    ActionStokTakibi =
        action("ActionStokTakibi", QStringLiteral("Stok Takibi#Alt+F6"), guarded("3410", true, OpenStockTracking));
    ActionAyarlarveSabitler = action("ActionAyarlarveSabitler", QStringLiteral("Ayarlar-Sabitler#Ctrl+7"),
                                     guarded("4100", true, OpenSettings));
    ActionKullaniciIslemleri =
        action("ActionKullaniciIslemleri", QStringLiteral("Kullanıcılar#Ctrl+6"), guarded("4000", true, OpenUsers));
    // No key; which backup level opens is decided inside ActionYedeklemeExecute.
    ActionYedekleme = action("ActionYedekleme", QStringLiteral("Yedekleme#"), [this] { ActionYedeklemeExecute(); });
    // Esc closes the window through closeEvent, which may still refuse.
    ActionKapat = action("ActionKapat", QStringLiteral("Kapat#Esc"), [this] { close(); });
    ActionHastaBakiyeleri =
        action("ActionHastaBakiyeleri", QStringLiteral("Hasta Bakiyeleri #Ctrl+F2"),
               guarded("2430", false, report("TLib_Sorgulama_FormAlacakBakiyeleri", "ALACAK BAKİYELERİ")));
    ActionKlinikPerformans =
        action("ActionKlinikPerformans", QStringLiteral("Klinik Performans#Ctrl+F3"),
               guarded("2419", false, report("TLib_Sorgulama_FormKlinikPerformans", "KLİNİK PERFORMANS RAPORU")));
    ActionTSIM =
        action("ActionTSIM", QStringLiteral("TSIM Raporları#Ctrl+F4"), guarded("2416", false, OpenTreatmentSummary));
    ActionAylikGider =
        action("ActionAylikGider", QStringLiteral("Aylik Gider Raporu#Ctrl+F5"),
               guarded("2422", false, report("TLib_Sorgulama_FormAylikGiderRaporu", "AYLIK GİDER RAPORLARI")));
    ActionDoktorPrim = action("ActionDoktorPrim", QStringLiteral("Doktor Primleri#Ctrl+F6"),
                              guarded("2410", false, OpenDoctorPremiumByPayment));
    ActionDoktorPerformans =
        action("ActionDoktorPerformans", QStringLiteral("Doktor Performans#Ctrl+F7"),
               guarded("2423", false, report("TLib_Sorgulama_FormAylikDoktorCiro", "AYLIK DOKTOR CİROLARI")));
    ActionDigerSorgulamalar = action("ActionDigerSorgulamalar", QStringLiteral("Diğer Raporlar#Ctrl+F9"), queries);
    // No right check and no folding; only the screen area is handed over.
    ActionSoru = action("ActionSoru", QStringLiteral("Soru&Teknik Problemler#"), [] {
        RunModuleForm(QStringLiteral("TLib_TelefonTakip_FormServis"), QStringLiteral("TEKNİK DESTEK ONLİNE "),
                      [](TModuleForm &f) { HandScreenArea(f); });
    });
    // Owned by the window and given only the branch, without a screen area.
    ActionDokumanYonetim =
        action("ActionDokumanYonetim", QStringLiteral("Döküman Yönetim#Ctrl+4"), guarded("4300", false, [this] {
                   // Owned by the window; keeps its own placement.
                   RunModuleForm(QStringLiteral("TLib_Muhasebe_FormDokuman"), QStringLiteral("BELGE YÖNETİM EKRANI"),
                                 HandBranch, nullptr, this);
               }));
    // ActionForKey scans this list front to back; an action left out of it has no working key.
    actions_ = {ActionHastaTakip,
                ActionRandevuDefteri,
                ActionTelefonTakibi,
                ActionSMSIslemleri,
                ActionSorgulamalar,
                ActionAjandaDefteri,
                ActionCariKartlar,
                ActionCariIslemler,
                ActionGelirGiderRaporu,
                ActionPortfoyRaporu,
                ActionKurlar,
                ActionDemirbasTakibi,
                ActionStokTakibi,
                ActionAyarlarveSabitler,
                ActionKullaniciIslemleri,
                ActionYedekleme,
                ActionKapat,
                ActionHastaBakiyeleri,
                ActionKlinikPerformans,
                ActionTSIM,
                ActionAylikGider,
                ActionDoktorPrim,
                ActionDoktorPerformans,
                ActionDigerSorgulamalar,
                ActionSoru,
                ActionDokumanYonetim};
}

void TFormMain::buildUserPanel()
{
    QWidget *c = Client();
    // This geometry is provisional: layoutColumn places every part of the column again.
    PanelKullanici = new TOPanel(c);
    PanelKullanici->setObjectName(QStringLiteral("PanelKullanici"));
    PanelKullanici->SetTovekBrushStyle(Tovek_brsAsagi);
    PanelKullanici->SetTovekBrushColor(Tovek_bcAcik);
    PanelKullanici->SetTovekBorderStyle(Tovek_bsBottom);
    PanelKullanici->setGeometry(0, 0, MenuWidth, UserPanelHeight);

    LabelSube = new TOPanel(PanelKullanici);
    LabelSube->setObjectName(QStringLiteral("LabelSube"));
    LabelSube->SetTovekBrushStyle(Tovek_brsHeader);
    LabelSube->SetCaption(QStringLiteral("SUBE : Merkez"));
    LabelSube->setGeometry(0, 0, MenuWidth, BranchBarHeight);
    LabelSube->setCursor(Qt::PointingHandCursor);
    // A left click on the branch bar opens the main menu, see eventFilter.
    LabelSube->installEventFilter(this);

    LabelKullanici = new TOLabel(PanelKullanici);
    LabelKullanici->SetCaption(QStringLiteral("KULLANICI "));
    LabelKullanici->Tag = 5;
    AktifKullaniciTexti = new TOLabel(PanelKullanici);
    AktifKullaniciTexti->setObjectName(QStringLiteral("AktifKullaniciTexti"));
    AktifKullaniciTexti->Tag = 1;
    AktifKullaniciTexti->setFont(ComponentFont(QFont::Bold));

    const QSize tool(42, 40);
    ButtonMail = iconButton(PanelKullanici, TMainIcon::Mail, QStringLiteral("Kullanici Mesajlasma"), tool, 26);
    // Replaces the iconButton picture with the stored one, so the blink can switch between two
    // pixmaps of the same size.
    ButtonMail->SetPicture(ImageMektup);
    OBitBtn7 =
        iconButton(PanelKullanici, TMainIcon::Appointment, QStringLiteral("Kullaniciya ait Randevu Defteri"), tool, 26);
    OBitBtn8 =
        iconButton(PanelKullanici, TMainIcon::Agenda, QStringLiteral("Kullaniciya ait Ajanda Defteri"), tool, 26);
    OBitBtn10 = iconButton(PanelKullanici, TMainIcon::Password, QStringLiteral("Sifre Degistir"), tool, 26);
    connect(ButtonMail, &QAbstractButton::clicked, this, &TFormMain::ButtonMailClick);
    connect(OBitBtn7, &QAbstractButton::clicked, this, &TFormMain::OBitBtn7Click);
    connect(OBitBtn8, &QAbstractButton::clicked, this, &TFormMain::OBitBtn8Click);
    // Opens without any right check.
    connect(OBitBtn10, &QAbstractButton::clicked, this, [] { OpenPasswordChange(); });
}

void TFormMain::buildShortcutPanel()
{
    PanelKisaYol = new TOPanel(Client());
    PanelKisaYol->setObjectName(QStringLiteral("PanelKisaYol"));
    PanelKisaYol->SetTovekBrushStyle(Tovek_brsPanelBeyaz);
    PanelKisaYol->SetTovekBorderStyle(Tovek_bsBottom);
    PanelKisaYol->SetTovekBorderColor(Tovek_lcKoyu);
    const QSize size(34, 32);
    // Five buttons per row, 37 px apart and two rows 35 px apart: index 7 lands at column 2, row
    // 1, that is (79, 38), and its bottom at 70 fits the 73-px panel.
    const auto button = [&](TMainIcon icon, const char *hint, int index) {
        TOBitBtn *b = iconButton(PanelKisaYol, icon, QString::fromUtf8(hint), size, 24);
        b->move(5 + (index % 5) * 37, 3 + (index / 5) * 35);
        return b;
    };
    KButtonHastaTakip = button(TMainIcon::Patient, "Hasta Takip", 0);
    KButtonRandevu = button(TMainIcon::Appointment, "Randevu Defteri", 1);
    OBitBtn24 = button(TMainIcon::SmsMail, "Sms ve Email Islemleri", 2);
    OBitBtn32 = button(TMainIcon::Payment, "Ödeme Islemleri", 3);
    OBitBtn30 = button(TMainIcon::Reports, "Raporlar", 4);
    OBitBtn25 = button(TMainIcon::Enabiz, "Enabiz Gönderim Ekrani", 5);
    OBitBtn33 = button(TMainIcon::Mobile, "Kelvaris Mobil Uygulaması", 6);
    OBitBtn18 = button(TMainIcon::Video, "Kelvaris Egitim Videosu", 7);
    OBitBtn17 = button(TMainIcon::RemoteHelp, "Kelvaris Uzak Yardim", 8);
    ButtonHakkinda = button(TMainIcon::About, "Kelvaris", 9);

    // The shortcuts trigger the actions themselves, so they get the same right check and folding
    // as the menu entries and keys.
    connect(KButtonHastaTakip, &QAbstractButton::clicked, ActionHastaTakip, &QAction::trigger);
    connect(KButtonRandevu, &QAbstractButton::clicked, ActionRandevuDefteri, &QAction::trigger);
    connect(OBitBtn24, &QAbstractButton::clicked, ActionSMSIslemleri, &QAction::trigger);
    connect(OBitBtn32, &QAbstractButton::clicked, ActionCariIslemler, &QAction::trigger);
    connect(OBitBtn30, &QAbstractButton::clicked, ActionSorgulamalar, &QAction::trigger);
    // This shortcut has no action, so no key reaches it; it is guarded directly.
    connect(OBitBtn25, &QAbstractButton::clicked, this, guarded("3910", true, OpenEnabizMain));
    connect(OBitBtn33, &QAbstractButton::clicked, this, [] { OpenMakerPage(TMakerPage::Mobile); });
    connect(OBitBtn18, &QAbstractButton::clicked, this, [] { OpenMakerPage(TMakerPage::Videos); });
    connect(OBitBtn17, &QAbstractButton::clicked, this, [] { StartRemoteHelp(); });
    connect(ButtonHakkinda, &QAbstractButton::clicked, this, [] { ShowAboutBox(); });
}

void TFormMain::buildMenus()
{
    // Builds one menu: a panel with a clickable header, two arrow images in the same spot and one
    // button per action. It records the menu in menus_ in creation order, which the indices after
    // the three calls rely on.
    const auto menu = [this](const char *panelName, const char *headerName, const QString &caption, int openHeight,
                             const std::vector<QAction *> &items) {
        auto *panel = new TOPanel(Client());
        panel->setObjectName(QLatin1String(panelName));
        panel->SetTovekBrushStyle(Tovek_brsNormal);
        panel->SetTovekBrushColor(Tovek_bcKoyu);
        auto *header = new TOPanel(panel);
        header->setObjectName(QLatin1String(headerName));
        header->SetTovekBrushStyle(Tovek_brsFormHeader);
        header->setFont(ComponentFont(QFont::Bold));
        header->SetCaption(caption);
        header->setGeometry(0, 0, MenuWidth, HeaderHeight);
        header->setCursor(Qt::PointingHandCursor);
        header->installEventFilter(this);
        TOimage *open = picture(header, MainIcon(TMainIcon::ArrowOpen, 14), QString());
        TOimage *closed = picture(header, MainIcon(TMainIcon::ArrowClosed, 14), QString());
        open->move(MenuWidth - 20, 5);
        closed->move(MenuWidth - 20, 5);
        std::vector<TOBitBtn *> buttons;
        for (QAction *a : items) {
            auto *b = new TOBitBtn(panel);
            // The button name is "Button" plus the action name without its six-letter "Action"
            // prefix: ActionAjandaDefteri gives ButtonAjandaDefteri, which the findChild calls
            // below depend on.
            b->setObjectName(QStringLiteral("Button") + a->objectName().mid(6));
            b->SetTovekButtonStyle(Tovek_BsMenu);
            b->SetAction(a);
            buttons.push_back(b);
        }
        // Lets eventFilter see clicks on the body of the menu, not only on its header.
        panel->installEventFilter(this);
        menus_.push_back({panel, header, open, closed, openHeight, buttons});
        // Clicking either arrow opens that menu; an open menu stays open, since openMenu does not
        // toggle.
        connect(open, &TOimage::clicked, this, [this, panel] { openMenu(panel); });
        connect(closed, &TOimage::clicked, this, [this, panel] { openMenu(panel); });
        return panel;
    };
    // 175, 235 and 200 are the open heights that layoutColumn uses as the upper limit for each
    // menu.
    PanelAnaMenu = menu("PanelAnaMenu", "FooterAnaMenu", QStringLiteral("ANA MENÜ"), 175,
                        {ActionHastaTakip, ActionRandevuDefteri, ActionSMSIslemleri, ActionCariIslemler,
                         ActionAjandaDefteri, ActionStokTakibi});
    PanelRaporlamaMenu =
        menu("PanelRaporlamaMenu", "FooterRaporlama", QStringLiteral("RAPORLAMA"), 235,
             {ActionGelirGiderRaporu, ActionHastaBakiyeleri, ActionKlinikPerformans, ActionTSIM, ActionAylikGider,
              ActionDoktorPrim, ActionDoktorPerformans, ActionPortfoyRaporu, ActionDigerSorgulamalar});
    PanelMuhasebeMenu = menu("PanelMuhasebeMenu", "FooterMuhasebe", QStringLiteral("MUHASEBE"), 200,
                             {ActionCariKartlar, ActionTelefonTakibi, ActionDemirbasTakibi, ActionDokumanYonetim,
                              ActionKurlar, ActionKullaniciIslemleri, ActionAyarlarveSabitler});
    // Indices 0 to 2 follow the order of the three menu calls above.
    FooterAnaMenu = menus_[0].Header;
    FooterRaporlama = menus_[1].Header;
    FooterMuhasebe = menus_[2].Header;
    // The menu buttons that differ from their action.
    auto *ajanda = PanelAnaMenu->findChild<TOBitBtn *>(QStringLiteral("ButtonAjandaDefteri"));
    // Renamed after creation, so any lookup under the derived name no longer finds this button.
    ajanda->setObjectName(QStringLiteral("ButtonAjanda"));
    auto *telefon = PanelMuhasebeMenu->findChild<TOBitBtn *>(QStringLiteral("ButtonTelefonTakibi"));
    // Detached from its action so that it can show its own caption; the click still triggers the
    // action, so the right check and folding stay the same.
    telefon->SetAction(nullptr);
    telefon->SetCaption(QStringLiteral("Görüşme&İş Takip#Ctrl+2"));
    connect(telefon, &QAbstractButton::clicked, ActionTelefonTakibi, &QAction::trigger);
    telefon->SetFontColor(Qt::red);
    PanelMuhasebeMenu->findChild<TOBitBtn *>(QStringLiteral("ButtonDokumanYonetim"))->SetFontColor(Qt::red);
}

void TFormMain::buildBottom()
{
    // bottom_ is created last; layoutColumn does nothing until it exists.
    bottom_ = new QWidget(Client());
    bottom_->setObjectName(QStringLiteral("PanelAlt"));
    lblSMS = new TOLabel(bottom_);
    lblSMS->setObjectName(QStringLiteral("lblSMS"));
    lblSMS->Tag = 3;
    lblmachineIp = new TOLabel(bottom_);
    lblmachineIp->setObjectName(QStringLiteral("lblmachineIp"));
    lblmachineIp->Tag = 5;
    // Hidden until FinishLogin finds a local database host.
    lblmachineIp->hide();
    // The bottom block grows and shrinks with its text lines.
    lblSMS->installEventFilter(this);
    lblmachineIp->installEventFilter(this);

    ButtonSoru = iconButton(bottom_, TMainIcon::Question, QStringLiteral("Çağrı Merkezi Kayıtlarınızı Oluşturun."),
                            QSize(30, 26), 20);
    // The hint is the backup action's caption without its key part.
    ButtonYedekleme = iconButton(bottom_, TMainIcon::Backup, captionText(ActionYedekleme->text()), QSize(30, 26), 20);
    connect(ButtonSoru, &QAbstractButton::clicked, ActionSoru, &QAction::trigger);
    connect(ButtonYedekleme, &QAbstractButton::clicked, ActionYedekleme, &QAction::trigger);

    const auto social = [this](TMainIcon icon, TMakerPage page, const char *hint) {
        TOimage *image = picture(bottom_, MainIcon(icon, 22), QString::fromUtf8(hint));
        connect(image, &TOimage::clicked, this, [page] { OpenMakerPage(page); });
        return image;
    };
    Oimage5 = social(TMainIcon::Youtube, TMakerPage::Youtube, "Youtube sayfamızı takip edin.");
    Oimage6 = social(TMainIcon::Instagram, TMakerPage::Instagram, "İnstagram sayfamızı takip edin.");
    Oimage4 = social(TMainIcon::Twitter, TMakerPage::Twitter, "Twitter sayfamızı takip edin.");
    Oimage3 = social(TMainIcon::Facebook, TMakerPage::Facebook, "Facebook sayfamızı takip edin.");

    picture_ = new TOPanel(bottom_);
    picture_->setObjectName(QStringLiteral("PanelResim"));
    static_cast<TOPanel *>(picture_)->SetTovekBrushStyle(Tovek_brsPanelBeyaz);
    static_cast<TOPanel *>(picture_)->SetTovekBorderStyle(Tovek_bsClient);
    static_cast<TOPanel *>(picture_)->SetTovekBorderColor(Tovek_lcKoyu);
    // Leaves a 4-px margin on each side; the two pictures are moved to (4, 2) inside the panel.
    const QSize area(MenuWidth - 8, PictureHeight - 4);
    ImageLogoVarlune = picture(picture_, KelvarisLogo(area), QStringLiteral("Kelvaris"));
    // The news picture lies on the logo in the same place and stays hidden until FinishLogin finds
    // an unseen item.
    ImageHaber = picture(picture_, NewsPicture(area), QStringLiteral("Yeni haberimiz var"));
    ImageLogoVarlune->move(4, 2);
    ImageHaber->move(4, 2);
    ImageHaber->hide();
    connect(ImageHaber, &TOimage::clicked, this, [] { OpenNewsForm(); });
    // Clicking the logo opens the news form and then the maker's site page.
    connect(ImageLogoVarlune, &TOimage::clicked, this, [] {
        OpenNewsForm();
        OpenMakerPage(TMakerPage::Site);
    });
}

// --- Layout --------------------------------------------------------------------------

void TFormMain::resizeEvent(QResizeEvent *event)
{
    TOForm::resizeEvent(event);
    // The column is laid out again after every resize of the window.
    layoutColumn();
}

// Top to bottom: the user panel, the shortcuts and the menus; the bottom
// block sits at the bottom of the column.  On a short screen the picture
// area gives its room to the open menu.
void TFormMain::layoutColumn()
{
    if (!bottom_)
        return;
    const int w = MenuWidth;
    const int h = Client()->height();
    const int branch = LabelSube->isHidden() ? 0 : BranchBarHeight;
    // 114 px while the branch bar shows, 92 px while it is hidden; the rows below move up by the
    // same 22 px.
    PanelKullanici->setGeometry(0, 0, w, UserPanelHeight - BranchBarHeight + branch);
    LabelKullanici->setGeometry(6, branch + 4, 80, 16);
    AktifKullaniciTexti->setGeometry(6, branch + 20, w - 12, 18);
    int x = 7;
    // The four tool buttons sit at x 7, 52, 97 and 142, all 44 px below the branch bar or the top.
    for (TOBitBtn *b : {ButtonMail, OBitBtn7, OBitBtn8, OBitBtn10}) {
        b->move(x, branch + 44);
        x += 45;
    }
    PanelKisaYol->setGeometry(0, PanelKullanici->height(), w, ShortcutPanelHeight);

    int textLines = 0;
    for (TOLabel *l : {lblSMS, lblmachineIp})
        if (!l->isHidden())
            ++textLines;
    // 4 px of margin, 16 px per visible text line and 28 px for the button row: with the SMS line
    // alone the rows take 48 px.
    const int rowsHeight = 4 + textLines * 16 + 28;

    int y = PanelKisaYol->geometry().bottom() + 1;
    // On a short screen (600 px) the open menu's buttons give up height,
    // down to what their captions need, so that the picture area stays.
    const int folded = HeaderHeight * int(menus_.size() - 1);
    // Worked case: height 500, menus starting at 187, two folded headers of 24 and rows of 48 give
    // a room of 500 − 187 − 48 − 48 − 60 = 157 for the open menu.
    const int room = h - y - folded - rowsHeight - PictureHeight;
    const int captionHeight = QFontMetrics(ComponentFont(ComponentFontStyle)).height() + 2;
    for (const TMenu &m : menus_) {
        const bool open = m.Panel == openMenu_;
        const int least = HeaderHeight + int(m.Buttons.size()) * captionHeight;
        // With that room of 157 and a caption height of 18, the main menu needs 24 + 6 × 18 = 132,
        // so it gets min(157, 175) = 157. When the room is below that least height the menu keeps
        // its full height, and the picture area is then dropped below.
        const int openHeight = open && room >= least ? std::min(room, m.OpenHeight) : m.OpenHeight;
        m.Panel->setGeometry(0, y, w, open ? openHeight : HeaderHeight);
        y += m.Panel->height();
        // The buttons share the open panel below the header, a 1-px line between two.
        const int pitch = (openHeight - HeaderHeight) / int(m.Buttons.size());
        int top = HeaderHeight;
        for (TOBitBtn *b : m.Buttons) {
            b->setGeometry(0, top, w, pitch - 1);
            top += pitch;
        }
    }

    // The picture shows only if what is left below the menus holds both the rows and the picture.
    const bool roomForPicture = h - y >= rowsHeight + PictureHeight;
    picture_->setVisible(roomForPicture);
    const int bottomHeight = rowsHeight + (roomForPicture ? PictureHeight : 0);
    // The bottom block is anchored to the lower edge of the column, whatever height it takes.
    bottom_->setGeometry(0, h - bottomHeight, w, bottomHeight);
    int line = 2;
    for (TOLabel *l : {lblSMS, lblmachineIp}) {
        l->setGeometry(6, line, w - 12, 16);
        // A hidden label is still placed, but only a visible one pushes the next line down.
        if (!l->isHidden())
            line += 16;
    }
    const int row = line + 2;
    ButtonSoru->move(4, row);
    ButtonYedekleme->move(37, row);
    // The four social icons start at w − 112 and are spaced 28 px apart.
    x = w - 4 - 4 * 28 + 4;
    for (TOimage *i : {Oimage5, Oimage6, Oimage4, Oimage3}) {
        i->move(x, row + 2);
        x += 28;
    }
    picture_->setGeometry(0, rowsHeight, w, PictureHeight);
}

void TFormMain::openMenu(TOPanel *menu)
{
    // Records the open panel, shows the open arrow only on that menu and the closed arrow on the
    // others, and lays the column out again.
    openMenu_ = menu;
    for (const TMenu &m : menus_) {
        m.ArrowOpen->setVisible(m.Panel == menu);
        m.ArrowClosed->setVisible(m.Panel != menu);
    }
    layoutColumn();
}

void TFormMain::FooterAnaMenuClick()
{
    openMenu(PanelAnaMenu);
}
void TFormMain::FooterMuhasebeClick()
{
    openMenu(PanelMuhasebeMenu);
}
void TFormMain::FooterRaporlamaClick()
{
    openMenu(PanelRaporlamaMenu);
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // Showing or hiding a text line changes the height of the bottom block, so the column is laid
    // out again.
    if ((watched == lblSMS || watched == lblmachineIp) &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        layoutColumn();
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The branch bar and the main menu's header both open the main menu; the event is
        // consumed.
        if (watched == LabelSube || watched == FooterAnaMenu) {
            FooterAnaMenuClick();
            return true;
        }
        // A header, or the body of its own open menu.
        for (const TMenu &m : menus_)
            if (watched == m.Header || (watched == m.Panel && m.Panel == openMenu_ && m.Panel != PanelAnaMenu)) {
                openMenu(m.Panel);
                return true;
            }
    }
    return TOForm::eventFilter(watched, event);
}

// --- Keys and closing ------------------------------------------------------------------

QAction *TFormMain::ActionForKey(const QKeySequence &key) const
{
    // An empty key never matches; otherwise the first action in actions_ whose caption key is
    // equal wins.
    if (key.isEmpty())
        return nullptr;
    for (QAction *a : actions_)
        if (ActionKey(a->text()) == key)
            return a;
    return nullptr;
}

void TFormMain::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is removed, so Ctrl with keypad 1 matches the Ctrl+1 of
    // ActionCariKartlar.
    const QKeyCombination combination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    if (QAction *a = ActionForKey(QKeySequence(combination))) {
        a->trigger();
        event->accept();
        return;
    }
    // Keys that no action claims go on to the base form.
    TOForm::keyPressEvent(event);
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The question and the logout stamp happen only while logged in and not forced; a forced end
    // through ending_ skips both.
    if (LoggedIn && !ending_) {
        if (!ShowMessageForm(MessageQuestion, QStringLiteral("Programı kapatmak istediğinizden emin misiniz ?"))) {
            event->ignore();
            return;
        }
        // A failed stamp is no reason to keep the program open.
        TrySQLGonder(LogoutStatement(SessionLoginRowNo, QDate::currentDate(), QTime::currentTime()));
    }
    // closed_ keeps the message poll from restarting its timer once the window is closing.
    closed_ = true;
    TimerEmail->stop();
    TimerMektupYanipSonsun->stop();
    TOForm::closeEvent(event);
}

// --- The first show ---------------------------------------------------------------------

void TFormMain::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    // The login must start only once per window, however often the window is shown again.
    if (shown_)
        return;
    shown_ = true;
    // The login is modal: it runs once the window is on the screen.
    QTimer::singleShot(0, this, &TFormMain::FormShow);
}

void TFormMain::FormShow()
{
    // The login runs once per run.
    if (formShowRan_ || LoggedIn)
        return;
    formShowRan_ = true;
    ImageHaber->hide();
    ImageLogoVarlune->show();
    // Until FinishLogin reads the settings file, automatic backup counts as on.
    autoBackupState_ = True;
    // The screen area is measured before the login, so the forms opened afterwards can be handed
    // it.
    MeasureScreenArea();
    PlaceInScreenArea();
    ShowUserInput();
    // A failed or cancelled login closes the window; LoggedIn is false, so closeEvent asks nothing
    // and stamps nothing.
    if (!LoggedIn) {
        close();
        return;
    }
    FinishLogin();
}

void TFormMain::ShowSession()
{
    if (!BranchesInUse) {
        // "none" is the same value that SmsAccountFilter tests, so without branches the SMS row
        // '1' is used.
        SessionBranchId = QStringLiteral("none");
        SessionBranchCaption = QStringLiteral("ŞUBE : MERKEZ");
    }
    LabelSube->setHidden(!BranchesInUse);
    LabelSube->SetCaption(SessionBranchCaption);
    // Without a title the user name is shown; with one, the user type followed by the title.
    AktifKullaniciTexti->SetCaption(SessionUserTitle.isEmpty() ? SessionUserName
                                                               : SessionUserType + QLatin1Char(' ') + SessionUserTitle);
    layoutColumn();
}

void TFormMain::FinishLogin()
{
    // Set here as well, so that a later FormShow does nothing whichever path led to FinishLogin.
    formShowRan_ = true;
    ShowSession();
    // The order matters: the schema is upgraded before the clinic row is read, and the clinic row
    // supplies KENDISMS for the SMS filter and the remembered news value for the check below.
    checkSchemaVersion();
    loadClinic();
    refreshSmsCredit();
    ClinicCustomerCode = fieldOf(*DataSetKlinik, "MUSTERI_KODU");
    ConsentLinkClinicId = ConsentLinkClinicIdOf(ClinicCustomerCode);
    ClinicConsentSetting = fieldOf(*DataSetKlinik, "KVKK");
    // Read before remindBackup, which acts only when this gives "False".
    autoBackupState_ = AutomaticBackupState(ProgramFolder);
    openMenu(PanelAnaMenu);
    TimerEmail->start();

    // The news picture takes the logo's place while the latest item is unseen.
    const std::optional<TNewsItem> news = FetchLatestNews(LatestNewsTimeoutMs);
    // No item gives an empty id, and the logo then stays in place.
    latestNewsId_ = news ? news->Id : QString();
    // The latest id is compared with the REKLAMCOUNT text of the clinic row; only a non-empty,
    // different id swaps in the news picture.
    if (!latestNewsId_.isEmpty() && latestNewsId_ != rememberedNewsCount_) {
        ImageLogoVarlune->hide();
        ImageHaber->show();
    }

    // Only for a local host: the backup reminder may appear, and the IP line is shown, which the
    // event filter answers with a new layout.
    if (IsLocalDatabaseHost(ConnectionHost)) {
        remindBackup();
        lblmachineIp->SetCaption(QStringLiteral("Server IP: ") + LocalIPAddress);
        lblmachineIp->show();
    } else {
        lblmachineIp->SetCaption(QString());
        lblmachineIp->hide();
    }
}

void TFormMain::checkSchemaVersion()
{
    try {
        // Only database errors are caught here; any other exception goes on to the caller.
        UpgradeSchemaIfOutdated(*DataSetAyar);
    } catch (const EDatabaseError &) {
        // The stamp stays old, so the next start tries again.
        ShowMessageForm(MessageWarning, QStringLiteral("Veritabanı yapısı güncellenemedi. #Sunucu bağlantısını "
                                                       "kontrol ediniz; güncelleme bir sonraki açılışta yeniden "
                                                       "denenecek."));
    }
}

void TFormMain::loadClinic()
{
    // Row "0" of KARTKLINIK; with no such row, every field read from it comes back empty.
    DataSetOpen(*DataSetKlinik, QStringLiteral("Select * From KARTKLINIK Where ROWNO = '0'"));
    rememberedNewsCount_ = fieldOf(*DataSetKlinik, "REKLAMCOUNT");
}

void TFormMain::refreshSmsCredit()
{
    const QString filter = SmsAccountFilter(SessionBranchId, fieldOf(*DataSetKlinik, "KENDISMS"));
    // The SMS row is chosen by SmsAccountFilter; a row without KULLANICI leaves both the credit
    // and the label untouched.
    DataSetOpen(*DataSetSMSService, QStringLiteral("Select * From SMSEXPLORER WHERE ") + filter);
    if (fieldOf(*DataSetSMSService, "KULLANICI").isEmpty())
        return;
    try {
        // memoSonuc receives what the refresh returns, but only when the refresh succeeds.
        memoSonuc = RefreshDailySmsCredit(*DataSetSMSService, QDate::currentDate());
    } catch (const std::exception &) {
        // A failed refresh only leaves the credit as it was.
    }
    // The label shows KONTUR as it stands after the refresh, or as it was when the refresh failed.
    lblSMS->SetCaption(QStringLiteral("Kalan SMS : ") + fieldOf(*DataSetSMSService, "KONTUR"));
}

void TFormMain::remindBackup()
{
    // The table's existence is kept as the text "True", like the other settings.
    if (ReminderTableExists != True)
        return;
    // Only today's rows that have not yet been marked as warned.
    DataSetOpen(*DataSetHatirlatma1, QStringLiteral("Select * From kullanicihatirlatma Where TARIH ='") +
                                         DateToSQL(QDate::currentDate()) + QStringLiteral("' AND BACKUPUYARI<>'True'"));
    // Nothing happens without such a row, or unless automatic backup reads exactly "False".
    if (DataSetHatirlatma1->RecordCount() == 0 || autoBackupState_ != QLatin1String("False"))
        return;
    // Once a day: the row is marked before the question is asked.
    DataSetHatirlatma1->Edit();
    DataSetHatirlatma1->FieldByName(QStringLiteral("BACKUPUYARI"))->SetAsString(True);
    DataSetHatirlatma1->Post();
    // Saved before the question is asked, so answering no still counts as warned for today.
    SaveDataSetQuiet(*DataSetHatirlatma1);
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Sisteminizde Otomatik Yedekleme çalışmıyor. #Bu durum data "
                                                         "güvenliği açısından risk oluşturmaktadır. #Otomatik "
                                                         "Yedeklemeyi ayarlamak istiyor musunuz ? ")))
        return;
    // The same levels as ActionYedeklemeExecute; the database kind is always "MYSQL" here.
    const QString level = BackupLevelOf(SessionUserId);
    if (level == QLatin1String("yok"))
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Yedekleme menüsüne giriş yetkiniz yok! Yetkili bir kullanıcıyla işlem yapın"));
    else
        OpenBackup(level, QStringLiteral("MYSQL"), QStringLiteral("Normal"));
}

// --- Actions with more than a right ----------------------------------------------------

void TFormMain::ActionHastaTakipExecute()
{
    // The right is checked before the session row is queried.
    if (!CheckRight(SessionUserId, YetkiKodu::HastaKartlari))
        return;
    // A login of the same user on another computer closes this session's record.
    const bool closedElsewhere =
        GetRecordIsExist(QStringLiteral("SELECT ROWNO FROM KULLANICILOG WHERE ROWNO=") + QuotedSql(SessionLoginRowNo) +
                         QStringLiteral(" AND CIKISTARIH IS NOT NULL"));
    // Only when the password policy reads "True"; ending_ makes closeEvent skip both the question
    // and the logout stamp.
    if (closedElsewhere && SessionPasswordPolicy == True) {
        ShowMessageForm(MessageWarning, QStringLiteral("Farklı bir bilgisayarda Kelvaris oturumunuz açıldı. #Bu "
                                                       "bilgisayardaki oturumunuz kapatılacaktır ! "));
        ending_ = true;
        close();
        return;
    }
    // The patient module opens with the window folded away.
    folded(OpenPatientTracking);
}

void TFormMain::ActionYedeklemeExecute()
{
    // Level "Tam" or "1" opens the backup form; "yok" only warns.
    const QString level = BackupLevelOf(SessionUserId);
    if (level == QLatin1String("yok"))
        ShowMessageForm(MessageWarning, QStringLiteral("Bu menüye giriş yetkiniz yok !"));
    else
        OpenBackup(level, QStringLiteral("MYSQL"), QStringLiteral("Normal"));
}

void TFormMain::ownBook(bool agenda)
{
    // For the user "yonetici" the agenda, and for "admin" the appointment book, go through the
    // full action with its right check instead of a personal book.
    if (SessionUserName == (agenda ? QLatin1String("yonetici") : QLatin1String("admin"))) {
        (agenda ? ActionAjandaDefteri : ActionRandevuDefteri)->trigger();
        return;
    }
    // Only users of type Doktor or Personel have a personal book; anyone else is warned.
    if (SessionUserType != QLatin1String("Doktor") && SessionUserType != QLatin1String("Personel")) {
        ShowMessageForm(MessageWarning, QStringLiteral("Kullanıcı Detayınız Bulunmamaktadır.#Bu Menüye Hesabı "
                                                       "Oluşturulan Doktor veya Personel Girebilir"));
        return;
    }
    // The personal scope with person "none" and today's date, opened with the window folded.
    folded([agenda] {
        OpenAppointmentBook(agenda ? QStringLiteral("AJANDA") : QStringLiteral("RANDEVU"), QStringLiteral("PERSONEL"),
                            QStringLiteral("none"), QDate::currentDate());
    });
}

void TFormMain::OBitBtn7Click()
{
    ownBook(false);
}
void TFormMain::OBitBtn8Click()
{
    ownBook(true);
}

void TFormMain::ButtonMailClick()
{
    // The form runs ShowInbox before it receives the screen area; it opens without a right check
    // or folding.
    RunModuleForm(QStringLiteral("TFormMail"), QStringLiteral("KLİNİK İÇİ YAZIŞMALAR"), [](TModuleForm &f) {
        f.Run(QStringLiteral("ShowInbox"));
        HandScreenArea(f);
    });
}

// --- The message poll -----------------------------------------------------------------

void TFormMain::setMailPicture(const QPixmap &picture)
{
    ButtonMail->SetPicture(picture);
    // repaint paints at once instead of waiting for the event loop, so each blink step shows up
    // immediately.
    ButtonMail->repaint();
}

void TFormMain::TimerEmailTimer()
{
    // Stopped while the poll works, so a slow query cannot run into the next tick.
    TimerEmail->stop();
    const QString user = QuotedSql(SessionUserId);
    // Today's unread reminders (keys beginning with "K") pop up, one per poll.
    DataSetOpenQuiet(*DataSetMail, QStringLiteral("Select * FROM KULLANICIMESAJLARI Where ROWNO like 'K%' AND "
                                                  "KULLANICIID = ") +
                                       user + QStringLiteral(" AND TARIH = '") + DateToSQL(QDate::currentDate()) +
                                       QStringLiteral("' AND OKUNDU <> 'True'"));
    try {
        // Each poll takes the first matching reminder: a sound plays and its popup opens, and the
        // blink is left as it was.
        if (DataSetMail->RecordCount() > 0) {
            PlaySoundFile(QStringLiteral("randevu.Wav"));
            ShowUserMessagePopup(fieldOf(*DataSetMail, "ROWNO"));
        } else {
            // With no reminder due, any unread message at all decides whether the mail button
            // blinks.
            DataSetOpenQuiet(*DataSetMail, QStringLiteral("Select * FROM KULLANICIMESAJLARI Where KULLANICIID = ") +
                                               user + QStringLiteral(" AND OKUNDU <> 'True'"));
            if (DataSetMail->RecordCount() == 0) {
                // Nothing unread: the blink stops and the full envelope stays.
                TimerMektupYanipSonsun->stop();
                setMailPicture(ImageMektup);
            } else {
                DataSetMail->First();
                // Starting from false, the first tick shows the empty picture, and the steps then
                // alternate every 400 ms; start restarts a timer that is already running.
                blinkState_ = false;
                TimerMektupYanipSonsun->start();
            }
        }
    } catch (const std::exception &) {
        // The next poll tries again.
    }
    // Not restarted once the window has begun to close.
    if (!closed_)
        TimerEmail->start();
}

void TFormMain::TimerMektupYanipSonsunTimer()
{
    // Shows the empty envelope when blinkState_ is false and the full one when it is true, then
    // flips the state for the next tick.
    setMailPicture(blinkState_ ? ImageMektup : ImageMektupBos);
    blinkState_ = !blinkState_;
}
