// The pages of the settings form "AYARLAR VE SABİTLER".  Each page is a
// widget of its own that the form makes through the page registry when it
// is created, under the name its menu entry shows (TabKlinik, TabSMS, …);
// a menu entry whose page nobody registered opens the shared placeholder.
// A module adds its page with one RegisterSettingsPage call at start-up.
#pragma once
#include <QWidget>

#include <functional>

class TLib_Ayarlar_FormAyarlar;
class TOPanel;
class QFormLayout;
class QGridLayout;

class TSettingsPage : public QWidget {
    Q_OBJECT
  public:
    // A page named `name` (the object name the form shows it by) with its
    // title band; none for an empty title.
    TSettingsPage(TLib_Ayarlar_FormAyarlar &form, const QString &name, const QString &title);

    TLib_Ayarlar_FormAyarlar &Form() const { return form_; }
    // Loads the page's data when its menu entry is pressed, before it is shown.
    virtual void Enter() {}

  protected:
    // The area under the title band; the page lays its controls out in it.
    QWidget *Body() const { return body_; }

  private:
    TLib_Ayarlar_FormAyarlar &form_;
    QWidget *body_;
};

// A page built in another sub-folder (tariffs, definition lists, code lists,
// mobile services) that brings its own title: hosted whole, `enter` run when
// its menu entry is pressed.
class THostedSettingsPage : public TSettingsPage {
  public:
    THostedSettingsPage(TLib_Ayarlar_FormAyarlar &form, const QString &name, QWidget *page,
                        std::function<void()> enter);
    void Enter() override;

  private:
    std::function<void()> enter_;
};

using TSettingsPageFactory = std::function<TSettingsPage *(TLib_Ayarlar_FormAyarlar &form)>;
// The form makes page `name` with `factory` from now on.
void RegisterSettingsPage(const QString &name, TSettingsPageFactory factory);
// A new page `name` for `form`, or nullptr when none is registered.
TSettingsPage *CreateSettingsPage(const QString &name, TLib_Ayarlar_FormAyarlar &form);

// A menu entry that shows no page (the table repair): `name` runs `action`.
using TSettingsAction = std::function<void(TLib_Ayarlar_FormAyarlar &form)>;
void RegisterSettingsAction(const QString &name, TSettingsAction action);
// Runs the action `name`; false when none is registered.
bool RunSettingsAction(const QString &name, TLib_Ayarlar_FormAyarlar &form);

// A captioned box of a page: its header band and, under it, a form layout
// of caption and control rows.
struct TSettingsBox {
    QWidget *Box;
    QFormLayout *Rows;
};
TSettingsBox MakeSettingsBox(QWidget *parent, const QString &caption);
// A row "caption  control" of a box.
void AddSettingsRow(const TSettingsBox &box, const QString &caption, QWidget *control);
