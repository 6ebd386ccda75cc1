// Registers the patient file's forms with the core's launchers.
#pragma once

void RegisterPatientForms();
