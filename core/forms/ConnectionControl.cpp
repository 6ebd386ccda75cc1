/*
 * Runs the database failure form through a fixed cycle: show the error, wait, retry, and ask the
 * user when the retry fails. On show it displays the error and the masked failed statement,
 * repairs the tables when the error mentions "crashed", and starts a 4000 ms timer. When the timer
 * fires, RepeatFailedOperation retries the operation; success closes the form. Failure swaps the
 * spinning "checking" panel for the request panel. "Hatayı Düzelt" logs the error, repairs the
 * tables and restarts the wait and retry. "Kapat" sets FormResult to "Halt". The flag leaving_
 * decides whether a close request is obeyed. ShowConnectionControl ends the program after the form
 * is destroyed, if the result was "Halt".
 */
#include "ConnectionControl.h"

#include "CircularProgress.h"
#include "Database.h"
#include "Fatal.h"
#include "O_ComponentConst.h"
#include "OBitBtn.h"
#include "Recovery.h"
#include "SqlText.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int ClientWidth = 360;
constexpr int ClientHeight = 342;
constexpr int PictureHeight = 214;

// The upper area: a calm gradient behind the error text.
class TFailurePicture : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, BrushColorCokKoyu.darker(140));
        g.setColorAt(1, BrushColorKoyu);
        p.fillRect(rect(), g);
    }
};

// Every label made here is bold, word-wrapped and in the component font; the size is 9 points
// unless given.
QLabel *boldLabel(const QString &text, QWidget *parent, QRect geometry, int size = 9)
{
    auto *l = new QLabel(text, parent);
    QFont f(ComponentFontName, size);
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    l->setGeometry(geometry);
    return l;
}

} // namespace

TFormConnectionControl::TFormConnectionControl(QWidget *parent) : TOForm(2, parent)
{
    SetCaption(QStringLiteral("BAĞLANTI VE İŞLEM KONTROLÜ"));
    SetClientSize(ClientWidth, ClientHeight);
    // Kept above other windows so the failure stays in sight while the program waits on it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QWidget *client = Client();

    auto *picture = new TFailurePicture(client);
    picture->setGeometry(0, 0, ClientWidth, PictureHeight);
    LabelHata = new QLabel(picture);
    LabelHata->setGeometry(12, 10, ClientWidth - 24, PictureHeight - 90);
    LabelHata->setWordWrap(true);
    LabelHata->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelHata->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    LabelHata->setFont(QFont(ComponentFontName, 8));
    LabelHata->setCursor(Qt::PointingHandCursor);
    // The filter makes a click on the error text write it to the log (see eventFilter).
    LabelHata->installEventFilter(this);
    Bar = new TCircularProgress(100, picture);
    Bar->SetColor(Qt::white);
    // The ring is centred horizontally, (360 - 72) / 2 = 144, and sits 80 px above the picture's
    // bottom edge, at y 134.
    Bar->setGeometry((ClientWidth - 72) / 2, PictureHeight - 80, 72, 72);

    // Both panels share this 360 by 128 strip under the picture; only one of them is visible at a
    // time.
    const QRect panelRect(0, PictureHeight, ClientWidth, ClientHeight - PictureHeight);
    PanelDenetleniyor = new QWidget(client);
    PanelDenetleniyor->setGeometry(panelRect);
    boldLabel(QStringLiteral("Bağlantı veya işlem denetlemesi"), PanelDenetleniyor, QRect(12, 12, 336, 20), 10);
    boldLabel(QStringLiteral("Bağlantı kopukluğu veya sunucu hizmet vermiyor olabilir"), PanelDenetleniyor,
              QRect(12, 38, 336, 36));
    auto *wait = new QLabel(QStringLiteral("Lütfen Bekleyin..."), PanelDenetleniyor);
    wait->setFont(QFont(ComponentFontName, 9));
    wait->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    wait->setGeometry(12, panelRect.height() - 30, 336, 22);

    PanelIstek = new QWidget(client);
    PanelIstek->setGeometry(panelRect);
    OLabel4 = boldLabel(QStringLiteral("İstek zaman açımına uğradı"), PanelIstek, QRect(12, 14, 336, 24), 11);
    // A double click on the timeout title also writes the error text to the log.
    OLabel4->installEventFilter(this);
    OBitBtn1 = new TOBitBtn(PanelIstek);
    OBitBtn1->SetCaption(QStringLiteral("Hatayı Düzelt"));
    OBitBtn1->setGeometry(12, 64, 164, 40);
    OBitBtn2 = new TOBitBtn(PanelIstek);
    OBitBtn2->SetCaption(QStringLiteral("Kapat"));
    OBitBtn2->setGeometry(184, 64, 164, 40);
    // The request panel stays hidden until a retry has failed.
    PanelIstek->hide();
    connect(OBitBtn1, &QAbstractButton::clicked, this, &TFormConnectionControl::OBitBtn1Click);
    connect(OBitBtn2, &QAbstractButton::clicked, this, &TFormConnectionControl::OBitBtn2Click);

    Timer = new QTimer(this);
    Timer->setTimerType(Qt::PreciseTimer);
    // The timer repeats. TimerTimer stops it, so each start gives exactly one retry, 4000 ms
    // later.
    Timer->setInterval(4000);
    connect(Timer, &QTimer::timeout, this, &TFormConnectionControl::TimerTimer);
}

void TFormConnectionControl::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    // Passwords inside the failed statement are never shown or written.
    LabelHata->setText(ErrorText + QLatin1Char('\n') + MaskSecrets(FailedSQL));
    Bar->Start();
    // The check ignores case, so "Crashed" or "CRASHED" in the server text also leads to the
    // repair.
    if (ErrorText.contains(QLatin1String("crashed"), Qt::CaseInsensitive)) {
        // Repair, then retry as "Hatayı Düzelt" does: the failed operation
        // must not be dropped as if it had worked.
        try {
            // A failed repair is swallowed. The timer still retries, and the request panel appears
            // if that retry fails too.
            Fixedproblem();
        } catch (const EDatabaseError &) {
        }
    }
    Timer->start();
}

void TFormConnectionControl::TimerTimer()
{
    // Stopped at once, so the repeating timer gives no second retry; only "Hatayı Düzelt" starts
    // it again.
    Timer->stop();
    if (RepeatFailedOperation(OperationName, FailedSQL)) {
        // Set before closing so that closeEvent does not refuse the close.
        leaving_ = true;
        accept();
        return;
    }
    showRequestPanel();
}

void TFormConnectionControl::showRequestPanel()
{
    PanelIstek->show();
    PanelDenetleniyor->hide();
    Bar->Stop();
    Bar->hide(); // a ring that stands still would still read as "checking"
}

void TFormConnectionControl::OBitBtn1Click()
{
    // The error text is logged before the repair, so it is kept even if the next retry succeeds.
    SaveErrorText();
    try {
        Fixedproblem();
    } catch (const EDatabaseError &) {
        // No server yet: the retry below reports it again.
    }
    // Back to the checking view: the panel, a visible spinning ring, and a fresh 4000 ms wait
    // before the next retry.
    PanelDenetleniyor->show();
    PanelIstek->hide();
    Bar->show();
    Bar->Start();
    Timer->start();
}

void TFormConnectionControl::OBitBtn2Click()
{
    // ShowConnectionControl reads this after exec returns and then ends the program.
    FormResult = QStringLiteral("Halt");
    leaving_ = true;
    reject();
}

void TFormConnectionControl::closeEvent(QCloseEvent *event)
{
    // No close zone and no key: the form ends only by a retry or "Kapat".
    if (!leaving_)
        event->ignore();
    else
        TOForm::closeEvent(event);
}

bool TFormConnectionControl::eventFilter(QObject *watched, QEvent *event)
{
    // A single click on the error label or a double click on the timeout title logs the text. The
    // event still goes on to the base filter, so it is not consumed.
    if ((watched == LabelHata && event->type() == QEvent::MouseButtonRelease)
        || (watched == OLabel4 && event->type() == QEvent::MouseButtonDblClick))
        SaveErrorText();
    return TOForm::eventFilter(watched, event);
}

void TFormConnectionControl::SaveErrorText() { WriteErrorLog(LabelHata->text()); }

void TFormConnectionControl::Fixedproblem() { RepairAllTables(); }

bool ShowConnectionControl(const QString &operation, const QString &statement, const QString &errorText)
{
    bool halt = false;
    {
        TFormConnectionControl form;
        form.OperationName = operation;
        form.FailedSQL = statement;
        form.ErrorText = errorText;
        form.exec();
        halt = form.FormResult == QLatin1String("Halt");
    }
    if (halt)
        EndProgram();
    // Whenever this function returns at all, it returns true.
    return true;
}
