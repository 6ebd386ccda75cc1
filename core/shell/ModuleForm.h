// The forms of the modules as the core sees them.  The core opens every
// module through a launcher (Launchers.h), but a module's code lives in a
// library built after the core, so each module registers a factory for each
// of its form classes when the program starts.  A form class without a
// factory opens the one shared placeholder: a plain module form captioned
// with the module's title.
//
// A launcher hands its context over by the names the form gives its controls
// and fields: a child object of that name takes it (an edit, a label, a check
// box, a calendar, a dataset, a page), otherwise a property of that name
// declared with Q_PROPERTY does, and the form's own code reads it under the
// same name.  A name the form lacks breaks the launch contract (see
// contractBroken); only the placeholder keeps such values as dynamic properties.
#pragma once
#include "OForms.h"

#include <functional>

class TClientDataSet;
class QDate;

class TModuleForm : public TOForm {
    Q_OBJECT
  public:
    explicit TModuleForm(int tag, QWidget *parent = nullptr);

    // Texts: the text of an edit, label, memo or combo of that name, else the property.
    void SetText(const QString &name, const QString &text);
    QString Text(const QString &name) const;
    void SetChecked(const QString &name, bool on);
    bool Checked(const QString &name) const;
    void SetDate(const QString &name, const QDate &date);
    QDate Date(const QString &name) const;
    void SetPicture(const QString &name, const QPixmap &picture);
    QPixmap Picture(const QString &name) const;
    // Shows or hides a control; a form without it remembers the state.
    void SetControlVisible(const QString &name, bool visible);
    bool ControlVisible(const QString &name) const;
    // The page `page` of the page control `pages` comes to the front.
    void ShowPage(const QString &pages, const QString &page);
    QString CurrentPage(const QString &pages) const;
    void FocusControl(const QString &name);
    // The form's dataset of that name; one is made, empty, when it has none.
    TClientDataSet &DataSet(const QString &name);
    // Runs the form's routine of that name (a slot or Q_INVOKABLE method);
    // false when the form has none.
    bool Run(const QString &routine);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    QObject *child(const QString &name) const;
    // A name that is neither a child nor a declared property: the launcher
    // and the form disagree.  Logged under "tovek.launch" (a test fails on
    // it) and fatal in a debug build; the placeholder takes any name.
    void contractBroken(const char *what, const QString &name) const;
    void setHandedValue(const QString &name, const QVariant &value);
    QVariant handedValue(const QString &name) const;
};

using TModuleFormFactory = std::function<TModuleForm *()>;

// The module of `className` makes its forms with `factory` from now on.
void RegisterModuleForm(const QString &className, TModuleFormFactory factory);
bool ModuleFormRegistered(const QString &className);
// A new form of the class, owned by `owner` (none: the application), or the
// placeholder captioned `caption` when the class has no factory yet.
TModuleForm *CreateModuleForm(const QString &className, const QString &caption, QWidget *owner = nullptr);
// Whether `form` is the shared placeholder.
bool IsModulePlaceholder(const QWidget *form);

// The live instance of a form class while its launcher shows it, for the
// code of the form's own module; nullptr otherwise.
TModuleForm *LiveModuleForm(const QString &className);

// Makes `form` the live instance of its class for its lifetime and restores
// the one before (a form of the same class opened from inside that form).
class TLiveModuleForm {
  public:
    TLiveModuleForm(const QString &className, TModuleForm *form);
    ~TLiveModuleForm();
    TLiveModuleForm(const TLiveModuleForm &) = delete;
    TLiveModuleForm &operator=(const TLiveModuleForm &) = delete;

  private:
    QString className_;
    TModuleForm *previous_;
};
