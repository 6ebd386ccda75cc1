#include "DefinitionForms.h"

#include "Lib_Search_HizliHasta.h"
#include "Lib_Search_ICD10Sec.h"
#include "Lib_Search_KulaniciSec.h"
#include "Lib_Search_PersonelSec.h"
#include "Lib_Search_TedaviSec.h"
#include "ListPickers.h"
#include "ModuleForm.h"

namespace {

template <class Form> void registerForm()
{
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

} // namespace

void RegisterDefinitionForms()
{
    registerForm<TLib_Search_FormDoktorBul>();
    registerForm<TLib_Search_FormSigortaKurum>();
    registerForm<TLib_Search_FormCikisSekliSec>();
    registerForm<TLib_Search_FormVakaTuruSec>();
    registerForm<TLib_Search_FormHastaGrubuSec>();
    registerForm<TLib_Search_FormDentalLabBul>();
    registerForm<TLib_Search_FormTarifeSec>();
    registerForm<TLib_Search_FormIslemSec>();
    registerForm<TLib_Search_FormAnketBul>();
    registerForm<TLib_Search_FormPersonelSec>();
    registerForm<TLib_Search_FormKulaniciSec>();
    registerForm<TLib_Search_FormICD10Sec>();
    registerForm<TLib_Search_FormTedaviSec>();
    registerForm<TLib_Search_FormHizliHasta>();
}
