// Key grabs on a private Xvfb display: a key pressed with xdotool reaches the grab
// even though no window of ours has the focus.
#include "platform/GlobalKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(GlobalKeys, GrabbedKeysReachTheKioskAndAHeldKeyIsReported)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        FAIL() << "Xvfb or xdotool missing";
    int argc = 1;
    char arg0[] = "GlobalKeysTest";
    char *argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);

    // Xvfb picks a free display and reports its number on descriptor 1.
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("640x480x24")});
    ASSERT_TRUE(xvfb.waitForStarted());
    QByteArray number;
    QElapsedTimer t;
    t.start();
    while (!number.contains('\n') && t.elapsed() < 10000) {
        xvfb.waitForReadyRead(200);
        number += xvfb.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n'));
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    qputenv("DISPLAY", display.toLatin1());

    GlobalKeys keys;
    QList<unsigned long> seen;
    QObject::connect(&keys, &GlobalKeys::pressed, [&](unsigned long key) { seen.append(key); });
    ASSERT_TRUE(keys.start({GlobalKeys::kDelete, GlobalKeys::kCtrlSpace}));

    // A key another client holds: the grab fails, is reported, and the program lives on.
    constexpr unsigned long kCtrlF5 = GlobalKeys::kControl | 0xffc2;
    GlobalKeys holder;
    ASSERT_TRUE(holder.start({kCtrlF5}));
    QThread::msleep(300);
    GlobalKeys second;
    QList<unsigned long> failed;
    QObject::connect(&second, &GlobalKeys::grabFailed, [&](unsigned long key) { failed.append(key); });
    ASSERT_TRUE(second.start({kCtrlF5}));

    for (const char *key : {"a", "space", "ctrl+space", "Delete"})
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(key)});
    t.restart();
    while ((seen.size() < 2 || failed.isEmpty()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    keys.stop();
    holder.stop();
    second.stop();
    xvfb.terminate();
    xvfb.waitForFinished();
    // Only the grabbed keys; the plain space bar stays with the game.
    EXPECT_EQ(seen, (QList<unsigned long>{GlobalKeys::kCtrlSpace, GlobalKeys::kDelete}));
    EXPECT_EQ(failed, QList<unsigned long>{kCtrlF5});
}

} // namespace
