// Registers the treatment chart's forms with the core's launchers.
#pragma once

void RegisterTreatmentForms();
