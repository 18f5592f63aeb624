#include "media/ScreenRecorder.h"

#include "RecorderTestSupport.h"
#include "media/RecorderCompressors.h"
#include "platform/ScreenGrab.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace {

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "ScreenRecorderTest";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Finished
{
    bool arrived = false;
    RecordingOutcome outcome = RecordingOutcome::Failed;
    qint64 recordedMs = 0; // from the start call to the stop call
    ScreenRecorder::Counters counters;
};

enum class Ending
{
    Save,
    Cancel
};

// Records for about `milliseconds` and waits for the recorder to report the end.
Finished recordFor(ScreenRecorder &recorder, const QString &fileName, int milliseconds,
                   Ending ending = Ending::Save)
{
    Finished result;
    QEventLoop loop;
    QObject::connect(&recorder, &ScreenRecorder::recordingFinished, &loop,
                     [&](RecordingOutcome outcome, const QString &) {
                         result.arrived = true;
                         result.outcome = outcome;
                         loop.quit();
                     });
    QElapsedTimer clock;
    clock.start();
    if (!recorder.startRecording(fileName))
        return result;
    runEventsFor(milliseconds);
    result.recordedMs = clock.elapsed();
    if (ending == Ending::Save)
        recorder.stopRecording();
    else
        recorder.cancelRecording();
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!result.arrived)
        loop.exec();
    result.counters = recorder.counters();
    runEventsFor(50); // the boxes the worker posted
    return result;
}

class ScreenRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        ASSERT_FALSE(testDisplay().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(m_dir.isValid());
        m_recorder.setDisplayName(testDisplay());
    }

    RecorderSettings settings(int frameMs = 100, int playbackFps = 10) const
    {
        RecorderSettings s;
        s.enabled = true;
        s.folder = m_dir.path();
        s.compressor = RecorderCompressors::indexOf(RecorderCompressors::defaultName());
        s.frameMs = frameMs;
        s.playbackFps = playbackFps;
        return s;
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QStringList filesLeft() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dir;
    ScriptedPrompter m_prompter;
    ScreenRecorder m_recorder{m_prompter};
};

} // namespace

// Frames are placed by elapsed time at the set pace; the file's rate decides the
// playback speed: 100 ms with 10 fps plays in real time, 50 ms with 10 fps at half speed.
TEST_F(ScreenRecorderTest, WritesPlayableAviPacedByElapsedTime)
{
    MovingPicture picture(testDisplay());
    ASSERT_TRUE(picture.isRunning()) << "gst-launch-1.0 did not start";
    platform::ScreenGrab screen; // the whole screen is filmed
    ASSERT_TRUE(screen.open(testDisplay()));
    struct Case
    {
        int frameMs;
        int playbackFps;
        int recordMs;
        double speed; // playback duration ÷ recorded time
    };
    const Case cases[] = {{100, 10, 4000, 1.0}, {50, 10, 3000, 0.5}, {200, 5, 3000, 1.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 ms, %2 fps").arg(c.frameMs).arg(c.playbackFps).toStdString());
        m_recorder.applySettings(settings(c.frameMs, c.playbackFps));
        const QString name = file(QStringLiteral("paced_%1_%2.avi").arg(c.frameMs).arg(c.playbackFps));
        const Finished f = recordFor(m_recorder, name, c.recordMs);
        ASSERT_TRUE(f.arrived);
        ASSERT_EQ(f.outcome, RecordingOutcome::Saved);
        EXPECT_FALSE(QFile::exists(ScreenRecorder::temporaryNameFor(name)));

        const ProbedStreams p = probe(name);
        ASSERT_FALSE(p.video.isEmpty()) << p.error.toStdString();
        EXPECT_TRUE(p.audio.isEmpty());
        EXPECT_EQ(p.video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("msvideo1"));
        EXPECT_EQ(p.video.value(QStringLiteral("width")).toInt(), screen.width());
        EXPECT_EQ(p.video.value(QStringLiteral("height")).toInt(), screen.height());
        EXPECT_DOUBLE_EQ(rate(p.video.value(QStringLiteral("r_frame_rate")).toString()), c.playbackFps);

        // The frame positions cover the recorded time; each position holds a frame
        // or is counted as skipped.
        const double expectedFrames = double(f.recordedMs) / c.frameMs;
        const int positions = p.video.value(QStringLiteral("nb_frames")).toString().toInt();
        EXPECT_NEAR(positions, expectedFrames, 3);
        EXPECT_EQ(f.counters.written + f.counters.skipped, positions);
        EXPECT_GE(p.video.value(QStringLiteral("nb_read_frames")).toString().toInt(), f.counters.written - 1);
        const double duration = p.video.value(QStringLiteral("duration")).toString().toDouble();
        EXPECT_NEAR(duration, f.recordedMs / 1000.0 / c.speed, 0.4 / c.speed);
    }
    EXPECT_EQ(m_prompter.informations.size(), 3); // "Avi sucessfully created!" each time
    EXPECT_TRUE(m_prompter.asked.isEmpty());
}

TEST_F(ScreenRecorderTest, CancelLeavesNoFile)
{
    m_recorder.applySettings(settings());
    const QString name = file(QStringLiteral("cancelled.avi"));
    const Finished f = recordFor(m_recorder, name, 1500, Ending::Cancel);
    ASSERT_TRUE(f.arrived);
    EXPECT_EQ(f.outcome, RecordingOutcome::Cancelled);
    EXPECT_GT(f.counters.written, 5); // it did record before the cancel
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(m_prompter.informations.isEmpty());
}

// Without a chosen compressor the recorder asks to use the default one.
TEST_F(ScreenRecorderTest, AsksForTheDefaultCompressorWhenNoneIsChosen)
{
    RecorderSettings s = settings();
    s.compressor = -1;
    m_recorder.applySettings(s);

    m_prompter.answers = {false};
    const Finished refused = recordFor(m_recorder, file(QStringLiteral("refused.avi")), 800);
    ASSERT_TRUE(refused.arrived);
    EXPECT_EQ(refused.outcome, RecordingOutcome::Aborted);
    EXPECT_TRUE(filesLeft().isEmpty());

    m_prompter.answers = {true};
    const QString accepted = file(QStringLiteral("accepted.avi"));
    const Finished f = recordFor(m_recorder, accepted, 1000);
    ASSERT_TRUE(f.arrived);
    EXPECT_EQ(f.outcome, RecordingOutcome::Saved);
    EXPECT_EQ(probe(accepted).video.value(QStringLiteral("codec_name")).toString(),
              QStringLiteral("msvideo1"));

    ASSERT_EQ(m_prompter.asked.size(), 2);
    EXPECT_EQ(m_prompter.asked.at(0), QStringLiteral("You no selected compressor, use default compressor?"));
    EXPECT_EQ(m_prompter.asked.at(1), m_prompter.asked.at(0));
}

// A question still open when the play ends counts as "No": the stop never waits for
// the operator, and no file is left.
TEST_F(ScreenRecorderTest, StopWhileAQuestionIsOpenEndsWithoutFile)
{
    RecorderSettings s = settings();
    s.compressor = -1;
    m_recorder.applySettings(s);
    m_prompter.answers = {true};
    ASSERT_TRUE(m_recorder.startRecording(file(QStringLiteral("unanswered.avi"))));
    QThread::msleep(200); // the question is posted, but no event is processed
    m_recorder.stopRecording();
    m_recorder.waitUntilIdle();
    EXPECT_FALSE(m_recorder.isRecording());
    runEventsFor(50);
    EXPECT_TRUE(filesLeft().isEmpty());
}

// A missing or unusable folder: one warning per play naming the folder, no file.
TEST_F(ScreenRecorderTest, UnusableFolderWarnsOncePerPlay)
{
    const QString missing = file(QStringLiteral("no/such/folder"));
    const QString cases[] = {missing + QStringLiteral("/a.avi"),
                             QStringLiteral("C:\\2025_03_03__14_05_09.avi")};
    m_recorder.applySettings(settings());
    for (const QString &name : cases) {
        SCOPED_TRACE(name.toStdString());
        m_prompter.warnings.clear();
        const Finished f = recordFor(m_recorder, name, 300);
        ASSERT_TRUE(f.arrived);
        EXPECT_EQ(f.outcome, RecordingOutcome::FolderFailed);
        EXPECT_EQ(m_prompter.warnings.size(), 1);
        EXPECT_FALSE(QFile::exists(name));
    }
    EXPECT_TRUE(m_prompter.warnings.value(0).contains(QStringLiteral("C:")));
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(ScreenRecorderTest, ReverseColoursInvertThePicture)
{
    // A dark grey window (0x20 in every channel) at the top left of the screen.
    MovingPicture grey(testDisplay(), {QStringLiteral("pattern=solid-color"),
                                       QStringLiteral("foreground-color=0xff202020")});
    ASSERT_TRUE(grey.isRunning()) << "gst-launch-1.0 did not start";
    RecorderSettings s = settings();
    const QString original = file(QStringLiteral("original.avi"));
    const QString reversed = file(QStringLiteral("reversed.avi"));
    m_recorder.applySettings(s);
    ASSERT_EQ(recordFor(m_recorder, original, 400).outcome, RecordingOutcome::Saved);
    s.colourFilter = ColourFilter::Reverse;
    m_recorder.applySettings(s);
    ASSERT_EQ(recordFor(m_recorder, reversed, 400).outcome, RecordingOutcome::Saved);

    const QString region = QStringLiteral("crop=200:200:200:140"); // inside the grey window
    const double plain = meanGreyOfFirstFrame(original, region);
    const double inverted = meanGreyOfFirstFrame(reversed, region);
    EXPECT_NEAR(plain, 0x20, 8);
    EXPECT_NEAR(inverted, 255 - 0x20, 8);
}

TEST_F(ScreenRecorderTest, DrawsThePointerOnlyWhenAsked)
{
    // A bare X server shows no pointer until someone sets one: the arrow a desktop or
    // the kiosk's own window would set, on the root window for as long as the test runs.
    const RootPointer arrow(testDisplay());
    ASSERT_TRUE(arrow.isShown()) << "could not set the pointer on the test display";

    QProcess move;
    move.setProcessEnvironment([] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), testDisplay());
        return env;
    }());
    move.start(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("800")});
    ASSERT_TRUE(move.waitForFinished(10000) && move.exitCode() == 0) << "xdotool could not move the pointer";

    const QString around = QStringLiteral("crop=32:32:992:792");
    const QString elsewhere = QStringLiteral("crop=32:32:400:800");
    double withPointer[2] = {};
    double withoutPointer[2] = {};
    for (bool cursor : {true, false}) {
        RecorderSettings s = settings();
        s.recordCursor = cursor;
        m_recorder.applySettings(s);
        const QString name = file(cursor ? QStringLiteral("pointer.avi") : QStringLiteral("nopointer.avi"));
        ASSERT_EQ(recordFor(m_recorder, name, 300).outcome, RecordingOutcome::Saved);
        double *out = cursor ? withPointer : withoutPointer;
        out[0] = meanGreyOfFirstFrame(name, around);
        out[1] = meanGreyOfFirstFrame(name, elsewhere);
    }
    EXPECT_GT(std::abs(withPointer[0] - withoutPointer[0]), 1.0)
        << withPointer[0] << " " << withoutPointer[0];
    EXPECT_NEAR(withPointer[1], withoutPointer[1], 0.5);
}

// Sound from the sound server (the test command's PulseAudio null sink, whose monitor
// is the default input) goes into the same file, lined up with the picture.
TEST_F(ScreenRecorderTest, RecordsSoundIntoTheSameFile)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    ASSERT_TRUE(env.contains(QStringLiteral("PULSE_SERVER"))) << "no PulseAudio server (PULSE_SERVER)";
    QProcess tone; // a sine played into the null sink for the whole test
    tone.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-re"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=frequency=440:sample_rate=44100:duration=30"), QStringLiteral("-f"),
                QStringLiteral("pulse"), QStringLiteral("tone")});
    ASSERT_TRUE(tone.waitForStarted(5000));
    QThread::msleep(500);

    struct Case
    {
        int format; // index into the sound formats
        const char *codec;
        int sampleRate;
        int channels;
    };
    const Case cases[] = {{10, "pcm_s16le", 22050, 1}, {5, "pcm_u8", 11025, 2}, {19, "pcm_s16le", 48000, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codec);
        RecorderSettings s = settings();
        s.recordSound = true;
        s.soundFormat = c.format;
        m_recorder.applySettings(s);
        const QString name = file(QStringLiteral("sound_%1.avi").arg(c.format));
        const Finished f = recordFor(m_recorder, name, 3000);
        ASSERT_EQ(f.outcome, RecordingOutcome::Saved);
        const ProbedStreams p = probe(name);
        ASSERT_FALSE(p.audio.isEmpty()) << p.error.toStdString();
        EXPECT_EQ(p.audio.value(QStringLiteral("codec_name")).toString(), QLatin1String(c.codec));
        EXPECT_EQ(p.audio.value(QStringLiteral("sample_rate")).toString().toInt(), c.sampleRate);
        EXPECT_EQ(p.audio.value(QStringLiteral("channels")).toInt(), c.channels);
        const double videoSeconds = p.video.value(QStringLiteral("duration")).toString().toDouble();
        // For PCM in AVI the frame count is the sample count.
        const double soundSeconds =
            p.audio.value(QStringLiteral("nb_frames")).toString().toDouble() / c.sampleRate;
        EXPECT_NEAR(soundSeconds, f.recordedMs / 1000.0, 0.25);
        EXPECT_NEAR(soundSeconds, videoSeconds, 0.25);
        EXPECT_GT(meanVolumeDb(name), -40.0); // the tone, not silence
    }
    tone.kill();
    tone.waitForFinished(5000);
}

// The folder fills up during a play (here: a file-size limit makes writes fail midway):
// one warning, the recording ends, and neither the final nor the partial file stays.
TEST_F(ScreenRecorderTest, FolderFillingUpMidwayLeavesNoPartialFile)
{
    MovingPicture picture(testDisplay());
    ASSERT_TRUE(picture.isRunning()) << "gst-launch-1.0 did not start";
    m_recorder.applySettings(settings());
    const QString name = file(QStringLiteral("full.avi"));

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN); // writes fail with EFBIG instead
    rlimit small = previous;
    small.rlim_cur = 250 * 1024; // about two key frames of the whole screen
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Finished f = recordFor(m_recorder, name, 4000);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(f.arrived);
    EXPECT_EQ(f.outcome, RecordingOutcome::FolderFailed);
    EXPECT_GT(f.counters.written, 0);
    EXPECT_EQ(m_prompter.warnings.size(), 1);
    EXPECT_TRUE(m_prompter.informations.isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(QLatin1Char(' ')).toStdString();
}

// A compressor that cannot take the screen's size (Y41P wants widths divisible by 8, the
// private screen here is 1284 wide) leads to the question whether to use the default one.
TEST_F(ScreenRecorderTest, CompressorRefusingTheScreenSizeOffersTheDefault)
{
    QProcess xvfb; // its own screen size; Xvfb picks a free display number and prints it
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1284x1024x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(5000)) << "Xvfb did not start";
    for (int i = 0; i < 100 && !xvfb.canReadLine(); ++i)
        xvfb.waitForReadyRead(100);
    const QString display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine()).trimmed();
    ASSERT_GT(display.size(), 1) << "Xvfb gave no display number";
    m_recorder.setDisplayName(display);
    RecorderSettings s = settings();
    s.compressor = RecorderCompressors::indexOf(QStringLiteral("y41p"));
    ASSERT_GE(s.compressor, 0);
    m_recorder.applySettings(s);

    struct Case
    {
        bool answer;
        RecordingOutcome outcome;
    };
    for (const Case c : {Case{false, RecordingOutcome::Aborted}, Case{true, RecordingOutcome::Saved}}) {
        SCOPED_TRACE(c.answer ? "yes" : "no");
        m_prompter.asked.clear();
        m_prompter.answers = {c.answer};
        const QString name = file(c.answer ? QStringLiteral("default.avi") : QStringLiteral("refused.avi"));
        const Finished f = recordFor(m_recorder, name, 800);
        ASSERT_TRUE(f.arrived);
        EXPECT_EQ(f.outcome, c.outcome);
        ASSERT_EQ(m_prompter.asked.size(), 1);
        EXPECT_EQ(m_prompter.asked.at(0),
                  QStringLiteral("Error: This compressor cann`t work if the dimensions is adjusted slightly\n"
                                 "Use default compressor? "));
        EXPECT_EQ(QFile::exists(name), c.answer);
        if (c.answer) {
            const ProbedStreams p = probe(name);
            EXPECT_EQ(p.video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("msvideo1"));
            EXPECT_EQ(p.video.value(QStringLiteral("width")).toInt(), 1284);
        }
    }
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("default.avi")});
    xvfb.terminate();
    xvfb.waitForFinished(5000);
}
