// Makes a test fail when a launcher hands a module form a name the form
// does not have (the "tovek.launch" log category of the module forms).
// The test mains install it; a second call changes nothing.
#pragma once

void FailTestsOnBrokenLaunchContracts();
