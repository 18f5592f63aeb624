#include "SupervisionFixture.h"
#include "platform/GameLaunch.h"

#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using SupervisionTest = SupervisionFixture;

// Games that are not one plain program: each plays while it runs (well past the
// watcher's first tick) and ends when it quits.
TEST_F(SupervisionTest, EveryKindOfLinuxGamePlaysUntilItQuits)
{
    struct Case
    {
        const char *what;
        std::function<QString()> install; // makes the game's files, returns its PutEXE
        QString startedFile;              // the real game's, relative to the folder
        QString quitFile;
        QString runningName;
    };
    const Case cases[] = {
        {"a #! script",
         [this] {
             return writeScript(QStringLiteral("Script Race"),
                                QStringLiteral("#!/bin/sh\n"
                                               "echo $$ > \"$0.started\"\n"
                                               "while [ ! -e \"$0.quit\" ]; do sleep 0.1; done\n"));
         },
         QStringLiteral("Script Race.started"), QStringLiteral("Script Race"), QStringLiteral("Script Race")},
        {"a symbolic link to the program",
         [this] {
             const QString real = copyTestGame(QStringLiteral("engine/Engine"));
             QFile::link(real, dir.filePath(QStringLiteral("Linked")));
             return dir.filePath(QStringLiteral("Linked"));
         },
         QStringLiteral("Linked.started"), QStringLiteral("Linked"), QStringLiteral("Linked")},
        {"a launcher that starts the game and exits",
         [this] {
             copyTestGame(QStringLiteral("RealGame"));
             return writeScript(QStringLiteral("Launcher"),
                                QStringLiteral("#!/bin/sh\n./RealGame &\necho $$ > Launcher.started\n"));
         },
         QStringLiteral("RealGame.started"), QStringLiteral("RealGame"), QStringLiteral("Launcher")},
        {"a desktop entry",
         [this] {
             copyTestGame(QStringLiteral("bin folder/Desk Game"));
             QDir(dir.path()).mkdir(QStringLiteral("work"));
             return writeScript(QStringLiteral("Desk.desktop"),
                                QStringLiteral("[Desktop Entry]\nType=Application\nName=Desk\n"
                                               "Exec=\"%1/bin folder/Desk Game\" %U --level=1\n"
                                               "Path=%1/work\n"
                                               "[Desktop Action Other]\nExec=/bin/false\n")
                                    .arg(dir.path()));
         },
         QStringLiteral("work/Desk Game.started"), QStringLiteral("work/Desk Game"),
         QStringLiteral("Desk Game")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        catalogue.games().clear();
        log.entries.clear();
        addGame(QStringLiteral("Game"), c.install());
        ASSERT_TRUE(session.launchFromTile(0));
        session.startDelayTick();
        EXPECT_EQ(session.runningGameName(), c.runningName);
        ASSERT_TRUE(waitForFile(c.startedFile));
        EXPECT_TRUE(stillPlaysFor(1500));
        quit(c.quitFile);
        EXPECT_TRUE(watchUntilEnded());
        EXPECT_EQ(log.lines(), QStringList({"104  - Game", "105  - Game"}));
    }
}

// The launcher exited before the watcher first looked, and the real game then runs
// on its own: the play lasts until the game ends, and Delete ends the game.
TEST_F(SupervisionTest, DeleteEndsTheGameALauncherLeftBehind)
{
    copyTestGame(QStringLiteral("RealGame"));
    addGame(QStringLiteral("Game"),
            writeScript(QStringLiteral("Launcher"), QStringLiteral("#!/bin/sh\n./RealGame &\n")));
    ASSERT_TRUE(session.launchFromTile(0));
    session.startDelayTick();
    ASSERT_TRUE(waitForFile(QStringLiteral("RealGame.started")));
    const int game = startedPid(QStringLiteral("RealGame.started"));
    QThread::msleep(300); // the launcher is gone
    EXPECT_TRUE(stillPlaysFor(1200));
    session.stopGames(true);
    EXPECT_TRUE(session.runningGameName().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !isRunning(game); }));
}

// A script game whose program runs as the script's child (not in its place): stopping
// the play ends the child too, within the grace period. The stop may come right after
// the start, while the script is about to start its child (repeated, as that moment
// is hit by chance), or while the child runs; the script or its child may ignore the
// request to quit; the hall may or may not be the subreaper of what it starts.
TEST_F(SupervisionTest, StopEndsTheChildOfAScriptGame)
{
    struct Case
    {
        const char *what;
        const char *body; // runs ./nap as the script's child
        bool subreaper;
        bool waitForTheChild;
        int rounds;
    };
    const char *const plain = "./nap 30\n";
    const char *const bothIgnore = "trap '' TERM\n./nap 30\n";
    const char *const childIgnores = "(trap '' TERM; exec ./nap 30)\n";
    // the child ignores it from its first moment on, the script does not
    const char *const bornIgnoring = "trap '' TERM\n./nap 30 &\ntrap - TERM\nwait\n";
    const Case cases[] = {
        {"stop right after the start", plain, true, false, 12},
        {"stop while the child runs", plain, true, true, 1},
        {"stop right after the start, the script ignores the request", bothIgnore, true, false, 4},
        {"stop right after the start, the child ignores the request", childIgnores, true, false, 6},
        {"stop while the child runs, the child ignores the request", childIgnores, true, true, 1},
        {"stop right after the start, the child ignores the request from its start", bornIgnoring, true,
         false, 8},
        {"no subreaper, stop right after the start", plain, false, false, 12},
        {"no subreaper, stop while the child runs", plain, false, true, 1},
        {"no subreaper, stop right after the start, the child ignores the request", childIgnores, false,
         false, 6},
        {"no subreaper, stop right after the start, the child ignores the request from its start",
         bornIgnoring, false, false, 8},
    };
    // the child is a copy of sleep in the test folder, told apart from every other sleep
    const QString nap = dir.filePath(QStringLiteral("nap"));
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), nap));
    QFile::setPermissions(nap, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString script = dir.filePath(QStringLiteral("Nap"));
    // the script and its child: once both are gone, nothing more of the play can start
    const auto playLeft = [&](bool scriptToo) {
        QList<platform::ProcessEntry> left;
        for (const platform::ProcessEntry &p : platform::runningProcesses()) {
            if (p.exePath == nap || (scriptToo && p.arguments.contains(script)))
                left.append(p);
        }
        return left;
    };
    const auto napRuns = [&] { return !playLeft(false).isEmpty(); };
    addGame(QStringLiteral("Nap"), script);
    constexpr std::chrono::milliseconds kShortGrace{300}; // many rounds wait for it
    session.setQuitGrace(kShortGrace);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeScript(QStringLiteral("Nap"), QStringLiteral("#!/bin/sh\n") + QLatin1String(c.body));
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, c.subreaper ? 1 : 0, 0, 0, 0), 0);
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(session.launchFromTile(0));
            session.startDelayTick();
            if (c.waitForTheChild) {
                ASSERT_TRUE(waitUntil(napRuns));
            }
            session.stopGames(true);
            EXPECT_TRUE(session.runningGameName().isEmpty());
            EXPECT_TRUE(waitUntil([&] { return playLeft(true).isEmpty(); }, int(kShortGrace.count()) + 1000));
            EXPECT_TRUE(waitUntil([&] { return !session.isStopping(); }));
            // a survivor is not left to the next round
            for (const platform::ProcessEntry &p : playLeft(true))
                platform::kill({p.pid, p.startTime});
            waitUntil([&] { return playLeft(true).isEmpty(); });
        }
    }
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0); // as the kiosk is
}

// Delete ends the play and the catalogue's programs by their whole path; a program
// elsewhere that only shares the name is left running.
TEST_F(SupervisionTest, StopLeavesAProgramThatOnlySharesTheName)
{
    addTestGame(QStringLiteral("Race"));
    const QString other = copyTestGame(QStringLiteral("elsewhere/Race"));
    const int unrelated = platform::startProgram(other, QFileInfo(other).absolutePath());
    ASSERT_TRUE(waitForFile(QStringLiteral("elsewhere/Race.started")));
    // the catalogue's program, started outside a play
    const int outside = platform::startProgram(catalogue.games()[0].PutEXE, dir.path());
    ASSERT_TRUE(waitForFile(QStringLiteral("Race.started")));

    session.stopGames(false); // the main window closes
    EXPECT_EQ(log.lines(), QStringList({"105  - Race"}));
    EXPECT_TRUE(waitUntil([&] { return !isRunning(outside); }));
    QThread::msleep(kGrace.count() + 300);
    EXPECT_TRUE(isRunning(unrelated));
    platform::kill({unrelated, 0});
}

// Sorting, editing or deleting the catalogue during a play: the game played is the
// one paid for, credited and logged, and the after-game payment still happens.
TEST_F(SupervisionTest, CatalogueChangesDuringAPlayKeepTheGamePlayed)
{
    struct Case
    {
        const char *what;
        std::function<void()> change;
        QString loggedName;
        double creditedToRow0; // Oplach of the catalogue's first row after the play
        double creditedToRow1;
    };
    const Case cases[] = {
        {"sorted", [this] { std::swap(catalogue.games()[0], catalogue.games()[1]); }, QStringLiteral("Fly"),
         70, 0},
        {"renamed and sorted",
         [this] {
             catalogue.games()[1].Name = QStringLiteral("Fly Deluxe");
             std::swap(catalogue.games()[0], catalogue.games()[1]);
         },
         QStringLiteral("Fly Deluxe"), 70, 0},
        {"deleted", [this] { catalogue.games().removeAt(1); }, QStringLiteral("Fly"), 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        catalogue.games().clear();
        log.entries.clear();
        orders.history().orders.clear();
        clock.set(kToday);
        setMoment(Moment::AfterPlay);
        addTestGame(QStringLiteral("Race"), 0, 0, 30);
        addTestGame(QStringLiteral("Fly"), 0, 0, 70);
        QFile::remove(dir.filePath(QStringLiteral("Fly.started")));
        ASSERT_TRUE(session.launchFromTile(1));
        session.startDelayTick();
        ASSERT_TRUE(waitForFile(QStringLiteral("Fly.started")));
        c.change();
        clock.set(kToday + 0.25); // six hours, exact in days
        quit(QStringLiteral("Fly"));
        ASSERT_TRUE(watchUntilEnded());
        QFile::remove(dir.filePath(QStringLiteral("Fly.quit")));

        EXPECT_EQ(log.lines(), QStringList({"104  - Fly", "105  - " + c.loggedName}));
        ASSERT_EQ(orders.history().orders.size(), 1); // paid after the play
        const Order &o = orders.history().orders[0];
        EXPECT_EQ(o.StoimItg, 70);
        EXPECT_EQ(o.PLKIgri[0].VremIgr, 6 * 3600);
        EXPECT_EQ(catalogue.games()[0].Oplach, c.creditedToRow0);
        if (c.creditedToRow1 >= 0) {
            EXPECT_EQ(catalogue.games()[1].Oplach, c.creditedToRow1);
        }
    }
}

// A document opens through the desktop (a stand-in xdg-open here, which hands the file
// to a viewer and exits); the play lasts while the viewer runs.
TEST_F(SupervisionTest, DocumentOpensThroughTheDesktop)
{
    copyTestGame(QStringLiteral("Viewer"));
    writeScript(QStringLiteral("bin/xdg-open"), QStringLiteral("#!/bin/sh\n"
                                                               "cd '%1' || exit 1\n"
                                                               "printf '%s' \"$1\" > opened.txt\n"
                                                               "./Viewer &\n")
                                                    .arg(dir.path()));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + oldPath);
    const QString document =
        writeScript(QStringLiteral("Rules of the game.pdf"), QStringLiteral("%PDF-1.4\n"));
    addGame(QStringLiteral("Rules"), document);
    ASSERT_TRUE(session.launchFromTile(0));
    session.startDelayTick();
    qputenv("PATH", oldPath);
    EXPECT_EQ(session.runningGameName(), document);
    ASSERT_TRUE(waitForFile(QStringLiteral("Viewer.started")));
    QFile opened(dir.filePath(QStringLiteral("opened.txt")));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(opened.readAll()), document);
    EXPECT_TRUE(stillPlaysFor(1500));
    quit(QStringLiteral("Viewer"));
    EXPECT_TRUE(watchUntilEnded());
    EXPECT_EQ(log.lines(), QStringList({"104  - Rules", "105  - Rules"}));
}

/// Windows games through Wine. The prefix lives in the temporary folder and is made by
/// the first test program that needs it (slow); later ones, also in parallel, reuse it.
class WineSupervisionTest : public SupervisionFixture
{
protected:
    static void SetUpTestSuite()
    {
        SupervisionFixture::SetUpTestSuite();
        const QString prefix = QDir::temp().filePath(QStringLiteral("kiosk-test-wine-%1").arg(::getuid()));
        qputenv("WINEPREFIX", QFile::encodeName(prefix));
        qputenv("WINEDEBUG", "-all");
        qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"); // no installers, no menus
        const QString loader = platform::windowsProgramLoader();
        ASSERT_FALSE(loader.isEmpty()) << "Wine is not installed (Debian package wine64)";
        QLockFile lock(prefix + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        ASSERT_TRUE(lock.tryLock(300000));
        QProcess boot;
        boot.start(loader, {QStringLiteral("wineboot"), QStringLiteral("--init")});
        ASSERT_TRUE(boot.waitForFinished(240000));
    }

    void SetUp() override
    {
        ASSERT_FALSE(QString::fromUtf8(KIOSK_WINDOWS_GAME).isEmpty())
            << "the Windows test game was not built (x86_64-w64-mingw32-gcc, Debian package mingw-w64)";
        ASSERT_FALSE(platform::windowsProgramLoader().isEmpty()) << "Wine is not installed";
    }

    QString copyWindowsGame(const QString &fileName)
    {
        const QString path = dir.filePath(fileName);
        QFile::copy(QStringLiteral(KIOSK_WINDOWS_GAME), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    static constexpr int kWineStartMs = 60000;
};

TEST_F(WineSupervisionTest, WindowsGamePlaysThroughWineUntilItQuits)
{
    setMoment(Moment::AfterPlay);
    addGame(QStringLiteral("Race"), copyWindowsGame(QStringLiteral("Race.exe")), 0, 0, 20);
    ASSERT_TRUE(session.launchFromTile(0));
    session.startDelayTick();
    EXPECT_EQ(session.runningGameName(), QStringLiteral("Race.exe"));
    ASSERT_TRUE(waitForFile(QStringLiteral("Race.exe.started"), kWineStartMs));
    EXPECT_TRUE(stillPlaysFor(1500));
    quit(QStringLiteral("Race.exe"));
    EXPECT_TRUE(watchUntilEnded(20000));
    EXPECT_EQ(log.lines(), QStringList({"104  - Race", "105  - Race"}));
    EXPECT_EQ(orders.history().orders.size(), 1);
}

TEST_F(WineSupervisionTest, DeleteStopsAWindowsGame)
{
    addGame(QStringLiteral("Race"), copyWindowsGame(QStringLiteral("Race.exe")));
    ASSERT_TRUE(session.launchFromTile(0));
    session.startDelayTick();
    ASSERT_TRUE(waitForFile(QStringLiteral("Race.exe.started"), kWineStartMs));
    session.stopGames(true);
    EXPECT_TRUE(session.runningGameName().isEmpty());
    const auto gameRuns = [] {
        const QList<platform::ProcessEntry> all = platform::runningProcesses();
        return std::any_of(all.cbegin(), all.cend(), [](const platform::ProcessEntry &p) {
            return p.shortName == QLatin1String("Race.exe");
        });
    };
    EXPECT_TRUE(waitUntil([&] { return !gameRuns(); }, 10000));
}

// A game named Game_DirectToRift.exe keeps its play while either that program or
// Game.exe runs (here Game.exe is started apart from the play, as a headset's
// runtime would).
TEST_F(WineSupervisionTest, DirectToRiftPlayLastsWhileEitherProgramRuns)
{
    addGame(QStringLiteral("Rift"), copyWindowsGame(QStringLiteral("Game_DirectToRift.exe")));
    const QString plain = copyTestGame(QStringLiteral("Game.exe")); // a native program with that name
    ASSERT_TRUE(session.launchFromTile(0));
    session.startDelayTick();
    ASSERT_TRUE(waitForFile(QStringLiteral("Game_DirectToRift.exe.started"), kWineStartMs));
    const int handedOver = platform::startProgram(plain, dir.path());
    ASSERT_TRUE(waitForFile(QStringLiteral("Game.exe.started")));

    quit(QStringLiteral("Game_DirectToRift.exe"));
    EXPECT_TRUE(stillPlaysFor(6000)); // Wine's own processes are gone by then
    quit(QStringLiteral("Game.exe"));
    EXPECT_TRUE(watchUntilEnded());
    EXPECT_FALSE(isRunning(handedOver));
}

TEST_F(WineSupervisionTest, WindowsGameWithoutWineIsRefusedWithAWarning)
{
    addGame(QStringLiteral("Race"), copyWindowsGame(QStringLiteral("Race.exe")), 0, 0, 20);
    setMoment(Moment::BeforePlay);
    qputenv("WINELOADER", QFile::encodeName(dir.filePath(QStringLiteral("no-wine-here"))));
    const bool launched = session.launchFromTile(0);
    qunsetenv("WINELOADER");
    EXPECT_FALSE(launched);
    EXPECT_EQ(prompter.warnings.size(), 1);
    EXPECT_TRUE(prompter.warnings.value(0).endsWith(catalogue.games()[0].PutEXE)); // names the game's file
    EXPECT_TRUE(orders.history().orders.isEmpty());                                // nothing charged
    EXPECT_EQ(catalogue.games()[0].KolZap, 0);
}

} // namespace
