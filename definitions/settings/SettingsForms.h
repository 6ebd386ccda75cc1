// Registers the settings form, its pages and the SMS balance dialog with the shell.
#pragma once

void RegisterSettingsForms();
