#include "games/ui/GameWindow.h"

#include "GameUiFixture.h"
#include "core/DateTime.h"
#include "games/ui/GameTile.h"
#include "games/ui/TileArea.h"
#include "games/ui/TileVideo.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

double datetimeNow()
{
    return datetime::fromQDateTime(QDateTime::currentDateTime());
}

QApplication &app()
{
    static int argc = 1;
    static char name[] = "GameWindowTest";
    static char *argv[] = {name, nullptr};
    // Never destroyed: torn down at exit, after Qt's own statics, it crashed.
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

struct GameWindowFixture : ::testing::Test
{
    GameUiWorld world;
    std::unique_ptr<GameWindow> window;

    void SetUp() override
    {
        app();
        world.settings.Spin_KolVDpoGor = 2;
        world.settings.Spin_KolVDpoVert = 2;
        world.settings.Spin_RasOknVD = 10;
        world.settings.Spin_HeVDvt = 50;
        world.settings.Spin_HeVDnt = 40;
        world.settings.Check_PokSrokuUprav = false;
        world.settings.Check_AutoLisIgr = false;
        world.settings.previewPlayer = 0;
        world.touch(QStringLiteral("clip.avi"));
    }

    void open(QSize size = QSize(1000, 800))
    {
        window = std::make_unique<GameWindow>(world.catalogue, world.settings, world.money, world.prompter,
                                              world.dir.path());
        window->setVideoStartDelay(3600 * 1000); // no playback: these tests look at the widgets
        window->resize(size);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->enterGameWindow();
    }

    void addGames(const QString &names)
    {
        for (QChar c : names)
            world.addGame(QString(c), world.path(QStringLiteral("clip.avi")));
    }

    QString topCaption(int slot) const { return window->tile(slot)->topCaption()->text(); }
};

} // namespace

TEST_F(GameWindowFixture, TwoByTwoTilesInThousandByEightHundred)
{
    addGames(QStringLiteral("ABCD"));
    open();
    ASSERT_EQ(window->tileArea()->size(), QSize(1000, 800));
    const QRect expected[] = {
        {10, 10, 485, 385}, {505, 10, 485, 385}, {10, 405, 485, 385}, {505, 405, 485, 385}};
    for (int slot = 0; slot < 4; ++slot) {
        GameTile *t = window->tile(slot);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(t->geometry(), expected[slot]);
        EXPECT_EQ(t->objectName(), QStringLiteral("PanelVD%1").arg(slot));
        EXPECT_EQ(t->topCaption()->geometry(), QRect(0, 0, 485, 50));
        EXPECT_EQ(t->bottomCaption()->geometry(), QRect(0, 345, 485, 40));
        EXPECT_EQ(t->currentVideo()->geometry(), QRect(0, 50, 485, 295));
        EXPECT_EQ(topCaption(slot), QString(QChar('A' + slot)));
    }
    EXPECT_EQ(window->tile(4), nullptr); // tiles are built only where needed

    window->resize(800, 600); // re-layout on resize
    QApplication::processEvents();
    EXPECT_EQ(window->tile(3)->geometry(), QRect(405, 305, 385, 285));
    EXPECT_EQ(window->tile(3)->bottomCaption()->geometry(), QRect(0, 245, 385, 40));
}

TEST_F(GameWindowFixture, NameOfTwoHundredFiftyCharactersKeepsTheTileSize)
{
    const QString longName = QString(250, QLatin1Char('N'));
    world.addGame(longName, world.path(QStringLiteral("clip.avi"))).Prim = QStringLiteral("note");
    ASSERT_EQ(world.catalogue.save(), recordfile::WriteStatus::Ok);
    world.catalogue.games().clear();
    ASSERT_TRUE(world.catalogue.load(MarkSettings{}));
    ASSERT_EQ(world.catalogue.games().size(), 1);
    open();
    EXPECT_EQ(topCaption(0), QString(199, QLatin1Char('N')) + QStringLiteral("\nnote"));
    EXPECT_EQ(window->tile(0)->geometry(), QRect(10, 10, 485, 385));
    EXPECT_EQ(window->tile(0)->topCaption()->geometry(), QRect(0, 0, 485, 50));
}

TEST_F(GameWindowFixture, PagingButtonsOnlyWithMoreGamesThanTiles)
{
    world.settings.Check_PokSrokuUprav = true;
    world.settings.controlLineHeight = 50;
    addGames(QStringLiteral("ABCD"));
    open();
    EXPECT_TRUE(window->controlLine()->isVisible());
    EXPECT_FALSE(window->forwardButton()->isVisible());
    window->Button_DVVperedClick();
    EXPECT_EQ(topCaption(0), QStringLiteral("A"));

    addGames(QStringLiteral("E"));
    window->enterGameWindow();
    QApplication::processEvents();
    EXPECT_TRUE(window->forwardButton()->isVisible());
    EXPECT_TRUE(window->backButton()->isVisible());
    EXPECT_EQ(window->controlLine()->height(), 50);
    const int lineWidth = window->controlLine()->width();
    EXPECT_EQ(window->forwardButton()->geometry(), QRect(lineWidth / 2 + 20, 5, lineWidth / 5, 40));
}

TEST_F(GameWindowFixture, ForwardAndBackWithTwoTilesAndNoPagingWhileAGameRuns)
{
    world.settings.Spin_KolVDpoVert = 1;
    addGames(QStringLiteral("ABCDE"));
    open();
    QSignalSpy pressed(window.get(), &GameWindow::pagingButtonPressed);
    auto page = [&] { return topCaption(0) + topCaption(1); };
    EXPECT_EQ(page(), QStringLiteral("AB"));
    window->Button_DVVperedClick();
    EXPECT_EQ(page(), QStringLiteral("CD"));
    window->Button_DVVperedClick();
    EXPECT_EQ(page(), QStringLiteral("EA"));
    window->Button_DVNazadClick();
    EXPECT_EQ(page(), QStringLiteral("CD"));
    EXPECT_EQ(pressed.count(), 3);

    window->setGameRunning(true);
    window->Button_DVVperedClick();
    window->Timer_AutoLisIgrTimer();
    window->Button_DVNazadClick();
    EXPECT_EQ(page(), QStringLiteral("CD"));
    EXPECT_EQ(pressed.count(), 3);
    window->setGameRunning(false);
    window->Timer_AutoLisIgrTimer();
    EXPECT_EQ(page(), QStringLiteral("EA"));
}

TEST_F(GameWindowFixture, GameNotInUseAndMissingVideo)
{
    world.settings.Spin_KolVDpoVert = 1;
    world.settings.Spin_KolVDpoGor = 3;
    world.addGame(QStringLiteral("A"), world.path(QStringLiteral("clip.avi")));
    world.addGame(QStringLiteral("B"), world.path(QStringLiteral("clip.avi")), false);
    world.addGame(QStringLiteral("C"), world.path(QStringLiteral("gone.avi")));
    world.addGame(QStringLiteral("D"), world.path(QStringLiteral("clip.avi")));
    open();
    EXPECT_EQ(topCaption(0), QStringLiteral("A"));
    EXPECT_EQ(window->tile(1), nullptr); // C has no video: its position stays empty
    EXPECT_EQ(topCaption(2), QStringLiteral("D"));
    EXPECT_EQ(window->gameInSlot(2), 3);
}

TEST_F(GameWindowFixture, NewAndHitIconsOverTheVideo)
{
    QImage icon(40, 20, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(world.path(QStringLiteral("new.png"))));
    ASSERT_TRUE(icon.save(world.path(QStringLiteral("hit.png"))));
    world.settings.Check_KolDnNew = true;
    world.settings.Spin_KolDnNewI = 30;
    world.settings.Check_KolHit = true;
    Game &fresh = world.addGame(QStringLiteral("Fresh"), world.path(QStringLiteral("clip.avi")));
    fresh.DT_Dob = datetimeNow();
    fresh.Hit = true;
    world.addGame(QStringLiteral("Old"), world.path(QStringLiteral("clip.avi")));
    open();
    GameTile *t0 = window->tile(0);
    EXPECT_TRUE(t0->newHolder()->isVisibleTo(t0));
    EXPECT_TRUE(t0->hitHolder()->isVisibleTo(t0));
    EXPECT_EQ(t0->newHolder()->geometry(), QRect(0, 0, 40, 20));
    EXPECT_EQ(t0->hitHolder()->geometry(), QRect(485 - 40, 0, 40, 20));
    // stacked over the video panel
    const QObjectList &children = t0->children();
    EXPECT_GT(children.indexOf(t0->hitHolder()), children.indexOf(t0->currentVideo()));
    GameTile *t1 = window->tile(1);
    EXPECT_FALSE(t1->newHolder()->isVisibleTo(t1));
    EXPECT_FALSE(t1->hitHolder()->isVisibleTo(t1));

    world.settings.Check_KolHit = false; // marking off: no HIT icon even for a HIT game
    window->enterGameWindow();
    EXPECT_FALSE(t0->hitHolder()->isVisibleTo(t0));
}

TEST_F(GameWindowFixture, ControlLineDragLimitsAndDoubleClick)
{
    world.settings.Check_PokSrokuUprav = true;
    world.settings.controlLineHeight = 50;
    addGames(QStringLiteral("ABCDE"));
    open();
    QSignalSpy changed(window.get(), &GameWindow::settingsChanged);
    QSplitter *s = window->splitter();
    const int total = s->height() - s->handleWidth();
    s->setSizes({total - 150, 150});
    Q_EMIT s->splitterMoved(total - 150, 1);
    QApplication::processEvents();
    EXPECT_EQ(world.settings.controlLineHeight, 100);
    EXPECT_EQ(window->controlLine()->height(), 100);
    EXPECT_FALSE(s->handle(1)->isEnabled());
    QTest::mouseDClick(window->controlLine(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(world.settings.controlLineHeight, 50);
    EXPECT_EQ(window->controlLine()->height(), 50);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(GameWindowFixture, ClickAndDoubleClickAreRoutedBySlot)
{
    world.settings.Spin_KolVDpoVert = 1;
    addGames(QStringLiteral("ABC"));
    open();
    QSignalSpy clicked(window.get(), &GameWindow::tileClicked);
    QSignalSpy doubled(window.get(), &GameWindow::tileDoubleClicked);
    TileVideo *v1 = window->tile(1)->currentVideo();
    QTest::mouseClick(v1, Qt::LeftButton);
    EXPECT_TRUE(clicked.wait(QApplication::doubleClickInterval() + 1000));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);

    window->Button_DVVperedClick(); // C A
    TileVideo *v0 = window->tile(0)->currentVideo();
    QTest::mouseClick(v0, Qt::LeftButton);
    QTest::mouseDClick(v0, Qt::LeftButton);
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 2); // game C
    EXPECT_EQ(clicked.count(), 1);             // the click before the double click did nothing more
}

TEST_F(GameWindowFixture, BackgroundPictureOrSwitchedOff)
{
    addGames(QStringLiteral("A"));
    world.settings.Check_IspFonIzobr = true;
    world.settings.Edit_IspFonIzobrS = QStringLiteral("fon.jpg");
    open();
    EXPECT_FALSE(window->tileArea()->hasPicture());
    EXPECT_FALSE(world.settings.Check_IspFonIzobr); // a missing picture switches it off for the run

    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(world.path(QStringLiteral("fon.jpg"))));
    struct Row
    {
        bool stretch;
        bool proportional;
        QRect rect;
    };
    const Row rows[] = {{true, false, {0, 0, 1000, 800}},
                        {true, true, {0, 150, 1000, 500}},
                        {false, false, {400, 350, 200, 100}},
                        {false, true, {400, 350, 200, 100}}};
    for (const Row &r : rows) {
        world.settings.Check_IspFonIzobr = true;
        world.settings.Check_IspFonIzobrR = r.stretch;
        world.settings.Check_IspFonIzobrM = r.proportional;
        window->enterGameWindow();
        ASSERT_TRUE(window->tileArea()->hasPicture());
        EXPECT_EQ(window->tileArea()->pictureRect(), r.rect) << r.stretch << r.proportional;
    }
}

TEST_F(GameWindowFixture, OverlayErrorShownOnlyWithWarnings)
{
    world.touch(QStringLiteral("junk.avi"), 4096); // not a video
    world.addGame(QStringLiteral("A"), world.path(QStringLiteral("junk.avi")));
    for (bool warnings : {true, false}) {
        world.prompter.warnings.clear();
        world.settings.CheckBox_PokPedpr = warnings;
        open();
        QSignalSpy failed(window.get(), &GameWindow::videoFailed);
        window->setVideoStartDelay(0);
        window->stopAllVideos();
        window->hide();
        window->enterGameWindow();
        window->show();
        for (int i = 0; i < 50 && failed.isEmpty(); ++i) {
            QTest::qWait(100);
            window->TimerDSTimer();
        }
        ASSERT_EQ(failed.count(), 1) << warnings;
        EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Не удается прорендерить файл: junk.avi"));
        EXPECT_EQ(world.prompter.warnings.size(), warnings ? 1 : 0);
    }
}
