// Screen recorder cost: CPU of the recording process per recorded second, frames
// written and skipped, file size, for the whole screen at 100 ms per frame with the
// default compressor (Microsoft Video-1; MPEG-4 part 2 for comparison), with a moving
// picture on the screen. Then the game window with 16 tiles playing 640x480 30 fps
// clips on the whole 1920x1080 screen, measured alone and while it is recorded with
// the default compressor: the tiles' frame rate both times, the recording's CPU (the
// process's CPU with the recording less without) and its written and skipped frames.
// Screens: private Xvfbs of 1280x1024 and 1920x1080 (a recording films whatever
// shows, so not the shared test display). KIOSK_BENCH_RECORD_SECONDS sets the length
// of each run (default 60). First, the Microsoft Video-1 encoder alone.
#include "QuietHall.h"
#include "core/Money.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "games/Catalogue.h"
#include "games/ui/GameTile.h"
#include "games/ui/GameWindow.h"
#include "games/ui/TileVideo.h"
#include "media/Msvideo1Encoder.h"
#include "media/RecorderCompressors.h"
#include "media/ScreenRecorder.h"
#include "platform/ScreenGrab.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

// Answers Yes: a question about the compressor must not end a measured recording.
class YesPrompter : public Prompter
{
public:
    void ShowWarning(const QString &text) override
    {
        std::fprintf(stderr, "warning: %s\n", qPrintable(text));
    }
    void ShowInformation(const QString &) override {}
    bool AskYesNo(const QString &, Sound) override { return true; }
    void ClickSound() override {}
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::unique_ptr<QProcess> startXvfb(const QString &display, const QString &size)
{
    auto xvfb = std::make_unique<QProcess>();
    xvfb->start(QStringLiteral("Xvfb"),
                {display, QStringLiteral("-screen"), QStringLiteral("0"), size + QStringLiteral("x24"),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    for (int i = 0; i < 50; ++i) {
        QProcess probe; // its output is not wanted
        probe.start(QStringLiteral("xdpyinfo"), {QStringLiteral("-display"), display});
        if (probe.waitForFinished(5000) && probe.exitCode() == 0)
            break;
        QThread::msleep(100);
    }
    return xvfb;
}

std::unique_ptr<QProcess> startMovingPicture(const QString &display)
{
    auto picture = std::make_unique<QProcess>();
    picture->start(QStringLiteral("gst-launch-1.0"),
                   {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("is-live=true"),
                    QStringLiteral("pattern=ball"), QStringLiteral("!"),
                    QStringLiteral("video/x-raw,width=800,height=600,framerate=25/1"), QStringLiteral("!"),
                    QStringLiteral("ximagesink"), QStringLiteral("display=") + display});
    QThread::msleep(1000);
    return picture;
}

// Grabbing alone: milliseconds per whole-screen capture.
double grabMilliseconds(const QString &display)
{
    platform::ScreenGrab grab;
    if (!grab.open(display))
        return -1;
    QElapsedTimer clock;
    clock.start();
    const int count = 50;
    for (int i = 0; i < count; ++i)
        grab.grab(true);
    return double(clock.nsecsElapsed()) / 1e6 / count;
}

RecorderSettings benchSettings(const QString &folder, const QString &encoder)
{
    RecorderSettings settings;
    settings.enabled = true;
    settings.folder = folder;
    settings.compressor = RecorderCompressors::indexOf(encoder);
    settings.frameMs = 100;
    settings.playbackFps = 10;
    return settings;
}

void record(const QString &label, const QString &display, int seconds, const QString &encoder)
{
    auto picture = startMovingPicture(display);
    QTemporaryDir dir;
    YesPrompter prompter;
    ScreenRecorder recorder(prompter);
    recorder.setDisplayName(display);
    recorder.applySettings(benchSettings(dir.path(), encoder));
    const QString file = dir.filePath(QStringLiteral("bench.avi"));

    const double grabMs = grabMilliseconds(display);
    QEventLoop loop;
    QObject::connect(&recorder, &ScreenRecorder::recordingFinished, &loop, &QEventLoop::quit);
    const double cpu0 = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    recorder.startRecording(file);
    QTimer::singleShot(seconds * 1000, &recorder, &ScreenRecorder::stopRecording);
    loop.exec();
    const double wall = double(clock.elapsed()) / 1000.0;
    const double cpu = cpuSeconds() - cpu0;
    const ScreenRecorder::Counters counters = recorder.counters();
    const double megabytes = double(QFileInfo(file).size()) / 1e6;

    std::printf("recording_%s_grab: %.1f ms\n", qPrintable(label), grabMs);
    std::printf("recording_%s_cpu: %.0f %%\n", qPrintable(label), 100.0 * cpu / wall);
    std::printf("recording_%s_cpu_per_recorded_second: %.3f s\n", qPrintable(label), cpu / wall);
    std::printf("recording_%s_frames_written: %lld frames\n", qPrintable(label), (long long)counters.written);
    std::printf("recording_%s_frames_skipped: %lld frames\n", qPrintable(label), (long long)counters.skipped);
    std::printf("recording_%s_file_per_minute: %.1f MB\n", qPrintable(label), megabytes * 60.0 / wall);
    std::fflush(stdout);
    picture->kill();
    picture->waitForFinished(5000);
}

// The Microsoft Video-1 encoder alone on a 1920x1080 picture: milliseconds per frame
// when every block changed (a key frame's work, the worst case) and when none did.
void encoderAlone()
{
    const int width = 1920, height = 1080, frames = 30;
    std::vector<uint8_t> picture(size_t(width) * height * 4);
    std::mt19937 random(1);
    for (size_t i = 0; i < picture.size(); i += 4) { // smooth areas with fine grain
        const size_t x = (i / 4) % width, y = (i / 4) / width;
        picture[i] = uint8_t((x / 8 + random() % 8) & 0xff);
        picture[i + 1] = uint8_t((y / 4 + x / 16) & 0xff);
        picture[i + 2] = uint8_t(((x * y) / 64) & 0xff);
    }
    std::vector<uint8_t> out(Msvideo1Encoder::maxFrameSize(width, height));
    Msvideo1Encoder encoder(width, height, 9000, 1000);
    encoder.encode(picture.data(), width * 4, out.data());
    QElapsedTimer clock;
    clock.start();
    size_t bytes = 0;
    for (int f = 0; f < frames; ++f) {
        for (size_t i = 0; i < picture.size(); i += 4)
            picture[i] ^= 1; // every pixel changes
        bytes += encoder.encode(picture.data(), width * 4, out.data()).size;
    }
    const double changedMs = double(clock.nsecsElapsed()) / 1e6 / frames;
    clock.restart();
    for (int f = 0; f < frames; ++f)
        encoder.encode(picture.data(), width * 4, out.data());
    const double unchangedMs = double(clock.nsecsElapsed()) / 1e6 / frames;
    std::printf("msvideo1_encode_1920x1080_all_changed: %.1f ms\n", changedMs);
    std::printf("msvideo1_encode_1920x1080_unchanged: %.1f ms\n", unchangedMs);
    std::printf("msvideo1_frame_1920x1080_all_changed: %.0f kB\n", double(bytes) / frames / 1000.0);
    std::fflush(stdout);
}

// A 640x480 30 fps clip of a moving ball, long enough for both tile runs.
bool makeClip(const QString &path, int seconds)
{
    return QProcess::execute(
               QStringLiteral("gst-launch-1.0"),
               {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
                QStringLiteral("num-buffers=%1").arg(seconds * 30), QStringLiteral("!"),
                QStringLiteral("video/x-raw,width=640,height=480,framerate=30/1"), QStringLiteral("!"),
                QStringLiteral("avenc_mpeg4"), QStringLiteral("bitrate=1500000"), QStringLiteral("!"),
                QStringLiteral("avimux"), QStringLiteral("!"), QStringLiteral("filesink"),
                QStringLiteral("location=") + path}) == 0;
}

struct TilesRun
{
    double fpsPerTile = 0;
    double cpuPercent = 0;
};

// The game window's 16 tiles (4 x 4, the overlay method) on the whole screen.
class PlayingTiles
{
public:
    PlayingTiles(const QString &folder, const QStringList &clips)
        : m_catalogue(folder, m_clock, m_prompter, m_log, [](double v) { return v; })
    {
        m_settings.Spin_KolVDpoGor = 4;
        m_settings.Spin_KolVDpoVert = 4;
        m_settings.Spin_RasOknVD = 4;
        m_settings.Spin_HeVDvt = 24;
        m_settings.Spin_HeVDnt = 24;
        m_settings.Check_PokSrokuUprav = false;
        m_settings.Check_IspFonIzobr = false;
        m_settings.previewPlayer = 0;
        for (int i = 0; i < Tiles; ++i) {
            Game g;
            g.Name = QStringLiteral("Game %1").arg(i);
            g.PutVideo = clips.at(i % clips.size());
            m_catalogue.games().append(g);
        }
        m_window = std::make_unique<GameWindow>(m_catalogue, m_settings, m_money, m_prompter, folder);
        m_window->setGeometry(0, 0, 1920, 1080);
        m_window->enterGameWindow();
        m_window->show();
        (void)QTest::qWaitForWindowExposed(m_window.get());
    }
    ~PlayingTiles() { m_window->stopAllVideos(); }

    // Waits until every tile has shown a frame (60 s at most), then one second more.
    bool waitUntilAllPlay()
    {
        QElapsedTimer starting;
        starting.start();
        const auto allStarted = [this] {
            if (m_window->videosWaitingToStart() > 0)
                return false;
            for (int i = 0; i < Tiles; ++i)
                if (m_window->tile(i)->currentVideo()->framesShown() == 0)
                    return false;
            return true;
        };
        QTest::qWait(500);
        while (!allStarted() && starting.elapsed() < 60000)
            QTest::qWait(50);
        QTest::qWait(1000);
        return allStarted();
    }

    // Frames per tile and the process's CPU over the next `seconds`; frames are summed
    // from samples every 100 ms, as a restarted video counts from 0 again.
    TilesRun measure(int seconds)
    {
        QList<qint64> last;
        for (int i = 0; i < Tiles; ++i)
            last << m_window->tile(i)->currentVideo()->framesShown();
        qint64 frames = 0;
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < seconds * 1000) {
            QTest::qWait(100);
            for (int i = 0; i < Tiles; ++i) {
                const qint64 now = m_window->tile(i)->currentVideo()->framesShown();
                frames += now >= last.at(i) ? now - last.at(i) : now;
                last[i] = now;
            }
        }
        const double elapsed = double(wall.elapsed()) / 1000.0;
        return TilesRun{double(frames) / Tiles / elapsed, 100.0 * (cpuSeconds() - cpu0) / elapsed};
    }

private:
    static constexpr int Tiles = 16;
    ManualClock m_clock{45500};
    SilentPrompter m_prompter;
    NoLog m_log;
    Money m_money;
    SettingsData m_settings;
    Catalogue m_catalogue;
    std::unique_ptr<GameWindow> m_window;
};

// The tiles alone, then the tiles while the screen is recorded.
void recordPlayingTiles(const QString &display, int seconds)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.avi"));
    if (!makeClip(clip, 2 * seconds + 20)) {
        std::fprintf(stderr, "cannot make the tiles' clip\n");
        return;
    }
    QStringList clips{clip};
    for (int i = 1; i < 16; ++i) {
        clips << dir.filePath(QStringLiteral("clip%1.avi").arg(i));
        QFile::copy(clip, clips.last());
    }
    PlayingTiles tiles(dir.path(), clips);
    if (!tiles.waitUntilAllPlay())
        std::fprintf(stderr, "not every tile plays\n");
    const TilesRun alone = tiles.measure(seconds);

    YesPrompter prompter;
    ScreenRecorder recorder(prompter);
    recorder.setDisplayName(display);
    recorder.applySettings(benchSettings(dir.path(), RecorderCompressors::defaultName()));
    const QString file = dir.filePath(QStringLiteral("tiles.avi"));
    recorder.startRecording(file);
    const TilesRun recorded = tiles.measure(seconds);
    QEventLoop loop;
    QObject::connect(&recorder, &ScreenRecorder::recordingFinished, &loop, &QEventLoop::quit);
    recorder.stopRecording();
    loop.exec();
    const ScreenRecorder::Counters counters = recorder.counters();

    std::printf("tile_fps_without_recording: %.1f fps\n", alone.fpsPerTile);
    std::printf("tile_fps_while_recording: %.1f fps\n", recorded.fpsPerTile);
    std::printf("tile_fps_while_recording_vs_without: %.2fx\n",
                alone.fpsPerTile > 0 ? recorded.fpsPerTile / alone.fpsPerTile : 0);
    std::printf("tiles_cpu_without_recording: %.0f %%\n", alone.cpuPercent);
    std::printf("tiles_cpu_while_recording: %.0f %%\n", recorded.cpuPercent);
    std::printf("recording_cpu: %.0f %%\n", recorded.cpuPercent - alone.cpuPercent);
    std::printf("recording_tiles_frames_written: %lld frames\n", (long long)counters.written);
    std::printf("recording_tiles_frames_skipped: %lld frames\n", (long long)counters.skipped);
    std::printf("recording_tiles_file_per_minute: %.1f MB\n",
                double(QFileInfo(file).size()) / 1e6 * 60.0 / seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const int seconds = qEnvironmentVariableIntValue("KIOSK_BENCH_RECORD_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("KIOSK_BENCH_RECORD_SECONDS")
                            : 60;
    const QString small = QStringLiteral(":57");
    auto ownSmall = startXvfb(small, QStringLiteral("1280x1024"));
    const QString large = QStringLiteral(":56");
    auto ownLarge = startXvfb(large, QStringLiteral("1920x1080"));
    // The game window shows on the large screen.
    qputenv("DISPLAY", large.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    RecorderCompressors::list(); // built once per run, not part of a recording

    encoderAlone();

    record(QStringLiteral("1280x1024_100ms"), small, seconds, RecorderCompressors::defaultName());
    record(QStringLiteral("1920x1080_100ms"), large, seconds, RecorderCompressors::defaultName());
    // For comparison: a cheaper compressor the operator can choose.
    record(QStringLiteral("1920x1080_100ms_mpeg4"), large, seconds, QStringLiteral("mpeg4"));
    recordPlayingTiles(large, seconds);

    for (QProcess *xvfb : {ownLarge.get(), ownSmall.get()}) {
        xvfb->kill();
        xvfb->waitForFinished(5000);
    }
    return 0;
}
