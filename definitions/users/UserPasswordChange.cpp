/*
 * A dialog where the session's user changes their own password: a read-only name field sits above
 * three password edits for the old, new and repeated password. Each time the form is shown it
 * refills the name and clears the edits. ChangePassword looks up the user's row by name and typed
 * old password, then asks PasswordChangeWarning for the first failed check. It sends the hashed
 * update only when no check fails. Enter in the repeat field and the OK action both lead to
 * ChangePassword, and Escape rejects the dialog.
 */
#include "UserPasswordChange.h"

#include "OBitBtn.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "OEdit.h"
#include "OLabel.h"
#include "Passwords.h"
#include "Session.h"
#include "UserEdits.h"
#include "UserSql.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormUserPasswordChange::TFormUserPasswordChange(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("ŞİFRE GÜNCELLEME FORMU"));
    SetClientSize(380, 190);
    auto *column = new QVBoxLayout(Client());
    column->setContentsMargins(12, 10, 12, 8);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    const auto label = [&](const QString &caption, int row) { grid->addWidget(NewCaption(Client(), caption), row, 0); };
    label(QStringLiteral("Kullanıcı"), 0);
    EditKullanici = new TOEdit(Client());
    EditKullanici->setObjectName(QStringLiteral("EditKullanici"));
    EditKullanici->setReadOnly(true);
    // The name is display-only, and with no focus policy Tab never stops here, so the first stop
    // is the old password.
    EditKullanici->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(EditKullanici, 0, 1);
    // Puts the caption in column 0, and the password edit with its eye picture as a nested row in
    // column 1, then returns the edit so the caller can keep it.
    const auto password = [&](const QString &caption, const char *name, int row) {
        label(caption, row);
        auto *line = new QHBoxLayout;
        TOEdit *edit = NewPasswordEdit(Client(), QLatin1String(name), line);
        grid->addLayout(line, row, 1);
        return edit;
    };
    Sifre = password(QStringLiteral("Eski Parola"), "Sifre", 1);
    Sifre1 = password(QStringLiteral("Yeni Parola"), "Sifre1", 2);
    Sifre2 = password(QStringLiteral("Parola Tekrarı"), "Sifre2", 3);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);

    // Enter in the last field changes the password; in the others it moves on.
    RunOnEnter(Sifre2, [this] { ChangePassword(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The OK action gets an empty key sequence, so Enter reaches ChangePassword only through the
    // repeat field's handler.
    ActionTamam = AddFormAction(this, Client(), buttons, QStringLiteral("Tamam#[Enter]"), "ActionTamam", {});
    connect(ActionTamam, &QAction::triggered, this, &TFormUserPasswordChange::ChangePassword);
    ActionKapat = AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                                QKeySequence(Qt::Key_Escape));
    connect(ActionKapat, &QAction::triggered, this, &QDialog::reject);
    column->addLayout(buttons);
}

void TFormUserPasswordChange::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // Refilled on every show, so a reopened dialog shows the current session user and no password
    // typed last time.
    EditKullanici->setText(SessionUserName);
    for (TOEdit *e : {Sifre, Sifre1, Sifre2})
        e->clear();
    Sifre->setFocus();
    PlaySoundFile(QStringLiteral("Ayar.Wav"));
}

void TFormUserPasswordChange::ChangePassword()
{
    const QString oldPassword = Sifre->text();
    const QString newPassword = Sifre1->text();
    // An empty id means no row of this name matched the typed password, which makes the first
    // check fail with the wrong-old-password warning.
    const QString userId = UserWithPassword(SessionUserName, oldPassword);
    // Strong-password rules apply only when the session policy is exactly the text "True".
    const QString warning = PasswordChangeWarning(!userId.isEmpty(), oldPassword, newPassword, Sifre2->text(),
                                                  SessionPasswordPolicy == QLatin1String("True"));
    if (!warning.isEmpty()) {
        ShowMessageForm(MessageWarning, warning);
        return;
    }
    // The statement is sent before the success message, and the dialog closes only after both.
    SQLGonderWithCursor(PasswordChangeUpdate(userId, HashPassword(newPassword), QDate::currentDate()));
    ShowMessageForm(MessageInfo, QStringLiteral("Şifreniz başarı ile değiştirildi..."));
    accept();
}
