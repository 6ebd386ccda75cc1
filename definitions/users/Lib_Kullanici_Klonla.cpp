#include "Lib_Kullanici_Klonla.h"

#include "OBitBtn.h"
#include "Lib_TovekMessage.h"
#include "OEdit.h"
#include "OLabel.h"
#include "UserEdits.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Asks for a login name in a modal dialog. Enter in the edit and the Tamam action both run
// Confirm, which accepts only a name that is not blank after trimming and sets ResultText to
// "Tamam". Esc and İptal set "Iptal" and reject. The name edit folds text as it is typed (see
// NewLoginNameEdit).
TLib_Kullanici_Klonla::TLib_Kullanici_Klonla(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("KULLANICI KLONLAMA"));
    SetClientSize(340, 110);
    auto *column = new QVBoxLayout(Client());
    column->setContentsMargins(12, 10, 12, 8);
    auto *row = new QHBoxLayout;
    TOLabel *label = NewCaption(Client(), QStringLiteral("Kullanıcı Adı"));
    EditKullanici = NewLoginNameEdit(Client(), QStringLiteral("EditKullanici"));
    // The filter from RunOnEnter swallows the key, so Enter runs Confirm and never reaches the
    // dialog's own default-button handling.
    RunOnEnter(EditKullanici, [this] { Confirm(); });
    row->addWidget(label);
    row->addWidget(EditKullanici, 1);
    column->addLayout(row);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Tamam#[Enter]"), "ActionTamam", {}, 110),
            &QAction::triggered, this, &TLib_Kullanici_Klonla::Confirm);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("İptal#[Esc]"), "ActionIptal",
                          QKeySequence(Qt::Key_Escape), 110),
            &QAction::triggered, this, [this] {
                ResultText = QStringLiteral("Iptal");
                reject();
            });
    column->addLayout(buttons);
}

void TLib_Kullanici_Klonla::Confirm()
{
    // A name made only of spaces counts as blank. On success the edit's text itself is left
    // untrimmed.
    if (EditKullanici->text().trimmed().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Kullanıcı Adı Boş Girilemez!"));
        return;
    }
    ResultText = QStringLiteral("Tamam");
    accept();
}
