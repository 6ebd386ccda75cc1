/*
 * Builds the backup form entirely in code: three top buttons switch a stacked widget among the
 * dump, restore and automatic-backup pages, and a fourth page shows only the progress of a
 * default-data load. One F5 action does the work of whichever page is current: a dump, a restore
 * or default-data load, or saving the automatic-backup settings. Long steps run with the form's
 * controls disabled through setBusy. The default-data load and the service control run on a worker
 * thread through runOffUiThread, while a local event loop keeps the form painting. showEvent does
 * the one-time setup and, in the mode "DefaultData", queues the load itself.
 */
#include "Lib_Backup_FormYedekleme.h"

#include "AutoBackupSettings.h"
#include "CommandRunner.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "DefaultDataImport.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Lib_TovekMessage.h"
#include "Login.h"
#include "MariaDbTools.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "ODBGrid.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Session.h"
#include "WebPages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QThread>
#include <QTreeView>

#include <memory>

// Cleared at the start of every default-data load and set only when the load both ran and was
// verified, so a refused or failed load leaves it false.
bool TLib_Backup_FormYedekleme::DefaultDataLoaded = false;

namespace {

// Runs `work` on a thread of its own while the event loop goes on.
void runOffUiThread(const std::function<void()> &work)
{
    // The caller blocks here until `work` ends, so `work` may capture the caller's locals by
    // reference. The local loop keeps repainting and delivering queued calls meanwhile, and the
    // final wait makes sure the thread has ended before the unique_ptr deletes it.
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
}

// Each helper makes a child of `parent` at a fixed geometry; Qt's parent ownership deletes it with
// the form.
TOLabel *label(QWidget *parent, const QString &caption, const QRect &at)
{
    auto *l = new TOLabel(parent);
    l->SetCaption(caption);
    l->setGeometry(at);
    return l;
}

TOEdit *edit(QWidget *parent, const char *name, const QRect &at)
{
    auto *e = new TOEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(at);
    return e;
}

TOBitBtn *button(QWidget *parent, const QString &caption, const QRect &at)
{
    auto *b = new TOBitBtn(parent);
    b->SetCaption(caption);
    b->setGeometry(at);
    return b;
}

TOCombo *combo(QWidget *parent, const char *name, const QStringList &items, const QRect &at)
{
    auto *c = new TOCombo(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    // Index -1 leaves a box empty, so its currentText() is empty until a value is chosen or read
    // back.
    c->setCurrentIndex(-1);
    c->setGeometry(at);
    return c;
}

QProgressBar *bar(QWidget *parent, const char *name, const QRect &at)
{
    auto *b = new QProgressBar(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    b->setValue(0);
    return b;
}

QWidget *page(QStackedWidget *pages, const char *name)
{
    auto *w = new QWidget(pages);
    w->setObjectName(QLatin1String(name));
    pages->addWidget(w);
    return w;
}

void setBar(QProgressBar *b, int value, int maximum)
{
    // The maximum is kept at least 1, because a QProgressBar with a maximum of 0 shows a busy
    // animation. The value is clamped to that maximum: value 5 with maximum 0 gives maximum 1 and
    // value 1, a full bar.
    b->setMaximum(std::max(maximum, 1));
    b->setValue(std::min(value, b->maximum()));
}

} // namespace

// The pages go into PageMenu in the order backup, restore, automatic, progress. Widgets made later
// on the same page are stacked above earlier ones.
TLib_Backup_FormYedekleme::TLib_Backup_FormYedekleme(QWidget *parent) : TModuleForm(5, parent)
{
    setObjectName(QStringLiteral("Lib_Backup_FormYedekleme"));
    SetCaption(QStringLiteral("YEDEKLEME İŞLEMLERİ"));
    SetClientSize(661, 286);
    QWidget *client = Client();

    ButtonAuto = button(client, QStringLiteral("Otomatik Yedekleme"), {8, 6, 200, 30});
    ButtonRestore = button(client, QStringLiteral("Geri Yükle"), {212, 6, 200, 30});
    ButtonBackup = button(client, QStringLiteral("Manuel Yedekle"), {416, 6, 200, 30});
    ButtonAuto->setObjectName(QStringLiteral("ButtonAuto"));
    ButtonRestore->setObjectName(QStringLiteral("ButtonRestore"));
    ButtonBackup->setObjectName(QStringLiteral("ButtonBackup"));

    PageMenu = new QStackedWidget(client);
    PageMenu->setObjectName(QStringLiteral("PageMenu"));
    PageMenu->setGeometry(8, 42, 645, 196);

    // Manual dump.
    TabBackup = page(PageMenu, "TabBackup");
    label(TabBackup, QStringLiteral("Yedek Adı"), {10, 20, 140, 24});
    editYedekAdi = edit(TabBackup, "editYedekAdi", {155, 20, 360, 26});
    label(TabBackup, QStringLiteral("Yedeklenecek Yer"), {10, 60, 140, 24});
    editYol = edit(TabBackup, "editYol", {155, 60, 360, 26});
    auto *folderBackup = button(TabBackup, QStringLiteral("Klasör Seç"), {520, 58, 115, 30});

    // Restore.
    TabRestore = page(PageMenu, "TabRestore");
    // PanelGeriYukle is made after this label and covers the whole page. The label shows through
    // only while the panel is hidden, and then F5 does nothing on this page.
    auto *noRight = label(TabRestore, QStringLiteral("Bu Menüyü Kullanma Yetkiniz Yok"), {10, 80, 625, 30});
    noRight->setAlignment(Qt::AlignCenter);
    PanelGeriYukle = new TOPanel(TabRestore);
    PanelGeriYukle->setObjectName(QStringLiteral("PanelGeriYukle"));
    PanelGeriYukle->setGeometry(0, 0, 645, 196);
    label(PanelGeriYukle, QStringLiteral("OTOMATİK YEDEK GERİ YÜKLEME"), {10, 8, 400, 22});
    label(PanelGeriYukle, QStringLiteral("Yedekten Geri Yükleme"), {10, 36, 160, 24});
    EditAutoGeri = edit(PanelGeriYukle, "EditAutoGeri", {175, 36, 300, 26});
    auto *chooseFile = button(PanelGeriYukle, QStringLiteral("Yedek Dosyasını Seç"), {480, 34, 155, 30});
    label(PanelGeriYukle, QStringLiteral("MANUEL YEDEK GERİ YÜKLEME"), {10, 90, 400, 22});
    label(PanelGeriYukle, QStringLiteral("Yedek kaynağı"), {10, 118, 160, 24});
    EditRestoreYol = edit(PanelGeriYukle, "EditRestoreYol", {175, 118, 300, 26});
    auto *folderRestore = button(PanelGeriYukle, QStringLiteral("Klasör Seç"), {480, 116, 155, 30});

    // Automatic backup.
    TabAuto = page(PageMenu, "TabAuto");
    auto *about = label(TabAuto,
                        QStringLiteral("Otomatik yedekleme açıkken yedekleme servisi veritabanını günde en çok üç kez "
                                       "seçilen klasöre yedekler. <a href=\"%1\">Eğitim videosu</a>")
                            .arg(MakerPageAddress(TMakerPage::Videos).toHtmlEscaped()),
                        {10, 2, 625, 40});
    about->setWordWrap(true);
    about->setTextFormat(Qt::RichText);
    // The link text is built from MakerPageAddress with HTML escaping, and a click goes to
    // OpenWebPage rather than to QLabel's own link opening.
    connect(about, &QLabel::linkActivated, this, [](const QString &link) { OpenWebPage(link); });
    ChckAuto = new TOCheckBox(TabAuto);
    ChckAuto->setObjectName(QStringLiteral("ChckAuto"));
    ChckAuto->SetCaption(QStringLiteral("Otomatik Yedekleme Aktif"));
    ChckAuto->setGeometry(10, 46, 250, 24);
    label(TabAuto, QStringLiteral("Otomatik Yedekleme Yeri"), {10, 76, 170, 24});
    EditAuto = edit(TabAuto, "EditAuto", {185, 76, 330, 26});
    auto *folderAuto = button(TabAuto, QStringLiteral("Klasör Seç"), {520, 74, 115, 30});
    const QStringList hours = AutoBackupHourItems(), minutes = AutoBackupMinuteItems();
    // Pointers to the six combo members let one loop create and store all of them. Row r sits at x
    // = 10 + r*160, so the third row's hour box is at 330 and its minute box at 400.
    TOCombo **rows[3][2] = {{&CdSaat, &cdDakika}, {&cdSaat2, &cdDakika2}, {&cdSaat3, &cdDakika3}};
    const char *names[3][2] = {{"CdSaat", "cdDakika"}, {"cdSaat2", "cdDakika2"}, {"cdSaat3", "cdDakika3"}};
    for (int r = 0; r < 3; ++r) {
        const int x = 10 + r * 160;
        label(TabAuto, QStringLiteral("Saat%1").arg(r + 1), {x, 110, 60, 24});
        *rows[r][0] = combo(TabAuto, names[r][0], hours, {x, 136, 64, 26});
        *rows[r][1] = combo(TabAuto, names[r][1], minutes, {x + 70, 136, 64, 26});
        // The minute boxes start at "00".
        (*rows[r][1])->setCurrentIndex(0);
    }
    auto *history = button(TabAuto, QStringLiteral("Geçmiş Manuel Yedekler"), {485, 160, 150, 30});

    // Progress of a load of the default data.
    TabGeriYukle = page(PageMenu, "TabGeriYukle");
    label(TabGeriYukle, QStringLiteral("Veritabanı sıfırlanıyor"), {10, 4, 220, 22});
    BarDrop = bar(TabGeriYukle, "BarDrop", {235, 4, 400, 22});
    label(TabGeriYukle, QStringLiteral("Veritabanı Oluşturuluyor"), {10, 34, 220, 22});
    BarCreate = bar(TabGeriYukle, "BarCreate", {235, 34, 400, 22});
    label(TabGeriYukle, QStringLiteral("Veriler Oluşturuluyor"), {10, 64, 220, 22});
    TableBar = bar(TabGeriYukle, "TableBar", {235, 64, 400, 22});
    TableKayitBar = bar(TabGeriYukle, "TableKayitBar", {235, 92, 400, 22});
    label(TabGeriYukle, QStringLiteral("Veriler Kontrol Ediliyor"), {10, 122, 220, 22});
    BarKontrol1 = bar(TabGeriYukle, "BarKontrol1", {235, 122, 400, 22});
    label(TabGeriYukle, QStringLiteral("Lütfen Bekleyiniz..."), {10, 160, 625, 22})->setAlignment(Qt::AlignCenter);

    // Progress of a dump or a restore.
    BarYedek = bar(client, "BarYedek", {8, 244, 400, 20});
    BarYedek->hide();

    // Both actions are added to the form so that their shortcuts work anywhere in it; the two
    // bottom buttons only mirror them through SetAction.
    auto *f5 = new QAction(QStringLiteral("Başlat#[F5]"), this);
    f5->setObjectName(QStringLiteral("ActionF5"));
    f5->setShortcut(Qt::Key_F5);
    addAction(f5);
    connect(f5, &QAction::triggered, this, &TLib_Backup_FormYedekleme::ActionF5Execute);
    auto *close = new QAction(QStringLiteral("Kapat#[Esc]"), this);
    close->setObjectName(QStringLiteral("ActionKapat"));
    close->setShortcut(Qt::Key_Escape);
    addAction(close);
    connect(close, &QAction::triggered, this, &QDialog::reject);
    ButtonF5 = button(client, QString(), {415, 244, 115, 34});
    ButtonF5->SetAction(f5);
    ButtonKapat = button(client, QString(), {538, 244, 115, 34});
    ButtonKapat->SetAction(close);

    // Opened in showEvent; dump() appends a history row to it.
    DatasetBackup = OwnDataSet(this, "DatasetBackup");

    connect(ButtonAuto, &QAbstractButton::clicked, this, [this] { showTab(TabAuto); });
    connect(ButtonRestore, &QAbstractButton::clicked, this, [this] { showTab(TabRestore); });
    connect(ButtonBackup, &QAbstractButton::clicked, this, [this] { showTab(TabBackup); });
    // Both folder buttons fill both editYol and EditRestoreYol, so a folder picked for a dump is
    // also offered as the restore source, and the other way round.
    connect(folderBackup, &QAbstractButton::clicked, this, [this] { chooseFolder({editYol, EditRestoreYol}); });
    connect(folderRestore, &QAbstractButton::clicked, this, [this] { chooseFolder({editYol, EditRestoreYol}); });
    connect(folderAuto, &QAbstractButton::clicked, this, [this] { chooseFolder({EditAuto}); });
    connect(chooseFile, &QAbstractButton::clicked, this, [this] { chooseDumpFile(); });
    connect(history, &QAbstractButton::clicked, this, &TLib_Backup_FormYedekleme::ButtonHistoryClick);
    // The form opens on the automatic page without going through showTab, so no top button is
    // checked yet.
    PageMenu->setCurrentWidget(TabAuto);
}

// Keeps at most one top button checked; the progress page TabGeriYukle leaves all three unchecked.
void TLib_Backup_FormYedekleme::showTab(QWidget *tab)
{
    PageMenu->setCurrentWidget(tab);
    ButtonAuto->setChecked(tab == TabAuto);
    ButtonRestore->setChecked(tab == TabRestore);
    ButtonBackup->setChecked(tab == TabBackup);
}

// started_ keeps the setup to the first show, so hiding and showing the form again neither reopens
// the dataset nor starts a second load.
void TLib_Backup_FormYedekleme::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (started_)
        return;
    started_ = true;
    // Opened only to hold the columns of BACKUP_HISTORY, filtered on ROWNO='yok', so that dump()
    // can append to it.
    DataSetOpenQuiet(*DatasetBackup, QStringLiteral("SELECT * FROM BACKUP_HISTORY WHERE ROWNO='yok'"));
    readAutoBackupPage();
    // The queued F5 lands in ActionF5Execute on the restore page, and because Mode is not "Normal"
    // it runs importDefaultData with the DefaultData folder.
    if (Mode == QLatin1String("DefaultData")) {
        showTab(TabRestore);
        EditRestoreYol->setText(ProgramPath(QStringLiteral("DefaultData")));
        // After the form is up, so that its progress shows.
        QMetaObject::invokeMethod(this, &TLib_Backup_FormYedekleme::ActionF5Execute, Qt::QueuedConnection);
    }
}

// The actions are disabled as well, because the nested event loops of the long steps would
// otherwise let F5 or Esc start a second task or close the form mid-way.
void TLib_Backup_FormYedekleme::setBusy(bool busy)
{
    for (QWidget *w : {static_cast<QWidget *>(ButtonAuto), static_cast<QWidget *>(ButtonRestore),
                       static_cast<QWidget *>(ButtonBackup), static_cast<QWidget *>(ButtonF5),
                       static_cast<QWidget *>(ButtonKapat), static_cast<QWidget *>(PageMenu)})
        w->setEnabled(!busy);
    for (QAction *a : actions())
        a->setEnabled(!busy);
    BarYedek->setVisible(busy);
    BarYedek->setValue(0);
}

// On the restore page only the mode "Normal" restores a dump file; any other mode loads default
// data from the folder. The progress page TabGeriYukle does nothing.
void TLib_Backup_FormYedekleme::ActionF5Execute()
{
    if (PageMenu->currentWidget() == TabRestore) {
        if (PanelGeriYukle->isHidden())
            return;
        if (Mode == QLatin1String("Normal"))
            restore();
        else
            importDefaultData();
    } else if (PageMenu->currentWidget() == TabBackup) {
        dump();
    } else if (PageMenu->currentWidget() == TabAuto) {
        saveAutoBackupPage();
    }
}

// --- Manual dump and restore ---------------------------------------------------------

void TLib_Backup_FormYedekleme::dump()
{
    // An empty name is refused here; DumpDatabase itself checks the folder and a "/" in the name.
    const QString name = editYedekAdi->text().trimmed();
    if (name.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Yedek Adi Boş Girilemez !"));
        return;
    }
    setBusy(true);
    const TToolResult result =
        DumpDatabase(SharedConnectionAccount(), NormalizeSeparators(editYol->text().trimmed()), name,
                     [this](qint64 done, qint64 total) { setBar(BarYedek, int(done), int(total)); });
    setBusy(false);
    if (!result.Ok) {
        ShowMessageForm(MessageWarning, result.Message);
        return;
    }
    // The history names only dumps that were written.
    if (DatasetBackup->Active()) {
        const QDate today = QDate::currentDate();
        DatasetBackup->Append();
        DatasetBackup->FieldByName(QStringLiteral("ROWNO"))->SetAsString(NewRowNo());
        DatasetBackup->FieldByName(QStringLiteral("BACKUP_FOLDER"))->SetAsString(name);
        DatasetBackup->FieldByName(QStringLiteral("USERNAME"))->SetAsString(SessionUserName);
        DatasetBackup->FieldByName(QStringLiteral("TARIH"))->SetAsDate(today);
        DatasetBackup->FieldByName(QStringLiteral("SAAT"))->SetAsTime(QTime::currentTime());
        DatasetBackup->FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(today);
        DatasetBackup->FieldByName(QStringLiteral("KAYDEDEN"))->SetAsString(SessionUserName);
        DatasetBackup->FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("False"));
        DatasetBackup->Post();
        SaveDataSetQuiet(*DatasetBackup);
    }
    // The success message is left out outside the mode "Normal".
    if (Mode == QLatin1String("Normal"))
        ShowMessageForm(MessageInfo, QStringLiteral("Başarıyla yedekleme alınmıştır."));
}

void TLib_Backup_FormYedekleme::restore()
{
    // Restores from EditAutoGeri, the .sql file picked with "Yedek Dosyasını Seç", not from the
    // folder in EditRestoreYol.
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Geri Yükleme Yapılacaktır. İşlem tamamlanana kadar ekrana "
                                                         "dokunmayınız# Devam etmek istiyor musunuz?")))
        return;
    setBusy(true);
    const TToolResult result =
        RestoreDatabase(SharedConnectionAccount(), NormalizeSeparators(EditAutoGeri->text().trimmed()),
                        [this](qint64 done, qint64 total) {
                            // Bytes in kibibytes: a bar counts in int.
                            setBar(BarYedek, int(done / 1024), int(total / 1024));
                        });
    setBusy(false);
    if (result.Ok)
        ShowMessageForm(MessageInfo, QStringLiteral("Yedeğiniz başarıyla geri yüklenmiştir."));
    else
        ShowMessageForm(MessageWarning, result.Message);
}

// --- Default data -------------------------------------------------------------------------

void TLib_Backup_FormYedekleme::importDefaultData()
{
    // Cleared before the check below, so a refusal also leaves it false.
    DefaultDataLoaded = false;
    // The load drops every table: a database that holds a clinic's records
    // is never its target.
    if (DatabaseHoldsUserData()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Veritabanında kayıtlı veriler var.#Otomatik veriler "
                                                       "yüklenmedi; mevcut veriler olduğu gibi korundu."));
        close();
        return;
    }
    for (QProgressBar *b : {BarDrop, BarCreate, TableBar, TableKayitBar, BarKontrol1})
        b->setValue(0);
    showTab(TabGeriYukle);
    // height() minus the client height is the form's own frame, so the whole form ends up 399
    // pixels high; with a 40-pixel frame the client gets 359.
    SetClientSize(661, 399 - (height() - Client()->height()));
    PlaceInScreenArea();
    setBusy(true);
    // setBusy shows BarYedek, but this load reports on the five bars of TabGeriYukle instead.
    BarYedek->hide();

    // Only the connection parameters are passed; the import opens its own connection on the worker
    // thread.
    const TDBConnection::Params params{ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword};
    const QString folder = NormalizeSeparators(EditRestoreYol->text().trimmed());
    const QString password = DefaultUserPassword();
    TImportReport report;
    // `report` is captured by reference, which works only because runOffUiThread returns after the
    // worker ends.
    runOffUiThread([&] {
        // The callback runs on the worker thread, so each bar update is queued to this form and
        // runs on the user-interface thread. The value of TImportBar is the index into the bar
        // array below, from Drop as BarDrop (0) to Check as BarKontrol1 (4).
        report = ImportDefaultData(params, folder, password, [this](TImportBar which, int value, int maximum) {
            QMetaObject::invokeMethod(
                this,
                [=, this] {
                    QProgressBar *bars[] = {BarDrop, BarCreate, TableBar, TableKayitBar, BarKontrol1};
                    setBar(bars[int(which)], value, maximum);
                },
                Qt::QueuedConnection);
        });
    });
    // Delivers bar updates that were queued but not yet run when the loop quit.
    QCoreApplication::processEvents(); // the last bar values
    setBusy(false);
    for (const QString &warning : report.Warnings)
        ShowMessageForm(MessageWarning, warning);
    // Warnings are shown first; success needs the tables remade and filled and every table counted
    // equal to its packet.
    DefaultDataLoaded = report.Ran && report.Verified;
    if (DefaultDataLoaded)
        ShowMessageForm(MessageInfo, Mode == QLatin1String("DefaultData")
                                         ? QStringLiteral("Veritabanı kullanıma hazır...")
                                         : QStringLiteral("İşlem başarı ile gerçekleştirildi..."));
    // Closes in every outcome, including failure.
    close();
}

// --- Automatic backup --------------------------------------------------------------------

void TLib_Backup_FormYedekleme::readAutoBackupPage()
{
    // Folders and times not in the file fall back to what AutoBackupSettingsFromLines derives,
    // with the home folder given as its folder default.
    const TAutoBackupSettings s = AutoBackupSettingsFromLines(ReadLineFile(AutoBackupIniPath()), QDir::homePath());
    ChckAuto->SetChecked(s.On);
    EditAuto->setText(s.Folder);
    TOCombo *boxes[3][2] = {{CdSaat, cdDakika}, {cdSaat2, cdDakika2}, {cdSaat3, cdDakika3}};
    for (size_t r = 0; r < 3; ++r) {
        // A row with neither hour nor minute stored keeps its constructed state: hour empty,
        // minute "00". findText gives -1 for a value missing from the list, which empties that
        // box.
        if (s.Times[r].Hour.isEmpty() && s.Times[r].Minute.isEmpty())
            continue;
        boxes[r][0]->setCurrentIndex(boxes[r][0]->findText(s.Times[r].Hour));
        boxes[r][1]->setCurrentIndex(boxes[r][1]->findText(s.Times[r].Minute));
    }
}

// The file is written before the service is touched, so a service failure still leaves the new
// settings saved, as the warning below says.
void TLib_Backup_FormYedekleme::saveAutoBackupPage()
{
    TAutoBackupSettings s;
    s.On = ChckAuto->isChecked();
    s.Folder = EditAuto->text().trimmed();
    TOCombo *boxes[3][2] = {{CdSaat, cdDakika}, {cdSaat2, cdDakika2}, {cdSaat3, cdDakika3}};
    for (size_t r = 0; r < 3; ++r)
        s.Times[r] = {boxes[r][0]->currentText(), boxes[r][1]->currentText()};
    QDir().mkpath(QFileInfo(AutoBackupIniPath()).absolutePath());
    if (!WriteLineFile(AutoBackupIniPath(), AutoBackupLines(s))) {
        ShowMessageForm(MessageWarning, QStringLiteral("Ayarlar kaydedilemedi :#") + AutoBackupIniPath());
        return;
    }
    // The service control is built on the AutoBackup path inside the program folder, or inside the
    // current directory when ProgramFolder is empty. It runs on the worker thread because starting
    // or stopping the service runs outside processes.
    const QString folder = ProgramFolder.isEmpty() ? QDir::currentPath() : ProgramFolder;
    TServiceResult result;
    setBusy(true);
    runOffUiThread([&] {
        TProcessRunner runner;
        const auto control = CreateServiceControl(runner, QDir(folder).filePath(QStringLiteral("AutoBackup")));
        result = ApplyAutoBackupService(*control, s.On, folder);
    });
    setBusy(false);
    if (!result.Ok) {
        ShowMessageForm(MessageWarning,
                        (s.On ? QStringLiteral("Ayarlar kaydedildi, ancak yedekleme servisi başlatılamadı.#")
                              : QStringLiteral("Ayarlar kaydedildi, ancak yedekleme servisi durdurulamadı.#")) +
                            result.Step + QStringLiteral("#") + result.Detail);
        return;
    }
    ShowMessageForm(MessageInfo, QStringLiteral("Başarıyla Kaydedilmiştir"));
}

// --- Pickers and history -------------------------------------------------------------------

void TLib_Backup_FormYedekleme::chooseFolder(const QList<TOEdit *> &targets)
{
    // Only the "Tamam" button sets Result; Esc or closing the window leaves its default "Iptal",
    // and the targets stay as they were.
    TLib_Backup_FormFolderSec picker(QDir::homePath(), this);
    picker.exec();
    if (picker.Result != QLatin1String("Tamam"))
        return;
    for (TOEdit *target : targets)
        target->setText(picker.Folder);
}

void TLib_Backup_FormYedekleme::chooseDumpFile()
{
    // A cancelled dialog returns an empty name, which leaves the current file in place.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Backup Dosya Seçim"), QDir::homePath(),
                                                      QStringLiteral("*.sql"));
    if (!file.isEmpty())
        EditAutoGeri->setText(file);
}

void TLib_Backup_FormYedekleme::ButtonHistoryClick()
{
    TLib_Backup_FormHistory history(this);
    history.exec();
}

// Lists every BACKUP_HISTORY row, newest first by date and then by time, in a read-only grid that
// selects whole rows.
TLib_Backup_FormHistory::TLib_Backup_FormHistory(QWidget *parent) : TOForm(5, parent)
{
    setObjectName(QStringLiteral("Lib_Backup_FormHistory"));
    SetCaption(QStringLiteral("GEÇMİŞ YEDEKLEMELER EKRANI"));
    SetClientSize(650, 426);
    DataSetHistory = OwnDataSet(this, "DataSetHistory");
    DataSetOpenQuiet(*DataSetHistory, QStringLiteral("SELECT * FROM BACKUP_HISTORY Order by TARIH Desc, SAAT DESC"));
    auto *grid = new TODBGrid(Client());
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setGeometry(8, 8, 634, 364);
    grid->SetRowSelect(true);
    grid->SetReadOnly(true);
    grid->SetDataSource(DataSetHistory);
    auto *close = new QAction(QStringLiteral("Kapat#Esc"), this);
    close->setShortcut(Qt::Key_Escape);
    addAction(close);
    connect(close, &QAction::triggered, this, &QDialog::reject);
    button(Client(), QString(), {527, 380, 115, 34})->SetAction(close);
}

// The tree shows only folders and drives from "/", with every column but the name hidden.
TLib_Backup_FormFolderSec::TLib_Backup_FormFolderSec(const QString &start, QWidget *parent) : TOForm(5, parent)
{
    setObjectName(QStringLiteral("Lib_Backup_FormFolderSec"));
    SetCaption(QStringLiteral("KLASÖR SEÇİMİ"));
    SetClientSize(446, 341);
    auto *model = new QFileSystemModel(this);
    model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    model->setRootPath(QStringLiteral("/"));
    auto *tree = new QTreeView(Client());
    tree->setObjectName(QStringLiteral("Folder"));
    tree->setModel(model);
    for (int c = 1; c < model->columnCount(); ++c)
        tree->hideColumn(c);
    tree->header()->hide();
    tree->setGeometry(8, 8, 430, 260);
    LabelFolder = label(Client(), start, {8, 272, 430, 22});
    // Set before the tree is connected, so Folder holds `start` even when the tree never reports a
    // current item.
    Folder = start;
    // Every change of the current item updates Folder and the label together, including the one
    // caused by the setCurrentIndex just below.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, model](const QModelIndex &current) {
                Folder = model->filePath(current);
                LabelFolder->setText(Folder);
            });
    tree->setCurrentIndex(model->index(start));
    auto *ok = button(Client(), QStringLiteral("Tamam"), {200, 300, 115, 34});
    ok->setObjectName(QStringLiteral("ButtonTamam"));
    auto *cancel = button(Client(), QStringLiteral("İptal"), {323, 300, 115, 34});
    connect(ok, &QAbstractButton::clicked, this, [this] {
        Result = QStringLiteral("Tamam");
        accept();
    });
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}
