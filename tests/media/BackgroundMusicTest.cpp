// Background music: the random pick from a folder, and real playback of MP3 tones made
// at test time to the PulseAudio server of scripts/services/pulseaudio.sh (PULSE_SERVER;
// the playback tests fail without it).
#include "media/BackgroundMusic.h"

#include "media/RandomFile.h"
#include "support/MediaFiles.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

QCoreApplication *app()
{
    static int argc = 1;
    static char name[] = "BackgroundMusicTest";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *a =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return a;
}

// The number of streams the sound server plays at this moment.
int soundServerStreams()
{
    QProcess p;
    p.start(QStringLiteral("pactl"),
            {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return -1;
    return int(
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

class MusicPlayback : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        app();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            << "PULSE_SERVER is not set: the sound server (scripts/services/pulseaudio.sh) is not running";
    }
};

} // namespace

TEST(RandomFile, PicksOnlyMatchingFilesOfTheFolder)
{
    QTemporaryDir dir;
    QRandomGenerator random(7);
    EXPECT_TRUE(media::pickRandomFile(dir.path(), QStringLiteral("*.mp3"), random).isEmpty())
        << "empty folder";
    EXPECT_TRUE(media::pickRandomFile(dir.filePath(QStringLiteral("gone")), QStringLiteral("*.mp3"), random)
                    .isEmpty())
        << "a folder that does not exist";
    touch(dir.filePath(QStringLiteral("notes.txt")));
    QDir(dir.path()).mkdir(QStringLiteral("sub.mp3")); // a folder is no track
    EXPECT_TRUE(media::pickRandomFile(dir.path(), QStringLiteral("*.mp3"), random).isEmpty());

    // Letter case does not matter; every matching file comes up, nothing else does.
    const QStringList tracks{QStringLiteral("a.mp3"), QStringLiteral("B.MP3"), QStringLiteral("c.Mp3")};
    for (const QString &t : tracks)
        touch(dir.filePath(t));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(QFileInfo(media::pickRandomFile(dir.path(), QStringLiteral("*.mp3"), random)).fileName());
    EXPECT_EQ(seen, QSet<QString>(tracks.begin(), tracks.end()));
}

TEST(RandomFile, EmptyFolderNameIsTheWorkingFolder)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("only.avi")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString picked = media::pickRandomFile(QString(), QStringLiteral("*.avi"));
    QDir::setCurrent(previous);
    EXPECT_EQ(QFileInfo(picked).canonicalFilePath(),
              QFileInfo(dir.filePath(QStringLiteral("only.avi"))).canonicalFilePath());
}

TEST_F(MusicPlayback, OneTrackFolderPlaysThatTrackAgainAndAgainOnTheSoundServer)
{
    const QString track = dir.filePath(QStringLiteral("tone.mp3"));
    ASSERT_TRUE(mediafiles::makeTone(track, 300)) << "gst-launch-1.0 with lamemp3enc could not make the tone";
    BackgroundMusic music;
    QStringList started;
    QObject::connect(&music, &BackgroundMusic::trackStarted, [&](const QString &f) { started << f; });
    QSignalSpy failed(&music, &BackgroundMusic::failed);
    ASSERT_TRUE(music.start(dir.path()));
    EXPECT_TRUE(music.isPlaying());
    // While it plays, the sound server has a stream from us.
    EXPECT_TRUE(waitUntil([&] { return music.positionMs() > 0; }, 5000)) << "the track does not advance";
    EXPECT_GE(soundServerStreams(), 1);
    ASSERT_TRUE(waitUntil([&] { return started.size() >= 3; }, 15000))
        << "tracks started: " << started.size() << ", failures: " << failed.size();
    for (const QString &f : started)
        EXPECT_EQ(f, track);
    EXPECT_EQ(failed.size(), 0);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicPlayback, FolderThatDisappearsEndsTheMusic)
{
    QDir(dir.path()).mkdir(QStringLiteral("music"));
    const QString folder = dir.filePath(QStringLiteral("music"));
    ASSERT_TRUE(mediafiles::makeTone(folder + QStringLiteral("/tone.mp3"), 300));
    BackgroundMusic music;
    QSignalSpy gone(&music, &BackgroundMusic::folderGone);
    ASSERT_TRUE(music.start(folder));
    ASSERT_TRUE(QDir(folder).removeRecursively()); // the file stays open for the player
    ASSERT_TRUE(waitUntil([&] { return gone.size() == 1; }, 10000)) << "no end of the music after the track";
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.start(folder)) << "nothing to play in a missing folder";
}

TEST_F(MusicPlayback, BrokenTrackIsReportedAndStopsTheMusic)
{
    QFile junk(dir.filePath(QStringLiteral("broken.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, '\x5a'));
    junk.close();
    BackgroundMusic music;
    QSignalSpy failed(&music, &BackgroundMusic::failed);
    music.start(dir.path());
    ASSERT_TRUE(waitUntil([&] { return failed.size() == 1; }, 10000));
    EXPECT_FALSE(music.isPlaying());
}
