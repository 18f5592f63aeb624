#pragma once

#include "platform/Process.h"

#include <QHash>
#include <QList>

/// The processes of one play: the process the kiosk started and everything it starts
/// in turn. A member stays a member when its parent exits (the kiosk is the subreaper
/// of the tree), and a process in the start's session belongs to it even when its
/// launcher exited before the tree was looked at.
namespace platform {

class ProcessTree
{
public:
    void start(int rootPid); // the root was started in a session of its own
    void clear();

    // Brings the members up to date from the process list and returns the running ones.
    QList<ProcessEntry> update(const QList<ProcessEntry> &processes);

    bool isEmpty() const { return m_members.isEmpty(); }
    QList<ProcessId> members() const;

private:
    int m_root = 0;
    QHash<int, uint64_t> m_members; // pid -> start time
};

} // namespace platform
