#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

namespace platform {

/// One running process as the process list shows it.
struct ProcessEntry
{
    int pid = 0;
    QString name;    // executable file name without folder
    QString exePath; // the whole executable path, empty when it cannot be read
};

// Every running process except zombies. The name is the file name of the program that
// was started (from /proc/<pid>/exe), or the kernel's short name when that is unreadable.
QList<ProcessEntry> runningProcesses();

// Starts `program` without a shell and without arguments, in `workingFolder`, with no
// descriptors inherited beyond the standard three. Returns the process id, or 0.
int startProgram(const QString &program, const QString &workingFolder);

// Opens `path` with the desktop's handler (xdg-open as a program, the path as its only
// argument). Returns the opener's process id, or 0.
int openWithDesktop(const QString &path);

// Collects programs started here that have exited, so they leave the process list.
void reapStartedPrograms();

// Asks the process to quit (SIGTERM), waits up to `grace`, then kills it (SIGKILL)
// and collects it when it is ours. True when it is gone.
bool terminateProcess(int pid, std::chrono::milliseconds grace);

// Whether `pid` descends from this process.
bool isDescendant(int pid);

} // namespace platform
