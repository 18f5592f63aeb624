#include "platform/Process.h"

#include "platform/ProcessTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class ProcessTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "ProcessTest";
        static char *argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ASSERT_TRUE(platform::becomeChildSubreaper());
    }

    ~ProcessTest() override
    {
        for (const platform::ProcessId &p : m_started)
            platform::kill(p);
        QThread::msleep(50);
        platform::reapExitedChildren();
    }

    // Runs a shell line in the test folder, in a session of its own.
    int shell(const QString &line)
    {
        const int pid =
            platform::startProcess({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line}, m_dir.path()});
        if (pid > 0)
            m_started.append({pid, 0});
        return pid;
    }

    // The process id a shell line wrote into `file`, once it is there.
    int pidFrom(const QString &file)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            QFile f(m_dir.filePath(file));
            if (f.open(QIODevice::ReadOnly)) {
                const int pid = f.readAll().trimmed().toInt();
                if (pid > 0) {
                    m_started.append({pid, 0});
                    return pid;
                }
            }
            QThread::msleep(20);
        }
        return 0;
    }

    static std::optional<platform::ProcessEntry> find(int pid)
    {
        for (const platform::ProcessEntry &p : platform::runningProcesses())
            if (p.pid == pid)
                return p;
        return std::nullopt;
    }

    static bool waitUntilGone(int pid)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            if (!find(pid))
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    QTemporaryDir m_dir;
    QList<platform::ProcessId> m_started;
};

TEST_F(ProcessTest, OrphansOfAStartedProgramBecomeOurChildrenAndAreReaped)
{
    const int launcher = shell(QStringLiteral("sleep 30 & echo $! > child.pid"));
    ASSERT_GT(launcher, 0);
    const int child = pidFrom(QStringLiteral("child.pid"));
    ASSERT_GT(child, 0);
    ASSERT_TRUE(waitUntilGone(launcher)); // the launcher exited and was collected
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(launcher)));

    std::optional<platform::ProcessEntry> orphan = find(child);
    QElapsedTimer execWait; // the shell may not have made the child "sleep" yet
    execWait.start();
    while (orphan && orphan->shortName != QLatin1String("sleep") && execWait.elapsed() < 2000) {
        QThread::msleep(20);
        orphan = find(child);
    }
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->parent, int(::getpid()));
    EXPECT_EQ(orphan->session, launcher); // started in a session of its own
    EXPECT_TRUE(platform::isDescendant(child));
    EXPECT_EQ(orphan->shortName, QStringLiteral("sleep"));
    EXPECT_EQ(orphan->arguments, QStringList({QStringLiteral("sleep"), QStringLiteral("30")}));

    const platform::ProcessId id{child, orphan->startTime};
    EXPECT_TRUE(platform::isRunning(id));
    EXPECT_FALSE(platform::askToQuit({child, orphan->startTime + 1})); // a reused id is not the same process
    EXPECT_TRUE(platform::askToQuit(id));
    ASSERT_TRUE(waitUntilGone(child));
    EXPECT_FALSE(platform::isRunning(id));
    // collected, not left as a zombie
    QElapsedTimer t;
    t.start();
    while (QFile::exists(QStringLiteral("/proc/%1").arg(child)) && t.elapsed() < 2000) {
        platform::reapExitedChildren();
        QThread::msleep(20);
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(child)));
}

// The reaper collects what nobody else waits for (a program Qt started detached ends
// up as our child), and leaves Qt's own children to Qt, which needs their exit codes.
TEST_F(ProcessTest, ReaperLeavesQtProcessesToQt)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2; exit 3")});
    ASSERT_TRUE(child.waitForStarted());
    qint64 detached = 0;
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("/bin/sh"),
                                        {QStringLiteral("-c"), QStringLiteral("exit 0")}, m_dir.path(),
                                        &detached));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 600) {
        platform::reapExitedChildren();
        QThread::msleep(10);
    }
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 3);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(detached))); // collected, not a zombie
}

TEST_F(ProcessTest, StartFailureIsZero)
{
    EXPECT_EQ(platform::startProgram(m_dir.filePath(QStringLiteral("missing")), m_dir.path()), 0);
    EXPECT_EQ(platform::startProcess({QStringLiteral("no-such-program-here"), {}, QString()}), 0);
}

// What belongs to a play: everything below the start, whether the launcher waits or
// exits, and whether the game moves to a session of its own; never an unrelated process.
TEST_F(ProcessTest, TreeKeepsEveryDescendantOfTheStart)
{
    struct Case
    {
        const char *what;
        const char *launcher; // writes the real game's id to game.pid
        bool lookWhileLauncherRuns;
    };
    const Case cases[] = {
        {"launcher exits at once", "sleep 30 & echo $! > game.pid", false},
        {"launcher waits", "sleep 30 & echo $! > game.pid; sleep 1", true},
        {"game in its own session, seen before the launcher exits",
         "setsid sleep 30 & echo $! > game.pid; sleep 1.5", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(m_dir.filePath(QStringLiteral("game.pid")));
        const int unrelated = shell(QStringLiteral("exec sleep 30"));
        const int root = shell(QString::fromLatin1(c.launcher));
        ASSERT_GT(root, 0);
        platform::ProcessTree tree;
        tree.start(root);
        const int game = pidFrom(QStringLiteral("game.pid"));
        ASSERT_GT(game, 0);
        if (c.lookWhileLauncherRuns) {
            QThread::msleep(300); // setsid has run
            const QList<platform::ProcessEntry> members = tree.update(platform::runningProcesses());
            EXPECT_TRUE(
                std::any_of(members.cbegin(), members.cend(), [&](const auto &p) { return p.pid == root; }));
        }
        ASSERT_TRUE(waitUntilGone(root));
        QList<int> members;
        for (const platform::ProcessEntry &p : tree.update(platform::runningProcesses()))
            members.append(p.pid);
        EXPECT_EQ(members, QList<int>{game});
        EXPECT_FALSE(members.contains(unrelated));

        const std::optional<platform::ProcessEntry> entry = find(game);
        ASSERT_TRUE(entry);
        platform::kill({game, entry->startTime});
        platform::kill({unrelated, 0});
        ASSERT_TRUE(waitUntilGone(game));
        EXPECT_TRUE(tree.update(platform::runningProcesses()).isEmpty());
        EXPECT_TRUE(tree.isEmpty());
    }
}

// A group signal reaches every process of the member's group, one the caller never saw
// included, and nothing else: not a reused id, not a process gone, never the caller's
// own group.
TEST_F(ProcessTest, GroupSignalReachesTheMembersGroupOnly)
{
    const int launcher = shell(QStringLiteral("sleep 30 & echo $! > child.pid; wait"));
    ASSERT_GT(launcher, 0);
    const int child = pidFrom(QStringLiteral("child.pid"));
    ASSERT_GT(child, 0);
    const int unrelated = shell(QStringLiteral("exec sleep 30"));
    std::optional<platform::ProcessEntry> leader = find(launcher);
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->group, launcher); // a session of its own is a group of its own

    EXPECT_EQ(platform::askGroupToQuit({launcher, leader->startTime + 1}), 0); // a reused id
    QThread::msleep(100);
    EXPECT_TRUE(find(child));

    QProcess sameGroup; // Qt's child stays in this process's group
    sameGroup.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(sameGroup.waitForStarted());
    EXPECT_EQ(platform::askGroupToQuit({int(sameGroup.processId()), 0}), 0);
    EXPECT_EQ(platform::killGroup({int(sameGroup.processId()), 0}), 0);
    EXPECT_FALSE(sameGroup.waitForFinished(200));

    EXPECT_EQ(platform::askGroupToQuit({launcher, leader->startTime}), launcher);
    EXPECT_TRUE(waitUntilGone(launcher));
    EXPECT_TRUE(waitUntilGone(child));
    EXPECT_TRUE(find(unrelated));
    EXPECT_EQ(platform::killGroup({launcher, leader->startTime}), 0); // gone
    EXPECT_TRUE(find(unrelated));

    sameGroup.kill();
    sameGroup.waitForFinished();
}

} // namespace
