// Shots of the patient file and of the definitions (users, tariffs,
// definition editors, the settings pages of the code lists and mobile
// services, the pickers), opened by their launchers over the shots' database.
#pragma once
#include "Shot.h"

#include <QString>

#include <utility>
#include <vector>

const std::vector<std::pair<QString, Builder>> &ModuleShots();
