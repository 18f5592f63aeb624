// Real video windows on the test display: each method plays a two-second clip in a
// tile, and the tile's screen area keeps changing after the clip's end (the loop).
#include "GameUiFixture.h"
#include "games/ui/GameTile.h"
#include "games/ui/GameWindow.h"
#include "games/ui/TileVideo.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QApplication *app()
{
    static QApplication *a = []() -> QApplication * {
        const QByteArray display = qgetenv("KIOSK_TEST_DISPLAY");
        if (display.isEmpty())
            return nullptr;
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "GameWindowXTest";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return a;
}

QByteArray grabHash(QWidget *w)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height());
    return QCryptographicHash::hash(
        QByteArray::fromRawData(reinterpret_cast<const char *>(shot.toImage().constBits()),
                                shot.toImage().sizeInBytes()),
        QCryptographicHash::Sha1);
}

class GameWindowLoop : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(GameWindowLoop, ClipKeepsPlayingAfterItsEnd)
{
    if (!app())
        FAIL() << "KIOSK_TEST_DISPLAY is not set: the test display (scripts/services/xvfb.sh) is not running";
    GameUiWorld world;
    ASSERT_TRUE(world.makeClip(QStringLiteral("clip.avi"), 320, 240, 2))
        << "gst-launch-1.0 could not make the clip";
    world.settings.Spin_KolVDpoGor = 1;
    world.settings.Spin_KolVDpoVert = 1;
    world.settings.Spin_RasOknVD = 10;
    world.settings.Check_PokSrokuUprav = false;
    world.settings.Check_IspFonIzobr = false;
    world.settings.previewPlayer = uint8_t(GetParam());
    world.addGame(QStringLiteral("Loop"), world.path(QStringLiteral("clip.avi")));

    GameWindow window(world.catalogue, world.settings, world.money, world.prompter, world.dir.path());
    window.setGeometry(50, 50, 480, 400);
    window.enterGameWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TileVideo *video = window.tile(0)->currentVideo();
    ASSERT_NE(video, nullptr);

    // Past the clip's end (2 s after the start delay) plus the overlay's polling second.
    QTest::qWait(4000);
    EXPECT_TRUE(video->hasPlayer());
    QSet<QByteArray> pictures;
    for (int i = 0; i < 12; ++i) {
        pictures.insert(grabHash(video));
        QTest::qWait(250);
    }
    EXPECT_GE(pictures.size(), 4) << "the tile's picture stood still after the clip's end";
    EXPECT_GT(video->framesShown(), 50) << "no frame after the clip's 50 frames";
    EXPECT_FALSE(video->nativeSize().isEmpty());
    EXPECT_TRUE(world.prompter.warnings.isEmpty())
        << world.prompter.warnings.join(QLatin1Char('\n')).toStdString();
    window.stopAllVideos();
}

TEST_P(GameWindowLoop, VideosStartOneAfterAnotherAndAllPlay)
{
    if (!app())
        FAIL() << "KIOSK_TEST_DISPLAY is not set: the test display (scripts/services/xvfb.sh) is not running";
    GameUiWorld world;
    ASSERT_TRUE(world.makeClip(QStringLiteral("clip.avi"), 160, 120, 3))
        << "gst-launch-1.0 could not make the clip";
    world.settings.Spin_KolVDpoGor = 3;
    world.settings.Spin_KolVDpoVert = 3;
    world.settings.Spin_RasOknVD = 4;
    world.settings.Check_PokSrokuUprav = false;
    world.settings.Check_IspFonIzobr = false;
    world.settings.previewPlayer = uint8_t(GetParam());
    for (int i = 0; i < 9; ++i)
        world.addGame(QStringLiteral("G%1").arg(i), world.path(QStringLiteral("clip.avi")));

    GameWindow window(world.catalogue, world.settings, world.money, world.prompter, world.dir.path());
    window.setVideoStartPace(1, 10, 8000); // one at a time
    int inFlight = 0, mostInFlight = 0;
    QList<int> starting, started;
    QObject::connect(&window, &GameWindow::videoStarting, [&](int slot) {
        starting << slot;
        mostInFlight = std::max(mostInFlight, ++inFlight);
    });
    QObject::connect(&window, &GameWindow::videoStarted, [&](int slot) {
        started << slot;
        --inFlight;
        // the next play() comes only after this one's first frame
        EXPECT_GT(window.tile(slot)->currentVideo()->framesShown(), 0) << slot;
    });
    window.setGeometry(50, 50, 600, 500);
    window.enterGameWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    EXPECT_LE(starting.size(), 1) << "more than one video started at once";
    for (int i = 0; i < 300 && started.size() < 9; ++i)
        QTest::qWait(100);
    EXPECT_EQ(starting, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(started, starting);
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_EQ(window.videosWaitingToStart(), 0);
    QList<qint64> before;
    for (int i = 0; i < 9; ++i)
        before << window.tile(i)->currentVideo()->framesShown();
    QTest::qWait(1500);
    for (int i = 0; i < 9; ++i)
        EXPECT_GT(window.tile(i)->currentVideo()->framesShown(), before.at(i))
            << "tile " << i << " stood still";
    window.stopAllVideos();
}

TEST_P(GameWindowLoop, StalledVideoIsStartedAgain)
{
    if (!app())
        FAIL() << "KIOSK_TEST_DISPLAY is not set: the test display (scripts/services/xvfb.sh) is not running";
    GameUiWorld world;
    ASSERT_TRUE(world.makeClip(QStringLiteral("clip.avi"), 160, 120, 10))
        << "gst-launch-1.0 could not make the clip";
    world.settings.Spin_KolVDpoGor = 1;
    world.settings.Spin_KolVDpoVert = 1;
    world.settings.Check_PokSrokuUprav = false;
    world.settings.Check_IspFonIzobr = false;
    world.settings.previewPlayer = uint8_t(GetParam());
    world.addGame(QStringLiteral("Stall"), world.path(QStringLiteral("clip.avi")));

    GameWindow window(world.catalogue, world.settings, world.money, world.prompter, world.dir.path());
    window.setVideoStallRestart(1500);
    window.setGeometry(50, 50, 400, 300);
    window.enterGameWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TileVideo *video = window.tile(0)->currentVideo();
    for (int i = 0; i < 100 && video->framesShown() == 0; ++i)
        QTest::qWait(100);
    ASSERT_GT(video->framesShown(), 0);
    QTest::qWait(1000);
    EXPECT_EQ(window.videosRestarted(), 0) << "a playing video was restarted";
    video->pause(); // stands still behind the window's back
    for (int i = 0; i < 60 && window.videosRestarted() == 0; ++i)
        QTest::qWait(100);
    EXPECT_EQ(window.videosRestarted(), 1);
    QTest::qWait(1500);
    const qint64 after = video->framesShown();
    QTest::qWait(1000);
    EXPECT_GT(video->framesShown(), after) << "the restarted video does not play";

    // Paused by the window (a game runs): no restart however long it stands.
    window.pauseAllVideos();
    QTest::qWait(3000);
    EXPECT_EQ(window.videosRestarted(), 1);
    window.resumeAllVideos();
    window.stopAllVideos();
}

INSTANTIATE_TEST_SUITE_P(Methods, GameWindowLoop, ::testing::Values(0, 1),
                         [](const auto &info) { return info.param == 0 ? "Overlay" : "MediaPlayer"; });
