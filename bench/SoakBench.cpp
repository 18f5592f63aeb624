// Memory of the game window over a long paging run: 16 tiles (4 x 4) page every 5 s
// over 20 games, and every minute a play pauses the videos for 3 s and resumes them.
// The resident memory (median of the readings of the last 5 s, once a second; frame
// buffers make single readings swing by some 10 MB) is taken at a third of the run and
// at its end, for each video method in a process of its own:
//   soak_rss_third_overlay: 300 MB / soak_rss_end_overlay: 306 MB / soak_rss_growth_overlay: 1.02x
// The run lasts 10 minutes per method; KIOSK_SOAK_SECONDS (or --seconds=N) shortens it,
// KIOSK_SOAK_METHODS=overlay,player (or --method=overlay) picks the methods.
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
#include "games/ui/TileVideo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

namespace {

constexpr int kDefaultSeconds = 600;
constexpr int kGames = 20;
constexpr int kSide = 4;
constexpr int kPagingSeconds = 5;
constexpr int kPlayEverySeconds = 60;
constexpr int kPlaySeconds = 3;
constexpr int kClipSeconds = 8;
constexpr size_t kReadings = 5;

// Resident memory of this process in MiB, from /proc/self/status (VmRSS, in kB).
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

bool makeClip(const QString &path, const QStringList &encoder)
{
    QStringList args{QStringLiteral("-q"),
                     QStringLiteral("videotestsrc"),
                     QStringLiteral("pattern=ball"),
                     QStringLiteral("num-buffers=%1").arg(kClipSeconds * 25),
                     QStringLiteral("!"),
                     QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"),
                     QStringLiteral("!")};
    args << encoder << QStringLiteral("!") << QStringLiteral("filesink")
         << QStringLiteral("location=") + path;
    return QProcess::execute(QStringLiteral("gst-launch-1.0"), args) == 0;
}

// Twenty games over clips of two codecs (MPEG-4 in AVI, H.264 in MP4 when x264 is there).
QStringList makeClips(const QTemporaryDir &dir)
{
    const QString avi = dir.filePath(QStringLiteral("clip.avi"));
    const QString mp4 = dir.filePath(QStringLiteral("clip.mp4"));
    if (!makeClip(avi, {QStringLiteral("avenc_mpeg4"), QStringLiteral("!"), QStringLiteral("avimux")}))
        return {};
    const bool haveMp4 = makeClip(mp4, {QStringLiteral("x264enc"), QStringLiteral("speed-preset=ultrafast"),
                                        QStringLiteral("!"), QStringLiteral("mp4mux")});
    QStringList clips;
    for (int i = 0; i < kGames; ++i) {
        const bool useMp4 = haveMp4 && i % 2 == 1;
        const QString name = dir.filePath(QStringLiteral("game%1.%2").arg(i).arg(useMp4 ? u"mp4" : u"avi"));
        QFile::copy(useMp4 ? mp4 : avi, name);
        clips << name;
    }
    return clips;
}

// The median of the readings taken in the last few seconds.
double recentMedian(const std::deque<double> &readings)
{
    if (readings.empty())
        return 0;
    std::vector<double> sorted(readings.begin(), readings.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

int soak(const QString &methodName, int seconds)
{
    const int method = methodName == QLatin1String("player") ? 1 : 0;
    QTemporaryDir dir;
    const QStringList clips = makeClips(dir);
    if (clips.isEmpty()) {
        std::fprintf(stderr, "cannot make the clips\n");
        return 1;
    }
    ManualClock clock{45500};
    SilentPrompter prompter;
    NoLog log;
    Money money;
    SettingsData s;
    s.Spin_KolVDpoGor = kSide;
    s.Spin_KolVDpoVert = kSide;
    s.Spin_RasOknVD = 4;
    s.Spin_HeVDvt = 24;
    s.Spin_HeVDnt = 24;
    s.Check_PokSrokuUprav = false;
    s.Check_IspFonIzobr = false;
    s.Check_AutoLisIgr = true;
    s.Spin_AutoLisIgrI = kPagingSeconds;
    s.previewPlayer = uint8_t(method);
    Catalogue catalogue(dir.path(), clock, prompter, log, [](double v) { return v; });
    for (int i = 0; i < kGames; ++i) {
        Game g;
        g.Name = QStringLiteral("Game %1").arg(i);
        g.PutVideo = clips.at(i);
        catalogue.games().append(g);
    }
    GameWindow window(catalogue, s, money, prompter, dir.path());
    window.setGeometry(0, 0, 1280, 1000);
    window.enterGameWindow();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    int pages = 0;
    QObject::connect(&window.timerAutoPaging(), &QTimer::timeout, [&pages] { ++pages; });
    const bool verbose = qEnvironmentVariableIsSet("KIOSK_BENCH_VERBOSE");
    double third = 0;
    int plays = 0;
    QElapsedTimer wall;
    wall.start();
    qint64 nextPlay = kPlayEverySeconds * 1000;
    qint64 nextSample = 10000;
    qint64 nextReading = 1000;
    std::deque<double> readings; // the last kReadings, one a second
    while (wall.elapsed() < seconds * 1000LL) {
        QTest::qWait(200);
        const qint64 now = wall.elapsed();
        if (now >= nextReading) {
            nextReading = now + 1000;
            readings.push_back(residentMiB());
            if (readings.size() > kReadings)
                readings.pop_front();
        }
        if (third == 0 && now >= seconds * 1000LL / 3)
            third = recentMedian(readings);
        if (now >= nextPlay) {
            // A play: the previews pause and page no more until it ends.
            nextPlay += kPlayEverySeconds * 1000;
            ++plays;
            window.setGameRunning(true);
            window.pauseAllVideos();
            QTest::qWait(kPlaySeconds * 1000);
            window.setGameRunning(false);
            window.resumeAllVideos();
        }
        if (verbose && now >= nextSample) {
            nextSample += 10000;
            std::fprintf(stderr, "%s %lld s: %.0f MB, %d pages\n", qPrintable(methodName),
                         static_cast<long long>(now / 1000), residentMiB(), pages);
        }
    }
    const double end = recentMedian(readings);
    int playing = 0;
    for (int slot = 0; slot < kSide * kSide; ++slot) {
        TileVideo *v = window.tile(slot)->currentVideo();
        playing += v && v->framesShown() > 0 ? 1 : 0;
    }
    window.stopAllVideos();
    const QByteArray m = methodName.toLatin1();
    std::printf("soak_seconds_%s: %d s\n", m.constData(), seconds);
    std::printf("soak_pages_%s: %d\n", m.constData(), pages);
    std::printf("soak_plays_%s: %d\n", m.constData(), plays);
    std::printf("soak_tiles_playing_at_end_%s: %d tiles\n", m.constData(), playing);
    std::printf("soak_rss_third_%s: %.0f MB\n", m.constData(), third);
    std::printf("soak_rss_end_%s: %.0f MB\n", m.constData(), end);
    std::printf("soak_rss_growth_%s: %.2fx\n", m.constData(), third > 0 ? end / third : 0);
    std::fflush(stdout);
    return 0;
}

QString option(int argc, char **argv, const char *name)
{
    const QByteArray prefix = QByteArray("--") + name + '=';
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith(prefix))
            return QString::fromLocal8Bit(argv[i] + prefix.size());
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QString secondsText = option(argc, argv, "seconds");
    if (secondsText.isEmpty())
        secondsText = qEnvironmentVariable("KIOSK_SOAK_SECONDS");
    const int seconds = secondsText.toInt() > 0 ? secondsText.toInt() : kDefaultSeconds;
    const QString method = option(argc, argv, "method");

    std::unique_ptr<QProcess> xvfb;
    QByteArray display = qgetenv("KIOSK_TEST_DISPLAY");
    if (display.isEmpty()) {
        display = ":59";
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
        qputenv("KIOSK_TEST_DISPLAY", display);
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");

    if (!method.isEmpty()) {
        QApplication app(argc, argv);
        return soak(method, seconds);
    }
    // Each method in a fresh process, so neither one's memory counts for the other.
    QStringList methods =
        qEnvironmentVariable("KIOSK_SOAK_METHODS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (methods.isEmpty())
        methods = {QStringLiteral("overlay"), QStringLiteral("player")};
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    int failures = 0;
    for (const QString &m : methods) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(self, {QStringLiteral("--method=") + m, QStringLiteral("--seconds=%1").arg(seconds)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            ++failures;
    }
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(3000);
    }
    return failures == 0 ? 0 : 1;
}
