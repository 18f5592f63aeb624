#include "platform/ProcessTree.h"

#include <QMultiHash>

namespace platform {

void ProcessTree::start(int rootPid)
{
    m_members.clear();
    m_root = rootPid;
    if (rootPid > 0)
        m_members.insert(rootPid, 0); // its start time is learnt at the first update
}

void ProcessTree::clear()
{
    m_root = 0;
    m_members.clear();
}

QList<ProcessEntry> ProcessTree::update(const QList<ProcessEntry> &processes)
{
    QMultiHash<int, qsizetype> childrenOf;
    QList<qsizetype> pending;
    for (qsizetype i = 0; i < processes.size(); ++i) {
        const ProcessEntry &p = processes[i];
        childrenOf.insert(p.parent, i);
        const auto known = m_members.constFind(p.pid);
        const bool member = known != m_members.cend() && (known.value() == 0 || known.value() == p.startTime);
        if (member || (m_root > 0 && p.session == m_root))
            pending.append(i);
    }
    QHash<int, uint64_t> members;
    QList<ProcessEntry> running;
    while (!pending.isEmpty()) {
        const ProcessEntry &p = processes[pending.takeLast()];
        if (members.contains(p.pid))
            continue;
        members.insert(p.pid, p.startTime);
        running.append(p);
        for (auto it = childrenOf.constFind(p.pid); it != childrenOf.cend() && it.key() == p.pid; ++it)
            pending.append(it.value());
    }
    m_members = members;
    return running;
}

QList<ProcessId> ProcessTree::members() const
{
    QList<ProcessId> list;
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it)
        list.append(ProcessId{it.key(), it.value()});
    return list;
}

} // namespace platform
