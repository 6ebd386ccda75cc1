// Test main of the programs without widgets: a console application, as the
// background services have, then GoogleTest.
#include "LaunchContract.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FailTestsOnBrokenLaunchContracts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
