// Makes a test fail when a launcher hands a module form a name the form
// does not have (the "tovek.launch" log category of the module forms).
#pragma once

void FailTestsOnBrokenLaunchContracts();
