// Test main: a real application on the offscreen platform, then GoogleTest.
#include "Application.h"

#include "LaunchContract.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder, as a desktop session would give (Qt wants one).
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/tovek-runtime-%1").arg(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    TovekApplication app(argc, argv);
    FailTestsOnBrokenLaunchContracts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
