/*
 * Registers each editor form under its class name with a factory that creates a new form each time
 * it is called. registerForm reads that name from staticMetaObject, so each form is found by the
 * name its class gives to Qt's meta-object system.
 */
#include "DefinitionEditors.h"

#include "AddressEditors.h"
#include "DefinitionLists.h"

namespace {

template <class Form> void registerForm()
{
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

} // namespace

void RegisterDefinitionEditors()
{
    registerForm<TLib_Utilities_FormTanim>();
    registerForm<TLib_Utilities_FormTanimEkle>();
    registerForm<TLib_Ayarlar_FormTanimlama>();
    registerForm<TLib_Ayarlar_FormYeniTanim>();
    registerForm<TLib_Ayarlar_FormAnket>();
    registerForm<TLib_Ayarlar_FormTedaviDurum>();
    registerForm<TLib_Ayarlar_FormOdemeDurumuEkle>();
    registerForm<TLib_Utilities_FormAlanEkle>();
    registerForm<TLib_Utilities_FormMemo>();
    registerForm<TLib_Ayarlar_FormYeniIl>();
    registerForm<TLib_Ayarlar_FormYeniIlce>();
    registerForm<TLib_Ayarlar_FormYeniMahalle>();
    registerForm<TLib_Ayarlar_FormUnit>();
    registerForm<TLib_Ayarlar_FormHastaGrubuEkle>();
}
