/*
 * Shows the failed operation and its error text in a warning message, ignores the statement, then
 * returns true.
 */
#include "ConnectionControl.h"

#include "Lib_TovekMessage.h"

bool ShowConnectionControl(const QString &operation, const QString &statement, const QString &errorText)
{
    Q_UNUSED(statement);
    ShowMessageForm(MessageWarning, QStringLiteral("Veritabanı işlemi yapılamadı (%1).#%2").arg(operation, errorText));
    return true;
}
