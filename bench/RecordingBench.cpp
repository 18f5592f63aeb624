// Screen recorder cost: CPU of the recording process per recorded second, frames
// written and skipped, file size, for the whole screen at 100 ms per frame with the
// default compressor (Microsoft Video-1; MPEG-4 part 2 for comparison), with a moving
// picture on the screen.
// Screens: KIOSK_TEST_DISPLAY (or a private 1280x1024 Xvfb) and a private 1920x1080
// Xvfb. KIOSK_BENCH_RECORD_SECONDS sets the length of each run (default 60).
#include "core/Prompter.h"
#include "media/RecorderCompressors.h"
#include "media/ScreenRecorder.h"
#include "platform/ScreenGrab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

class SilentPrompter : public Prompter
{
public:
    void ShowWarning(const QString &text) override
    {
        std::fprintf(stderr, "warning: %s\n", qPrintable(text));
    }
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

void record(const QString &label, const QString &display, int seconds, const QString &encoder)
{
    auto picture = startMovingPicture(display);
    QTemporaryDir dir;
    SilentPrompter prompter;
    ScreenRecorder recorder(prompter);
    recorder.setDisplayName(display);
    RecorderSettings settings;
    settings.enabled = true;
    settings.folder = dir.path();
    settings.compressor = RecorderCompressors::indexOf(encoder);
    settings.frameMs = 100;
    settings.playbackFps = 10;
    recorder.applySettings(settings);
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = qEnvironmentVariableIntValue("KIOSK_BENCH_RECORD_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("KIOSK_BENCH_RECORD_SECONDS")
                            : 60;
    RecorderCompressors::list(); // built once per run, not part of a recording

    std::unique_ptr<QProcess> ownSmall;
    QString small = qEnvironmentVariable("KIOSK_TEST_DISPLAY");
    if (small.isEmpty()) {
        small = QStringLiteral(":57");
        ownSmall = startXvfb(small, QStringLiteral("1280x1024"));
    }
    record(QStringLiteral("1280x1024_100ms"), small, seconds, RecorderCompressors::defaultName());

    const QString large = QStringLiteral(":56");
    auto ownLarge = startXvfb(large, QStringLiteral("1920x1080"));
    record(QStringLiteral("1920x1080_100ms"), large, seconds, RecorderCompressors::defaultName());
    // For comparison: a cheaper compressor the operator can choose.
    record(QStringLiteral("1920x1080_100ms_mpeg4"), large, seconds, QStringLiteral("mpeg4"));
    ownLarge->kill();
    ownLarge->waitForFinished(5000);
    if (ownSmall) {
        ownSmall->kill();
        ownSmall->waitForFinished(5000);
    }
    return 0;
}
