/*
 * Creates a named, shortcut-bearing action on a form together with its fixed-size button appended
 * to a layout row.
 */
#include "PatientButtons.h"

#include "OBitBtn.h"

#include <QAction>
#include <QHBoxLayout>

TOBitBtn *AddActionButton(QWidget *form, QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name,
                          const QKeySequence &key, int width)
{
    auto *a = new QAction(caption, form);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    // Adding the action to the form lets its shortcut work in the form's window, not only through
    // the button.
    form->addAction(a);
    auto *b = new TOBitBtn(parent);
    // mid(6) drops the six-letter "Action" prefix, so "ActionKapat" gives "ButtonKapat".
    b->setObjectName(QStringLiteral("Button") + QLatin1String(name).mid(6));
    b->SetAction(a);
    b->setFixedSize(width, 32);
    row->addWidget(b);
    return b;
}
