// Registers the appointment module's forms with the core's launchers.
#pragma once

void RegisterAppointmentForms();
