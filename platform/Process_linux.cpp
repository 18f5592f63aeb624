#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform {

namespace {

QMutex g_startedMutex;
QSet<int> g_started; // children started here and not yet collected

// State and parent from /proc/<pid>/stat; the name in parentheses may hold blanks.
bool readStat(int pid, char &state, int &parent, QString &shortName)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = f.readAll();
    const qsizetype open = s.indexOf('(');
    const qsizetype close = s.lastIndexOf(')');
    if (open < 0 || close < open || close + 4 > s.size())
        return false;
    shortName = QString::fromLocal8Bit(s.mid(open + 1, close - open - 1));
    const QList<QByteArray> rest = s.mid(close + 2).split(' ');
    if (rest.size() < 2)
        return false;
    state = rest[0].isEmpty() ? '?' : rest[0].at(0);
    parent = rest[1].toInt();
    return true;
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
    // Own process group, so a terminal's signals aimed at the kiosk miss the game.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);

    QList<QByteArray> storage = args;
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.constData()));
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = searchPath
        ? posix_spawnp(&pid, program.constData(), &actions, &attr, argv.data(), environ)
        : posix_spawn(&pid, program.constData(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return 0;
    QMutexLocker lock(&g_startedMutex);
    g_started.insert(pid);
    return pid;
}

bool collect(int pid)
{
    {
        QMutexLocker lock(&g_startedMutex);
        if (!g_started.contains(pid))
            return false;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid || errno == ECHILD) {
        QMutexLocker lock(&g_startedMutex);
        g_started.remove(pid);
        return true;
    }
    return false;
}

bool isGone(int pid)
{
    collect(pid);
    char state = 0;
    int parent = 0;
    QString name;
    return !readStat(pid, state, parent, name) || state == 'Z' || state == 'X';
}

} // namespace

QList<ProcessEntry> runningProcesses()
{
    reapStartedPrograms();
    QList<ProcessEntry> list;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const int pid = entry.toInt(&numeric);
        if (!numeric)
            continue;
        char state = 0;
        int parent = 0;
        QString shortName;
        if (!readStat(pid, state, parent, shortName) || state == 'Z' || state == 'X')
            continue;
        ProcessEntry p;
        p.pid = pid;
        QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (exe.endsWith(QLatin1String(" (deleted)")))
            exe.chop(10);
        p.exePath = exe;
        p.name = exe.isEmpty() ? shortName : QFileInfo(exe).fileName();
        list.append(p);
    }
    return list;
}

int startProgram(const QString &program, const QString &workingFolder)
{
    // The original asks for a high priority class and a new console; neither exists
    // here, and raising the priority would need privileges the kiosk does not have.
    return spawn(QFile::encodeName(program), {}, QFile::encodeName(workingFolder), false);
}

int openWithDesktop(const QString &path)
{
    return spawn(QByteArrayLiteral("xdg-open"), {QFile::encodeName(path)}, QByteArray(), true);
}

void reapStartedPrograms()
{
    QList<int> started;
    {
        QMutexLocker lock(&g_startedMutex);
        started = g_started.values();
    }
    for (int pid : started)
        collect(pid);
}

bool terminateProcess(int pid, std::chrono::milliseconds grace)
{
    if (pid <= 0 || pid == int(::getpid()))
        return false;
    if (::kill(pid, SIGTERM) != 0)
        return false;
    constexpr auto kPoll = std::chrono::milliseconds(20);
    for (auto waited = std::chrono::milliseconds(0); waited < grace; waited += kPoll) {
        if (isGone(pid))
            return true;
        QThread::msleep(kPoll.count());
    }
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 50; ++i) {
        if (isGone(pid))
            return true;
        QThread::msleep(kPoll.count());
    }
    return false;
}

bool isDescendant(int pid)
{
    const int self = int(::getpid());
    for (int depth = 0; pid > 1 && depth < 64; ++depth) {
        char state = 0;
        int parent = 0;
        QString name;
        if (!readStat(pid, state, parent, name))
            return false;
        if (parent == self)
            return true;
        pid = parent;
    }
    return false;
}

} // namespace platform
