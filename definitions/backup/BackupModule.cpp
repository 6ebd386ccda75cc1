/*
 * Registers the backup form with the launchers and installs the loader of the shipped default
 * data.
 */
#include "BackupModule.h"

#include "Launchers.h"
#include "Lib_Backup_FormYedekleme.h"
#include "Login.h"
#include "ModuleForm.h"

void RegisterBackupForms()
{
    RegisterModuleForm(QStringLiteral("TLib_Backup_FormYedekleme"), [] { return new TLib_Backup_FormYedekleme; });
    // The flag is cleared first, so the loader reports success only if opening the backup sets it
    // again.
    SetShippedDefaultDataLoader([] {
        TLib_Backup_FormYedekleme::DefaultDataLoaded = false;
        OpenBackup(QStringLiteral("Tam"), QStringLiteral("MYSQL"), QStringLiteral("DefaultData"));
        return TLib_Backup_FormYedekleme::DefaultDataLoaded;
    });
}
