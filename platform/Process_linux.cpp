#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace platform {

namespace {

QMutex g_startedMutex;
QSet<int> g_started; // children started here and not yet collected

struct Stat
{
    char state = '?';
    int parent = 0;
    int group = 0;
    int session = 0;
    uint64_t startTime = 0;
    QString shortName;
};

// /proc/<pid>/stat; the short name in parentheses may hold blanks and parentheses.
bool readStat(int pid, Stat &stat)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = f.readAll();
    const qsizetype open = s.indexOf('(');
    const qsizetype close = s.lastIndexOf(')');
    if (open < 0 || close < open || close + 4 > s.size())
        return false;
    stat.shortName = QString::fromLocal8Bit(s.mid(open + 1, close - open - 1));
    // fields from the third on: state, ppid, pgrp, session, ..., starttime (the 22nd)
    const QList<QByteArray> rest = s.mid(close + 2).split(' ');
    constexpr int kStartTimeIndex = 22 - 3;
    if (rest.size() <= kStartTimeIndex)
        return false;
    stat.state = rest[0].isEmpty() ? '?' : rest[0].at(0);
    stat.parent = rest[1].toInt();
    stat.group = rest[2].toInt();
    stat.session = rest[3].toInt();
    stat.startTime = rest[kStartTimeIndex].toULongLong();
    return true;
}

bool isZombie(const Stat &stat)
{
    return stat.state == 'Z' || stat.state == 'X';
}

QStringList readArguments(int pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = f.readAll();
    if (all.endsWith('\0'))
        all.chop(1);
    QStringList arguments;
    if (all.isEmpty())
        return arguments;
    for (const QByteArray &a : all.split('\0'))
        arguments.append(QFile::decodeName(a));
    return arguments;
}

int spawn(const QByteArray &program, const QList<QByteArray> &args, const QByteArray &folder, bool searchPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3); // inherit no handles
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A session of its own: the play is told by it even after the launcher exits, and
    // a terminal's signals aimed at the kiosk miss the game.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigfillset(&defaults);
    sigdelset(&defaults, SIGKILL);
    sigdelset(&defaults, SIGSTOP);
    posix_spawnattr_setsigdefault(&attr, &defaults);

    QList<QByteArray> storage = args;
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.constData()));
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = searchPath ? posix_spawnp(&pid, program.constData(), &actions, &attr, argv.data(), environ)
                              : posix_spawn(&pid, program.constData(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return 0;
    QMutexLocker lock(&g_startedMutex);
    g_started.insert(pid);
    return pid;
}

// Children of this process, from every thread's list (orphans are handed to the
// thread group, and Qt's threads may have started children too).
QList<int> children()
{
    QList<int> list;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile f(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : f.readAll().simplified().split(' '))
            if (const int n = pid.toInt(); n > 0)
                list.append(n);
    }
    return list;
}

bool sameProcess(const ProcessId &process, Stat &stat)
{
    return process.pid > 0 && process.pid != int(::getpid()) && readStat(process.pid, stat) &&
           (process.startTime == 0 || stat.startTime == process.startTime);
}

bool sendSignal(const ProcessId &process, int signal)
{
    Stat stat;
    if (!sameProcess(process, stat) || isZombie(stat))
        return false;
    return ::kill(process.pid, signal) == 0;
}

// The member is checked first: while it lives, its group's id cannot be reused.
int signalGroup(const ProcessId &member, int signal)
{
    Stat stat;
    if (!sameProcess(member, stat) || isZombie(stat) || stat.group <= 1 || stat.group == int(::getpgrp()))
        return 0;
    return ::killpg(stat.group, signal) == 0 ? stat.group : 0;
}

} // namespace

bool becomeChildSubreaper()
{
    return ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0;
}

QList<ProcessEntry> runningProcesses()
{
    reapExitedChildren();
    QList<ProcessEntry> list;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const int pid = entry.toInt(&numeric);
        if (!numeric)
            continue;
        Stat stat;
        if (!readStat(pid, stat) || isZombie(stat))
            continue;
        ProcessEntry p;
        p.pid = pid;
        p.parent = stat.parent;
        p.group = stat.group;
        p.session = stat.session;
        p.startTime = stat.startTime;
        p.shortName = stat.shortName;
        QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (exe.endsWith(QLatin1String(" (deleted)")))
            exe.chop(10);
        p.exePath = exe;
        p.name = exe.isEmpty() ? stat.shortName : QFileInfo(exe).fileName();
        p.arguments = readArguments(pid);
        list.append(p);
    }
    return list;
}

int startProcess(const LaunchCommand &command)
{
    // The original asks for a high priority class, a new console and a maximised
    // window; none exists here, and raising the priority needs privileges.
    QList<QByteArray> args;
    for (const QString &a : command.arguments)
        args.append(QFile::encodeName(a));
    const bool searchPath = !command.program.contains(QLatin1Char('/'));
    return spawn(QFile::encodeName(command.program), args, QFile::encodeName(command.workingFolder),
                 searchPath);
}

int startProgram(const QString &program, const QString &workingFolder)
{
    return startProcess(LaunchCommand{program, {}, workingFolder});
}

int openWithDesktop(const QString &path)
{
    return startProcess(LaunchCommand{QStringLiteral("xdg-open"), {path}, QString()});
}

void reapExitedChildren()
{
    Stat own;
    const int ownSession = readStat(int(::getpid()), own) ? own.session : -1;
    for (const int pid : children()) {
        Stat stat;
        if (!readStat(pid, stat) || !isZombie(stat))
            continue;
        bool startedHere = false;
        {
            QMutexLocker lock(&g_startedMutex);
            startedHere = g_started.remove(pid);
        }
        // A child in the kiosk's own session may be a QProcess's, which Qt collects
        // itself; everything started here or handed over from a game's session is ours.
        if (startedHere || stat.session != ownSession)
            ::waitpid(pid, nullptr, WNOHANG);
    }
}

bool isRunning(const ProcessId &process)
{
    Stat stat;
    return sameProcess(process, stat) && !isZombie(stat);
}

bool askToQuit(const ProcessId &process)
{
    return sendSignal(process, SIGTERM);
}

bool kill(const ProcessId &process)
{
    return sendSignal(process, SIGKILL);
}

int askGroupToQuit(const ProcessId &member)
{
    return signalGroup(member, SIGTERM);
}

int killGroup(const ProcessId &member)
{
    return signalGroup(member, SIGKILL);
}

bool isDescendant(int pid)
{
    const int self = int(::getpid());
    for (int depth = 0; pid > 1 && depth < 64; ++depth) {
        Stat stat;
        if (!readStat(pid, stat))
            return false;
        if (stat.parent == self)
            return true;
        pid = stat.parent;
    }
    return false;
}

} // namespace platform
