/*
 * Both exits call std::_Exit(1), which skips destructors and atexit handlers.
 */
#include "Fatal.h"

#include <QMessageBox>
#include <cstdlib>

void FatalError(const QString &text)
{
    QMessageBox::critical(nullptr, QString(), text);
    std::_Exit(1);
}

void EndProgram() { std::_Exit(1); }
