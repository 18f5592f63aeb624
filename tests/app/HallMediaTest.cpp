// The media around the game window through the hall's wiring: the idle count of the
// advertising on a clock the test drives, the music around a real play (tones played
// to the test sound server, PULSE_SERVER), and the enlarged video asked for by a tile click.
#include "app/HallMedia.h"

#include "ReportTestUtil.h"
#include "app/Hall.h"
#include "core/ProgramClock.h"
#include "games/GameSession.h"
#include "media/BackgroundMusic.h"
#include "support/MediaFiles.h"
#include "support/OneGameHall.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using reporttest::serial;

namespace {

class HallMediaTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ManualClock clock{serial(2026, 12, 15, 12, 0)};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;
    qint64 nowMs = 1000; // the idle count's clock

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeOneGameHall(dir.path(), 150, clock.currentTime() - 30));
    }

    std::unique_ptr<Hall> openHall(const std::function<void(SettingsData &)> &configure)
    {
        auto hall = std::make_unique<Hall>(HallEnvironment{dir.path(), QSize(1280, 1024)}, clock, log,
                                           prompter, questions, Hall::Services{});
        hall->loadSettings();
        EXPECT_TRUE(hall->connectDatabase());
        hall->loadCatalogueAndHistory();
        EXPECT_TRUE(
            giveOwnProgram(hall->catalogue().games()[0], dir.path(), QCoreApplication::applicationPid()));
        configure(hall->settings());
        hall->settingsApplied({});
        hall->media().setIdleClock([this] { return nowMs; });
        hall->session().setQuitGrace(std::chrono::milliseconds(200));
        return hall;
    }

    // Moves the idle clock to `seconds` after the start and lets the idle timer's tick run.
    void tickAt(Hall &hall, double seconds)
    {
        nowMs = 1000 + qint64(seconds * 1000);
        hall.media().Timer_ZapReklVideoTimer();
    }

    // A test start of the one game (no order), started at once; false when it did not run.
    static bool startPlay(Hall &hall)
    {
        if (!hall.session().testStart(0))
            return false;
        hall.session().startDelayTick();
        return hall.session().playStart() != 0;
    }

    // The operator's stop, then the watcher until the play is over.
    static bool endPlay(Hall &hall)
    {
        QSignalSpy finished(&hall.session(), &GameSession::playFinished);
        hall.session().stopGames(true);
        return waitUntil(
            [&] {
                if (finished.isEmpty())
                    hall.session().watcherTick();
                return !finished.isEmpty();
            },
            10000);
    }
};

void idleAdvertisingOn(SettingsData &s)
{
    s.Check_ZapReklVideo = true;
    s.Spin_ZapReklVideoI = 30;
}

} // namespace

TEST_F(HallMediaTest, AdvertisingStartsThirtySecondsAfterTheLastPagingOrClick)
{
    auto hall = openHall(idleAdvertisingOn);
    HallMedia &media = hall->media();
    QSignalSpy due(&media, &HallMedia::advertisingDue);
    media.enterGameWindow(); // at 0 s
    EXPECT_TRUE(media.idleTimer().isActive());
    EXPECT_EQ(media.idleTimer().interval(), 30000);

    tickAt(*hall, 29.9);
    EXPECT_EQ(due.size(), 0) << "a tick before the delay waits for the rest";
    EXPECT_TRUE(media.idleTimer().isActive());
    tickAt(*hall, 30);
    EXPECT_EQ(due.size(), 1);

    // Paging at 40 s and a tile click at 55 s each start the count again.
    media.advertisingOpened();
    media.advertisingClosed(); // the closing starts it, too
    nowMs = 1000 + 40000;
    hall->visitorActive();
    EXPECT_EQ(media.idleTimer().remainingTime() > 29000, true);
    nowMs = 1000 + 55000;
    hall->tileClicked(0);
    tickAt(*hall, 84);
    EXPECT_EQ(due.size(), 1);
    tickAt(*hall, 85);
    EXPECT_EQ(due.size(), 2);
}

TEST_F(HallMediaTest, AdvertisingNeverStartsWhileAGameRunsAndCountsFromTheEndOfThePlay)
{
    auto hall = openHall(idleAdvertisingOn);
    HallMedia &media = hall->media();
    QSignalSpy due(&media, &HallMedia::advertisingDue);
    media.enterGameWindow();

    ASSERT_TRUE(hall->session().testStart(0));
    tickAt(*hall, 31);
    EXPECT_EQ(due.size(), 0) << "a play about to start";
    hall->session().startDelayTick();
    ASSERT_NE(hall->session().playStart(), 0);
    tickAt(*hall, 61);
    tickAt(*hall, 200);
    EXPECT_EQ(due.size(), 0) << "a play runs";
    EXPECT_TRUE(media.idleTimer().isActive()) << "the count goes on and checks again";

    nowMs = 1000 + 300000;
    ASSERT_TRUE(endPlay(*hall));
    tickAt(*hall, 329);
    EXPECT_EQ(due.size(), 0);
    tickAt(*hall, 330);
    EXPECT_EQ(due.size(), 1) << "30 s after the end of the play";
}

TEST_F(HallMediaTest, AdvertisingOffOrOutsideTheGameWindowNeverStarts)
{
    struct Case
    {
        const char *what;
        bool on;
        bool inGameWindow;
        bool noVideos; // the window found no video: off for the run
    } cases[] = {{"switched off", false, true, false},
                 {"cash desk or settings", true, false, false},
                 {"no videos in the folder", true, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto hall = openHall([&](SettingsData &s) {
            idleAdvertisingOn(s);
            s.Check_ZapReklVideo = c.on;
        });
        HallMedia &media = hall->media();
        QSignalSpy due(&media, &HallMedia::advertisingDue);
        media.enterGameWindow();
        if (!c.inGameWindow)
            media.leaveGameWindow();
        if (c.noVideos)
            media.advertisingHasNoVideos();
        hall->visitorActive();
        tickAt(*hall, 600);
        EXPECT_EQ(due.size(), 0);
        EXPECT_FALSE(media.idleTimer().isActive());
    }
}

TEST_F(HallMediaTest, MusicStopsForAPlayAndComesBackAfterIt)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        << "PULSE_SERVER is not set: the sound server (scripts/services/pulseaudio.sh) is not running";
    const QString folder = dir.filePath(QStringLiteral("music"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(mediafiles::makeTone(folder + QStringLiteral("/a.mp3"), 2000));
    auto hall = openHall([&](SettingsData &s) {
        s.Check_IspFonMuzk = true;
        s.Edit_PapFonMuzk = folder;
    });
    HallMedia &media = hall->media();
    media.enterGameWindow();
    EXPECT_TRUE(media.music().isPlaying());
    EXPECT_TRUE(waitUntil([&] { return media.music().positionMs() > 0; }, 5000)) << "the music does not play";

    ASSERT_TRUE(startPlay(*hall));
    EXPECT_FALSE(media.music().isPlaying()) << "the game has the sound";
    const int before = media.music().tracksStarted();
    ASSERT_TRUE(endPlay(*hall));
    EXPECT_TRUE(media.music().isPlaying());
    EXPECT_EQ(media.music().tracksStarted(), before + 1);

    media.leaveGameWindow(); // cash desk or settings
    EXPECT_FALSE(media.music().isPlaying());
}

TEST_F(HallMediaTest, MusicFolderWithoutTracksSwitchesTheMusicOffUntilTheSettingsAreApplied)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        << "PULSE_SERVER is not set: the sound server (scripts/services/pulseaudio.sh) is not running";
    const QString folder = dir.filePath(QStringLiteral("music"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto hall = openHall([&](SettingsData &s) {
        s.Check_IspFonMuzk = true;
        s.Edit_PapFonMuzk = folder;
    });
    HallMedia &media = hall->media();
    media.enterGameWindow();
    EXPECT_FALSE(media.music().isPlaying());
    EXPECT_FALSE(media.musicOn());
    EXPECT_TRUE(hall->settings().Check_IspFonMuzk) << "the stored choice stays";

    // A track arrives: the next entry of the game window still plays nothing this run...
    ASSERT_TRUE(mediafiles::makeTone(folder + QStringLiteral("/a.mp3"), 300));
    media.enterGameWindow();
    EXPECT_FALSE(media.music().isPlaying());
    // ...until the settings are applied again.
    hall->settingsApplied({});
    media.enterGameWindow();
    EXPECT_TRUE(media.music().isPlaying());

    // A folder that does not exist is cleared when the settings are applied (the working
    // folder, here without tracks, is looked in then).
    hall->settings().Edit_PapFonMuzk = dir.filePath(QStringLiteral("gone"));
    hall->settingsApplied({});
    EXPECT_TRUE(hall->settings().Edit_PapFonMuzk.isEmpty());
    media.enterGameWindow();
    EXPECT_FALSE(media.music().isPlaying());
}

TEST_F(HallMediaTest, TileClickAsksForTheEnlargedVideoOfItsGame)
{
    auto hall = openHall(idleAdvertisingOn);
    HallMedia &media = hall->media();
    QSignalSpy asked(&media, &HallMedia::enlargedVideoRequested);
    media.enterGameWindow();
    hall->tileClicked(0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 0);
    ASSERT_NE(hall->session().currentGame(), nullptr);
    EXPECT_EQ(hall->session().currentGame()->Name, QStringLiteral("Гонки"));
    media.enlargedVideoOpened();
    EXPECT_FALSE(media.idleTimer().isActive()) << "no advertising over the enlarged video";
    media.enlargedVideoClosed();
    EXPECT_TRUE(media.idleTimer().isActive());

    // A game whose preview is missing opens nothing.
    QFile::remove(hall->catalogue().games().at(0).PutVideo);
    hall->tileClicked(0);
    EXPECT_EQ(asked.size(), 1);
}
