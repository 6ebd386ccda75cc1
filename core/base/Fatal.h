// Ends the program after an error it cannot go on from.
#pragma once
#include <QString>

// Tells the user `text` (the plain system message box in the program) and
// ends the program at once.
[[noreturn]] void FatalError(const QString &text);

// Ends the program at once, without a message.
[[noreturn]] void EndProgram();
