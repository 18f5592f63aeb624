// The game window's video tiles while the order history is rewritten in the background:
// 16 tiles (4 x 4) playing 640x480 30 fps clips, frames per tile measured for 10 s before
// and for 10 s while an order is journalled every 300 ms (Istr.v17 of 100,000 orders then
// being rewritten again and again on the worker thread). Also the longest pause of the
// user-interface thread's 10 ms timer in both spans. Prints "tile_fps_before_rewrite",
// "tile_fps_during_rewrite", their ratio and the pauses.
// Needs a display: KIOSK_TEST_DISPLAY, else a private Xvfb is started.
#include "HistoryRewriteLoad.h"
#include "QuietHall.h"
#include "core/EventLog.h"
#include "core/Money.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "games/Catalogue.h"
#include "games/ui/GameTile.h"
#include "games/ui/GameWindow.h"
#include "games/ui/TileVideo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSide = 4;
constexpr int kSeconds = 10;

struct Span
{
    double fpsPerTile = 0;
    qint64 longestPauseMs = 0;
};

// Frames the tiles show in `seconds`, and the longest gap between two ticks of a 10 ms timer.
Span measure(GameWindow &window, int seconds)
{
    const int tiles = kSide * kSide;
    QList<qint64> last;
    for (int i = 0; i < tiles; ++i)
        last << window.tile(i)->currentVideo()->framesShown();
    qint64 frames = 0;
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
        for (int i = 0; i < tiles; ++i) {
            const qint64 now = window.tile(i)->currentVideo()->framesShown();
            frames += now >= last.at(i) ? now - last.at(i) : now; // a restarted clip counts from 0
            last[i] = now;
        }
    });
    ticker.start(10);
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    return Span{double(frames) / tiles / (wall.elapsed() / 1000.0), longest};
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QProcess> xvfb;
    QByteArray display = qgetenv("KIOSK_TEST_DISPLAY");
    if (display.isEmpty()) {
        display = ":59";
        xvfb = std::make_unique<QProcess>();
        xvfb->start(QStringLiteral("Xvfb"),
                    {QString::fromLatin1(display), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QThread::msleep(1500);
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.avi"));
    const int made = QProcess::execute(
        QStringLiteral("gst-launch-1.0"),
        {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
         QStringLiteral("num-buffers=%1").arg((2 * kSeconds + 20) * 30), QStringLiteral("!"),
         QStringLiteral("video/x-raw,width=640,height=480,framerate=30/1"), QStringLiteral("!"),
         QStringLiteral("avenc_mpeg4"), QStringLiteral("!"), QStringLiteral("avimux"), QStringLiteral("!"),
         QStringLiteral("filesink"), QStringLiteral("location=") + clip});
    if (made != 0) {
        std::fprintf(stderr, "cannot make the clip\n");
        return 1;
    }

    ManualClock clock{46000.5};
    SilentPrompter prompter;
    NoLog log;
    Money money;
    SettingsData s;
    s.Spin_KolVDpoGor = kSide;
    s.Spin_KolVDpoVert = kSide;
    s.Check_PokSrokuUprav = false;
    s.Check_IspFonIzobr = false;
    Catalogue catalogue(dir.path(), clock, prompter, log, [](double v) { return v; });
    for (int i = 0; i < kSide * kSide; ++i) {
        Game g;
        g.Name = QStringLiteral("Game %1").arg(i);
        g.PutVideo = dir.filePath(QStringLiteral("clip%1.avi").arg(i));
        QFile::copy(clip, g.PutVideo);
        catalogue.games().append(g);
    }
    HistoryRewriteLoad load(dir.path());
    GameWindow window(catalogue, s, money, prompter, dir.path());
    window.setGeometry(0, 0, 1280, 1000);
    window.enterGameWindow();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QTest::qWait(8000); // every tile playing

    const Span before = measure(window, kSeconds);
    load.start(300);
    const Span during = measure(window, kSeconds);
    load.stop();
    window.stopAllVideos();

    std::printf("tile_fps_before_rewrite: %.1f fps\n", before.fpsPerTile);
    std::printf("tile_fps_during_rewrite: %.1f fps\n", during.fpsPerTile);
    std::printf("tile_fps_during_vs_before_rewrite: %.2fx\n",
                before.fpsPerTile > 0 ? during.fpsPerTile / before.fpsPerTile : 0);
    std::printf("ui_longest_pause_before_rewrite: %lld ms\n", static_cast<long long>(before.longestPauseMs));
    std::printf("ui_longest_pause_during_rewrite: %lld ms\n", static_cast<long long>(during.longestPauseMs));
    std::printf("history_rewrites_during_measure: %d\n", load.rewrites());
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(3000);
    }
    return 0;
}
