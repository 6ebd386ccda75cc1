// The button rows of the patient forms: each button runs an action of the
// form that also answers its shortcut.
#pragma once
#include <QKeySequence>
#include <QString>

class QHBoxLayout;
class QWidget;
class TOBitBtn;

// The action `name` ("ActionX") of `form` with `key`, and its button
// "ButtonX" of `width` on `parent` at the end of `row`.
TOBitBtn *AddActionButton(QWidget *form, QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name,
                          const QKeySequence &key, int width);
