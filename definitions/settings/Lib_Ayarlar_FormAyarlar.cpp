/*
 * Builds the settings form from the Menu table. Each entry gives a button on the left, with a bold
 * group heading above it when it has one, and a page in the stack when CreateSettingsPage makes
 * one for it. A press finds the entry by button name and either brings its page to the front and
 * calls Enter, or runs the named action. When neither exists, it opens a module form named after
 * the page. The data the pages share is loaded on the first show only: the clinic row, the
 * DOKTOR_PRIM_AYARLARI row, and the SMS and appointment row filters.
 */
#include "Lib_Ayarlar_FormAyarlar.h"

#include "DataSets.h"
#include "Launchers.h"
#include "Database.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "Session.h"
#include "SettingsPages.h"
#include "SettingsRows.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLocale>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One menu row. Button is both the widget's object name and the key that Press looks up. Page is a
// page name for CreateSettingsPage or an action name for RunSettingsAction.
struct TMenuEntry {
    const char *Heading; // the heading that starts a group, else nullptr
    const char *Button;
    const char *Caption;
    const char *Page; // the page shown, or the action run
};

// The array order is the on-screen order, and each non-null Heading starts a group above its
// button. entryOf returns the first match, so button names are expected to be unique.
const TMenuEntry Menu[] = {
    {"TANIMLAMALAR", "B1", "Ücret Tarife Tanım#>>", "TabTarife"},
    {nullptr, "OBitBtn61", "Anket Tanımlama#>>", "TabAnket"},
    {nullptr, "btnTedaviDurum", "Tedavi Durum Tanım#>>", "TabTedaviDurumu"},
    {nullptr, "OBitBtn3", "Hasta Grupları Tanım#>>", "TabHastaGruplari"},
    {nullptr, "OBitBtn15", "Ödeme Durum Tanım#>>", "TabOdemeDurumu"},
    {nullptr, "OBitBtn57", "İşlem Grupları Tanım#>>", "TabIslemGrup"},
    {nullptr, "OBitBtn52", "Hasta Sözleşme Tanım#>>", "TabSozlesme"},
    {nullptr, "ButtonUnitler", "Ünit Tanımlama#>>", "TabUnit"},
    {nullptr, "B3", "Ülke - İl - İlçe Tanım#>>", "TabIL"},
    {nullptr, "ButtonSubeler", "Şube Tanımlama#>>", "TabSubeler"},
    {nullptr, "ButtonDil", "Bakanlık Tanımları#>>", "TabOtomatik"},
    {"AYARLAR", "B5", "Klinik Bilgileri#>>", "TabKlinik"},
    {nullptr, "ButtonSMS", "SMS-MAIL Ayarları#>>", "TabSMS"},
    {nullptr, "ButtonRandevu", "Randevu Ayarları#>>", "TabRandevu"},
    {nullptr, "OBitBtn16", "Renk Ayarları#>>", "TabRernkler"},
    {nullptr, "btnMobil", "Mobil Ayarlar#>>", "TabMobil"},
    {nullptr, "OBitBtn39", "Düzelt&Hızlandır#>>", "TableRepair"},
};

// A linear search over Menu that returns nullptr for an unknown name, which Press then ignores.
const TMenuEntry *entryOf(const QString &button)
{
    for (const TMenuEntry &e : Menu)
        if (button == QLatin1String(e.Button))
            return &e;
    return nullptr;
}

// Takes the caption up to its first '#': "Düzelt&Hızlandır#>>" gives "Düzelt&Hızlandır". A caption
// without '#' comes back whole.
QString captionOf(const TMenuEntry &e)
{
    return QString::fromUtf8(e.Caption).section(QLatin1Char('#'), 0, 0);
}

} // namespace

TLib_Ayarlar_FormAyarlar::TLib_Ayarlar_FormAyarlar(QWidget *parent) : TModuleForm(4, parent)
{
    SetCaption(QStringLiteral("AYARLAR VE SABİTLER"));
    SetClientSize(990, 560);
    DataSetKartKlinik = OwnDataSet(this, "DataSetKartKlinik");
    DataSet_Ayarlar = OwnDataSet(this, "DataSet_Ayarlar");

    auto *menu = new QVBoxLayout;
    menu->setSpacing(2);
    for (const TMenuEntry &e : Menu) {
        if (e.Heading) {
            auto *heading = new TOLabel(Client());
            heading->SetCaption(QString::fromUtf8(e.Heading));
            heading->setFont(ComponentFont(QFont::Bold));
            heading->Tag = 5;
            menu->addSpacing(4);
            menu->addWidget(heading);
        }
        auto *button = new TOBitBtn(Client());
        button->setObjectName(QLatin1String(e.Button));
        button->SetCaption(QString::fromUtf8(e.Caption));
        button->SetTovekButtonStyle(Tovek_BsMenu);
        button->setFixedSize(196, 24);
        const QString name = QLatin1String(e.Button);
        // The name is captured by value, so each button's lambda keeps its own entry's name after
        // the loop variable is gone.
        connect(button, &QAbstractButton::clicked, this, [this, name] { Press(name); });
        menu->addWidget(button);
    }
    menu->addStretch(1);
    Esc = new QAction(QStringLiteral("Kapat#"), this);
    Esc->setObjectName(QStringLiteral("Esc"));
    Esc->setShortcut(Qt::Key_Escape);
    addAction(Esc);
    // Escape and the close button share this one action, so both reject the dialog.
    connect(Esc, &QAction::triggered, this, &QDialog::reject);
    auto *close = new TOBitBtn(Client());
    close->setObjectName(QStringLiteral("OBitBtn2"));
    close->SetAction(Esc);
    close->setFixedSize(196, 30);
    menu->addWidget(close);

    PageMenu = new QStackedWidget(Client());
    PageMenu->setObjectName(QStringLiteral("PageMenu"));
    // The blank page is added before any menu page, so it is index 0 and stays on screen until a
    // button is pressed.
    auto *blank = new QWidget(PageMenu);
    blank->setObjectName(QStringLiteral("TabBos"));
    auto *blankTitle = new TOLabel(blank);
    blankTitle->SetCaption(QStringLiteral("AYARLAR VE SABİTLER"));
    blankTitle->setFont(ComponentFont(QFont::Bold));
    blankTitle->setAlignment(Qt::AlignCenter);
    auto *blankLine = new TOLabel(blank);
    blankLine->SetCaption(QStringLiteral("Soldaki menüden bir bölüm seçiniz."));
    blankLine->setAlignment(Qt::AlignCenter);
    auto *blankColumn = new QVBoxLayout(blank);
    blankColumn->addStretch(1);
    blankColumn->addWidget(blankTitle);
    blankColumn->addWidget(blankLine);
    blankColumn->addStretch(1);
    PageMenu->addWidget(blank);
    for (const TMenuEntry &e : Menu) {
        const QString name = QLatin1String(e.Page);
        // An entry gets no page when CreateSettingsPage returns null; Press later tries such names
        // as actions.
        if (TSettingsPage *page = CreateSettingsPage(name, *this)) {
            pages_.insert(name, page);
            PageMenu->addWidget(page);
        }
    }

    auto *row = new QHBoxLayout(Client());
    row->setContentsMargins(4, 4, 4, 4);
    row->addLayout(menu);
    row->addWidget(PageMenu, 1);
}

TSettingsPage *TLib_Ayarlar_FormAyarlar::Page(const QString &name) const
{
    // QHash::value returns nullptr for a name that has no page.
    return pages_.value(name);
}

void TLib_Ayarlar_FormAyarlar::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // showEvent fires on every show, and the flag limits the caption suffix and the data loading
    // to the first one.
    if (opened_)
        return;
    opened_ = true;
    SetCaption(Caption() + QStringLiteral(" (") + SessionUserName + QLatin1Char(')'));
    // findChild searches all descendants, so it finds the branch panel on the clinic page. When no
    // such page exists, nothing is shown or hidden.
    if (QWidget *panel = findChild<QWidget *>(QStringLiteral("PanelSubeKendiAyar")))
        panel->setVisible(BranchesInUse);
    DataSetOpen(*DataSetKartKlinik, QStringLiteral("Select * From KARTKLINIK  Where ROWNO = '0'"));
    // Gives an empty string when the clinic row failed to open or is empty, so the filters are
    // built from empty flags rather than from a field of an empty set.
    const auto clinic = [this](const char *field) {
        return DataSetKartKlinik->Active() && !DataSetKartKlinik->IsEmpty()
                   ? DataSetKartKlinik->FieldByName(QLatin1String(field))->AsString()
                   : QString();
    };
    // The filters are fixed here for the life of this form. A change to KENDISMS or KENDIRANDEVU
    // saved on the clinic page reaches them only in a later opening of the form.
    const TSettingsRowFilters filters = SettingsRowFilters(SessionBranchId, clinic("KENDISMS"), clinic("KENDIRANDEVU"));
    SmsRowFilter = filters.Sms;
    AppointmentRowFilter = filters.Appointment;
    DataSetOpen(*DataSet_Ayarlar, QStringLiteral("select * from DOKTOR_PRIM_AYARLARI Where ROWNO = '0'"));
}

void TLib_Ayarlar_FormAyarlar::Press(const QString &buttonName)
{
    const TMenuEntry *entry = entryOf(buttonName);
    if (!entry)
        return;
    const QString name = QLatin1String(entry->Page);
    // The page comes to the front before Enter, so Enter loads into the page the user now sees.
    // Pressing the same button again reloads it.
    if (TSettingsPage *page = Page(name)) {
        PageMenu->setCurrentWidget(page);
        page->Enter();
        return;
    }
    // When RunSettingsAction does not know the name, a module form named "TLib_Ayarlar_" plus the
    // page name opens, titled with the caption before '#'.
    if (!RunSettingsAction(name, *this))
        openPlaceholder(captionOf(*entry), name);
}

void TLib_Ayarlar_FormAyarlar::openPlaceholder(const QString &caption, const QString &pageName)
{
    // Upper-casing in the Turkish locale maps i to İ, so "Klinik" becomes "KLİNİK" rather than
    // "KLINIK".
    RunModuleForm(QStringLiteral("TLib_Ayarlar_") + pageName, QLocale(QLocale::Turkish).toUpper(caption), nullptr,
                  nullptr, this);
}
