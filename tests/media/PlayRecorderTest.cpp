#include "media/PlayRecorder.h"

#include "RecorderTestSupport.h"
#include "media/RecorderCompressors.h"
#include "media/RecorderSoundSource.h"
#include "platform/StopSignals.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "PlayRecorderTest";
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

// Presses keys on the test display as a person at the kiosk would.
bool pressKeys(const QString &keys)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), testDisplay());
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

class PlayRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        ASSERT_FALSE(testDisplay().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(m_dir.isValid());
        m_plays.setDisplayName(testDisplay());
        RecorderSettings s;
        s.enabled = true;
        s.folder = m_dir.path();
        s.compressor = RecorderCompressors::indexOf(RecorderCompressors::defaultName());
        m_plays.setSettings(s);
        QObject::connect(&m_recorder, &ScreenRecorder::recordingFinished, &m_recorder,
                         [this](RecordingOutcome outcome, const QString &) { m_outcomes.append(outcome); });
    }

    // Runs the event loop until the recording reports its end.
    bool waitForFinish(int timeoutMs = 30000)
    {
        const qsizetype before = m_outcomes.size();
        for (int waited = 0; waited < timeoutMs && m_outcomes.size() == before; waited += 50)
            runEventsFor(50);
        return m_outcomes.size() > before;
    }
    QStringList filesLeft() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dir;
    ScriptedPrompter m_prompter;
    ScreenRecorder m_recorder{m_prompter};
    PlayRecorder m_plays{m_recorder};
    QList<RecordingOutcome> m_outcomes;
};

} // namespace

TEST(PlayRecorderFileName, IsTheFolderAndTheStartTime)
{
    struct Case
    {
        QString folder;
        QDateTime start;
        QString expected;
    };
    const QDateTime march(QDate(2025, 3, 3), QTime(14, 5, 9));
    const Case cases[] = {
        {QStringLiteral("/srv/rec"), march, QStringLiteral("/srv/rec/2025_03_03__14_05_09.avi")},
        {QStringLiteral("/srv/rec/"), march, QStringLiteral("/srv/rec/2025_03_03__14_05_09.avi")},
        {QStringLiteral("D:\\rec"), march, QStringLiteral("D:\\rec\\2025_03_03__14_05_09.avi")},
        {QStringLiteral("C:\\"), march, QStringLiteral("C:\\2025_03_03__14_05_09.avi")},
        {QStringLiteral("/srv/rec"), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),
         QStringLiteral("/srv/rec/2026_12_31__23_59_59.avi")},
        {QStringLiteral("/srv/rec"), QDateTime(QDate(2025, 1, 2), QTime(0, 0, 0)),
         QStringLiteral("/srv/rec/2025_01_02__00_00_00.avi")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlayRecorder::fileNameFor(c.folder, c.start), c.expected) << c.folder.toStdString();
}

TEST_F(PlayRecorderTest, RecordsEachPlayIntoItsOwnFile)
{
    const QDateTime start(QDate(2025, 3, 3), QTime(14, 5, 9));
    m_plays.playStartedAt(start);
    EXPECT_TRUE(m_recorder.isRecording());
    runEventsFor(800);
    m_plays.playStartedAt(start.addSecs(1)); // a start during a recording is ignored
    runEventsFor(400);
    m_plays.playFinished();
    ASSERT_TRUE(waitForFinish());
    EXPECT_EQ(m_outcomes, QList<RecordingOutcome>{RecordingOutcome::Saved});
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("2025_03_03__14_05_09.avi")});
    const ProbedStreams p = probe(m_dir.filePath(QStringLiteral("2025_03_03__14_05_09.avi")));
    EXPECT_EQ(p.video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("msvideo1"));
}

TEST_F(PlayRecorderTest, NothingIsRecordedWhenRecordingIsOff)
{
    RecorderSettings s = m_recorder.settings();
    s.enabled = false;
    s.folder = m_dir.path();
    m_plays.setSettings(s);
    m_plays.playStarted();
    EXPECT_FALSE(m_recorder.isRecording());
    m_plays.playFinished();
    runEventsFor(200);
    EXPECT_TRUE(filesLeft().isEmpty());
    EXPECT_TRUE(m_outcomes.isEmpty());
}

// Esc cancels the recording (no file); Shift+Esc stops it and keeps the file.
TEST_F(PlayRecorderTest, HotKeysCancelOrSaveTheRecording)
{
    struct Case
    {
        QString keys;
        RecordingOutcome outcome;
        int filesKept;
    };
    const Case cases[] = {{QStringLiteral("Escape"), RecordingOutcome::Cancelled, 0},
                          {QStringLiteral("shift+Escape"), RecordingOutcome::Saved, 1}};
    int second = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        for (const QString &f : filesLeft())
            QFile::remove(m_dir.filePath(f));
        m_plays.playStartedAt(QDateTime(QDate(2025, 3, 3), QTime(14, 5, second++)));
        ASSERT_TRUE(m_recorder.isRecording());
        runEventsFor(1000);
        ASSERT_TRUE(pressKeys(c.keys)) << "xdotool could not press the keys";
        ASSERT_TRUE(waitForFinish());
        EXPECT_EQ(m_outcomes.last(), c.outcome);
        EXPECT_EQ(filesLeft().size(), c.filesKept) << filesLeft().join(QLatin1Char(' ')).toStdString();
        m_plays.playFinished(); // the play's own end finds nothing left to stop
        runEventsFor(100);
        EXPECT_EQ(filesLeft().size(), c.filesKept);
    }
}

// The program's stop order: shutdown() returns with the file finished and playable.
TEST_F(PlayRecorderTest, ShutdownFinishesTheFileBeforeReturning)
{
    m_plays.playStartedAt(QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)));
    runEventsFor(1500);
    m_plays.shutdown();
    EXPECT_FALSE(m_recorder.isRecording());
    const QString name = m_dir.filePath(QStringLiteral("2025_03_03__14_05_09.avi"));
    ASSERT_TRUE(QFile::exists(name));
    const ProbedStreams p = probe(name);
    ASSERT_FALSE(p.video.isEmpty()) << p.error.toStdString();
    EXPECT_GE(p.video.value(QStringLiteral("nb_read_frames")).toString().toInt(), 10);
}

// Applying the settings sets the sound input's level (the test command's PulseAudio).
TEST_F(PlayRecorderTest, ApplyingSettingsSetsTheInputLevel)
{
    ASSERT_TRUE(QProcessEnvironment::systemEnvironment().contains(QStringLiteral("PULSE_SERVER")))
        << "no PulseAudio server (PULSE_SERVER)";
    const int input = RecorderSoundSource::inputNames().indexOf(QStringLiteral("levelsink2.monitor")) + 1;
    ASSERT_GT(input, 0) << "the sound server has no levelsink2.monitor";
    RecorderSettings s = m_recorder.settings();
    s.soundInput = input;
    s.soundVolume = 45;
    m_plays.setSettings(s);
    EXPECT_EQ(RecorderSoundSource::inputVolume(input), 45);
    s.soundVolume = 70;
    s.enabled = false; // settings of a switched-off recorder are not applied
    m_plays.setSettings(s);
    EXPECT_EQ(RecorderSoundSource::inputVolume(input), 45);
}

// The kiosk's stop order on SIGTERM: the stop signal reaches shutdown(), which leaves a
// finished, playable file.
TEST_F(PlayRecorderTest, SigtermFinishesTheFile)
{
    platform::StopSignals stopSignals;
    bool stopped = false;
    QObject::connect(&stopSignals, &platform::StopSignals::stopRequested, &m_plays, [&] {
        m_plays.shutdown();
        stopped = true;
    });
    m_plays.playStartedAt(QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)));
    runEventsFor(1200);
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    for (int waited = 0; waited < 10000 && !stopped; waited += 50)
        runEventsFor(50);
    ASSERT_TRUE(stopped);
    const QString name = m_dir.filePath(QStringLiteral("2025_03_03__14_05_09.avi"));
    const ProbedStreams p = probe(name);
    ASSERT_FALSE(p.video.isEmpty()) << p.error.toStdString();
    EXPECT_GE(p.video.value(QStringLiteral("nb_read_frames")).toString().toInt(), 8);
    EXPECT_FALSE(QFile::exists(ScreenRecorder::temporaryNameFor(name)));
}
