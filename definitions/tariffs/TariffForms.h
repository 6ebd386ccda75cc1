// The form classes of the tariff dialogs by the names the launchers open them with.
#pragma once

// Registers the tariff dialogs with the core's module-form registry; calling
// it again changes nothing.
void RegisterTariffForms();
