// Controls the user editor's forms share: the login-name field, which holds
// no upper-case and no Turkish letter however it is typed or pasted, the
// password field, shown as "*" except while the eye beside it is held, and
// Enter that runs an action of the form.
#pragma once
#include <QString>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QWidget;
class TOEdit;

// A login-name edit of at most 20 characters named `name`.
TOEdit *NewLoginNameEdit(QWidget *parent, const QString &name);
// A password edit of at most 20 characters named `name`, with the eye picture
// (named `name` + "Goster") after it in `row`.
TOEdit *NewPasswordEdit(QWidget *parent, const QString &name, QHBoxLayout *row);

// Enter in `edit` runs `run` instead of moving the focus on.
void RunOnEnter(QLineEdit *edit, std::function<void()> run);
