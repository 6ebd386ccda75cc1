/*
 * Lets module launchers hand values to a form and read them back by name, and builds forms by
 * class name. Each setter and getter first looks for a child object with that object name and
 * works on it when it is one of the known control types. Otherwise it falls back to a Qt property
 * on the form, and contractBroken reports a name the form does not declare, except on the
 * placeholder. CreateModuleForm builds a registered form, or a placeholder dialog when none is
 * registered. TLiveModuleForm marks the open form of a class for as long as the guard lives.
 */
#include "ModuleForm.h"

#include "DataSets.h"
#include "OBitBtn.h"
#include "OLabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A function-local static, so the registry exists on first use whatever order other files register
// in during static initialisation.
QHash<QString, TModuleFormFactory> &factories()
{
    static QHash<QString, TModuleFormFactory> all;
    return all;
}

// Class name to the form a TLiveModuleForm currently marks; the forms are not owned here.
QHash<QString, TModuleForm *> &liveForms()
{
    static QHash<QString, TModuleForm *> all;
    return all;
}

// The same byte key serves both the declared-property lookup and setProperty, so both see one
// spelling of the name.
QByteArray propertyName(const QString &name)
{
    return name.toLatin1();
}

// Broken launch contracts are logged as critical under this category, so they can be filtered or
// enabled separately.
Q_LOGGING_CATEGORY(launchContract, "tovek.launch")

const char ControlVisibilityProperty[] = "ControlVisibility";

// The shared placeholder of a module that has no form yet: its title and a
// line that says so, closed with "Kapat" or Esc.
class TModulePlaceholder : public TModuleForm {
  public:
    explicit TModulePlaceholder(const QString &caption, QWidget *owner) : TModuleForm(5, owner)
    {
        SetCaption(caption);
        SetClientSize(460, 150);
        auto *title = new TOLabel(Client());
        title->SetCaption(caption);
        title->setAlignment(Qt::AlignCenter);
        title->setFont(ComponentFont(QFont::Bold));
        title->Tag = 5;
        auto *line = new TOLabel(Client());
        line->SetCaption(QStringLiteral("Bu bölüm bu sürümde henüz kullanıma açılmadı."));
        line->setAlignment(Qt::AlignCenter);
        // The "#Esc" caption follows the caption-with-key form; the shortcut is set explicitly and
        // the action added to the dialog so Esc works wherever focus is, and it rejects the
        // dialog.
        auto *close = new QAction(QStringLiteral("Kapat#Esc"), this);
        close->setShortcut(Qt::Key_Escape);
        addAction(close);
        connect(close, &QAction::triggered, this, &QDialog::reject);
        auto *button = new TOBitBtn(Client());
        button->SetAction(close);
        button->setFixedSize(110, 28);

        // The stretches above and below centre the two labels vertically; the leading stretch in
        // the row pushes the button to the right.
        auto *column = new QVBoxLayout(Client());
        column->setContentsMargins(12, 12, 12, 10);
        column->addStretch(1);
        column->addWidget(title);
        column->addWidget(line);
        column->addStretch(1);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(button);
        column->addLayout(row);
    }
};

} // namespace

TModuleForm::TModuleForm(int tag, QWidget *parent) : TOForm(tag, parent) {}

void TModuleForm::contractBroken(const char *what, const QString &name) const
{
    // The placeholder stands in for a form not built yet: it keeps whatever
    // it is handed.  A real form that lacks a name its launcher uses would
    // otherwise lose the value silently.
    if (IsModulePlaceholder(this))
        return;
    // Q_ASSERT_X stops only in debug builds; in release the caller goes on with its fallback, so
    // the log line is the only trace.
    qCCritical(launchContract).noquote() << metaObject()->className() << what << name;
    Q_ASSERT_X(false, "TModuleForm", "a launcher uses a name the form does not have");
}

void TModuleForm::setHandedValue(const QString &name, const QVariant &value)
{
    const QByteArray key = propertyName(name);
    // Only declared properties count here, so a name handed earlier as a dynamic property is
    // reported again; setProperty still runs and then creates or updates a dynamic property.
    if (metaObject()->indexOfProperty(key.constData()) < 0)
        contractBroken("has no control or property", name);
    setProperty(key.constData(), value);
}

QVariant TModuleForm::handedValue(const QString &name) const
{
    const QByteArray key = propertyName(name);
    // Unlike the setter, dynamic properties are accepted, so a value handed earlier reads back
    // without a second report. A name never set yields an invalid QVariant: empty text, false or a
    // null date.
    if (metaObject()->indexOfProperty(key.constData()) < 0 && dynamicPropertyNames().indexOf(key) < 0)
        contractBroken("has no control or property", name);
    return property(key.constData());
}

QObject *TModuleForm::child(const QString &name) const
{
    // Qt's findChild matches any object name when given an empty one, so an empty name is turned
    // away here.
    return name.isEmpty() ? nullptr : findChild<QObject *>(name);
}

void TModuleForm::SetText(const QString &name, const QString &text)
{
    QObject *c = child(name);
    // Combo case: findText gives -1 for text not in the list, and index -1 clears the selection,
    // so SetText("X") on a combo without "X" leaves its current text empty.
    if (auto *edit = qobject_cast<QLineEdit *>(c))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(c))
        label->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(c))
        memo->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(c))
        combo->setCurrentIndex(combo->findText(text));
    else
        setHandedValue(name, text);
}

QString TModuleForm::Text(const QString &name) const
{
    QObject *c = child(name);
    if (auto *edit = qobject_cast<QLineEdit *>(c))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(c))
        return label->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(c))
        return memo->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(c))
        return combo->currentText();
    return handedValue(name).toString();
}

void TModuleForm::SetChecked(const QString &name, bool on)
{
    // A button that is not checkable ignores setChecked, so Checked keeps returning false for it.
    if (auto *button = qobject_cast<QAbstractButton *>(child(name)))
        button->setChecked(on);
    else
        setHandedValue(name, on);
}

bool TModuleForm::Checked(const QString &name) const
{
    if (auto *button = qobject_cast<QAbstractButton *>(child(name)))
        return button->isChecked();
    return handedValue(name).toBool();
}

void TModuleForm::SetDate(const QString &name, const QDate &date)
{
    QObject *c = child(name);
    if (auto *calendar = qobject_cast<QCalendarWidget *>(c))
        calendar->setSelectedDate(date);
    else if (auto *edit = qobject_cast<QDateEdit *>(c))
        edit->setDate(date);
    else
        setHandedValue(name, date);
}

QDate TModuleForm::Date(const QString &name) const
{
    QObject *c = child(name);
    if (auto *calendar = qobject_cast<QCalendarWidget *>(c))
        return calendar->selectedDate();
    if (auto *edit = qobject_cast<QDateEdit *>(c))
        return edit->date();
    return handedValue(name).toDate();
}

void TModuleForm::SetPicture(const QString &name, const QPixmap &picture)
{
    if (auto *label = qobject_cast<QLabel *>(child(name)))
        label->setPixmap(picture);
    else
        setHandedValue(name, picture);
}

QPixmap TModuleForm::Picture(const QString &name) const
{
    if (auto *label = qobject_cast<QLabel *>(child(name)))
        return label->pixmap();
    return handedValue(name).value<QPixmap>();
}

void TModuleForm::SetControlVisible(const QString &name, bool visible)
{
    // Unlike the other setters there is no declared-property path: a missing control is always
    // reported, then the wish is kept in a map in the ControlVisibility dynamic property.
    if (auto *widget = qobject_cast<QWidget *>(child(name))) {
        widget->setVisible(visible);
        return;
    }
    contractBroken("has no control", name);
    // Example: SetControlVisible("X", false) on a form without X stores {X: false}, and
    // ControlVisible("X") then returns false.
    QVariantMap states = property(ControlVisibilityProperty).toMap();
    states.insert(name, visible);
    setProperty(ControlVisibilityProperty, states);
}

// A control the form lacks counts as visible until it was hidden.
bool TModuleForm::ControlVisible(const QString &name) const
{
    if (auto *widget = qobject_cast<QWidget *>(child(name)))
        return !widget->isHidden();
    return property(ControlVisibilityProperty).toMap().value(name, true).toBool();
}

void TModuleForm::ShowPage(const QString &pages, const QString &page)
{
    QObject *c = child(pages);
    // The page is searched among all descendants, not only inside the container; if either is
    // missing the page name becomes a handed value that CurrentPage later returns.
    auto *pageWidget = findChild<QWidget *>(page);
    if (auto *tabs = qobject_cast<QTabWidget *>(c); tabs && pageWidget)
        tabs->setCurrentWidget(pageWidget);
    else if (auto *stack = qobject_cast<QStackedWidget *>(c); stack && pageWidget)
        stack->setCurrentWidget(pageWidget);
    else
        setHandedValue(pages, page);
}

QString TModuleForm::CurrentPage(const QString &pages) const
{
    QObject *c = child(pages);
    if (auto *tabs = qobject_cast<QTabWidget *>(c); tabs && tabs->currentWidget())
        return tabs->currentWidget()->objectName();
    if (auto *stack = qobject_cast<QStackedWidget *>(c); stack && stack->currentWidget())
        return stack->currentWidget()->objectName();
    return handedValue(pages).toString();
}

void TModuleForm::FocusControl(const QString &name)
{
    // A missing control is ignored here without any report.
    if (auto *widget = qobject_cast<QWidget *>(child(name)))
        widget->setFocus();
}

TClientDataSet &TModuleForm::DataSet(const QString &name)
{
    if (auto *dataSet = findChild<TClientDataSet *>(name))
        return *dataSet;
    contractBroken("has no dataset", name);
    // Parenting the new dataset to the form makes the form own it and lets the next call with the
    // same name find and return this same, empty dataset.
    auto *dataSet = new TClientDataSet(this);
    dataSet->setObjectName(name);
    return *dataSet;
}

bool TModuleForm::Run(const QString &routine)
{
    const QByteArray name = routine.toLatin1();
    // The routine must be a no-argument slot or invokable; "Yenile" is looked up as "Yenile()". A
    // placeholder returns false here without a log line.
    if (metaObject()->indexOfMethod(QMetaObject::normalizedSignature(name + "()")) < 0) {
        contractBroken("has no routine", routine);
        return false;
    }
    // DirectConnection runs the routine at once in the caller's thread; the result is false if the
    // call could not be made.
    return QMetaObject::invokeMethod(this, name.constData(), Qt::DirectConnection);
}

void TModuleForm::showEvent(QShowEvent *event)
{
    // A form that its opener left without a size (the appointment book's
    // opener gives it 0 x 0 to lay itself out) keeps its designed size.
    if (width() < 2 * FrameBorder + 100 || height() < TitleHeight() + 2 * FrameBorder + 60)
        SetClientSize(460, 150);
    TOForm::showEvent(event);
}

void RegisterModuleForm(const QString &className, TModuleFormFactory factory)
{
    // Registering a name again replaces the earlier factory.
    factories().insert(className, std::move(factory));
}

bool ModuleFormRegistered(const QString &className)
{
    return factories().contains(className);
}

TModuleForm *CreateModuleForm(const QString &className, const QString &caption, QWidget *owner)
{
    const auto it = factories().constFind(className);
    // An empty factory is treated like none and yields the placeholder, though
    // ModuleFormRegistered reports that name as registered.
    if (it == factories().constEnd() || !*it)
        return new TModulePlaceholder(caption, owner);
    TModuleForm *form = (*it)();
    if (owner)
        form->setParent(owner, form->windowFlags());
    return form;
}

bool IsModulePlaceholder(const QWidget *form)
{
    return dynamic_cast<const TModulePlaceholder *>(form) != nullptr;
}

TModuleForm *LiveModuleForm(const QString &className)
{
    return liveForms().value(className);
}

TLiveModuleForm::TLiveModuleForm(const QString &className, TModuleForm *form)
    : className_(className), previous_(liveForms().value(className))
{
    liveForms().insert(className, form);
}

TLiveModuleForm::~TLiveModuleForm()
{
    if (previous_)
        liveForms().insert(className_, previous_);
    else
        liveForms().remove(className_);
}
