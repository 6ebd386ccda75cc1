/*
 * Shows one in-clinic message in a form that covers the measured screen area. A white card is
 * centred on that form, with sender, subject, date, time and the message text.
 * ShowUserMessagePopup loads the message row into DataSet before exec, and FormShow fills the
 * labels from it at show time. FormShow also starts the auto-close timer when the third line of
 * Tedavi.ini asks for it. The confirm action and the timer both end in TamamClick, which marks the
 * row read by its ROWNO and closes the form.
 */
#include "KonsolMesaji.h"

#include "DataSets.h"
#include "Database.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "MainIcons.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "OMemo.h"
#include "OPanel.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QTimer>

#include <memory>

namespace {

QString fieldText(const TClientDataSet &ds, const char *name)
{
    // If the dataset has no rows or lacks the field, the result is an empty text rather than a
    // failed lookup.
    const TField *f = ds.RecordCount() > 0 ? ds.FindField(QLatin1String(name)) : nullptr;
    return f ? f->AsString() : QString();
}

} // namespace

int MessageAutoCloseSeconds(const QString &setting)
{
    // Index 0 is never selected, because only 1 to 7 pass the check below.
    static const int seconds[] = {0, 2, 5, 10, 20, 30, 60, 120};
    bool ok = false;
    const int n = setting.trimmed().toInt(&ok);
    // For example, "3" gives 10 and " 7 " gives 120, since spaces are trimmed. "0", "8", "x" and
    // "" all give 0.
    return ok && n >= 1 && n <= 7 ? seconds[n] : 0;
}

TFormKonsolMesaj::TFormKonsolMesaj(QWidget *parent)
    : TOForm(7, parent), DataSet(new TClientDataSet(this)), TimerKapat(new QTimer(this))
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetCaption(QStringLiteral("KLİNİK İÇİ MESAJ"));
    QWidget *c = Client();
    auto *card = new TOPanel(c);
    // The object name lets FormShow find the card again and centre it.
    card->setObjectName(QStringLiteral("PanelMesaj"));
    card->SetTovekBrushStyle(Tovek_brsPanelBeyaz);
    card->SetTovekBorderStyle(Tovek_bsClient);
    card->resize(520, 320);

    auto *header = new TOPanel(card);
    header->SetTovekBrushStyle(Tovek_brsFormHeader);
    header->SetCaption(QStringLiteral("YENİ MESAJINIZ VAR"));
    header->setGeometry(1, 1, 518, 28);
    auto *icon = new QLabel(header);
    icon->setPixmap(MainIcon(TMainIcon::Mail, 20));
    icon->setGeometry(490, 4, 20, 20);

    // Each row has a bold title at x 14 and an empty value label at x 96; the value label is
    // returned so FormShow can fill it.
    auto row = [&](const QString &caption, int y) {
        auto *title = new TOLabel(card);
        title->SetCaption(caption);
        title->Tag = 1;
        title->setFont(ComponentFont(QFont::Bold));
        title->setGeometry(14, y, 80, 20);
        auto *value = new TOLabel(card);
        value->setGeometry(96, y, 410, 20);
        return value;
    };
    LabelGonderen = row(QStringLiteral("GÖNDEREN"), 40);
    LabelKonu = row(QStringLiteral("KONU"), 62);
    LabelTarih = row(QStringLiteral("TARİH"), 84);
    LabelSaat = row(QStringLiteral("SAAT"), 106);
    MemoMesaj = new TOMemo(card);
    MemoMesaj->setReadOnly(true);
    MemoMesaj->setGeometry(14, 132, 492, 136);

    auto *ok = new QAction(QStringLiteral("Tamam#Enter"), this);
    ok->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addAction(ok);
    connect(ok, &QAction::triggered, this, &TFormKonsolMesaj::TamamClick);
    auto *button = new TOBitBtn(card);
    button->SetAction(ok);
    button->setGeometry(386, 280, 120, 30);

    // Single-shot: at most one auto-close per showing.
    TimerKapat->setSingleShot(true);
    connect(TimerKapat, &QTimer::timeout, this, &TFormKonsolMesaj::TamamClick);
}

void TFormKonsolMesaj::showEvent(QShowEvent *event)
{
    FormShow();
    TOForm::showEvent(event);
}

void TFormKonsolMesaj::FormShow()
{
    // The form takes the ScreenArea values that the measuring form stores, so it covers the free
    // work area.
    setGeometry(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight);
    if (auto *card = findChild<TOPanel *>(QStringLiteral("PanelMesaj")))
        card->move((Client()->width() - card->width()) / 2, (Client()->height() - card->height()) / 2);
    LabelGonderen->SetCaption(fieldText(*DataSet, "GONDEREN"));
    LabelKonu->SetCaption(fieldText(*DataSet, "KONU"));
    LabelTarih->SetCaption(fieldText(*DataSet, "TARIH"));
    LabelSaat->SetCaption(fieldText(*DataSet, "SAAT"));
    MemoMesaj->setPlainText(fieldText(*DataSet, "MESAJ"));
    // Index 2 reads the third line of Tedavi.ini, which holds the auto-close choice.
    const int seconds = MessageAutoCloseSeconds(ReadLineAt(ProgramPath(QStringLiteral("Tedavi.ini")), 2));
    if (seconds > 0)
        TimerKapat->start(seconds * 1000);
}

void TFormKonsolMesaj::TamamClick()
{
    // Stops a pending auto-close, so confirming by hand does not trigger a second TamamClick.
    TimerKapat->stop();
    const QString key = fieldText(*DataSet, "ROWNO");
    // Without a loaded row there is no key and no update; the form just closes.
    if (!key.isEmpty())
        SQLGonderWithCursor(QStringLiteral("Update KULLANICIMESAJLARI SET OKUNDU = 'True' Where ROWNO = ") +
                            QuotedSql(key));
    accept();
}

void ShowUserMessagePopup(const QString &key)
{
    auto form = std::make_unique<TFormKonsolMesaj>();
    // The row is loaded before exec, so FormShow finds it at show time; the unique_ptr frees the
    // form once exec returns.
    DataSetOpen(*form->DataSet, QStringLiteral("Select * From KULLANICIMESAJLARI Where ROWNO = ") + QuotedSql(key));
    form->exec();
}
