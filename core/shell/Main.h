// The main window "KELVARIS DIS": the menu column docked at the menu side
// of the screen area.  When it is first shown it measures the screen area
// and runs the login; after the login it finishes the session set-up
// (schema version, clinic values, the day's SMS credit, the automatic-backup
// reminder) and polls the user's in-clinic messages every 8 seconds.  Every
// module opens from here through an action that checks the user's right and
// calls the module's launcher; closing asks first and stamps the logout time
// into the session's login record.
#pragma once
#include "OForms.h"

#include <QDate>
#include <QKeySequence>

#include <functional>
#include <vector>

class QAction;
class QTimer;
class TClientDataSet;
class TOBitBtn;
class TOLabel;
class TOPanel;
class TOimage;

// --- What the window computes -----------------------------------------------------
// The SMSEXPLORER filter of the session: the clinic's row " ROWNO = '1'",
// or the branch's own row when the clinic gives each branch its own account.
QString SmsAccountFilter(const QString &branchId, const QString &kendiSms);
// "True" while the automatic backup runs: AutoBackup/Ayar.ini of `folder`
// has at least two lines and its first is not "0"; "False" otherwise.
QString AutomaticBackupState(const QString &folder);
// Characters 6 to 12 of a customer code of exactly 12 characters, else empty.
QString ConsentLinkClinicIdOf(const QString &customerCode);
// The backup level the user may open: "Tam" (right 4210), "1" (4200) or "yok".
QString BackupLevelOf(const QString &userId);
// Whether `host` (a server name, with or without ":port") is this workstation.
bool IsLocalDatabaseHost(const QString &host);
// The logout stamp of the login record `loginRowNo`.
QString LogoutStatement(const QString &loginRowNo, const QDate &date, const QTime &time);
// The key after "#" in an action's caption ("Hasta Takip#Alt+F1" -> Alt+F1).
QKeySequence ActionKey(const QString &caption);

class TFormMain : public TOForm {
    Q_OBJECT
  public:
    TFormMain();
    ~TFormMain() override;

    // The user panel.
    TOPanel *PanelKullanici;
    TOPanel *LabelSube; // the branch bar
    TOLabel *LabelKullanici, *AktifKullaniciTexti;
    TOBitBtn *ButtonMail, *OBitBtn7, *OBitBtn8, *OBitBtn10;
    // The shortcut panel.
    TOPanel *PanelKisaYol;
    TOBitBtn *KButtonHastaTakip, *KButtonRandevu, *OBitBtn24, *OBitBtn32, *OBitBtn30;
    TOBitBtn *OBitBtn25, *OBitBtn33, *OBitBtn18, *OBitBtn17, *ButtonHakkinda;
    // The three folding menus: panel, header, the header's two arrows.
    TOPanel *PanelAnaMenu, *PanelRaporlamaMenu, *PanelMuhasebeMenu;
    TOPanel *FooterAnaMenu, *FooterRaporlama, *FooterMuhasebe;
    // The bottom.
    TOLabel *lblSMS, *lblmachineIp;
    TOBitBtn *ButtonSoru, *ButtonYedekleme;
    TOimage *Oimage5, *Oimage6, *Oimage4, *Oimage3; // YouTube, Instagram, Twitter, Facebook
    TOimage *ImageLogoVarlune, *ImageHaber;
    // Hidden helpers.
    QStringList MemoRenkler; // the lines of Renkler.ini
    QString memoSonuc;       // the answer of the day's SMS account query
    QPixmap ImageMektup, ImageMektupBos;
    TClientDataSet *DataSetAyar, *DataSetKlinik, *DataSetSMSService, *DataSetHatirlatma1, *DataSetMail;
    QTimer *TimerEmail;             // 8000 ms, the message poll
    QTimer *TimerMektupYanipSonsun; // 400 ms, the blinking mail button

    QAction *ActionHastaTakip, *ActionRandevuDefteri, *ActionTelefonTakibi, *ActionSMSIslemleri, *ActionSorgulamalar,
        *ActionAjandaDefteri, *ActionCariKartlar, *ActionCariIslemler, *ActionGelirGiderRaporu, *ActionPortfoyRaporu,
        *ActionKurlar, *ActionDemirbasTakibi, *ActionStokTakibi, *ActionAyarlarveSabitler, *ActionKullaniciIslemleri,
        *ActionYedekleme, *ActionKapat, *ActionHastaBakiyeleri, *ActionKlinikPerformans, *ActionTSIM, *ActionAylikGider,
        *ActionDoktorPrim, *ActionDoktorPerformans, *ActionDigerSorgulamalar, *ActionSoru, *ActionDokumanYonetim;
    // Every action, in the order a key is looked up.
    const std::vector<QAction *> &Actions() const { return actions_; }
    // The first action of that order that carries `key`; nullptr when none does.
    QAction *ActionForKey(const QKeySequence &key) const;

    // The first show, once and only while nobody is logged in: measuring,
    // login, then the rest of the set-up.
    void FormShow();
    // The set-up after a successful login (steps 5 to 14 of the first show);
    // once it ran, showing the window does not log in again.
    void FinishLogin();
    // The session in the user panel: the branch bar (left out, and the
    // branch reset to none, when the clinic has no branches) and the user.
    void ShowSession();
    void TimerEmailTimer();
    void TimerMektupYanipSonsunTimer();
    void FooterAnaMenuClick();
    void FooterMuhasebeClick();
    void FooterRaporlamaClick();
    void ButtonMailClick();
    void OBitBtn7Click();
    void OBitBtn8Click();

    // Which menu is open: PanelAnaMenu, PanelRaporlamaMenu or PanelMuhasebeMenu.
    TOPanel *OpenMenu() const { return openMenu_; }
    bool BlinkState() const { return blinkState_; }
    const QString &AutoBackupState() const { return autoBackupState_; }
    // The number of the latest news item the central service named at start.
    const QString &LatestNewsId() const { return latestNewsId_; }

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void FormCreate();
    void buildUserPanel();
    void buildShortcutPanel();
    void buildMenus();
    void buildBottom();
    QAction *action(const char *name, const QString &caption, std::function<void()> run);
    void createActions();
    std::function<void()> guarded(const char *code, bool fold, std::function<void()> open);
    void folded(const std::function<void()> &open);
    void openMenu(TOPanel *menu);
    void layoutColumn();
    void ActionHastaTakipExecute();
    void ActionYedeklemeExecute();
    void ownBook(bool agenda);
    void checkSchemaVersion();
    void loadClinic();
    void refreshSmsCredit();
    void remindBackup();
    void openBackupAtLevel(const QString &level);
    void setMailPicture(const QPixmap &picture);

    std::vector<QAction *> actions_;
    struct TMenu {
        TOPanel *Panel, *Header;
        TOimage *ArrowOpen, *ArrowClosed;
        int OpenHeight;
        std::vector<TOBitBtn *> Buttons;
    };
    std::vector<TMenu> menus_;
    TOPanel *openMenu_ = nullptr;
    QWidget *bottom_ = nullptr;
    QWidget *picture_ = nullptr;
    bool shown_ = false;
    bool formShowRan_ = false;
    bool ending_ = false; // the single-session exit: no question, no stamp
    bool closed_ = false;
    bool blinkState_ = false;
    QString autoBackupState_ = QStringLiteral("True");
    QString rememberedNewsCount_;
    QString latestNewsId_;
};

// The main window of the run (nullptr before start-up creates it).
extern TFormMain *FormMain;
