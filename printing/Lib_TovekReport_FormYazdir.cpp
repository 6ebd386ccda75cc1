/*
 * Dialog that manages a screen's print templates. ListSave holds the list file's lines, and the
 * widget shows all but the first, so row r stands for ListSave entry r + 1. Every change to
 * ListSave goes through saveList, which writes the file and refills the widget. Opening the
 * designer is deferred: F4Execute hides the pane, shows the wait panel and starts a single-shot
 * timer. When it fires, openSelected opens the template and restores the pane.
 */
#include "Lib_TovekReport_FormYazdir.h"

#include "Lib_TovekMessage.h"
#include "Lib_TovekReport.h"
#include "Lib_TovekReport_FormYeniSablon.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "ReportTemplates.h"
#include "WaitPanel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

namespace {

// Folder and extension handed to the name dialog for each new template.
const char TemplateFolder[] = "\\Raporlar\\";
const char TemplateExtension[] = ".ors";

} // namespace

TLib_TovekReport_FormYazdir::TLib_TovekReport_FormYazdir(QString reportFolder, QString reportDataFolder,
                                                         QString listFileName, QWidget *parent)
    : TOForm(5, parent), reportFolder_(std::move(reportFolder)), reportDataFolder_(std::move(reportDataFolder)),
      listFileName_(std::move(listFileName))
{
    SetCaption(QStringLiteral("RAPOR ŞABLONLARI"));
    SetFormSize(560, 420);
    QWidget *client = Client();
    PaneOrta = new QWidget(client);
    PaneOrta->setGeometry(client->rect());
    auto *title = new TOLabel(PaneOrta);
    title->SetCaption(QStringLiteral("ŞABLON LİSTESİ"));
    title->setGeometry(10, 6, 300, 22);
    List = new QListWidget(PaneOrta);
    // The list leaves 190 px on the right for the button column, which sits at width - 170 and is
    // 160 px wide.
    List->setGeometry(10, 30, PaneOrta->width() - 190, PaneOrta->height() - 40);
    List->installEventFilter(this);
    connect(List, &QListWidget::itemDoubleClicked, this, &TLib_TovekReport_FormYazdir::F4Execute);

    auto action = [this](const QString &caption, QKeySequence key, void (TLib_TovekReport_FormYazdir::*slot)()) {
        auto *a = new QAction(caption, this);
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    F1 = action(QStringLiteral("Boş Şablon Ekle#F1"), Qt::Key_F1, &TLib_TovekReport_FormYazdir::F1Execute);
    ActionDosyaEkle =
        action(QStringLiteral("Dosya Ekle#F6"), Qt::Key_F6, &TLib_TovekReport_FormYazdir::ActionDosyaEkleExecute);
    ActionKaydet =
        action(QStringLiteral("Dosyayı Kaydet#F2"), Qt::Key_F2, &TLib_TovekReport_FormYazdir::ActionKaydetExecute);
    F4 = action(QStringLiteral("Tasarla#F4"), Qt::Key_F4, &TLib_TovekReport_FormYazdir::F4Execute);
    F8 = action(QStringLiteral("Şeçimi Aktif Şablon Yap#F8"), Qt::Key_F8, &TLib_TovekReport_FormYazdir::F8Execute);
    F9 = action(QStringLiteral("Seçili Şablonu Sil#F9"), Qt::Key_F9, &TLib_TovekReport_FormYazdir::F9Execute);
    Esc = new QAction(QStringLiteral("Kapat#Esc"), this);
    Esc->setShortcut(Qt::Key_Escape);
    addAction(Esc);
    connect(Esc, &QAction::triggered, this, &QDialog::reject);
    int y = 30;
    // Buttons stack 48 px apart from y = 30, so F1 sits at 30, F6 at 78 and so on. F8 has no
    // button and is reached only by its shortcut.
    for (QAction *a : {F1, ActionDosyaEkle, ActionKaydet, F4, F9, Esc}) {
        auto *button = new TOBitBtn(PaneOrta);
        button->SetAction(a);
        button->setGeometry(PaneOrta->width() - 170, y, 160, 40);
        y += 48;
    }
    wait_ = new TReportWaitPanel(client);
    TimerReportAc = new QTimer(this);
    TimerReportAc->setSingleShot(true);
    TimerReportAc->setInterval(100);
    connect(TimerReportAc, &QTimer::timeout, this, &TLib_TovekReport_FormYazdir::openSelected);
}

void TLib_TovekReport_FormYazdir::showEvent(QShowEvent *event)
{
    TOForm::showEvent(event);
    // The list is filled at each showing, after the caller has set ListSave.
    FillList();
}

bool TLib_TovekReport_FormYazdir::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter opens the selected template in the designer, as a double click does; returning
        // true keeps the list from handling the key itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            F4Execute();
            return true;
        }
    }
    return TOForm::eventFilter(watched, event);
}

void TLib_TovekReport_FormYazdir::FillList()
{
    List->clear();
    List->addItems(ListSave.mid(1));
    // No row is current after a refill, so each action that needs a selection does nothing until
    // the user picks a row.
    List->setCurrentRow(-1);
}

QString TLib_TovekReport_FormYazdir::selectedTemplate() const
{
    // A current item can exist without being selected, so both are required.
    return List->currentItem() && List->currentItem()->isSelected() ? List->currentItem()->text() : QString();
}

void TLib_TovekReport_FormYazdir::saveList()
{
    if (!WriteListFile(ReportListPath(reportFolder_, listFileName_), ListSave))
        ShowMessageForm(MessageWarning, QStringLiteral("Şablonlar dosyasına ulaşılamadı !"));
    // The widget is refilled even when the write failed, so it always shows the list held in
    // memory.
    FillList();
}

void TLib_TovekReport_FormYazdir::AddTemplateToList(const QString &name)
{
    ListSave = ListWithTemplate(ListSave, name);
    saveList();
}

void TLib_TovekReport_FormYazdir::F1Execute()
{
    TLib_TovekReport_FormYeniSablon dialog(
        reportFolder_, QLatin1String(TemplateFolder), QLatin1String(TemplateExtension), QString(),
        QStringLiteral("Lütfen eklemek istediğiniz boş şablona bir isim veriniz"), this);
    dialog.exec();
    // Only the name goes into the list here; no file is created, and the designer copies the blank
    // template in on first opening.
    if (dialog.Result == QLatin1String("Tamam"))
        AddTemplateToList(dialog.FileName);
}

void TLib_TovekReport_FormYazdir::ActionDosyaEkleExecute()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Ekle"), QString(),
                                                      QStringLiteral("TovekReport File  (*.ors)"));
    if (!file.isEmpty())
        AddTemplateFile(file);
}

void TLib_TovekReport_FormYazdir::AddTemplateFile(const QString &file)
{
    const QFileInfo info(file);
    // Any non-empty suffix passes; "fatura.v2.ors" proposes the name "fatura.v2".
    if (info.suffix().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Yanlış dosya türü seçtiniz !"));
        return;
    }
    TLib_TovekReport_FormYeniSablon dialog(
        reportFolder_, QLatin1String(TemplateFolder), QLatin1String(TemplateExtension), info.completeBaseName(),
        QStringLiteral("Lütfen eklemek istediğiniz hazır şablon dosyasına isim veriniz"), this);
    dialog.exec();
    if (dialog.Result != QLatin1String("Tamam"))
        return;
    AddTemplateToList(dialog.FileName);
    // The list gets the name before the copy, so the name stays listed even when the copy fails.
    QFile::copy(file, ReportTemplatePath(reportFolder_, dialog.FileName)); // never over an existing file
}

void TLib_TovekReport_FormYazdir::ActionKaydetExecute()
{
    const QString name = selectedTemplate();
    if (name.isEmpty())
        return;
    const QString target =
        QFileDialog::getSaveFileName(this, QStringLiteral("Dosyayı Kaydet"), QDir::home().filePath(name),
                                     QStringLiteral("TovekReport File  (*.ors)"));
    if (!target.isEmpty())
        SaveTemplateTo(target);
}

void TLib_TovekReport_FormYazdir::SaveTemplateTo(const QString &target)
{
    const QString name = selectedTemplate();
    if (name.isEmpty())
        return;
    // QFile::copy does not overwrite, so the target is removed first; the save dialog has already
    // asked before replacing an existing file.
    QFile::remove(target);
    if (!QFile::copy(ReportTemplatePath(reportFolder_, name), target))
        ShowMessageForm(MessageWarning, QStringLiteral("Dosya kaydedilemedi !#%1").arg(target));
}

void TLib_TovekReport_FormYazdir::F4Execute()
{
    if (List->count() == 0) {
        ShowMessageForm(MessageWarning, QStringLiteral("Hiç şablon ismi eklenmemiş...##Yeni şablon ekleyiniz"));
        return;
    }
    // An active timer means an opening is already queued, so a second press is ignored.
    if (selectedTemplate().isEmpty() || TimerReportAc->isActive())
        return;
    Mode = QString::fromLatin1(ReportModeDesign);
    PaneOrta->hide();
    wait_->SetWaiting(true);
    // Going back to the event loop for 100 ms lets the hidden pane and the wait panel paint before
    // the report window opens, which returns only when it is closed.
    TimerReportAc->start();
}

void TLib_TovekReport_FormYazdir::openSelected()
{
    // The selection is read again when the timer fires.
    const QString name = selectedTemplate();
    if (Mode == QLatin1String(ReportModeDesign))
        ShowReportDesigner(reportFolder_, reportDataFolder_, name);
    else
        ShowReportDirect(reportFolder_, reportDataFolder_, name);
    wait_->SetWaiting(false);
    PaneOrta->show();
}

void TLib_TovekReport_FormYazdir::F8Execute()
{
    if (selectedTemplate().isEmpty())
        return;
    // The first entry is left out of what is passed, and the position is one-based from the row:
    // row 0 gives 1.
    ListSave = ListWithActive(ListSave.mid(1), List->currentRow() + 1);
    saveList();
}

void TLib_TovekReport_FormYazdir::F9Execute()
{
    // The confirmation comes before the selection check, so it is asked even when nothing is
    // selected.
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Şablonu silmek istediğinizden Emin misiniz ?")))
        return;
    const QString name = selectedTemplate();
    if (name.isEmpty())
        return;
    // The file is removed before the list entry; row r removes ListSave entry r + 1.
    QFile::remove(ReportTemplatePath(reportFolder_, name));
    ListSave.removeAt(List->currentRow() + 1);
    saveList();
}
