/*
 * Registers the appointment book form under its Qt class name with a factory that creates it, then
 * installs template sending.
 */
#include "AppointmentForms.h"

#include "Lib_Planner_FormRandevuDefteri.h"
#include "ModuleForm.h"
#include "TemplateSending.h"

void RegisterAppointmentForms()
{
    RegisterModuleForm(QString::fromLatin1(TLib_Planner_FormRandevuDefteri::staticMetaObject.className()),
                       [] { return new TLib_Planner_FormRandevuDefteri; });
    InstallTemplateSending();
}
