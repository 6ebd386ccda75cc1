// The dialogs behind the lower layers' feedback: the message dialog, the
// sound player, the saving cursor, the fatal-error box, the database
// failure form and the wait form of calls to peers.
#pragma once

// Installs them all; the program's application does so when it starts.
void InstallFormFeedback();
