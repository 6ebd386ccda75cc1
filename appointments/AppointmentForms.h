// Registers the appointment module's forms with the core's launchers and
// puts the template sender behind the SMS of earlier modules.
#pragma once

void RegisterAppointmentForms();
