#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

/// One running process as the process list shows it.
struct ProcessEntry
{
    int pid = 0;
    int parent = 0;
    int group = 0; // process group
    int session = 0;
    uint64_t startTime = 0; // clock ticks after boot: tells a reused process id apart
    QString name;           // file name of the executable, or the short name when unreadable
    QString exePath;        // the whole executable path, empty when it cannot be read
    QString shortName;      // the kernel's short name (comm): a script's or a link's file name
    QStringList arguments;  // the command line, argv[0] first; empty for kernel threads
};

/// A process told apart from a later one that reuses its id.
struct ProcessId
{
    int pid = 0;
    uint64_t startTime = 0;
    bool operator==(const ProcessId &) const = default;
};

/// What to start: a program (a path, or a name looked up on PATH), its arguments and
/// the folder it starts in.
struct LaunchCommand
{
    QString program;
    QStringList arguments;
    QString workingFolder;
};

// Makes this process the child subreaper of everything it starts: a descendant whose
// parent exits is handed to this process instead of to init, so the tree of a game
// stays below the kiosk. Called once at start, before anything is started.
bool becomeChildSubreaper();

// Every running process except zombies.
QList<ProcessEntry> runningProcesses();

// Starts the command without a shell, in a new session whose id is the returned
// process id, inheriting no descriptors beyond the standard three. Returns 0 when it
// cannot be started.
int startProcess(const LaunchCommand &command);

// Starts `program` without arguments in `workingFolder` (see startProcess).
int startProgram(const QString &program, const QString &workingFolder);

// Opens `path` with the desktop's handler (xdg-open from PATH, the path as its only
// argument), in a new session. Returns the opener's process id, or 0.
int openWithDesktop(const QString &path);

// Collects exited children that are not a Qt process's: programs started here and
// orphans handed to this process as subreaper. Zombies never pile up.
void reapExitedChildren();

// Whether the process still runs (a zombie does not).
bool isRunning(const ProcessId &process);

// SIGTERM and SIGKILL to one process; false when it is gone or not the same process.
bool askToQuit(const ProcessId &process);
bool kill(const ProcessId &process);

// SIGTERM and SIGKILL to the whole process group `member` is in, a process forked
// meanwhile included (the kernel hands a group's signal to a fork in progress too).
// Returns the group's id; 0 when the member is gone or not the same process, or when its
// group is this process's own.
int askGroupToQuit(const ProcessId &member);
int killGroup(const ProcessId &member);

// Whether `pid` descends from this process.
bool isDescendant(int pid);

} // namespace platform
