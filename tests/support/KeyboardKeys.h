#pragma once

#include "core/ui/KeyboardKey.h"
#include "core/ui/ScreenKeyboard.h"

#include <QTest>
#include <gtest/gtest.h>

/// Presses the on-screen keyboard's own keys as a finger would.
inline void pressKey(ScreenKeyboard &keyboard, const char *name)
{
    auto *key = keyboard.findChild<KeyboardKey *>(QLatin1String(name));
    ASSERT_NE(key, nullptr) << name;
    QTest::mouseClick(key, Qt::LeftButton);
}

// Types a text on the keys of the active layout, with Shift where a character needs it.
inline void typeOnKeys(ScreenKeyboard &keyboard, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            pressKey(keyboard, "Key_Space");
            continue;
        }
        KeyboardKey *key = keyboard.keyFor(QString(c));
        if (!key) {
            pressKey(keyboard, "Key_Shift");
            key = keyboard.keyFor(QString(c));
        }
        ASSERT_NE(key, nullptr) << qPrintable(QString(c));
        QTest::mouseClick(key, Qt::LeftButton);
    }
}

// The keyboard open as the active modal window, if any.
inline ScreenKeyboard *openKeyboard()
{
    return qobject_cast<ScreenKeyboard *>(QApplication::activeModalWidget());
}
