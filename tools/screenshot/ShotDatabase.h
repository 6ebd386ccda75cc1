// The scratch database of the shots that show data: the whole schema, the
// chart tests' fixture and a few more patients, made once on the server of
// TOVEK_DB_* (scripts/screenshot starts the test server for these shots).
#pragma once

// False, with the reason on stderr, when no server answers.
bool ShotDatabase();
// Drops the scratch database, if one was made.
void DropShotDatabase();
