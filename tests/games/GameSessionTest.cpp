#include "SupervisionFixture.h"

namespace {

using GameSessionTest = SupervisionFixture;

TEST_F(GameSessionTest, PlayEndsWhenTheProgramExitsAndIsPaidAfterwards)
{
    setMoment(Moment::AfterPlay);
    addTestGame(QStringLiteral("Race"), 0, 0, 100);
    ASSERT_TRUE(session.launchFromTile(0));
    EXPECT_EQ(session.priceKind(), 1);
    EXPECT_EQ(session.playPrice(), 100);
    EXPECT_TRUE(session.TimerZapuskIgr.isActive());
    EXPECT_EQ(session.TimerZapuskIgr.interval(), 500);
    EXPECT_EQ(catalogue.games()[0].KolZap, 1);
    EXPECT_TRUE(orders.history().orders.isEmpty()); // paid after the play

    session.startDelayTick();
    EXPECT_FALSE(session.TimerZapuskIgr.isActive());
    EXPECT_FALSE(session.TimerZakrIgr.isActive()); // priced by game: no close timer
    EXPECT_TRUE(session.TimerProvZapIgra.isActive());
    EXPECT_EQ(session.runningGameName(), QStringLiteral("Race"));
    ASSERT_TRUE(waitForFile(QStringLiteral("Race.started"))); // started in its own folder
    EXPECT_TRUE(stillPlaysFor(1200));

    clock.advanceSeconds(95);
    quit(QStringLiteral("Race"));
    ASSERT_TRUE(watchUntilEnded());
    EXPECT_FALSE(session.TimerProvZapIgra.isActive());
    EXPECT_EQ(log.lines(), QStringList({"104  - Race", "105  - Race"}));
    ASSERT_EQ(orders.history().orders.size(), 1);
    const Order &o = orders.history().orders.first();
    EXPECT_EQ(o.StoimItg, 100);
    EXPECT_EQ(o.PLKIgri[0].DT_Zap, kToday);
    EXPECT_EQ(o.PLKIgri[0].VremIgr, 95);
    EXPECT_EQ(catalogue.games()[0].Oplach, 100);
    EXPECT_EQ(session.playPrice(), 0);
    EXPECT_EQ(session.playStart(), 0);
}

// The paid time runs out, or the operator presses Delete, while the game ignores the
// request to quit: the play ends at once, the game is killed after the grace period,
// and the window's thread never waits for it.
TEST_F(GameSessionTest, StopEndsAGameThatIgnoresTheRequestToQuit)
{
    struct Case
    {
        const char *what;
        bool byCloseTimer;
    };
    for (const Case &c : {Case{"paid time over", true}, Case{"Delete", false}}) {
        SCOPED_TRACE(c.what);
        catalogue.games().clear();
        log.entries.clear();
        orders.history().orders.clear();
        setMoment(Moment::BeforePlay);
        addTestGame(QStringLiteral("Stubborn"), 600, 50, 0);
        QFile(dir.filePath(QStringLiteral("Stubborn.stubborn"))).open(QIODevice::WriteOnly);
        QFile::remove(dir.filePath(QStringLiteral("Stubborn.started")));
        ASSERT_TRUE(session.launchFromTile(0));
        ASSERT_EQ(orders.history().orders.size(), 1); // paid before the play
        session.startDelayTick();
        EXPECT_TRUE(session.TimerZakrIgr.isActive());
        EXPECT_EQ(session.TimerZakrIgr.interval(), 600000);
        ASSERT_TRUE(waitForFile(QStringLiteral("Stubborn.started")));
        const int pid = startedPid(QStringLiteral("Stubborn.started"));
        ASSERT_TRUE(isRunning(pid));

        clock.advanceSeconds(600);
        QElapsedTimer t;
        t.start();
        if (c.byCloseTimer)
            session.closeTimerTick();
        else
            session.stopGames(true);
        EXPECT_LT(t.elapsed(), kGrace.count() / 2); // no waiting on the window's thread
        EXPECT_TRUE(session.runningGameName().isEmpty());
        EXPECT_FALSE(session.TimerZakrIgr.isActive());
        EXPECT_FALSE(session.TimerProvZapIgra.isActive());
        EXPECT_EQ(log.lines(), QStringList({"104  - Stubborn", "105  - Stubborn"}));
        EXPECT_EQ(orders.history().orders.size(), 1); // no second order
        EXPECT_EQ(orders.history().orders[0].PLKIgri[0].VremIgr, 600);

        QThread::msleep(100);
        EXPECT_TRUE(isRunning(pid)); // SIGTERM is ignored
        EXPECT_TRUE(session.isStopping());
        EXPECT_TRUE(waitUntil([&] { return !isRunning(pid); }, int(kGrace.count()) + 2000));
        EXPECT_TRUE(waitUntil([&] { return !session.isStopping(); }));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(pid))); // collected, no zombie
    }
}

TEST_F(GameSessionTest, HotKeyTwiceWithin15SecondsStartsOnce)
{
    addTestGame(QStringLiteral("Race"));
    Game &f3 = addTestGame(QStringLiteral("Fly"));
    f3.GorKlv = 3;
    EXPECT_FALSE(session.launchByHotKey(3)); // only in the game window
    session.setGameWindowMode(true);
    EXPECT_TRUE(session.launchByHotKey(3));
    ASSERT_TRUE(session.currentGame());
    EXPECT_EQ(session.currentGame()->Name, QStringLiteral("Fly"));
    EXPECT_TRUE(session.Timer_NeZapIgr.isActive());
    EXPECT_EQ(session.Timer_NeZapIgr.interval(), 500 + 15000);
    EXPECT_FALSE(session.launchByHotKey(3));
    EXPECT_EQ(catalogue.games()[1].KolZap, 1);
    EXPECT_FALSE(session.launchByHotKey(5)); // no game on F5

    session.hotKeyBlockTick();
    EXPECT_TRUE(session.launchByHotKey(3));
    EXPECT_EQ(catalogue.games()[1].KolZap, 2);
}

TEST_F(GameSessionTest, PriceChoice)
{
    setMoment(Moment::BeforePlay);
    addTestGame(QStringLiteral("Race"), 600, 50, 100);

    // the choice dialog closed without a choice: nothing starts, nothing is recorded
    EXPECT_FALSE(session.launchFromTile(0));
    EXPECT_EQ(questions.priceAsked, 1);
    EXPECT_FALSE(session.TimerZapuskIgr.isActive());
    EXPECT_EQ(catalogue.games()[0].KolZap, 0);
    EXPECT_TRUE(orders.history().orders.isEmpty());

    questions.prices = {OrderQuestions::PriceChoice{50, 0}};
    EXPECT_TRUE(session.launchFromTile(0));
    EXPECT_EQ(session.priceKind(), 0);
    EXPECT_EQ(orders.history().orders.last().StoimItg, 50);
}

TEST_F(GameSessionTest, FreeGameBeforeThePlayMakesNoOrderButStarts)
{
    setMoment(Moment::BeforePlay);
    addTestGame(QStringLiteral("Race"));
    orders.setInvoiceCounter(7);
    EXPECT_TRUE(session.launchFromTile(0));
    EXPECT_TRUE(session.TimerZapuskIgr.isActive());
    EXPECT_TRUE(orders.history().orders.isEmpty());
    EXPECT_EQ(orders.invoiceCounter(), 7);
}

TEST_F(GameSessionTest, RefusedLaunchesStartNothing)
{
    setMoment(Moment::BeforePlay);
    addTestGame(QStringLiteral("Race"), 0, 0, 100);
    Game &gone = addTestGame(QStringLiteral("Gone"), 0, 0, 100);
    QFile::remove(gone.PutEXE);

    EXPECT_FALSE(session.launchFromTile(1)); // program file missing
    session.setPasswordCheck([] { return false; });
    EXPECT_FALSE(session.launchFromTile(0)); // wrong password
    session.setPasswordCheck({});
    settings.CheckBox_IspDK = true;
    settings.Check_IgrpoDK = true;
    orders.setSettings(settings);
    EXPECT_FALSE(session.launchFromTile(0)); // no card where only card holders may play
    EXPECT_FALSE(session.TimerZapuskIgr.isActive());
    EXPECT_EQ(catalogue.games()[0].KolZap, 0);
    EXPECT_TRUE(orders.history().orders.isEmpty());
    EXPECT_TRUE(prompter.warnings.isEmpty()); // refused silently
}

TEST_F(GameSessionTest, TestStartNeedsNoOrderAndStartsAfter100Ms)
{
    setMoment(Moment::BeforePlay);
    addTestGame(QStringLiteral("Race"), 0, 0, 100);
    EXPECT_TRUE(session.testStart(0));
    EXPECT_EQ(session.TimerZapuskIgr.interval(), 100);
    EXPECT_EQ(prompter.clicks, 1);
    EXPECT_TRUE(orders.history().orders.isEmpty());
    EXPECT_EQ(catalogue.games()[0].KolZap, 0);
}

// Delete before the game started (the start delay still runs): the play is finished
// without a start time, so no played time is written (it would not fit the field).
TEST_F(GameSessionTest, StopBeforeTheStartRecordsNoPlayedTime)
{
    setMoment(Moment::BeforePlay);
    addTestGame(QStringLiteral("Race"), 600, 50, 0);
    const int running = platform::startProgram(catalogue.games()[0].PutEXE, dir.path());
    ASSERT_TRUE(waitForFile(QStringLiteral("Race.started")));
    ASSERT_TRUE(session.launchFromTile(0));
    session.TimerZapuskIgr.stop(); // the start delay has not run out yet
    ASSERT_EQ(orders.history().orders.size(), 1);
    session.stopGames(true); // the catalogue's program runs: the play is finished
    EXPECT_EQ(session.playStart(), 0);
    EXPECT_EQ(orders.history().orders[0].PLKIgri[0].VremIgr, 0);
    EXPECT_TRUE(waitUntil([&] { return !isRunning(running); }));
}

} // namespace
