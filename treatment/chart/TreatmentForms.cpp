/*
 * Registers the main chart form under its class name, with a factory that creates it.
 */
#include "TreatmentForms.h"

#include "Lib_Tedavi_Form_Main.h"
#include "ModuleForm.h"

void RegisterTreatmentForms()
{
    RegisterModuleForm(QString::fromLatin1(TLib_Tedavi_Form_Main::staticMetaObject.className()),
                       [] { return new TLib_Tedavi_Form_Main; });
}
