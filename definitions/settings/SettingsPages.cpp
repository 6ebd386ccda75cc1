/*
 * Keeps two registries keyed by name, one of page factories and one of menu actions. Each is a
 * function-local static hash that the Register calls fill and that CreateSettingsPage and
 * RunSettingsAction read. Also builds the frame every page shares: a column holding an optional
 * bold header band over a body widget that the page fills. Captioned boxes stack a smaller band
 * over a form layout of caption and control rows. THostedSettingsPage puts a finished widget into
 * that body with no band and forwards Enter to its stored callback.
 */
#include "SettingsPages.h"

#include "OLabel.h"
#include "OPanel.h"

#include <QFormLayout>
#include <QHash>
#include <QVBoxLayout>

namespace {

// The hash is a function-local static, so it exists before any start-up registration reaches it,
// whatever order the modules initialise in.
QHash<QString, TSettingsPageFactory> &pageFactories()
{
    static QHash<QString, TSettingsPageFactory> all;
    return all;
}

QHash<QString, TSettingsAction> &actions()
{
    static QHash<QString, TSettingsAction> all;
    return all;
}

// Page titles (28 pixels high) and box captions (22) both use this: a header-styled panel holding
// one bold label with 8-pixel side margins.
TOPanel *headerBand(QWidget *parent, const QString &caption, int height)
{
    auto *band = new TOPanel(parent);
    band->SetTovekBrushStyle(Tovek_brsHeader);
    band->SetTovekBorderStyle(Tovek_bsClient);
    band->setFixedHeight(height);
    auto *label = new TOLabel(band);
    label->SetCaption(caption);
    label->setFont(ComponentFont(QFont::Bold));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(label);
    return band;
}

} // namespace

TSettingsPage::TSettingsPage(TLib_Ayarlar_FormAyarlar &form, const QString &name, const QString &title)
    : form_(form), body_(new QWidget(this))
{
    setObjectName(name);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // An empty title gives no band, so hosted pages that bring their own title do not get a second
    // one.
    if (!title.isEmpty())
        column->addWidget(headerBand(this, title, 28));
    // Stretch factor 1 gives the body all the height the band leaves.
    column->addWidget(body_, 1);
}

THostedSettingsPage::THostedSettingsPage(TLib_Ayarlar_FormAyarlar &form, const QString &name, QWidget *page,
                                         std::function<void()> enter)
    : TSettingsPage(form, name, QString()), enter_(std::move(enter))
{
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

void THostedSettingsPage::Enter()
{
    if (enter_)
        enter_();
}

void RegisterSettingsPage(const QString &name, TSettingsPageFactory factory)
{
    // insert replaces an earlier factory of the same name, so the last registration of a name
    // wins.
    pageFactories().insert(name, std::move(factory));
}

TSettingsPage *CreateSettingsPage(const QString &name, TLib_Ayarlar_FormAyarlar &form)
{
    const auto it = pageFactories().constFind(name);
    // A name registered with an empty function counts as unknown and yields nullptr, so an empty
    // std::function, which would throw bad_function_call, is never called.
    return it == pageFactories().constEnd() || !*it ? nullptr : (*it)(form);
}

void RegisterSettingsAction(const QString &name, TSettingsAction action)
{
    actions().insert(name, std::move(action));
}

bool RunSettingsAction(const QString &name, TLib_Ayarlar_FormAyarlar &form)
{
    const auto it = actions().constFind(name);
    // As in CreateSettingsPage, an empty function counts as unregistered and returns false instead
    // of being called.
    if (it == actions().constEnd() || !*it)
        return false;
    (*it)(form);
    return true;
}

TSettingsBox MakeSettingsBox(QWidget *parent, const QString &caption)
{
    auto *box = new TOPanel(parent);
    box->SetTovekBorderStyle(Tovek_bsClient);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(1, 1, 1, 4);
    column->setSpacing(4);
    column->addWidget(headerBand(box, caption, 22));
    auto *rows = new QFormLayout;
    rows->setContentsMargins(6, 0, 6, 0);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(3);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addLayout(rows);
    // The stretch under the rows keeps them packed at the top when the box is taller than its
    // content.
    column->addStretch(1);
    return {box, rows};
}

void AddSettingsRow(const TSettingsBox &box, const QString &caption, QWidget *control)
{
    box.Rows->addRow(NewCaption(box.Box, caption), control);
}
