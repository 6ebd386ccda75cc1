/*
 * Makes five patient forms creatable by class name, so core launchers can build them. Each
 * registration pairs the form's Qt class name with a factory that returns a new instance.
 */
#include "PatientForms.h"

#include "Lib_HastaTakip_FormHastaEtiketBas.h"
#include "Lib_HastaTakip_FormHastaKarti.h"
#include "Lib_HastaTakip_FormHastaTakibi.h"
#include "Lib_HastaTakip_Form_DosyaNoFormat.h"
#include "Lib_Search_HastaBul.h"
#include "ModuleForm.h"

namespace {

template <class Form> void registerForm()
{
    // The key is the class name from Qt's meta-object, so it follows any rename of the class.
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

} // namespace

void RegisterPatientForms()
{
    registerForm<TLib_HastaTakip_FormHastaTakibi>();
    registerForm<TLib_HastaTakip_FormHastaKarti>();
    registerForm<TLib_Search_FormHastaBul>();
    registerForm<TLib_HastaTakip_Form_DosyaNoFormat>();
    registerForm<TLib_HastaTakip_FormHastaEtiketBas>();
}
