// What the pick dialog tests share: ticking rows and running a dialog
// through its launcher with an action inside it.
#pragma once
#include "DataSets.h"
#include "FormInput.h"
#include "NextModal.h"
#include "PickDialog.h"
#include "PickLaunchers.h"

#include <functional>

// Ticks the rows of `list` whose `field` is one of `values`.
inline void tick(TClientDataSet &list, const QString &field, const QStringList &values)
{
    for (list.First(); !list.Eof(); list.Next())
        if (values.contains(list.FieldByName(field)->AsString())) {
            list.Edit();
            list.FieldByName(QStringLiteral("CHECKBOX"))->SetAsString(QStringLiteral("True"));
            list.Post();
        }
    list.First();
}

struct TRun {
    bool chosen = false;
    TClientDataSet selection;
    QString chosenIds;
};

// Opens dialog `className` with the given properties; `act` works in it.
template <class Form>
void run(TRun &out, const char *className, const char *selectionName, TPickAnswer answer,
         const QList<std::pair<const char *, QString>> &inputs, std::function<void(Form *)> act)
{
    ActOnNextModalOf<Form>(std::move(act));
    out.chosen = RunPickDialog(
        {QString::fromLatin1(className), QString(), QString::fromLatin1(selectionName), TPickCopy::OnSuccess, answer},
        &out.selection,
        [&](TModuleForm &f) {
            for (const auto &[name, value] : inputs)
                f.setProperty(name, value);
        },
        [&](TModuleForm &f, bool) { out.chosenIds = f.property("ChosenIds").toString(); });
}

// The same for a dialog that answers by ResultText.
template <class Form>
void run(TRun &out, const char *className, const char *selectionName,
         const QList<std::pair<const char *, QString>> &inputs, std::function<void(Form *)> act)
{
    run<Form>(out, className, selectionName, TPickAnswer::ResultText, inputs, std::move(act));
}
