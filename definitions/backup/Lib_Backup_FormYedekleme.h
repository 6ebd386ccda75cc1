// The backup form "YEDEKLEME İŞLEMLERİ": a manual dump into a chosen folder
// with its history row, the restore of a dump, the settings of the automatic
// backup service, and, opened in the mode "DefaultData" by the first run of a
// new database, the load of the shipped default data.  Opened only through
// the launcher OpenBackup, which hands over the level, the mode and the
// default backup name.
#pragma once
#include "ModuleForm.h"

class QLabel;
class QProgressBar;
class QStackedWidget;
class TClientDataSet;
class TOBitBtn;
class TOCheckBox;
class TOCombo;
class TOEdit;
class TOPanel;

class TLib_Backup_FormYedekleme : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString VeritabaniTuru MEMBER VeritabaniTuru)
    Q_PROPERTY(QString Mode MEMBER Mode)
  public:
    explicit TLib_Backup_FormYedekleme(QWidget *parent = nullptr);

    QString VeritabaniTuru;
    QString Mode = QStringLiteral("Normal"); // "Normal" or "DefaultData"

    // Whether the last load of the default data went through whole.
    static bool DefaultDataLoaded;

    QStackedWidget *PageMenu;
    QWidget *TabBackup, *TabRestore, *TabAuto, *TabGeriYukle;
    TOBitBtn *ButtonAuto, *ButtonRestore, *ButtonBackup, *ButtonF5, *ButtonKapat;
    TOEdit *editYedekAdi, *editYol, *EditAutoGeri, *EditRestoreYol, *EditAuto;
    TOPanel *PanelGeriYukle;
    TOCheckBox *ChckAuto;
    TOCombo *CdSaat, *cdDakika, *cdSaat2, *cdDakika2, *cdSaat3, *cdDakika3;
    QProgressBar *BarDrop, *BarCreate, *TableBar, *TableKayitBar, *BarKontrol1, *BarYedek;
    TClientDataSet *DatasetBackup;

  public slots:
    void ActionF5Execute();
    void ButtonHistoryClick();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void showTab(QWidget *page);
    void chooseFolder(const QList<TOEdit *> &targets);
    void chooseDumpFile();
    void readAutoBackupPage();
    void saveAutoBackupPage();
    void dump();
    void restore();
    void importDefaultData();
    void setBusy(bool busy);
    bool started_ = false;
};

// "GEÇMİŞ YEDEKLEMELER EKRANI": the manual dumps, newest first.
class TLib_Backup_FormHistory : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Backup_FormHistory(QWidget *parent = nullptr);
    TClientDataSet *DataSetHistory;
};

// "KLASÖR SEÇİMİ": a folder tree; "Tamam" keeps the chosen folder.
class TLib_Backup_FormFolderSec : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Backup_FormFolderSec(const QString &start, QWidget *parent = nullptr);
    QString Result = QStringLiteral("Iptal");
    QString Folder;
    QLabel *LabelFolder;
};
