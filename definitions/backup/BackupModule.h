// The backup module's part in the program's start: its forms for the
// launchers and the load of the default data for the login's first run.
#pragma once

// Called once at start, before the first login (app/main.cpp, test mains).
void RegisterBackupForms();
