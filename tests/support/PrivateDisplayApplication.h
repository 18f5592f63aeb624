#pragma once

#include "support/PrivateDisplay.h"
#include "support/WaitUntil.h"

#include <QApplication>

/// The widget tests' application on an X server of the test program's own (started
/// once, on first use). Null when Xvfb did not start.
inline QApplication *privateDisplayApplication()
{
    static PrivateDisplay display("1280x1024x24");
    static QApplication *a = []() -> QApplication * {
        if (display.name().isEmpty())
            return nullptr;
        qputenv("DISPLAY", display.name());
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "kiosk-test";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return a;
}
