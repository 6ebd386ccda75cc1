// The form classes of this module by the names the launchers open them with.
#pragma once

// Registers every form class of the module with the core's module-form
// registry.  The program calls it once at start-up, each test program before
// its tests; calling it again changes nothing.
void RegisterDefinitionForms();
