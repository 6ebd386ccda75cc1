// The active patient: the patient every patient-bound form works on.  Its key
// lives in the session (ActivePatientId) and in Hasta.ini of the program
// folder, so that it survives a restart.
#pragma once
#include <QString>

// Rewrites Hasta.ini whole: "[AKTIF_HASTA]" and "Hasta=" + ActivePatientId.
void WriteActivePatientFile();
// The deleted active patient: nobody is active, Hasta.ini stays as it is.
void ForgetActivePatient();
