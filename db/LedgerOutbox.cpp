#include "db/LedgerOutbox.h"

#include <algorithm>

bool LedgerOutbox::open(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_orders = 0;
    if (!m_journal.open(path)) {
        m_problem = m_journal.error();
        return false;
    }
    const journal::Contents &found = m_journal.recovered();
    m_problem = found.problem;
    m_sentThrough = m_droppedThrough = found.baseSequence;
    int unreadable = 0;
    for (const journal::Entry &e : found.entries) {
        const std::optional<LedgerEntry> entry =
            e.type == kEntryType ? LedgerEntry::decode(e.payload) : std::nullopt;
        if (!entry) {
            ++unreadable;
            continue;
        }
        if (entry->kind == LedgerEntry::Kind::Order)
            ++m_orders;
        m_queue.push_back({e.sequence, *entry});
    }
    if (unreadable > 0)
        m_problem += QStringLiteral(" %1 entries could not be read").arg(unreadable);
    m_problem = m_problem.trimmed();
    return true;
}

QString LedgerOutbox::problem() const
{
    std::lock_guard lock(m_mutex);
    return m_problem;
}

Result<quint64> LedgerOutbox::add(const LedgerEntry &entry)
{
    // Held across the append so the queue keeps the journal's order.
    std::lock_guard lock(m_mutex);
    const Result<quint64> sequence = m_journal.append(kEntryType, entry.encode());
    if (!sequence)
        return sequence;
    m_queue.push_back({*sequence, entry});
    if (entry.kind == LedgerEntry::Kind::Order)
        ++m_orders;
    m_changed.notify_all();
    return sequence;
}

QList<LedgerOutbox::Pending> LedgerOutbox::oldest(int max, std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    if (m_queue.empty() && !m_woken)
        m_changed.wait_for(lock, wait, [this] { return !m_queue.empty() || m_woken; });
    m_woken = false;
    QList<Pending> out;
    for (const Pending &p : m_queue) {
        if (out.size() >= max)
            break;
        out.append(p);
    }
    return out;
}

bool LedgerOutbox::sent(quint64 sequence)
{
    bool dropNow = false;
    {
        std::lock_guard lock(m_mutex);
        while (!m_queue.empty() && m_queue.front().sequence <= sequence) {
            if (m_queue.front().entry.kind == LedgerEntry::Kind::Order)
                --m_orders;
            m_queue.pop_front();
        }
        m_sentThrough = std::max(m_sentThrough, sequence);
        dropNow = m_sentThrough >= m_droppedThrough + kDropEvery ||
                  std::chrono::steady_clock::now() - m_lastDrop >= kDropAfter;
        m_changed.notify_all();
    }
    return !dropNow || dropSent();
}

bool LedgerOutbox::dropSent()
{
    quint64 through = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_sentThrough <= m_droppedThrough)
            return true;
        through = m_sentThrough;
    }
    // Outside the queue's lock: a payment's append waits only for the journal's own.
    const bool dropped = m_journal.dropThrough(through);
    std::lock_guard lock(m_mutex);
    if (dropped)
        m_droppedThrough = std::max(m_droppedThrough, through);
    m_lastDrop = std::chrono::steady_clock::now();
    return dropped;
}

bool LedgerOutbox::setAside(const Pending &oldest)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty() || m_queue.front().sequence != oldest.sequence)
            return false;
        if (m_refused.path().isEmpty() && !m_refused.open(refusedPath(m_journal.path())))
            return false;
        if (!m_refused.append(kEntryType, oldest.entry.encode()))
            return false;
        ++m_setAside;
    }
    return sent(oldest.sequence);
}

qsizetype LedgerOutbox::setAsideCount() const
{
    std::lock_guard lock(m_mutex);
    return m_setAside;
}

void LedgerOutbox::wake()
{
    std::lock_guard lock(m_mutex);
    m_woken = true;
    m_changed.notify_all();
}

qsizetype LedgerOutbox::waiting() const
{
    std::lock_guard lock(m_mutex);
    return qsizetype(m_queue.size());
}

qsizetype LedgerOutbox::waitingOrders() const
{
    std::lock_guard lock(m_mutex);
    return m_orders;
}

std::optional<Order> LedgerOutbox::lastWaitingOrder() const
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_queue.rbegin(); it != m_queue.rend(); ++it)
        if (it->entry.kind == LedgerEntry::Kind::Order)
            return it->entry.order;
    return std::nullopt;
}

QList<Order> LedgerOutbox::waitingOrderList() const
{
    std::lock_guard lock(m_mutex);
    QList<Order> out;
    for (const Pending &p : m_queue)
        if (p.entry.kind == LedgerEntry::Kind::Order)
            out.append(p.entry.order);
    return out;
}

bool LedgerOutbox::waitUntilEmpty(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_queue.empty(); });
}
