// The definition editors, address editors and the dental unit and patient
// group cards by the names the launchers and the settings pages open them with.
#pragma once

// Registers every form class of this folder with the module-form registry;
// calling it again changes nothing.
void RegisterDefinitionEditors();
