/*
 * Turns each Qt message of the "tovek.launch" category into a GoogleTest failure and passes every
 * other message on to the handler that was installed before this one.
 */
#include "LaunchContract.h"

#include <QtGlobal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The category pointer is checked for null before strcmp reads it.
    if (context.category && std::strcmp(context.category, "tovek.launch") == 0)
        ADD_FAILURE() << "launch contract broken: " << text.toStdString();
    else if (previous)
        previous(type, context, text);
}

} // namespace

void FailTestsOnBrokenLaunchContracts()
{
    // Installed twice, the handler would hand every message to itself.
    const QtMessageHandler before = qInstallMessageHandler(handler);
    if (before != handler)
        previous = before;
}
