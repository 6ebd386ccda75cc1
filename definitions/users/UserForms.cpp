/*
 * Registers each user-editor form class under its Qt meta-object class name, with a factory that
 * creates a new instance.
 */
#include "UserForms.h"

#include "Lib_Kullanici_FormKullanici.h"
#include "ModuleForm.h"
#include "UserPasswordChange.h"

namespace {

template <class Form> void registerForm()
{
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

} // namespace

void RegisterUserForms()
{
    registerForm<TLib_Kullanici_FormKullanici>();
    registerForm<TFormUserPasswordChange>();
}
