#include "games/GameSession.h"

#include "../cashdesk/OrderScript.h"
#include "app/Prompter.h"
#include "cashdesk/Orders.h"
#include "db/EventLog.h"
#include "db/ProgramClock.h"
#include "games/Catalogue.h"
#include "platform/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr double kToday = 46000.5;

class QuietPrompter : public Prompter
{
public:
    int clicks = 0;
    void ShowWarning(const QString &) override {}
    bool AskYesNo(const QString &, Sound) override { return false; }
    void ClickSound() override { ++clicks; }
};

class RecordingLog : public EventLog
{
public:
    QStringList entries; // "104 Race"
    void ZapisLog(int code, int, int, const QString &prim) override
    {
        entries.append(QStringLiteral("%1 %2").arg(code).arg(prim));
    }
};

using Moment = OrderSettings::PaymentMoment;

class GameSessionTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "GameSessionTest";
        static char *argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    GameSessionTest()
        : orders(clock, questions, hooks, clients, ladder),
          catalogue(dir.path(), clock, prompter, log, [](double v) { return v; }),
          session(catalogue, orders, questions, clock, log, prompter)
    {
        settings.dataFolder = dir.path();
        settings.roundingMode = 3;
        orders.setSettings(settings);
        session.setQuitGrace(std::chrono::milliseconds(300));
    }

    ~GameSessionTest() override
    {
        // never leave a game behind
        for (const AListIgri &g : catalogue.games())
            session.terminateByName(QFileInfo(g.PutEXE).fileName(), QString());
    }

    void setMoment(Moment m)
    {
        settings.paymentMoment = m;
        orders.setSettings(settings);
    }

    // Copies the test game under `fileName` and adds it to the catalogue.
    AListIgri &addGame(const QString &fileName, int vremIgr, double cenaVrem, double cenaIgri)
    {
        const QString path = dir.filePath(fileName);
        QFile::copy(QStringLiteral(KIOSK_TEST_GAME), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AListIgri g;
        g.Name = QFileInfo(fileName).completeBaseName();
        g.PutEXE = path;
        g.VremIgr = vremIgr;
        g.CenaVrem = cenaVrem;
        g.CenaIgri = cenaIgri;
        catalogue.games().append(g);
        return catalogue.games().last();
    }

    bool waitForFile(const QString &name, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(dir.filePath(name))) {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Ticks the watcher until the play ends; false when it is still running after `ms`.
    bool watchUntilEnded(int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            session.watcherTick();
            if (session.runningGameName().isEmpty())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    void quit(const QString &program) { QFile(dir.filePath(program + ".quit")).open(QIODevice::WriteOnly); }

    QTemporaryDir dir;
    ManualClock clock{kToday};
    ScriptedQuestions questions;
    RecordingHooks hooks;
    QuietPrompter prompter;
    RecordingLog log;
    QList<AListKlSkid> clients;
    QList<AListNarSkid> ladder;
    OrderSettings settings;
    Orders orders;
    Catalogue catalogue;
    GameSession session;
};

TEST_F(GameSessionTest, PlayEndsWhenTheProgramExitsAndIsPaidAfterwards)
{
    setMoment(Moment::AfterPlay);
    addGame(QStringLiteral("Race.exe"), 0, 0, 100);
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
    EXPECT_EQ(session.runningGameName(), QStringLiteral("Race.exe"));
    ASSERT_TRUE(waitForFile(QStringLiteral("Race.exe.started"))); // started in its own folder
    session.watcherTick();
    EXPECT_EQ(session.runningGameName(), QStringLiteral("Race.exe"));

    clock.advanceSeconds(95);
    quit(QStringLiteral("Race.exe"));
    ASSERT_TRUE(watchUntilEnded());
    EXPECT_FALSE(session.TimerProvZapIgra.isActive());
    EXPECT_EQ(log.entries, QStringList({"104 Race", "105 Race"}));
    ASSERT_EQ(orders.history().orders.size(), 1);
    const AListOplIIgri &o = orders.history().orders.first();
    EXPECT_EQ(o.StoimItg, 100);
    EXPECT_EQ(o.PLKIgri[0].DT_Zap, kToday);
    EXPECT_EQ(o.PLKIgri[0].VremIgr, 95);
    EXPECT_EQ(catalogue.games()[0].Oplach, 100);
    EXPECT_EQ(session.playPrice(), 0);
    EXPECT_EQ(session.playStart(), 0);
}

TEST_F(GameSessionTest, PaidTimeOverStopsTheGame)
{
    setMoment(Moment::BeforePlay);
    addGame(QStringLiteral("Race.exe"), 600, 50, 0);
    ASSERT_TRUE(session.launchFromTile(0));
    EXPECT_EQ(session.priceKind(), 0);
    ASSERT_EQ(orders.history().orders.size(), 1); // paid before the play
    EXPECT_EQ(catalogue.games()[0].Oplach, 50);
    session.startDelayTick();
    EXPECT_TRUE(session.TimerZakrIgr.isActive());
    EXPECT_EQ(session.TimerZakrIgr.interval(), 600000);
    ASSERT_TRUE(waitForFile(QStringLiteral("Race.exe.started")));

    clock.advanceSeconds(600);
    session.closeTimerTick();
    EXPECT_TRUE(session.runningGameName().isEmpty());
    EXPECT_FALSE(session.TimerZakrIgr.isActive());
    EXPECT_FALSE(session.TimerProvZapIgra.isActive());
    // the game started after the start snapshot, so it is ended as a new process
    EXPECT_EQ(log.entries.last(), QStringLiteral("105 Race.exe"));
    EXPECT_EQ(orders.history().orders.size(), 1); // no second order
    EXPECT_EQ(orders.history().orders[0].PLKIgri[0].VremIgr, 600);
    for (const platform::ProcessEntry &p : platform::runningProcesses())
        EXPECT_NE(p.exePath, dir.filePath(QStringLiteral("Race.exe")));
}

TEST_F(GameSessionTest, DeleteKillsAGameThatIgnoresTheRequestToQuit)
{
    addGame(QStringLiteral("Stubborn.exe"), 0, 0, 0);
    QFile(dir.filePath(QStringLiteral("Stubborn.exe.stubborn"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(session.launchFromTile(0));
    session.startDelayTick();
    ASSERT_TRUE(waitForFile(QStringLiteral("Stubborn.exe.started")));
    session.stopGames(true); // the Delete key
    EXPECT_TRUE(session.runningGameName().isEmpty());
    EXPECT_EQ(log.entries, QStringList({"104 Stubborn", "105 Stubborn.exe"}));
    for (const platform::ProcessEntry &p : platform::runningProcesses())
        EXPECT_NE(p.name, QStringLiteral("Stubborn.exe"));
}

TEST_F(GameSessionTest, DirectToRiftPlayLastsWhileEitherProgramRuns)
{
    addGame(QStringLiteral("Game_DirectToRift.exe"), 0, 0, 0);
    const QString plain = dir.filePath(QStringLiteral("Game.exe"));
    QFile::copy(QStringLiteral(KIOSK_TEST_GAME), plain);
    ASSERT_TRUE(session.launchFromTile(0));
    session.startDelayTick();
    ASSERT_TRUE(waitForFile(QStringLiteral("Game_DirectToRift.exe.started")));
    ASSERT_GT(platform::startProgram(plain, dir.path()), 0); // the launcher hands over to Game.exe
    ASSERT_TRUE(waitForFile(QStringLiteral("Game.exe.started")));

    quit(QStringLiteral("Game_DirectToRift.exe"));
    QThread::msleep(300);
    session.watcherTick();
    session.watcherTick();
    EXPECT_EQ(session.runningGameName(), QStringLiteral("Game_DirectToRift.exe"));

    quit(QStringLiteral("Game.exe"));
    EXPECT_TRUE(watchUntilEnded());
}

TEST_F(GameSessionTest, HotKeyTwiceWithin15SecondsStartsOnce)
{
    addGame(QStringLiteral("Race.exe"), 0, 0, 0);
    AListIgri &f3 = addGame(QStringLiteral("Fly.exe"), 0, 0, 0);
    f3.GorKlv = 3;
    EXPECT_FALSE(session.launchByHotKey(3)); // only in the game window
    session.setGameWindowMode(true);
    EXPECT_TRUE(session.launchByHotKey(3));
    EXPECT_EQ(session.currentGame(), 1);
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
    addGame(QStringLiteral("Race.exe"), 600, 50, 100);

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
    addGame(QStringLiteral("Race.exe"), 0, 0, 0);
    orders.setInvoiceCounter(7);
    EXPECT_TRUE(session.launchFromTile(0));
    EXPECT_TRUE(session.TimerZapuskIgr.isActive());
    EXPECT_TRUE(orders.history().orders.isEmpty());
    EXPECT_EQ(orders.invoiceCounter(), 7);
}

TEST_F(GameSessionTest, RefusedLaunchesStartNothing)
{
    setMoment(Moment::BeforePlay);
    addGame(QStringLiteral("Race.exe"), 0, 0, 100);
    AListIgri &gone = addGame(QStringLiteral("Gone.exe"), 0, 0, 100);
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
}

TEST_F(GameSessionTest, TestStartNeedsNoOrderAndStartsAfter100Ms)
{
    setMoment(Moment::BeforePlay);
    addGame(QStringLiteral("Race.exe"), 0, 0, 100);
    EXPECT_TRUE(session.testStart(0));
    EXPECT_EQ(session.TimerZapuskIgr.interval(), 100);
    EXPECT_EQ(prompter.clicks, 1);
    EXPECT_TRUE(orders.history().orders.isEmpty());
    EXPECT_EQ(catalogue.games()[0].KolZap, 0);
}

} // namespace
