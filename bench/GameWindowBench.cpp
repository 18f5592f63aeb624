// CPU and frames of the game window's tiles: 16 tiles (4 x 4) playing 640x480 30 fps
// clips for 20 s with each video method, against decoding the same 16 files with
// gst-launch-1.0 playbin to fakesink in the same run; then 10 x 10 tiles. The videos
// start a few at a time; measuring begins once every tile has shown a frame (the time
// that took is printed as *_start_all_*; 60 s at most). The GStreamer method's large
// grids draw their frames in the program: their painted rate is printed too. Last, the
// 16 tiles again with the background music playing (an MP3 tone to the sound server of
// PULSE_SERVER), against the same without music.
// Needs a display: KIOSK_TEST_DISPLAY, else a private Xvfb is started.
#include "QuietHall.h"
#include "core/EventLog.h"
#include "core/Money.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "games/Catalogue.h"
#include "games/ui/GameTile.h"
#include "games/ui/GameWindow.h"
#include "games/ui/OverlayVideo.h"
#include "games/ui/TileVideo.h"
#include "media/BackgroundMusic.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kSeconds = 20;
constexpr int kFps = 30;

double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Result
{
    double cpuPercent;
    double fpsPerTile;
    qint64 dropped;
    int playing;
    double startSeconds;
    int restarts;
    double paintedFpsPerTile; // panels that draw their own frames
};

Result runTiles(const QString &folder, const QStringList &clips, int side, int method, int seconds)
{
    ManualClock clock{45500};
    SilentPrompter prompter;
    NoLog log;
    Money money;
    SettingsData s;
    s.Spin_KolVDpoGor = uint8_t(side);
    s.Spin_KolVDpoVert = uint8_t(side);
    s.Spin_RasOknVD = 4;
    s.Spin_HeVDvt = side > 4 ? 12 : 24;
    s.Spin_HeVDnt = side > 4 ? 12 : 24;
    s.Check_PokSrokuUprav = false;
    s.Check_IspFonIzobr = false;
    s.previewPlayer = uint8_t(method);
    Catalogue catalogue(folder, clock, prompter, log, [](double v) { return v; });
    for (int i = 0; i < side * side; ++i) {
        Game g;
        g.Name = QStringLiteral("Game %1").arg(i);
        g.PutVideo = clips.at(i % clips.size());
        catalogue.games().append(g);
    }
    GameWindow window(catalogue, s, money, prompter, folder);
    window.setGeometry(0, 0, 1280, 1000);
    window.enterGameWindow();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // The videos start a few at a time: wait until every tile showed a frame (at most
    // 60 s), then one more second before measuring.
    const int tiles = side * side;
    QElapsedTimer starting;
    starting.start();
    auto allStarted = [&] {
        if (window.videosWaitingToStart() > 0)
            return false;
        for (int i = 0; i < tiles; ++i)
            if (window.tile(i)->currentVideo()->framesShown() == 0)
                return false;
        return true;
    };
    QTest::qWait(500);
    while (!allStarted() && starting.elapsed() < 60000)
        QTest::qWait(50);
    const double startSeconds = starting.elapsed() / 1000.0;
    QTest::qWait(1000);
    // Frames are summed from samples every 100 ms: a restarted video counts from 0 again.
    QList<qint64> last, shownInWindow(tiles, 0);
    for (int i = 0; i < tiles; ++i)
        last << window.tile(i)->currentVideo()->framesShown();
    auto sample = [&] {
        for (int i = 0; i < tiles; ++i) {
            const qint64 now = window.tile(i)->currentVideo()->framesShown();
            shownInWindow[i] += now >= last.at(i) ? now - last.at(i) : now;
            last[i] = now;
        }
    };
    auto painted = [&] {
        qint64 n = 0;
        for (int i = 0; i < tiles; ++i)
            if (auto *o = qobject_cast<OverlayVideo *>(window.tile(i)->currentVideo()))
                n += o->framesPainted();
        return n;
    };
    const qint64 painted0 = painted();
    const int restarts0 = window.videosRestarted();
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < seconds * 1000) {
        QTest::qWait(100);
        sample();
    }
    const double elapsed = wall.elapsed() / 1000.0;
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    Result r{100.0 * cpu / elapsed,
             0,
             0,
             0,
             startSeconds,
             window.videosRestarted() - restarts0,
             double(painted() - painted0) / tiles / elapsed};
    qint64 frames = 0;
    for (int i = 0; i < tiles; ++i) {
        TileVideo *v = window.tile(i)->currentVideo();
        const qint64 shown = shownInWindow.at(i);
        frames += shown;
        if (qEnvironmentVariableIsSet("KIOSK_BENCH_VERBOSE"))
            std::fprintf(stderr, "tile %d: %lld frames in the window\n", i, static_cast<long long>(shown));
        r.playing += shown > 0 ? 1 : 0;
        // the overlay sink counts its drops; for the player, frames short of the clip rate
        r.dropped +=
            method == 0 ? v->framesDropped() : std::max<qint64>(0, qint64(kFps * elapsed * 0.98) - shown);
    }
    r.fpsPerTile = double(frames) / tiles / elapsed;
    window.stopAllVideos();
    return r;
}

double decodeOnly(const QStringList &clips, int seconds)
{
    const double cpu0 = cpuSeconds(RUSAGE_CHILDREN);
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const QString &clip : clips) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral("gst-launch-1.0"),
                 {QStringLiteral("-q"), QStringLiteral("playbin"), QStringLiteral("uri=file://") + clip,
                  QStringLiteral("video-sink=fakesink sync=true"), QStringLiteral("audio-sink=fakesink")});
        procs.push_back(std::move(p));
    }
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    const double elapsed = wall.elapsed() / 1000.0;
    for (auto &p : procs) {
        p->terminate();
        p->waitForFinished(5000);
    }
    return 100.0 * (cpuSeconds(RUSAGE_CHILDREN) - cpu0) / elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QProcess> xvfb;
    QByteArray display = qgetenv("KIOSK_TEST_DISPLAY");
    if (display.isEmpty()) {
        display = ":58";
        xvfb = std::make_unique<QProcess>();
        xvfb->start(QStringLiteral("Xvfb"),
                    {QString::fromLatin1(display), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                     QStringLiteral("-noreset")});
        for (int i = 0;
             i < 50 && QProcess::execute(QStringLiteral("xdpyinfo"),
                                         {QStringLiteral("-display"), QString::fromLatin1(display)}) != 0;
             ++i)
            QThread::msleep(100);
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    // The clip outlasts the 16-tile runs; KIOSK_BENCH_CLIP_SECONDS makes it shorter to
    // watch the loops.
    const int clipSeconds = qEnvironmentVariableIntValue("KIOSK_BENCH_CLIP_SECONDS") > 0
                                ? qEnvironmentVariableIntValue("KIOSK_BENCH_CLIP_SECONDS")
                                : kSeconds + 6;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("clip0.avi"));
    const int made = QProcess::execute(
        QStringLiteral("gst-launch-1.0"),
        {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
         QStringLiteral("num-buffers=%1").arg(clipSeconds * kFps), QStringLiteral("!"),
         QStringLiteral("video/x-raw,width=640,height=480,framerate=%1/1").arg(kFps), QStringLiteral("!"),
         QStringLiteral("avenc_mpeg4"), QStringLiteral("bitrate=1500000"), QStringLiteral("!"),
         QStringLiteral("avimux"), QStringLiteral("!"), QStringLiteral("filesink"),
         QStringLiteral("location=") + first});
    if (made != 0) {
        std::fprintf(stderr, "cannot make the clip\n");
        return 1;
    }
    QStringList clips{first};
    for (int i = 1; i < 16; ++i) {
        clips << dir.filePath(QStringLiteral("clip%1.avi").arg(i));
        QFile::copy(first, clips.last());
    }

    // KIOSK_BENCH_ONLY=overlay100,player100,... runs only those parts (decode, overlay16,
    // player16, overlay100, player100); all of them by default.
    const QStringList only =
        QString::fromLocal8Bit(qgetenv("KIOSK_BENCH_ONLY")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    auto wanted = [&](const char *part) { return only.isEmpty() || only.contains(QLatin1String(part)); };
    const Result none{0, 0, 0, 0, 0, 0, 0};
    const double decode = wanted("decode") ? decodeOnly(clips, kSeconds) : 0;
    const Result overlay = wanted("overlay16") ? runTiles(dir.path(), clips, 4, 0, kSeconds) : none;
    const Result player = wanted("player16") ? runTiles(dir.path(), clips, 4, 1, kSeconds) : none;
    const Result overlay100 = wanted("overlay100") ? runTiles(dir.path(), clips, 10, 0, 5) : none;
    const Result player100 = wanted("player100") ? runTiles(dir.path(), clips, 10, 1, 5) : none;
    // The 16 overlay tiles again, with and without the background music.
    Result musicOff = none, musicOn = none;
    int tracks = 0;
    if (wanted("music")) {
        const QString tone = dir.filePath(QStringLiteral("music/tone.mp3"));
        QDir(dir.path()).mkdir(QStringLiteral("music"));
        QProcess::execute(QStringLiteral("gst-launch-1.0"),
                          {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("wave=sine"),
                           QStringLiteral("num-buffers=%1").arg((kSeconds + 40) * 44100 / 1024),
                           QStringLiteral("samplesperbuffer=1024"), QStringLiteral("!"),
                           QStringLiteral("audio/x-raw,rate=44100,channels=2"), QStringLiteral("!"),
                           QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("lamemp3enc"),
                           QStringLiteral("!"), QStringLiteral("filesink"),
                           QStringLiteral("location=") + tone});
        musicOff = runTiles(dir.path(), clips, 4, 0, kSeconds);
        BackgroundMusic music;
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER") ||
            !music.start(dir.filePath(QStringLiteral("music"))))
            std::fprintf(stderr, "no music: PULSE_SERVER not set or no track\n");
        musicOn = runTiles(dir.path(), clips, 4, 0, kSeconds);
        tracks = music.isPlaying() ? music.tracksStarted() : 0;
        music.stop();
    }

    std::printf("decode_only_cpu_16: %.0f %%\n", decode);
    std::printf("overlay_cpu_16: %.0f %%\n", overlay.cpuPercent);
    std::printf("overlay_vs_decode: %.2fx\n", decode > 0 ? overlay.cpuPercent / decode : 0);
    std::printf("overlay_fps_per_tile: %.1f fps\n", overlay.fpsPerTile);
    std::printf("overlay_dropped: %lld frames\n", static_cast<long long>(overlay.dropped));
    std::printf("mediaplayer_cpu_16: %.0f %%\n", player.cpuPercent);
    std::printf("mediaplayer_vs_decode: %.2fx\n", decode > 0 ? player.cpuPercent / decode : 0);
    std::printf("mediaplayer_fps_per_tile: %.1f fps\n", player.fpsPerTile);
    std::printf("mediaplayer_dropped: %lld frames\n", static_cast<long long>(player.dropped));
    std::printf("overlay_start_all_16: %.1f s\n", overlay.startSeconds);
    std::printf("mediaplayer_start_all_16: %.1f s\n", player.startSeconds);
    std::printf("overlay_start_all_100: %.1f s\n", overlay100.startSeconds);
    std::printf("mediaplayer_start_all_100: %.1f s\n", player100.startSeconds);
    std::printf("overlay_cpu_100: %.0f %%\n", overlay100.cpuPercent);
    std::printf("mediaplayer_cpu_100: %.0f %%\n", player100.cpuPercent);
    std::printf("overlay_restarts_100: %d\n", overlay100.restarts);
    std::printf("mediaplayer_restarts_100: %d\n", player100.restarts);
    std::printf("overlay_tiles_playing_100: %d tiles\n", overlay100.playing);
    std::printf("overlay_fps_per_tile_100: %.1f fps\n", overlay100.fpsPerTile);
    std::printf("mediaplayer_tiles_playing_100: %d tiles\n", player100.playing);
    std::printf("mediaplayer_fps_per_tile_100: %.1f fps\n", player100.fpsPerTile);
    std::printf("overlay_painted_fps_per_tile_100: %.1f fps\n", overlay100.paintedFpsPerTile);
    std::printf("music_off_fps_per_tile_16: %.1f fps\n", musicOff.fpsPerTile);
    std::printf("music_on_fps_per_tile_16: %.1f fps\n", musicOn.fpsPerTile);
    std::printf("music_on_vs_off_fps: %.2fx\n",
                musicOff.fpsPerTile > 0 ? musicOn.fpsPerTile / musicOff.fpsPerTile : 0);
    std::printf("music_off_cpu_16: %.0f %%\n", musicOff.cpuPercent);
    std::printf("music_on_cpu_16: %.0f %%\n", musicOn.cpuPercent);
    std::printf("music_on_dropped_16: %lld frames\n", static_cast<long long>(musicOn.dropped));
    std::printf("music_playing: %d\n", tracks > 0 ? 1 : 0);
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(3000);
    }
    return 0;
}
