// The Delete key grab on a private Xvfb display: a key pressed with xdotool reaches
// the grab even though no window of ours has the focus.
#include "platform/GlobalKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(GlobalKeys, DeleteReachesTheGrab)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        FAIL() << "Xvfb or xdotool missing";
    int argc = 1;
    char arg0[] = "GlobalKeysTest";
    char *argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);

    // Xvfb picks a free display and reports its number on descriptor 1.
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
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
    QObject::connect(&keys, &GlobalKeys::pressed, [&](unsigned long sym) { seen.append(sym); });
    ASSERT_TRUE(keys.start({GlobalKeys::kDelete}));

    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("a")});
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Delete")});
    t.restart();
    while (seen.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    keys.stop();
    xvfb.terminate();
    xvfb.waitForFinished();
    EXPECT_EQ(seen, QList<unsigned long>{GlobalKeys::kDelete}); // only the grabbed key
}

} // namespace
