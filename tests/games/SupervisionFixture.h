#pragma once

#include "cashdesk/Orders.h"
#include "core/EventLog.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "games/Catalogue.h"
#include "games/GameSession.h"
#include "platform/Process.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using RecordingPrompter = ScriptedPrompter;
using RecordingLog = RecordingEventLog;

/// A hall with one game session whose plays run real programs in a temporary folder.
/// The test game (tests/games/testgame.cpp) writes "<name>.started" into its working
/// folder and runs until "<name>.quit" appears there or SIGTERM arrives.
class SupervisionFixture : public testing::Test
{
protected:
    using Moment = OrderSettings::PaymentMoment;
    static constexpr double kToday = 46000.5;

    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "SupervisionTest";
        static char *argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ASSERT_TRUE(platform::becomeChildSubreaper()); // as the kiosk's main() does
    }

    SupervisionFixture()
        : orders(clock, questions, hooks, clients, ladder),
          catalogue(dir.path(), clock, prompter, log, [](double v) { return v; }),
          session(catalogue, orders, questions, clock, log, prompter)
    {
        settings.dataFolder = dir.path();
        settings.roundingMode = 3;
        orders.setSettings(settings);
        session.setQuitGrace(kGrace);
    }

    ~SupervisionFixture() override
    {
        // never leave a game behind
        session.stopGames(true);
        waitUntil([this] { return !session.isStopping(); }, 5000);
        // and whatever a failed test left running from its folder
        for (const platform::ProcessEntry &p : platform::runningProcesses()) {
            const bool fromHere = p.exePath.startsWith(dir.path()) ||
                                  std::any_of(p.arguments.cbegin(), p.arguments.cend(),
                                              [this](const QString &a) { return a.startsWith(dir.path()); });
            if (fromHere)
                platform::kill({p.pid, p.startTime});
        }
    }

    void setMoment(Moment m)
    {
        settings.paymentMoment = m;
        orders.setSettings(settings);
    }

    Game &addGame(const QString &name, const QString &path, int vremIgr = 0, double cenaVrem = 0,
                  double cenaIgri = 0)
    {
        Game g;
        g.Name = name;
        g.PutEXE = path;
        g.VremIgr = vremIgr;
        g.CenaVrem = cenaVrem;
        g.CenaIgri = cenaIgri;
        g.DT_Dob = kToday - 10 + catalogue.games().size();
        catalogue.games().append(g);
        return catalogue.games().last();
    }

    // Copies the test game to `relativePath` (made executable) and returns its path.
    QString copyTestGame(const QString &relativePath)
    {
        const QString path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::copy(QStringLiteral(KIOSK_TEST_GAME), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Adds the test game copied under `fileName` as a game named after the file.
    Game &addTestGame(const QString &fileName, int vremIgr = 0, double cenaVrem = 0, double cenaIgri = 0)
    {
        return addGame(QFileInfo(fileName).completeBaseName(), copyTestGame(fileName), vremIgr, cenaVrem,
                       cenaIgri);
    }

    QString writeScript(const QString &relativePath, const QString &text)
    {
        const QString path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Runs the event loop (the session's timers) until `done` or `ms` have passed.
    static bool waitUntil(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
        }
        return true;
    }

    bool waitForFile(const QString &relativePath, int ms = 5000)
    {
        return waitUntil([&] { return QFile::exists(dir.filePath(relativePath)); }, ms);
    }

    // The process id the test game wrote into its "<name>.started" file.
    int startedPid(const QString &relativePath)
    {
        QFile f(dir.filePath(relativePath));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
    }

    // Ticks the watcher until the play ends; false when it still runs after `ms`.
    bool watchUntilEnded(int ms = 5000)
    {
        return waitUntil(
            [this] {
                session.watcherTick();
                return session.runningGameName().isEmpty();
            },
            ms);
    }

    // Ticks the watcher for `ms`; true when the play ran all that time.
    bool stillPlaysFor(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            session.watcherTick();
            if (session.runningGameName().isEmpty())
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    void quit(const QString &relativePath)
    {
        QFile(dir.filePath(relativePath + ".quit")).open(QIODevice::WriteOnly);
    }

    static bool isRunning(int pid) { return pid > 0 && platform::isRunning({pid, 0}); }

    static constexpr std::chrono::milliseconds kGrace{1500};

    QTemporaryDir dir;
    ManualClock clock{kToday};
    ScriptedQuestions questions;
    RecordingHooks hooks;
    RecordingPrompter prompter;
    RecordingLog log;
    QList<CardHolder> clients;
    QList<DiscountStep> ladder;
    OrderSettings settings;
    Orders orders;
    Catalogue catalogue;
    GameSession session;
};
