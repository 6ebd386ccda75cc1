/*
 * Registers the settings part of the program with the shell: two forms under their Qt class names,
 * the settings pages under their tab names, and one table-repair action. Pages from this folder
 * take the settings form in their constructor. Pages from other folders are built without it and
 * wrapped in THostedSettingsPage, together with an optional member function that runs when their
 * menu entry is chosen.
 */
#include "SettingsForms.h"

#include "Lib_Ayarlar_FormAyarlar.h"
#include "Lib_Ayarlar_FormSMSHesabi.h"
#include "ModuleForm.h"
#include "SettingsAppointmentPage.h"
#include "SettingsClinicPage.h"
#include "SettingsColourPage.h"
#include "SettingsMessagingPage.h"
#include "DefinitionPages.h"
#include "RepairPages.h"
#include "TariffPage.h"

namespace {

template <class Form> void registerForm()
{
    // The key is the class name generated by moc, so renaming a form class changes the name the
    // shell looks it up by.
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

template <class Page> void registerPage(const char *name)
{
    RegisterSettingsPage(QLatin1String(name), [](TLib_Ayarlar_FormAyarlar &form) { return new Page(form); });
}

// A page of another sub-folder; `enter` (may be null) runs on its menu entry.
template <class Page> void hostPage(const char *name, void (Page::*enter)() = nullptr)
{
    // The name pointer is captured, not copied, so it must outlive the factory; every call here
    // passes a string literal.
    RegisterSettingsPage(QLatin1String(name), [name, enter](TLib_Ayarlar_FormAyarlar &form) -> TSettingsPage * {
        // The hosted page itself never sees the form; only the wrapper gets it.
        auto *page = new Page;
        std::function<void()> run;
        // Without an enter function, run stays empty, as it does for TMinistryPage and
        // TMobilePage.
        if (enter)
            run = [page, enter] { (page->*enter)(); };
        return new THostedSettingsPage(form, QLatin1String(name), page, std::move(run));
    });
}

} // namespace

void RegisterSettingsForms()
{
    registerForm<TLib_Ayarlar_FormAyarlar>();
    registerForm<TLib_Ayarlar_FormSMSHesabi>();
    // One line per page; a page not listed opens the shared placeholder.
    registerPage<TSettingsClinicPage>("TabKlinik");
    registerPage<TSettingsMessagingPage>("TabSMS");
    registerPage<TSettingsAppointmentPage>("TabRandevu");
    // Each key here is the same name the page passes to TSettingsPage, such as "TabRernkler" for
    // the colour page.
    registerPage<TSettingsColourPage>("TabRernkler");
    // The tariff page runs B1Click on entry rather than an Enter method.
    hostPage<TTariffPage>("TabTarife", &TTariffPage::B1Click);
    hostPage<TSurveyPage>("TabAnket", &TSurveyPage::Enter);
    hostPage<TTreatmentStatePage>("TabTedaviDurumu", &TTreatmentStatePage::Enter);
    hostPage<TPatientGroupPage>("TabHastaGruplari", &TPatientGroupPage::Enter);
    hostPage<TPaymentStatePage>("TabOdemeDurumu", &TPaymentStatePage::Enter);
    hostPage<TProcedureGroupPage>("TabIslemGrup", &TProcedureGroupPage::Enter);
    hostPage<TContractItemPage>("TabSozlesme", &TContractItemPage::Enter);
    hostPage<TUnitPage>("TabUnit", &TUnitPage::Enter);
    hostPage<TProvincePage>("TabIL", &TProvincePage::Enter);
    hostPage<TBranchPage>("TabSubeler", &TBranchPage::Enter);
    hostPage<TMinistryPage>("TabOtomatik");
    hostPage<TMobilePage>("TabMobil");
    // This is an action, not a page: choosing it runs the table repair with the form's SMS row
    // filter as it stands at that moment.
    RegisterSettingsAction(QStringLiteral("TableRepair"),
                           [](TLib_Ayarlar_FormAyarlar &form) { RepairTablesClick(form.SmsRowFilter); });
}
