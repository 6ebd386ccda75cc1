// The backup form as the launcher opens it: the names the launcher hands
// over, the manual dump with its history row, the automatic backup page.
#include "BackupModule.h"
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Launchers.h"
#include "Lib_Backup_FormYedekleme.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "OEdit.h"
#include "OPanel.h"
#include "ServiceControl.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BackupForm : public ClinicDatabaseTest {
  protected:
    void SetUp() override
    {
        // Runs before each test; registers the backup forms so the launcher can open them.
        RegisterBackupForms();
        // Points the program folder at an empty temporary folder, so `AutoBackup/Ayar.ini` and the
        // service program are read and written there.
        ProgramFolder = program_.path();
        // The account of the dump tools is the shared connection's.
    }
    void TearDown() override { ProgramFolder = saved_; }
    QTemporaryDir program_;
    // Initialised when the fixture is built, before `SetUp` replaces `ProgramFolder`, so
    // `TearDown` puts the earlier value back.
    QString saved_ = ProgramFolder;
};

// Opens the form through its launcher and runs `act` on it while it is shown.
void withForm(const QString &level, const std::function<void(TLib_Backup_FormYedekleme *)> &act)
{
    // Queued before `OpenBackup`, because the launcher shows the form modally and returns only
    // after `reject` closes it.
    ActOnNextModalOf<TLib_Backup_FormYedekleme>([&](TLib_Backup_FormYedekleme *f) {
        act(f);
        f->reject();
    });
    OpenBackup(level, "MYSQL", "Normal");
}

} // namespace

TEST_F(BackupForm, TheLauncherHandsOverEveryNameAndTheLevelHidesTheRestore)
{
    // Level "1" hides the restore panel and "Tam" shows it. Either way the form opens on the
    // automatic page, with the automatic backup off and the home folder as its target, since no
    // `Ayar.ini` exists yet.
    for (const char *level : {"1", "Tam"}) {
        bool shown = false;
        withForm(level, [&](TLib_Backup_FormYedekleme *f) {
            shown = true;
            EXPECT_EQ(f->Mode, "Normal");
            EXPECT_EQ(f->VeritabaniTuru, "MYSQL");
            EXPECT_EQ(f->PageMenu->currentWidget(), f->TabAuto);
            EXPECT_TRUE(f->editYedekAdi->text().startsWith("Yedek_"));
            EXPECT_EQ(f->PanelGeriYukle->isHidden(), QString(level) == "1");
            EXPECT_FALSE(f->ChckAuto->isChecked()) << "no AutoBackup/Ayar.ini: off";
            EXPECT_EQ(f->EditAuto->text(), QDir::homePath());
        });
        EXPECT_TRUE(shown);
    }
}

TEST_F(BackupForm, AManualDumpIsRecordedOnlyWhenItWasWritten)
{
    QTemporaryDir target;
    MessageCapture capture;
    struct Case {
        QString name, folder;
        const char *message;
        int historyRows;
    };
    // A blank name and a missing folder are refused with one message each and add no history row.
    // Only the written dump adds one, so the count stays cumulative at 0, 0, 1.
    const Case cases[] = {
        {"  ", target.path(), "Yedek Adi Boş Girilemez !", 0},
        {"Yedek_A", target.filePath("yok"), "Yedeklenecek yer bulunamadı :#", 0},
        {"Yedek_A", target.path(), "Başarıyla yedekleme alınmıştır.", 1},
    };
    for (const Case &c : cases) {
        capture.messages.clear();
        withForm("Tam", [&](TLib_Backup_FormYedekleme *f) {
            f->ButtonBackup->click();
            f->editYedekAdi->setText(c.name);
            f->editYol->setText(c.folder);
            f->ActionF5Execute();
        });
        ASSERT_EQ(capture.messages.size(), 1);
        EXPECT_TRUE(capture.messages[0].text.startsWith(QString::fromUtf8(c.message)))
            << capture.messages[0].text.toStdString();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BACKUP_HISTORY").toInt(), c.historyRows);
    }
    // The dump file is named after the backup name, and the history row stores that name.
    EXPECT_TRUE(QFile::exists(target.filePath("Yedek_A.sql")));
    EXPECT_EQ(Scalar("SELECT BACKUP_FOLDER FROM BACKUP_HISTORY"), "Yedek_A");
}

TEST_F(BackupForm, TheAutomaticPageWritesItsFileAndReportsWhatTheServiceDid)
{
    // Selects the process-based service control, which `TProcessServiceControl` below queries.
    qputenv("TOVEK_SERVICE_BACKEND", "process");
    MessageCapture capture;
    const auto save = [&](bool on) {
        capture.messages.clear();
        withForm("Tam", [&](TLib_Backup_FormYedekleme *f) {
            f->ChckAuto->SetChecked(on);
            f->EditAuto->setText("/yedekler");
            f->CdSaat->setCurrentText("02");
            f->cdDakika->setCurrentText("30");
            f->ActionF5Execute();
        });
        return capture.messages.value(0).text;
    };
    // No service program yet: the file is written, the failed start is said.
    EXPECT_TRUE(save(true).startsWith("Ayarlar kaydedildi, ancak yedekleme servisi başlatılamadı."));
    // The file holds three lines: on/off as "1" or "0", the folder, and hour and minute joined
    // ("02" and "30" give "0230").
    EXPECT_EQ(ReadLineFile(ProgramPath("AutoBackup/Ayar.ini")), QStringList({"1", "/yedekler", "0230"}));

    const QString program = ProgramPath("AutoBackup/TovekAutoBackup_Service");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // A script that runs until it is stopped stands for the service, so the save can start it and
    // the check can find it running.
    script.write("#!/bin/sh\nwhile :; do sleep 1; done\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(save(true), "Başarıyla Kaydedilmiştir");
    const qint64 pid = TProcessServiceControl(ProgramPath("AutoBackup")).RunningPid("TovekAutoBackup");
    EXPECT_GT(pid, 0);

    // Turning the backup off stops the service, so no pid is found, and writes "0" as the first
    // line.
    EXPECT_EQ(save(false), "Başarıyla Kaydedilmiştir");
    EXPECT_EQ(TProcessServiceControl(ProgramPath("AutoBackup")).RunningPid("TovekAutoBackup"), 0);
    EXPECT_EQ(ReadLineFile(ProgramPath("AutoBackup/Ayar.ini")).value(0), "0");

    // The page shows the file as saved.
    withForm("Tam", [&](TLib_Backup_FormYedekleme *f) {
        EXPECT_EQ(f->CdSaat->currentText(), "02");
        EXPECT_EQ(f->cdDakika->currentText(), "30");
        // The second hour combo has nothing selected after loading the saved file.
        EXPECT_EQ(f->cdSaat2->currentIndex(), -1);
    });
    qunsetenv("TOVEK_SERVICE_BACKEND");
}
