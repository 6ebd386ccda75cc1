/*
 * Registers each tariff form under its Qt class name, with a factory that creates a new instance
 * with no parent.
 */
#include "TariffForms.h"

#include "Lib_Ayarlar_FormTarifeAktar.h"
#include "Lib_Ayarlar_FormTarifeExcel.h"
#include "Lib_Ayarlar_FormTarifeNames.h"
#include "Lib_Ayarlar_FormTarifeServis.h"
#include "Lib_Ayarlar_FormYeniTarife.h"
#include "ModuleForm.h"
#include "ProcedureLinkForms.h"

namespace {

template <class Form> void registerForm()
{
    // For example, the key for TLib_Ayarlar_FormTarifeNames is the text
    // "TLib_Ayarlar_FormTarifeNames". Each call of the factory makes a fresh form.
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

} // namespace

void RegisterTariffForms()
{
    registerForm<TLib_Ayarlar_FormYeniTarife>();
    registerForm<TLib_Ayarlar_FormTarifeNames>();
    registerForm<TLib_Ayarlar_Form_AkarimMenusu>();
    registerForm<TLib_Ayarlar_FormTarifeAktar>();
    registerForm<TLib_Ayarlar_FormTarifeExcel>();
    registerForm<TLib_Ayarlar_FormTarifeServis>();
    registerForm<TLib_Ayarlar_FormIslemGrup>();
    registerForm<TLib_Ayarlar_FormIslemSozlesme>();
}
