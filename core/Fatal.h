// Ends the program after an error it cannot go on from.
#pragma once
#include <QString>

// Shows `text` in the plain system message box and ends the program at once.
[[noreturn]] void FatalError(const QString &text);

// Ends the program at once, without a message.
[[noreturn]] void EndProgram();
