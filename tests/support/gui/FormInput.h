// Reading a column of a form's dataset and typing into its controls, as the
// form tests do.
#pragma once
#include "DataSets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

// The texts of `field` in every row, in the dataset's order; none for a closed dataset.
inline QStringList column(const TClientDataSet &ds, const QString &field)
{
    QStringList values;
    if (!ds.Active())
        return values;
    const int f = ds.FieldByName(field)->Index();
    for (int i = 0; i < ds.RecordCount(); ++i)
        values << ds.CellText(i, f);
    return values;
}

// Types `text` key by key, letters outside ASCII too.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// The same into `widget` after giving it the focus, as the user does.
inline void focusAndType(QWidget *widget, const QString &text)
{
    widget->setFocus();
    typeText(widget, text);
}
