/*
 * Builds two settings pages: a ministry page with one button per code list plus the two VEM steps,
 * and a mobile page with five buttons for the replication service and the mobile database. Each
 * click asks first where needed, fetches the central server list off the window's thread, calls
 * into CodeLists, MobileDatabase or TableRepair, and shows the outcome with ShowMessageForm.
 * Failures come back as results or as caught EDatabaseError and are shown as warnings.
 */
#include "RepairPages.h"

#include "CodeLists.h"
#include "CommandRunner.h"
#include "Database.h"
#include "FileNames.h"
#include "Lib_TovekMessage.h"
#include "MobileDatabase.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "PeerCall.h"
#include "RemoteSql.h"
#include "ServerList.h"
#include "ServiceControl.h"
#include "Session.h"
#include "TableRepair.h"

#include <QDir>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString NoServerList = QStringLiteral("Sunucu bilgileri alınamadı. Daha Sonra Tekrar Deneyiniz");

// Parent and layout are passed separately, so a button is owned by its group box and added to that
// box's layout.
TOBitBtn *button(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new TOBitBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->SetCaption(caption);
    b->setMinimumSize(320, 32);
    layout->addWidget(b);
    return b;
}

QGroupBox *box(QWidget *parent, QVBoxLayout *page, const QString &caption)
{
    // The box gets its own vertical layout, so callers can add buttons through g->layout().
    auto *g = new QGroupBox(caption, parent);
    g->setLayout(new QVBoxLayout);
    page->addWidget(g);
    return g;
}

// The central service's server list, fetched off the window's thread.
std::optional<QStringList> serverList()
{
    try {
        // A thrown exception and an absent list both end as nullopt; callers also check the
        // entries they need.
        return RunPeerCall<std::optional<QStringList>>([] { return GetServerConnectionList(); });
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void tell(const TToolResult &result)
{
    ShowMessageForm(result.Ok ? MessageInfo : MessageWarning, result.Message);
}

} // namespace

TMinistryPage::TMinistryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabOtomatik"));
    auto *page = new QVBoxLayout(this);
    const auto download = [this, page](const char *name, const QString &boxCaption, const QString &caption,
                                       TCodeList list) {
        // One group box with one button per code list; the list kind is captured by value into
        // both handlers.
        QGroupBox *g = box(this, page, boxCaption);
        TOBitBtn *b = button(g, g->layout(), name, caption);
        connect(b, &QAbstractButton::clicked, this, [this, list] {
            if (!ShowMessageForm(MessageQuestion, CodeListQuestion(list)))
                return;
            // After the question has closed and the page has been drawn again.
            QTimer::singleShot(0, this, [list] {
                if (DownloadCodeList(list))
                    ShowMessageForm(MessageInfo, CodeListDoneMessage(list));
                else
                    ShowMessageForm(MessageWarning, QLatin1String(CodeListFailedMessage));
            });
        });
        return b;
    };
    OBitBtn19 = download("OBitBtn19", QStringLiteral("Akılcı Tıbbi Görüntüleme Değerlendirme Formları"),
                         QStringLiteral("Değerlendirme Formlarını Getir"), TCodeList::RadiologyForms);
    OBitBtn45 = download("OBitBtn45", QStringLiteral("SKRS TANI KODLARI GÜNCELLEME SERVİSİ"),
                         QStringLiteral("Sağlık Bakanlığı Tanı Kodlarını Getir"), TCodeList::Diagnoses);
    OBitBtn47 = download("OBitBtn47", QStringLiteral("SKRS YABANCI HASTA TÜRÜ GÜNCELLEME SERVİSİ"),
                         QStringLiteral("Yabancı Hasta Türlerini Getir"), TCodeList::ForeignPatientTypes);
    OBitBtn48 = download("OBitBtn48", QStringLiteral("SKRS ÜLKE GÜNCELLEME SERVİSİ"), QStringLiteral("Ülkeleri Getir"),
                         TCodeList::Countries);

    QGroupBox *vem = box(this, page, QStringLiteral("SAĞLIK BAKANLIĞI VEM MODÜLLERİ"));
    OBitBtn63 = button(vem, vem->layout(), "OBitBtn63", QStringLiteral("1. Vem Tablo verileriniz getir"));
    OBitBtn64 = button(vem, vem->layout(), "OBitBtn64", QStringLiteral("2. Vem Tablolarını Oluştur"));
    // Entries 0 to 3 of the server list are the reference server's connection values; only entry 0
    // is checked for being empty.
    connect(OBitBtn63, &QAbstractButton::clicked, this, [] {
        const std::optional<QStringList> servers = serverList();
        if (!servers || servers->value(0).trimmed().isEmpty()) {
            ShowMessageForm(MessageWarning, NoServerList);
            return;
        }
        try {
            const std::unique_ptr<TRemoteSqlConnection> reference = NewSqlServerConnection();
            // A failed connect is thrown as EDatabaseError, so the same handler shows both
            // connection and query failures.
            if (!reference->Connect(
                    {servers->value(0).trimmed(), servers->value(1), servers->value(2), servers->value(3)}))
                throw EDatabaseError(reference->LastError(), 0);
            ShowMessageForm(MessageInfo, FetchVemDefinitions(*reference).Message);
        } catch (const EDatabaseError &e) {
            ShowMessageForm(MessageWarning, QStringLiteral("Bir Hata oluştu :#") + e.Message());
        }
    });
    // BuildVemViews reports a refused definition as a result; database failures arrive as
    // EDatabaseError.
    connect(OBitBtn64, &QAbstractButton::clicked, this, [] {
        try {
            const TVemResult r = BuildVemViews();
            ShowMessageForm(r.Ok ? MessageInfo : MessageWarning, r.Message);
        } catch (const EDatabaseError &e) {
            ShowMessageForm(MessageWarning, QStringLiteral("Bir Hata oluştu :#") + e.Message());
        }
    });
    page->addStretch();
}

TMobilePage::TMobilePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabMobil"));
    auto *page = new QVBoxLayout(this);
    auto *title = new TOLabel(this);
    title->SetCaption(QStringLiteral("MOBİL AYARLAR"));
    page->addWidget(title);
    // "&&" shows a single "&" in a group box title, because a lone "&" would mark a shortcut key.
    QGroupBox *g = box(this, page, QStringLiteral("Mobil && Android && Iphone Servis Hizmetleri"));
    btnMobilServisBaslat = button(g, g->layout(), "btnMobilServisBaslat", QStringLiteral("Mobil Servisi Başlat#"));
    OBitBtn29 = button(g, g->layout(), "OBitBtn29", QStringLiteral("Mobil Servisi Durdur#"));
    OBitBtn40 = button(g, g->layout(), "OBitBtn40", QStringLiteral("Mobil VERİTABANI Oluştur#"));
    OBitBtn14 = button(g, g->layout(), "OBitBtn14", QStringLiteral("Mobil VERİTABANINA Verileri Gönder#"));
    OBitBtn145 = button(g, g->layout(), "OBitBtn145", QStringLiteral("Mobil Databaseleri Kaldır#"));
    connect(btnMobilServisBaslat, &QAbstractButton::clicked, this, &TMobilePage::StartServiceClick);
    connect(OBitBtn29, &QAbstractButton::clicked, this, &TMobilePage::StopServiceClick);
    connect(OBitBtn40, &QAbstractButton::clicked, this, &TMobilePage::CreateClick);
    connect(OBitBtn14, &QAbstractButton::clicked, this, &TMobilePage::FillClick);
    connect(OBitBtn145, &QAbstractButton::clicked, this, &TMobilePage::DropClick);
    page->addStretch();
}

namespace {

// The mobile database of the clinic on the main server, or a message why not.
std::optional<TMariaDbAccount> mainAccount()
{
    // The customer code is checked first, so no server list is requested when the mobile name is
    // refused.
    const QString name = MobileDatabaseName(ClinicCustomerCode);
    if (name.isEmpty()) {
        ShowMessageForm(MessageWarning, QLatin1String(MobileNameRefused));
        return std::nullopt;
    }
    const std::optional<QStringList> servers = serverList();
    if (!servers || servers->value(4).trimmed().isEmpty()) {
        ShowMessageForm(MessageWarning, NoServerList);
        return std::nullopt;
    }
    return MainServerAccount(*servers, name);
}

TServiceResult controlService(const std::function<TServiceResult(TServiceControl &)> &step)
{
    // The runner and the service control are created and destroyed inside the call, off the
    // window's thread.
    return RunPeerCall<TServiceResult>([&] {
        TProcessRunner runner;
        const auto control = CreateServiceControl(runner, ProgramPath(QStringLiteral("Replikasyon")));
        return step(*control);
    });
}

void tellService(const TServiceResult &r, const QString &done)
{
    ShowMessageForm(r.Ok ? MessageInfo : MessageWarning,
                    r.Ok ? done
                         : QStringLiteral("Mobil servis işlemi yapılamadı :#") + r.Step + QLatin1Char('#') + r.Detail);
}

} // namespace

void TMobilePage::StartServiceClick()
{
    const QString name = MobileDatabaseName(ClinicCustomerCode);
    // The server list is requested only once the mobile name is valid.
    const std::optional<QStringList> servers = name.isEmpty() ? std::nullopt : serverList();
    if (name.isEmpty() || !servers) {
        ShowMessageForm(MessageWarning, name.isEmpty() ? QLatin1String(MobileNameRefused) : NoServerList);
        return;
    }
    // The config is written before the service is installed and started, so it is already there
    // when the service starts. The service is named after the program's own database, while the
    // config names the mobile one.
    if (!WriteReplicationConfig(ProgramFolder, ReplicationConfigOf(*servers, name))) {
        ShowMessageForm(MessageWarning, QStringLiteral("Replikasyon/config.ini yazılamadı."));
        return;
    }
    tellService(controlService(
                    [](TServiceControl &c) { return StartReplicationService(c, ProgramFolder, ConnectionDatabase); }),
                QStringLiteral("Mobil servis başlatıldı."));
}

void TMobilePage::StopServiceClick()
{
    // Stopping needs neither the server list nor the config.
    tellService(controlService([](TServiceControl &c) { return StopReplicationService(c, ConnectionDatabase); }),
                QStringLiteral("Mobil servis durduruldu."));
}

void TMobilePage::CreateClick()
{
    if (const auto main = mainAccount())
        tell(RunPeerCall<TToolResult>([&] { return CreateMobileDatabase(*main); }));
}

void TMobilePage::FillClick()
{
    if (const auto main = mainAccount()) {
        // The local account is read here on the window's thread; only the dump and load run inside
        // the peer call, without progress.
        const TMariaDbAccount local = SharedConnectionAccount();
        tell(RunPeerCall<TToolResult>([&] { return FillMobileDatabase(local, *main, nullptr); }));
    }
}

void TMobilePage::DropClick()
{
    if (const auto main = mainAccount())
        tell(RunPeerCall<TToolResult>([&] { return DropMobileDatabase(*main); }));
}

void RepairTablesClick(const QString &smsAccountFilter)
{
    // Nothing runs unless the user confirms; a database failure during repair is shown as a
    // warning.
    if (!ShowMessageForm(MessageQuestion, QLatin1String(RepairQuestion)))
        return;
    try {
        RepairAndUpgrade(smsAccountFilter);
        ShowMessageForm(MessageInfo, QLatin1String(RepairDoneMessage));
    } catch (const EDatabaseError &e) {
        ShowMessageForm(MessageWarning, QStringLiteral("Bir Hata oluştu :#") + e.Message());
    }
}
