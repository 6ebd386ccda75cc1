/*
 * Three modal pickers that hand their results back in public fields. The tooth picker counts the
 * tooth buttons whose caption reads "X" into SelectedTeeth and SelectedCount. The surface picker
 * shows a cross of five check boxes and accepts by itself once SurfaceChoice reports the choice
 * complete. The reason picker has a combo and a note, and its Save checks them before accepting.
 * Each picker resets its visible state in showEvent, so a caller can keep one instance, set its
 * inputs (ToothNo and SurfaceCount for surfaces) and call exec() again; cancelling writes "Exit"
 * or "Iptal" into the result field before reject().
 */
#include "Lib_Tedavi_Form_DisSec.h"

#include "ChartAdding.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "OLabel.h"
#include "OMemo.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The action belongs to the form and is added to it, so its shortcut fires anywhere in the dialog;
// the button only shows and triggers it, which is why callers connect to Action()->triggered
// rather than to the button's click.
TOBitBtn *actionButton(QWidget *form, QWidget *parent, const QString &caption, QKeySequence key)
{
    auto *action = new QAction(caption, form);
    action->setShortcut(key);
    form->addAction(action);
    auto *b = new TOBitBtn(parent);
    b->SetAction(action);
    b->setFixedSize(110, 28);
    return b;
}

TOLabel *label(QWidget *parent, const QString &caption)
{
    auto *l = new TOLabel(parent);
    l->SetCaption(caption);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// --- Teeth ----------------------------------------------------------------------------

TLib_Tedavi_Form_DisSec::TLib_Tedavi_Form_DisSec(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("DİŞ SEÇİMİ"));
    auto *column = new QVBoxLayout(Client());
    column->addWidget(label(Client(), QStringLiteral("BUCCAL")));
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    // The quadrants as the dentist faces the patient: 18..11 | 21..28 above, 48..41 | 31..38 below.
    for (int number : DialogTeeth()) {
        auto *b = new TOBitBtn(Client());
        b->setObjectName(QStringLiteral("D%1").arg(number));
        b->SetCaption(QString::number(number));
        b->SetHint(QStringLiteral("Check%1").arg(number));
        b->SetTovekButtonStyle(Tovek_BsTabOff);
        b->setFixedSize(34, 30);
        // Worked placement: 18 gives quadrant 1, n 8, column 0; 11 gives column 7; 21 gives 8 + 1
        // + 1 = column 10; 28 gives column 17; 48 lands in row 2, column 0. Quadrants 1 and 2 go
        // to row 0, 3 and 4 to row 2, leaving row 1 for the side labels.
        const int quadrant = number / 10, n = number % 10;
        const bool right = quadrant == 1 || quadrant == 4;
        const int col = right ? 8 - n : 8 + n;
        grid->addWidget(b, quadrant <= 2 ? 0 : 2, col + (right ? 0 : 1));
        connect(b, &QAbstractButton::clicked, this, &TLib_Tedavi_Form_DisSec::recount);
        // teeth_ is filled in DialogTeeth() order, so teeth_[i] always belongs to
        // DialogTeeth()[i]; Tooth, showEvent and recount all rely on that pairing.
        teeth_ << b;
    }
    grid->addWidget(label(Client(), QStringLiteral("SAĞ")), 1, 0, 1, 8);
    grid->addWidget(label(Client(), QStringLiteral("LINGUAL")), 1, 8, 1, 1);
    grid->addWidget(label(Client(), QStringLiteral("SOL")), 1, 9, 1, 8);
    column->addLayout(grid);
    column->addWidget(label(Client(), QStringLiteral("BUCCAL")));
    lblDisSayi = label(Client(), QString());
    lblDisSayi->setObjectName(QStringLiteral("lblDisSayi"));
    column->addWidget(lblDisSayi);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonTamam = actionButton(this, Client(), QStringLiteral("Tamam"), QKeySequence(Qt::Key_F2));
    ButtonIptal = actionButton(this, Client(), QStringLiteral("İptal"), QKeySequence(Qt::Key_Escape));
    buttons->addWidget(ButtonTamam);
    buttons->addWidget(ButtonIptal);
    column->addLayout(buttons);
    connect(ButtonTamam->Action(), &QAction::triggered, this, &QDialog::accept);
    // SelectedTeeth is overwritten with "Exit" before reject(), replacing whatever text the last
    // recount wrote.
    connect(ButtonIptal->Action(), &QAction::triggered, this, [this] {
        SelectedTeeth = QStringLiteral("Exit");
        reject();
    });
    SetClientSize(640, 220);
}

TOBitBtn *TLib_Tedavi_Form_DisSec::Tooth(int number) const
{
    // A number absent from DialogTeeth(), such as 19, gives index -1 and so nullptr.
    const int i = int(DialogTeeth().indexOf(number));
    return i < 0 ? nullptr : teeth_[i];
}

void TLib_Tedavi_Form_DisSec::showEvent(QShowEvent *event)
{
    // Every showing starts with no tooth chosen: count, text and label are cleared and each
    // caption goes back to its number, which also removes any "X" left from the previous use.
    SelectedCount = 0;
    SelectedTeeth.clear();
    for (int i = 0; i < teeth_.size(); ++i)
        teeth_[i]->SetCaption(QString::number(DialogTeeth()[i]));
    lblDisSayi->SetCaption(QString());
    TOForm::showEvent(event);
}

// A tooth counts as chosen only while its caption is exactly "X"; chosen numbers are collected in
// DialogTeeth() order and turned into text by SelectedTeethText. It runs after every tooth click,
// so the fields always match the buttons.
void TLib_Tedavi_Form_DisSec::recount()
{
    QList<int> chosen;
    for (int i = 0; i < teeth_.size(); ++i)
        if (teeth_[i]->Caption() == QLatin1String("X"))
            chosen << DialogTeeth()[i];
    SelectedCount = int(chosen.size());
    SelectedTeeth = SelectedTeethText(chosen);
    lblDisSayi->SetCaption(QStringLiteral("Seçili Diş Sayısı : ") + QString::number(SelectedCount));
}

// --- Surfaces ---------------------------------------------------------------------------

TLib_Tedavi_Form_BolgeSec::TLib_Tedavi_Form_BolgeSec(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("YÜZEY SEÇİMİ"));
    auto *column = new QVBoxLayout(Client());
    auto *head = new QHBoxLayout;
    head->addWidget(label(Client(), QStringLiteral("DİŞ NO")));
    DisNumarasi = label(Client(), QString());
    DisNumarasi->setObjectName(QStringLiteral("DisNumarasi"));
    head->addWidget(DisNumarasi);
    column->addLayout(head);
    // The five boxes as a cross over the tooth.
    auto *cross = new QGridLayout;
    // Every box re-evaluates the whole choice through recount on each click.
    const auto box = [&](const char *name, int row, int col) {
        auto *c = new TOCheckBox(Client());
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(44);
        cross->addWidget(c, row, col, Qt::AlignCenter);
        connect(c, &QAbstractButton::clicked, this, &TLib_Tedavi_Form_BolgeSec::recount);
        return c;
    };
    // The cross: B4 on top, B3 left, B2 centre, B1 right, B5 below.
    B4 = box("B4", 0, 1);
    B3 = box("B3", 1, 0);
    B2 = box("B2", 1, 1);
    B1 = box("B1", 1, 2);
    B5 = box("B5", 2, 1);
    column->addLayout(cross);
    LabelBolge = label(Client(), QString());
    LabelBolge->setObjectName(QStringLiteral("LabelBolge"));
    column->addWidget(LabelBolge);
    auto *close = actionButton(this, Client(), QStringLiteral("Kapat#Esc"), QKeySequence(Qt::Key_Escape));
    column->addWidget(close, 0, Qt::AlignRight);
    connect(close->Action(), &QAction::triggered, this, [this] {
        DialogResult = QStringLiteral("Iptal");
        reject();
    });
    SetClientSize(200, 190);
}

void TLib_Tedavi_Form_BolgeSec::showEvent(QShowEvent *event)
{
    // DialogResult starts each showing as "Iptal", so only a completed choice in recount turns it
    // into "Tamam". ToothNo must be set before exec(), since it picks both the caption and the
    // surface letters.
    DialogResult = QStringLiteral("Iptal");
    DisNumarasi->SetCaption(QString::number(ToothNo));
    LabelBolge->SetCaption(QString());
    // The letters go into both text and tooltip; recount reads them back from the tooltips, so the
    // B1..B5 order here and in recount must stay the same.
    const std::array<QString, 5> letters = SurfaceLetters(ToothNo);
    TOCheckBox *const boxes[] = {B1, B2, B3, B4, B5};
    for (size_t i = 0; i < letters.size(); ++i) {
        boxes[i]->setToolTip(letters[i]);
        boxes[i]->setText(letters[i]);
    }
    TOForm::showEvent(event);
}

void TLib_Tedavi_Form_BolgeSec::recount()
{
    const TOCheckBox *boxes[] = {B1, B2, B3, B4, B5};
    std::array<bool, 5> ticked{};
    std::array<QString, 5> letters;
    for (size_t i = 0; i < ticked.size(); ++i) {
        ticked[i] = boxes[i]->isChecked();
        letters[i] = boxes[i]->toolTip();
    }
    // SurfaceChoice weighs the ticks, their letters and SurfaceCount; once it reports Complete the
    // dialog accepts on that same click, with no confirm button.
    const TSurfaceChoice choice = SurfaceChoice(ticked, letters, SurfaceCount);
    SelectedSurfaces = choice.Letters;
    LabelBolge->SetCaption(choice.Letters);
    if (choice.Complete) {
        DialogResult = QStringLiteral("Tamam");
        accept();
    }
}

// --- X-ray request reason ----------------------------------------------------------------

TLib_Tedavi_Form_RontgenNeden::TLib_Tedavi_Form_RontgenNeden(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("RÖNTGEN TALEP NEDENİ"));
    auto *column = new QVBoxLayout(Client());
    column->addWidget(label(Client(), QStringLiteral("Talep Neden")));
    comboNeden = new TOCombo(Client());
    comboNeden->setObjectName(QStringLiteral("comboNeden"));
    comboNeden->addItems({QStringLiteral("Konsültan klinisyen istemi"), QStringLiteral("Takipli hasta"),
                          QStringLiteral("Hastanın laboratuvar ve klinik bulgularında değişiklik"),
                          QStringLiteral("Diğer (Açıklayınız)")});
    // Index -1 leaves no reason chosen, which Save refuses.
    comboNeden->setCurrentIndex(-1);
    column->addWidget(comboNeden);
    column->addWidget(label(Client(), QStringLiteral("Açıklama")));
    memoAciklama = new TOMemo(Client());
    memoAciklama->setObjectName(QStringLiteral("memoAciklama"));
    memoAciklama->setEnabled(false);
    column->addWidget(memoAciklama, 1);
    // Only the fourth reason, "Diğer (Açıklayınız)" at index 3, enables the note.
    connect(comboNeden, &QComboBox::currentIndexChanged, this,
            [this](int index) { memoAciklama->setEnabled(index == 3); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *save = actionButton(this, Client(), QStringLiteral("Kaydet#F2"), QKeySequence(Qt::Key_F2));
    auto *close = actionButton(this, Client(), QStringLiteral("Kapat#Esc"), QKeySequence(Qt::Key_Escape));
    buttons->addWidget(save);
    buttons->addWidget(close);
    column->addLayout(buttons);
    connect(save->Action(), &QAction::triggered, this, &TLib_Tedavi_Form_RontgenNeden::Save);
    connect(close->Action(), &QAction::triggered, this, [this] {
        RequestReason.clear();
        RequestNote.clear();
        DialogResult = QStringLiteral("Iptal");
        reject();
    });
    SetClientSize(460, 220);
}

void TLib_Tedavi_Form_RontgenNeden::Save()
{
    // Save keeps the dialog open with a warning when no reason is chosen, or when the fourth
    // reason comes with a note that is empty after trimming, so a note of only spaces counts as
    // empty.
    if (comboNeden->currentIndex() < 0) {
        ShowMessageForm(MessageWarning, QStringLiteral("Röntgen Çekim Nedeni seçmek zorundasınız!"));
        return;
    }
    const QString note = memoAciklama->toPlainText().trimmed();
    if (comboNeden->currentIndex() == 3 && note.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Açıklama girmek zorundasınız!"));
        return;
    }
    RequestReason = comboNeden->currentText();
    // The note is stored as typed, untrimmed; the trimmed copy served only the emptiness check.
    RequestNote = memoAciklama->toPlainText();
    DialogResult = QStringLiteral("Tamam");
    accept();
}
