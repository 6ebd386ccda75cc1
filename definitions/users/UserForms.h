// The form classes of the user editor by the names the launchers open them with.
#pragma once

// Registers the users form and the password change with the core's
// module-form registry.  The program calls it once at start-up, each test
// program before its tests; calling it again changes nothing.
void RegisterUserForms();
