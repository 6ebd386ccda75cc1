#include "SettingsForms.h"

#include "Lib_Ayarlar_FormAyarlar.h"
#include "Lib_Ayarlar_FormSMSHesabi.h"
#include "ModuleForm.h"
#include "SettingsAppointmentPage.h"
#include "SettingsClinicPage.h"
#include "SettingsColourPage.h"
#include "SettingsMessagingPage.h"

namespace {

template <class Form> void registerForm()
{
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

template <class Page> void registerPage(const char *name)
{
    RegisterSettingsPage(QLatin1String(name), [](TLib_Ayarlar_FormAyarlar &form) { return new Page(form); });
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
    registerPage<TSettingsColourPage>("TabRernkler");
}
