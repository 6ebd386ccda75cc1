// A shown, active top-level window for tests of controls that need focus.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

struct TestWindow {
    QWidget widget;
    TestWindow()
    {
        widget.resize(400, 300);
        widget.show();
        QApplication::setActiveWindow(&widget);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    }
    // A control of type C at `geometry`, shown.
    template <typename C> C *add(QRect geometry)
    {
        auto *c = new C(&widget);
        c->setGeometry(geometry);
        c->show();
        return c;
    }
    // An edit-sized control at height y.
    template <typename C> C *add(int y) { return add<C>(QRect(10, y, 150, 22)); }
};
