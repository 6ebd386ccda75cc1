/*
 * Two dialogs for moving prices or costs between tariffs. The menu dialog splits its TariffNames
 * text into lines, opens the transfer dialog modally with the chosen suffix and closes itself when
 * that dialog returns. The transfer dialog loads the active ISLEM rows on its first show. Aktar
 * checks both chosen tariffs and the percentage, then lets TransferTariff compute the statements
 * while the progress bar advances, and sends them as one unit. A failed send reloads the rows and
 * rethrows; a successful one merges the change log and accepts.
 */
#include "Lib_Ayarlar_FormTarifeAktar.h"

#include "DataSets.h"
#include "Database.h"
#include "Feedback.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OEdit.h"
#include "OLabel.h"
#include "TariffControls.h"
#include "TariffRules.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

TLib_Ayarlar_FormTarifeAktar::TLib_Ayarlar_FormTarifeAktar(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("TARİFELER ARASI VERİ AKTARIM FORMU"));
    SetClientSize(560, 230);
    DataSet = OwnDataSet(this, "DataSet");
    auto *grid = new QGridLayout;
    const auto label = [this](const QString &caption) {
        auto *l = NewCaption(Client(), caption);
        return l;
    };
    const auto combo = [this](const char *name) {
        auto *c = new TOCombo(Client());
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto percent = [this](const char *name) {
        auto *e = new TOEdit(Client());
        e->setObjectName(QLatin1String(name));
        e->setText(QStringLiteral("0"));
        // Six characters cap what can be typed; which texts are valid percentages is decided by
        // TransferPercent, not here.
        e->setMaxLength(6);
        return e;
    };
    ComboTarife1 = combo("ComboTarife1");
    ComboTarife2 = combo("ComboTarife2");
    ArtiYuzde = percent("ArtiYuzde");
    EksiYuzde = percent("EksiYuzde");
    grid->addWidget(label(QStringLiteral("Kaynak Tarife")), 0, 0);
    grid->addWidget(ComboTarife1, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Hedef Tarife")), 1, 0);
    grid->addWidget(ComboTarife2, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Artı %")), 2, 0);
    grid->addWidget(ArtiYuzde, 2, 1);
    grid->addWidget(label(QStringLiteral("Eksi %")), 2, 2);
    grid->addWidget(EksiYuzde, 2, 3);
    // Typing in one percentage clears the other: one of them applies.
    connect(ArtiYuzde, &QLineEdit::textEdited, this, [this] { EksiYuzde->setText(QStringLiteral("0")); });
    connect(EksiYuzde, &QLineEdit::textEdited, this, [this] { ArtiYuzde->setText(QStringLiteral("0")); });
    ProgressBar = new QProgressBar(Client());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Aktar#>>"), "ActionAktar", QKeySequence(), 140),
            &QAction::triggered, this, &TLib_Ayarlar_FormTarifeAktar::Aktar);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#Esc"), "ActionKapat",
                          QKeySequence(Qt::Key_Escape), 140),
            &QAction::triggered, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(Client());
    layout->addLayout(grid);
    layout->addWidget(ProgressBar);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TLib_Ayarlar_FormTarifeAktar::SetTariffNames(const QStringList &names)
{
    // Both combos get the same list, so index i means the same tariff in each. Index -1 makes the
    // user pick, which Aktar checks.
    for (TOCombo *c : {ComboTarife1, ComboTarife2}) {
        c->clear();
        c->addItems(names);
        c->setCurrentIndex(-1);
    }
}

void TLib_Ayarlar_FormTarifeAktar::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // Only the first show loads the rows; showing the dialog again keeps the data set as it is
    // instead of querying again.
    if (shown_)
        return;
    shown_ = true;
    DataSetOpen(*DataSet, QStringLiteral("Select * From ISLEM Where SILINDI <> 'True' And ISLEM_ID <> ''"));
    ProgressBar->setValue(0);
}

void TLib_Ayarlar_FormTarifeAktar::Aktar()
{
    if (ComboTarife1->currentIndex() < 0) {
        ShowMessageForm(MessageWarning, QStringLiteral("Kaynak tarife seçmediniz !"));
        return;
    }
    if (ComboTarife2->currentIndex() < 0) {
        ShowMessageForm(MessageWarning, QStringLiteral("Hedef tarife seçmediniz !"));
        return;
    }
    // An empty field is written back as "0", so TransferPercent always gets two texts and the user
    // sees the value that was used.
    for (TOEdit *e : {ArtiYuzde, EksiYuzde})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    const std::optional<int> percent = TransferPercent(ArtiYuzde->text(), EksiYuzde->text());
    // nullopt means TransferPercent rejected the pair, and its fixed message is shown instead of
    // transferring.
    if (!percent) {
        ShowMessageForm(MessageWarning, QString::fromUtf8(TransferPercentMessage));
        return;
    }
    // With no rows loaded the button does nothing: no message, and the dialog stays open.
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    ProgressBar->setRange(0, DataSet->RecordCount());
    // Caps redraws at about a hundred. For 2,500 rows step is 25, so the bar moves at done = 25,
    // 50, …; under 100 rows step is 1 and every row redraws. The last row always sets the bar so
    // it ends full.
    const int step = std::max(1, DataSet->RecordCount() / 100);
    // Tariff numbers are combo indexes + 1, so the first line of TariffNames is tariff 1.
    const QStringList statements =
        TransferTariff(*DataSet, ComboTarife1->currentIndex() + 1, ComboTarife2->currentIndex() + 1, Suffix, *percent,
                       [this, step](int done) {
                           if (done % step == 0 || done == DataSet->RecordCount())
                               ProgressBar->setValue(done);
                       });
    try {
        // All rows or none: a transfer cut in the middle would leave a tariff half raised.
        ShowSavingCursor();
        SQLGonderUnit(statements);
    } catch (...) {
        DataSetOpen(*DataSet, DataSet->CommandText); // the rows in memory go back to what is stored
        ProgressBar->setValue(0);
        // Rethrown so the error reaches the caller's handling; the dialog stays open with the
        // reloaded rows.
        throw;
    }
    // The edits are merged only after the database took them, so the data set stops holding them
    // as pending changes.
    DataSet->MergeChangeLog();
    ShowMessageForm(MessageInfo, QStringLiteral("Tarife başarı ile aktarıldı..."));
    // Accepting also closes the menu, because OpenTransfer accepts once exec returns.
    accept();
}

TLib_Ayarlar_Form_AkarimMenusu::TLib_Ayarlar_Form_AkarimMenusu(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("AKTARIM TİPİNİ SEÇİNİZ"));
    SetClientSize(480, 60);
    auto *buttons = new QHBoxLayout(Client());
    connect(
        AddFormAction(this, Client(), buttons, QStringLiteral("Masraf Aktar#"), "ActionMasraf", QKeySequence(), 150),
        &QAction::triggered, this, [this] { OpenTransfer(QStringLiteral("_MASRAF")); });
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Tutar Aktar#"), "ActionTutar", QKeySequence(), 150),
            &QAction::triggered, this, [this] { OpenTransfer(QString()); });
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#"), "ActionKapat",
                          QKeySequence(Qt::Key_Escape), 150),
            &QAction::triggered, this, &QDialog::reject);
}

void TLib_Ayarlar_Form_AkarimMenusu::OpenTransfer(const QString &suffix)
{
    // The form is on the stack and modal: exec blocks until it closes, and it is destroyed when
    // this method returns.
    TLib_Ayarlar_FormTarifeAktar form(this);
    form.Suffix = suffix;
    // A tariff without a name keeps its line: the position is the tariff number.
    QStringList names = TariffNames.split(QLatin1Char('\n'));
    // Only one trailing empty line, left by a final newline, is dropped; empty lines in between
    // stay. For example "A\n\nC\n" gives A, "", C, so tariff 3 is C.
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    form.SetTariffNames(names);
    form.exec();
    // The menu closes whether the transfer was done or cancelled.
    accept();
}
