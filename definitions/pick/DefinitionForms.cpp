/*
 * Makes the module's pick and search dialogs creatable by name. Each form class is registered
 * under the class name from its Qt meta-object, together with a factory that builds a new instance
 * through the default constructor. A launcher that asks the module-form registry for that name
 * gets a fresh dialog on every request. RegisterDefinitionForms lists the classes one by one, so a
 * dialog class added to this module can be opened by name only once a registerForm line for it
 * appears here.
 */
#include "DefinitionForms.h"

#include "AccountPickers.h"
#include "Lib_Search_Barkod.h"
#include "Lib_Search_DijitalForm.h"
#include "Lib_Search_HastaDetayi.h"
#include "Lib_Search_HizliHasta.h"
#include "Lib_Search_ICD10Sec.h"
#include "Lib_Search_KulaniciSec.h"
#include "Lib_Search_PersonelSec.h"
#include "Lib_Search_TedaviSec.h"
#include "ListPickers.h"
#include "Lib_Search_Puanlandir.h"
#include "ModuleForm.h"
#include "ProcedurePickers.h"
#include "StockPickers.h"

namespace {

// Form needs its own Q_OBJECT, or className() returns the base class's name and several forms
// would share one key. The lambda captures nothing, so each call builds a separate Form with no
// parent.
template <class Form> void registerForm()
{
    RegisterModuleForm(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}

} // namespace

// The order here is only the order of registration. The classes come from several headers, and the
// Search-named and Muhasebe-named classes are registered the same way.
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
    registerForm<TLib_Search_FormSubeSec>();
    registerForm<TLib_Search_FormKasaSec>();
    registerForm<TLib_Search_Form_CekSec>();
    registerForm<TLib_Search_Form_SenetSec>();
    registerForm<TLib_Search_FormBankaSec>();
    registerForm<TLib_Search_Form_PosSec>();
    registerForm<TLib_Search_FormTaksitSec>();
    registerForm<TLib_Search_FormUstHesapSec>();
    registerForm<TLib_Search_FormGenelCariSec>();
    registerForm<TLib_Search_FormFirmaAvansSec>();
    registerForm<TLib_Search_FormMedikalSec>();
    registerForm<TLib_Search_FormCariSec>();
    registerForm<TLib_Search_FormAnlasmaliKurumSec>();
    registerForm<TLib_Search_FormKurumRehber>();
    registerForm<TLib_Search_FormCariKartSec>();
    registerForm<TLib_Search_FormStokBul>();
    registerForm<TLib_Search_FormUlkesec>();
    registerForm<TLib_Search_FormIlIlceSec>();
    registerForm<TLib_Search_FormDemirbasBul>();
    registerForm<TLib_Search_FormBakimSterilBul>();
    registerForm<TLib_Muhasebe_FormSterilAdet>();
    registerForm<TLib_Muhasebe_FormDepoSec>();
    registerForm<TLib_Search_FormIslemAra>();
    registerForm<TLib_Search_FormDentalLabIslemBul>();
    registerForm<TLib_Search_FormPuanlandir>();
    registerForm<TLib_Search_FormHastaDetayi>();
    registerForm<TLib_Search_FormDijitalForm>();
    registerForm<TLib_Search_FormDijitalFormAll>();
    registerForm<TLib_Search_FormBarkod>();
}
