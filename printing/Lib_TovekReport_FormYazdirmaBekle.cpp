/*
 * Lists a screen's templates and opens one of them in the report engine, either at once or after
 * the user picks it. SetLines fills the list before each show, and showEvent then drops its first
 * line, the active position. Design mode, or a list with exactly one template, opens without
 * asking; otherwise the user picks with Enter or a double click. Every path to opening goes
 * through startOpening, which hides the list and buttons, shows the wait panel and starts a 100 ms
 * single-shot timer. When the timer fires, openChosen runs the designer or the direct view for
 * Chosen and then accepts the dialog.
 */
#include "Lib_TovekReport_FormYazdirmaBekle.h"

#include "Lib_TovekMessage.h"
#include "Lib_TovekReport.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "WaitPanel.h"

#include <QAction>
#include <QListWidget>
#include <QTimer>

TLib_TovekReport_FormYazdirmaBekle::TLib_TovekReport_FormYazdirmaBekle(QString reportFolder, QString reportDataFolder,
                                                                       QString mode, QWidget *parent)
    : TOForm(5, parent), reportFolder_(std::move(reportFolder)), reportDataFolder_(std::move(reportDataFolder)),
      mode_(std::move(mode))
{
    SetCaption(QStringLiteral("ŞABLON SEÇİMİ"));
    SetFormSize(420, 400);
    QWidget *client = Client();
    auto *title = new TOLabel(client);
    title->SetCaption(QStringLiteral("ŞABLON SEÇİNİZ..."));
    title->setGeometry(10, 6, 300, 22);
    List = new QListWidget(client);
    // The list leaves 30 at the top for the title and 60 at the bottom, where the 54-high button
    // panel sits.
    List->setGeometry(10, 30, client->width() - 20, client->height() - 90);
    connect(List, &QListWidget::itemDoubleClicked, this, &TLib_TovekReport_FormYazdirmaBekle::ActionTamamExecute);
    PanelButton = new QWidget(client);
    PanelButton->setGeometry(0, client->height() - 54, client->width(), 54);
    ActionTamam = new QAction(QStringLiteral("Tamam#Enter"), this);
    ActionTamam->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    Kapat = new QAction(QStringLiteral("İptal#Esc"), this);
    Kapat->setShortcut(Qt::Key_Escape);
    addActions({ActionTamam, Kapat});
    connect(ActionTamam, &QAction::triggered, this, &TLib_TovekReport_FormYazdirmaBekle::ActionTamamExecute);
    connect(Kapat, &QAction::triggered, this, &QDialog::reject);
    // Buttons are placed from the right edge leftwards, each 120 wide with a 10 gap, so Kapat ends
    // up rightmost. With a width of 420, Kapat starts at 280 and Tamam at 150.
    int x = PanelButton->width() - 10;
    for (QAction *a : {Kapat, ActionTamam}) {
        auto *button = new TOBitBtn(PanelButton);
        button->SetAction(a);
        x -= 130;
        button->setGeometry(x, 8, 120, 36);
    }
    wait_ = new TReportWaitPanel(client);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(100);
    // openChosen only ever runs from this timer, so the wait panel gets a chance to paint before
    // the engine blocks the screen.
    connect(Timer, &QTimer::timeout, this, &TLib_TovekReport_FormYazdirmaBekle::openChosen);
}

void TLib_TovekReport_FormYazdirmaBekle::SetLines(const QStringList &lines)
{
    List->clear();
    List->addItems(lines);
}

void TLib_TovekReport_FormYazdirmaBekle::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    // A timer still pending from an earlier showing is cancelled before the list is trimmed and a
    // new open may start.
    Timer->stop();
    // Every show removes the first item again, so SetLines must be called before each show, or a
    // real template would be dropped.
    if (List->count() > 0)
        delete List->takeItem(0);
    // In design mode the list is not consulted: the opener has already set Chosen.
    if (mode_ == QLatin1String(ReportModeDesign)) {
        startOpening();
        return;
    }
    PanelButton->show();
    // With no row current, Enter falls through to the first row in ActionTamamExecute.
    List->setCurrentRow(-1);
    // With no templates, the warning is shown and the dialog stays open with only İptal of any
    // use. With exactly one, it opens without a choice.
    if (List->count() == 0) {
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Hiç şablon dosyası oluşturulmamış !#Lütfen şablon dosyası oluşturun"));
    } else if (List->count() == 1) {
        Chosen = List->item(0)->text();
        startOpening();
    }
}

void TLib_TovekReport_FormYazdirmaBekle::ActionTamamExecute()
{
    // An active timer means an open is already under way, so a double click followed by Enter
    // cannot start a second one.
    if (List->count() == 0 || Timer->isActive())
        return;
    if (!List->currentItem())
        List->setCurrentRow(0);
    // currentItem is non-null here because the list has at least one row and row 0 was selected
    // above if needed.
    Chosen = List->currentItem()->text();
    startOpening();
}

void TLib_TovekReport_FormYazdirmaBekle::startOpening()
{
    // The timer lets the waiting panel paint before the engine takes the screen.
    PanelButton->hide();
    List->hide();
    wait_->SetWaiting(true);
    Timer->start();
}

void TLib_TovekReport_FormYazdirmaBekle::openChosen()
{
    // Any mode other than ReportModeDesign, "Direct" included, goes to the direct preview and
    // print view.
    if (mode_ == QLatin1String(ReportModeDesign))
        ShowReportDesigner(reportFolder_, reportDataFolder_, Chosen);
    else
        ShowReportDirect(reportFolder_, reportDataFolder_, Chosen);
    // This runs after the engine call returns; the dialog then closes as accepted.
    wait_->SetWaiting(false);
    accept();
}
