#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <functional>

/// Runs the event loop until done() holds or ms have passed; what done() says then.
inline bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(20);
    return done();
}
