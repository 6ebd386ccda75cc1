/*
 * Both exit with status 1 through std::_Exit, which skips static destructors; FatalError first
 * hands the text to the fatal handler.
 */
#include "Fatal.h"

#include "Feedback.h"

#include <cstdlib>

void FatalError(const QString &text)
{
    Feedback().fatal(text);
    std::_Exit(1);
}

void EndProgram() { std::_Exit(1); }
