// The advertising and enlarged-video windows on an X server of the test's own (the
// advertising covers the whole screen), with clips made by videotestsrc, for both
// video methods.
#include "GameUiFixture.h"
#include "games/ui/AdvertisingWindow.h"
#include "games/ui/EnlargedVideoWindow.h"
#include "games/ui/GameTile.h"
#include "games/ui/GameWindow.h"
#include "games/ui/OverlayVideo.h"
#include "games/ui/TileVideo.h"
#include "support/PrivateDisplayApplication.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the enlarged video of a game "Гонки" shows, with captions of these heights.
EnlargedVideoWindow::Content gameContent(const QString &file, int top, int bottom, VideoMethod method)
{
    EnlargedVideoWindow::Content content;
    content.file = file;
    content.name = QStringLiteral("Гонки");
    content.prices = QStringLiteral("150 / 600 секунд");
    content.look.topHeight = top;
    content.look.bottomHeight = bottom;
    content.method = method;
    return content;
}

// A mouse movement to a global position, as the window system delivers it.
void moveMouseTo(QWidget *over, QPoint global)
{
    QMouseEvent move(QEvent::MouseMove, over->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(over, &move);
    QApplication::processEvents();
}

class MediaWindows : public ::testing::TestWithParam<VideoMethod>
{
protected:
    GameUiWorld world;
    void SetUp() override
    {
        if (!privateDisplayApplication())
            FAIL() << "no X server of the test's own (Xvfb did not start)";
    }
    QString advertisingFolder(int clips)
    {
        QDir(world.dir.path()).mkdir(QStringLiteral("ads"));
        for (int i = 0; i < clips; ++i)
            EXPECT_TRUE(world.makeClip(QStringLiteral("ads/ad%1.avi").arg(i), 160, 120, 1));
        return world.path(QStringLiteral("ads"));
    }
};

} // namespace

TEST(AdvertisingMouseRule, MoreThanFiftyPixelsAlongEitherAxisCloses)
{
    const QPoint from(400, 300);
    struct Case
    {
        QPoint to;
        bool closes;
    } cases[] = {{{440, 300}, false}, {{400, 340}, false}, {{450, 350}, false}, {{350, 250}, false},
                 {{460, 300}, true},  {{400, 240}, true},  {{451, 300}, true},  {{400, 249}, true}};
    for (const Case &c : cases)
        EXPECT_EQ(AdvertisingWindow::movedTooFar(from, c.to), c.closes) << c.to.x() << "," << c.to.y();
}

TEST_P(MediaWindows, AdvertisingCoversTheScreenPlaysOneFileAfterAnotherAndCloses)
{
    const QString folder = advertisingFolder(2);
    QCursor::setPos(300, 300);
    QApplication::processEvents();
    QPointer<AdvertisingWindow> window = new AdvertisingWindow(folder, GetParam(), false);
    QSignalSpy closed(window.data(), &AdvertisingWindow::closed);
    ASSERT_TRUE(window->open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    EXPECT_EQ(window->geometry(), window->screen()->geometry());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    EXPECT_EQ(window->tile()->objectName(), QStringLiteral("PanelVD103"));
    EXPECT_EQ(window->video()->size(), window->size()) << "the video fills the window";

    // Each 1-second clip ends and another random one follows.
    qint64 mostFrames = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            mostFrames = std::max(mostFrames, window->video()->framesShown());
            return window->filesPlayed() >= 3;
        },
        12000))
        << window->filesPlayed();
    EXPECT_GT(mostFrames, 10) << "the clips were not shown";
    EXPECT_TRUE(window->currentFile().startsWith(folder));

    // 40 pixels away keeps it; 60 pixels away closes it.
    const QPoint at = window->rememberedPosition();
    moveMouseTo(window->video(), at + QPoint(40, -40));
    QTest::qWait(100);
    EXPECT_EQ(closed.size(), 0);
    moveMouseTo(window->video(), at + QPoint(0, 60));
    ASSERT_TRUE(waitUntil([&] { return closed.size() == 1; }, 2000));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is shown again";
    EXPECT_TRUE(waitUntil([&] { return window.isNull(); }, 2000)) << "freed when closed";
}

TEST_P(MediaWindows, AdvertisingClosesOnCtrlAAndOnAClick)
{
    const QString folder = advertisingFolder(1);
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+A" : "click");
        QPointer<AdvertisingWindow> window = new AdvertisingWindow(folder, GetParam(), false);
        QSignalSpy closed(window.data(), &AdvertisingWindow::closed);
        ASSERT_TRUE(window->open());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        window->activateWindow();
        QTest::qWait(200);
        if (byKey)
            QTest::keyClick(window.data(), Qt::Key_A, Qt::ControlModifier);
        else
            QTest::mouseClick(window->video(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        ASSERT_TRUE(waitUntil([&] { return closed.size() == 1; }, 2000));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_P(MediaWindows, AdvertisingWithoutVideosDoesNotOpen)
{
    QDir(world.dir.path()).mkdir(QStringLiteral("empty"));
    auto *window = new AdvertisingWindow(world.path(QStringLiteral("empty")), GetParam(), false);
    QSignalSpy noVideos(window, &AdvertisingWindow::noVideos);
    EXPECT_FALSE(window->open());
    EXPECT_EQ(noVideos.size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    delete window;
}

TEST_P(MediaWindows, EnlargedVideoShowsTheVideoAtItsOwnSizeAndPlaysOnce)
{
    ASSERT_TRUE(world.makeClip(QStringLiteral("game.avi"), 320, 240, 1));
    struct Case
    {
        int top;
        int bottom;
    } cases[] = {{0, 0}, {30, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.top);
        const auto content = gameContent(world.path(QStringLiteral("game.avi")), c.top, c.bottom, GetParam());
        QWidget main;
        main.setGeometry(0, 0, 1000, 800);
        main.show();
        ScriptPrompter prompter;
        QPointer<EnlargedVideoWindow> window = new EnlargedVideoWindow(content, prompter, &main);
        QSignalSpy closed(window.data(), &EnlargedVideoWindow::closed);
        ASSERT_TRUE(window->open());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        // Native size plus both captions plus 2 pixels (Panel3's border), the video panel
        // exactly the video.
        EXPECT_EQ(window->size(), QSize(320 + 2, 240 + c.top + c.bottom + 2));
        EXPECT_EQ(window->video()->size(), QSize(320, 240));
        EXPECT_EQ(window->tile()->topCaption()->width(), 320);
        EXPECT_EQ(window->tile()->objectName(), QStringLiteral("PanelVD102"));
        EXPECT_EQ(window->frameGeometry().center().x() / 10, main.frameGeometry().center().x() / 10)
            << "centred on the main window";
        // The 1-second clip plays once and the window closes itself.
        ASSERT_TRUE(waitUntil([&] { return closed.size() == 1; }, 6000)) << "still open after the clip";
        EXPECT_EQ(prompter.clicks, 1);
        EXPECT_TRUE(waitUntil([&] { return window.isNull(); }, 2000));
    }
}

TEST_P(MediaWindows, EnlargedVideoClosesOnEscAndEnlargesOnDoubleClick)
{
    ASSERT_TRUE(world.makeClip(QStringLiteral("game.avi"), 200, 150, 10));
    const auto content = gameContent(world.path(QStringLiteral("game.avi")), 20, 20, GetParam());
    QWidget main;
    main.setGeometry(10, 10, 900, 700);
    main.show();
    ScriptPrompter prompter;
    QPointer<EnlargedVideoWindow> window = new EnlargedVideoWindow(content, prompter, &main);
    QSignalSpy closed(window.data(), &EnlargedVideoWindow::closed);
    ASSERT_TRUE(window->open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    QTest::mouseDClick(window->video(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return window->size() == main.size(); }, 2000)) << "not enlarged";
    EXPECT_EQ(window->tile()->bottomCaption()->width(), main.width() - 2);
    window->activateWindow();
    QTest::qWait(200);
    QTest::keyClick(window.data(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return closed.size() == 1; }, 2000));
    EXPECT_EQ(prompter.clicks, 1);
}

TEST(LargeGrid, OverlayTilesBeyondSixteenDrawTheirFramesThemselves)
{
    if (!privateDisplayApplication())
        FAIL() << "no X server of the test's own (Xvfb did not start)";
    GameUiWorld world;
    ASSERT_TRUE(world.makeClip(QStringLiteral("clip.avi"), 160, 120, 3));
    world.settings.Spin_KolVDpoGor = 5;
    world.settings.Spin_KolVDpoVert = 4;
    world.settings.Spin_RasOknVD = 4;
    world.settings.Check_PokSrokuUprav = false;
    world.settings.Check_IspFonIzobr = false;
    world.settings.previewPlayer = uint8_t(VideoMethod::Overlay);
    for (int i = 0; i < 20; ++i)
        world.addGame(QStringLiteral("G%1").arg(i), world.path(QStringLiteral("clip.avi")));
    GameWindow window(world.catalogue, world.settings, world.money, world.prompter, world.dir.path());
    window.setGeometry(0, 0, 1000, 800);
    window.enterGameWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto overlay = [&](int i) { return qobject_cast<OverlayVideo *>(window.tile(i)->currentVideo()); };
    ASSERT_TRUE(waitUntil(
        [&] {
            for (int i = 0; i < 20; ++i)
                if (overlay(i)->framesPainted() < 5)
                    return false;
            return true;
        },
        15000))
        << "not every tile painted frames";
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(overlay(i)->drawnByPanel()) << i;
        EXPECT_FALSE(overlay(i)->nativeSize().isEmpty()) << i;
    }
    // The panel's picture on the screen moves (the ball), past the clip's end too.
    QWidget *panel = overlay(7);
    QSet<QByteArray> pictures;
    for (int i = 0; i < 16; ++i) {
        const QPoint at = panel->mapToGlobal(QPoint(0, 0));
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, at.x(), at.y(), panel->width(), panel->height())
                                .toImage();
        pictures.insert(QCryptographicHash::hash(
            QByteArray::fromRawData(reinterpret_cast<const char *>(shot.constBits()), shot.sizeInBytes()),
            QCryptographicHash::Sha1));
        QTest::qWait(250);
    }
    EXPECT_GE(pictures.size(), 6) << "the tile's picture stood still";
    // Clicks reach the tile (no native video window over it).
    QSignalSpy clicked(&window, &GameWindow::tileClicked);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(waitUntil([&] { return clicked.size() == 1; }, 2000));
    window.stopAllVideos();
}

INSTANTIATE_TEST_SUITE_P(BothMethods, MediaWindows,
                         ::testing::Values(VideoMethod::Overlay, VideoMethod::MediaPlayer),
                         [](const auto &info) {
                             return info.param == VideoMethod::Overlay ? std::string("Overlay")
                                                                       : std::string("MediaPlayer");
                         });
