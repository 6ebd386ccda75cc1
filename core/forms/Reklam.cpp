/*
 * Shows a modeless news form that, once it is first shown, fetches the latest item from the
 * central service. The constructor builds the hidden content panel with a default picture and a
 * bar of page links, plus a loading indicator. The first showEvent calls FormShow, which opens
 * clinic row '0' and starts a 100 ms single-shot timer. TimerVeriTimer then fetches the item and
 * its picture, shows it, writes the item's number into REKLAMCOUNT and swaps the indicator for the
 * content, so the fetch runs from the event loop after the show rather than inside it.
 * FetchLatestNews turns every failure into an empty result.
 */
#include "Reklam.h"

#include "CircularProgress.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "MainIcons.h"
#include "OBitBtn.h"
#include "OPanel.h"
#include "Oimage.h"
#include "PeerCall.h"
#include "WebFetch.h"
#include "WebPages.h"
#include "kelvaris.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int FormWidth = 878;
constexpr int FormHeight = 582;
constexpr int BarHeight = 32;

// The picture of a news item; an empty picture when it cannot be had.
QPixmap newsPicture(const QString &link)
{
    // The picture download uses the same connect and total timeouts as the service endpoint.
    const TSoapEndpoint endpoint = kelvaris::KelvarisEndpoint();
    TWebFetch limits;
    limits.ConnectTimeoutMs = endpoint.ConnectTimeoutMs;
    limits.TimeoutMs = endpoint.TimeoutMs;
    const QByteArray data = RunPeerCall<QByteArray>([&] { return WebGet(link, limits); });
    QPixmap picture;
    // On empty or non-image data, loadFromData leaves the pixmap null, which the caller checks.
    picture.loadFromData(data);
    return picture;
}

} // namespace

std::optional<TNewsItem> FetchLatestNews(int timeoutCapMs)
{
    try {
        TSoapEndpoint endpoint = kelvaris::KelvarisEndpoint();
        // The cap can only lower the timeouts; for example, a service timeout of 30000 with a cap
        // of 5000 gives 5000. A cap of 0 or below leaves both unchanged.
        if (timeoutCapMs > 0) {
            endpoint.ConnectTimeoutMs = std::min(endpoint.ConnectTimeoutMs, timeoutCapMs);
            endpoint.TimeoutMs = std::min(endpoint.TimeoutMs, timeoutCapMs);
        }
        const kelvaris::TovekCevap answer =
            RunPeerCall<kelvaris::TovekCevap>([&] { return kelvaris::KelvarisSoap(endpoint).getReklams(); });
        // Any answer code other than "200" counts as no news.
        if (answer.cevapid != QLatin1String("200"))
            return std::nullopt;
        // The number is trimmed, so the numeric check and the value stored in REKLAMCOUNT carry no
        // surrounding spaces.
        return TNewsItem{answer.receiveReklam.strLink, answer.receiveReklam.id.trimmed()};
    } catch (const std::exception &) {
        return std::nullopt; // no network, a fault or garbage: no news
    }
}

TFormReklam::TFormReklam(QWidget *parent)
    : TOForm(7, parent), Progress(new TCircularProgress(100)), DatasetKlinik(new TClientDataSet(this)),
      TimerVeri(new QTimer(this))
{
    // The form deletes itself on close, which is what frees the ownerless form created in
    // OpenNewsForm.
    setAttribute(Qt::WA_DeleteOnClose);
    SetColor(Qt::white);
    SetClientSize(FormWidth, FormHeight);
    QWidget *c = Client();

    // The loading indicator in the middle cell of a three-by-three grid.
    auto *grid = new QGridLayout(c);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    Progress->setFixedSize(120, 120);
    // The indicator is the only widget in the layout; PanelTaban is placed by absolute geometry
    // over the whole client, so it covers the grid once raised.
    grid->addWidget(Progress, 1, 1);

    PanelTaban = new TOPanel(c);
    PanelTaban->SetTovekBrushStyle(Tovek_brsPanelBeyaz);
    PanelTaban->setGeometry(0, 0, FormWidth, FormHeight);
    PanelTaban->hide();
    reklamImage = new TOimage(PanelTaban);
    reklamImage->SetCenter(false);
    reklamImage->setGeometry(0, 0, FormWidth, FormHeight - BarHeight);
    // This default picture stays on screen whenever the fetch or the download fails.
    reklamImage->SetPicture(NewsPicture(QSize(FormWidth, FormHeight - BarHeight)));

    auto *bar = new TOPanel(PanelTaban);
    bar->SetTovekBrushStyle(Tovek_brsYukari);
    bar->SetTovekBorderStyle(Tovek_bsTop);
    bar->setGeometry(0, FormHeight - BarHeight, FormWidth, BarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 3, 6, 3);
    row->setSpacing(6);
    const std::tuple<TMainIcon, TMakerPage, const char *> pages[] = {
        {TMainIcon::Youtube, TMakerPage::Youtube, "Youtube sayfamızı takip edin."},
        {TMainIcon::Instagram, TMakerPage::Instagram, "İnstagram sayfamızı takip edin."},
        {TMainIcon::Twitter, TMakerPage::Twitter, "Twitter sayfamızı takip edin."},
        {TMainIcon::Facebook, TMakerPage::Facebook, "Facebook sayfamızı takip edin."}};
    for (const auto &[icon, page, hint] : pages) {
        auto *image = new TOimage(bar);
        image->SetPicture(MainIcon(icon, 22));
        image->setFixedSize(24, 24);
        image->setToolTip(QString::fromUtf8(hint));
        image->setCursor(Qt::PointingHandCursor);
        // The page is copied into the lambda, so each icon opens its own page.
        connect(image, &TOimage::clicked, this, [page = page] { OpenMakerPage(page); });
        row->addWidget(image);
    }
    row->addStretch(1);
    auto *close = new TOBitBtn(bar);
    close->SetCaption(QStringLiteral("Kapat"));
    close->setFixedSize(100, 26);
    // Closing triggers the self-deletion set by WA_DeleteOnClose.
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    row->addWidget(close);

    TimerVeri->setInterval(100);
    TimerVeri->setSingleShot(true);
    connect(TimerVeri, &QTimer::timeout, this, &TFormReklam::TimerVeriTimer);
}

void TFormReklam::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    // showEvent fires again, for example after a restore, so the flag keeps the query and the
    // fetch to the first showing.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFormReklam::FormShow()
{
    PanelTaban->hide();
    Progress->Start();
    // The clinic row is opened before the timer starts, so TimerVeriTimer can update it.
    DataSetOpen(*DatasetKlinik, QStringLiteral("SELECT * FROM KARTKLINIK WHERE ROWNO='0'"));
    TimerVeri->start();
}

void TFormReklam::TimerVeriTimer()
{
    TimerVeri->stop();
    // Any failure leaves the default picture and the clinic's counter as they were.
    try {
        const std::optional<TNewsItem> news = FetchLatestNews();
        bool numbered = false;
        // Only a number that parses as an integer passes; "" or "12a" skips both the download and
        // the write.
        if (news)
            news->Id.toLongLong(&numbered);
        if (news && numbered) {
            const QPixmap picture = newsPicture(news->Link);
            // The picture is shown and the counter written only when the picture loaded and the
            // clinic row exists; a picture without a clinic row is not shown either.
            if (!picture.isNull() && DatasetKlinik->RecordCount() > 0) {
                reklamImage->SetPicture(picture);
                DatasetKlinik->Edit();
                DatasetKlinik->FieldByName(QStringLiteral("REKLAMCOUNT"))->SetAsString(news->Id);
                DatasetKlinik->Post();
                SaveDataSetQuiet(*DatasetKlinik);
            }
        }
    } catch (const std::exception &) {
    }
    // This runs after success and after failure alike, so the content always replaces the
    // indicator.
    Progress->Stop();
    Progress->hide();
    PanelTaban->show();
    // raise puts the panel above the indicator's grid cell.
    PanelTaban->raise();
}

void OpenNewsForm()
{
    // The form has no parent; it is freed through WA_DeleteOnClose.
    auto *form = new TFormReklam;
    form->show();
}
