// The login: shows the login form "KELVARIS KULLANICI GİRİŞİ" modally and
// sets the session values; true when a user logged in (LoggedIn).
#pragma once
#include "OForms.h"

struct TLoginSettings;
class QAction;
class QProgressBar;
class QStackedWidget;
class QTimer;
class TClientDataSet;
class TOBitBtn;
class TOCheckBox;
class TOEdit;
class TOLabel;
class TOimage;

bool ShowUserInput();

// The login form: the login page, the connecting page and the page of the
// workstation's connection settings (Database.ini).
class TFormUserInput : public TOForm {
    Q_OBJECT
  public:
    explicit TFormUserInput(QWidget *parent = nullptr);

    QStackedWidget *PageControl;
    QWidget *TabGiris;      // login
    QWidget *TabBaglaniyor; // connecting
    QWidget *TabSunucu;     // connection settings

    TOLabel *LabelSunucuAdi; // the server of the login
    TOEdit *Kullanicii;      // user name, folded to lower-case ASCII as typed
    TOEdit *Parola;
    TOimage *Oimage4; // shows the password while the mouse is held on it
    TOBitBtn *ButtonSunucu;
    TOBitBtn *ButtonTamam;
    TOBitBtn *OBitBtn2;
    QProgressBar *ProgressBar;
    TOEdit *EditSunucu;
    TOEdit *EditResimYolu;
    TOEdit *EditRaporYolu;
    TOCheckBox *CheckResim;
    TOCheckBox *cSunucu;
    TOCheckBox *CheckKeyboard;
    TOBitBtn *OBitBtn3;
    TOBitBtn *ButtonGeri;
    QAction *Esc;
    QAction *Kaydet;
    QTimer *TimerGirisYap;
    QTimer *TimerShow;
    TClientDataSet *DataSetKullanici;
    TClientDataSet *DataSetInstall;
    TClientDataSet *DataSetAyar;

    QString LoginServer;
    QString LookedUpServer = QStringLiteral("False");
    int LoginRetryCount = 0; // failed connections since "Tamam" was pressed

    void LoadLoginSettings();
    void SaveDatabaseIni();
    void ApplyLoginPage();
    void RefreshConnectionFiles();
    // Connects, checks the user and sets up the session; closes the form
    // after a complete login.
    void LogIn();

    void TamamClick();
    void TimerGirisYapTimer();
    void ButtonSunucuClick();
    void KaydetExecute();
    void ButtonGeriClick();
    void EscExecute();

  protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TLoginSettings pageSettings() const;
    void showSettings(const TLoginSettings &settings);
    void connectionFailed();
    void step();
    void TimerShowTimer();
    int fade_ = 0;
};
