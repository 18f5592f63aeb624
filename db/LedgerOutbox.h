#pragma once

#include "core/Result.h"
#include "db/LedgerEntry.h"
#include "storage/Journal.h"

#include <QList>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

/// The outbox of a server-mode kiosk: what it sold and has not yet seen on the server.
/// An entry is journalled (on the disk) before add() returns: that is the commit; the
/// sender takes the oldest entries, writes them to the server and then drops them from
/// the journal. After a crash the journal still holds every entry not known to be
/// sent; sending one again changes nothing on the server.
class LedgerOutbox
{
public:
    static constexpr quint16 kEntryType = 0x4c45; // "LE": a LedgerEntry in the journal

    struct Pending
    {
        quint64 sequence = 0;
        LedgerEntry entry;
    };

    // Opens the journal at path and takes its entries as waiting. A damaged tail is
    // kept aside by the journal; entries that cannot be read are skipped (problem()).
    bool open(const QString &path);
    QString problem() const;
    QString journalPath() const { return m_journal.path(); }

    // Journals the entry and queues it; fails when it is not on the disk.
    Result<quint64> add(const LedgerEntry &entry);

    // The oldest waiting entries, at most max; waits up to `wait` for one to come.
    QList<Pending> oldest(int max, std::chrono::milliseconds wait);
    // Entries up to sequence are on the server: out of the queue at once, and out of the
    // journal in bunches (every kDropEvery entries or kDropAfter), so that rewriting the
    // journal seldom holds up a payment's append. An entry sent but still in the journal
    // after a crash is sent again, which changes nothing on the server.
    bool sent(quint64 sequence);
    // Drops every sent entry from the journal now (the sender's end).
    bool dropSent();
    static constexpr int kDropEvery = 100;
    static constexpr std::chrono::milliseconds kDropAfter{2000};
    // Wakes a sender waiting in oldest().
    void wake();

    // The server refused the oldest entry again and again while it answered: the entry
    // moves to the journal of refused entries beside the outbox (refusedPath(), kept for
    // whoever looks into it, never sent again) and leaves the queue, so the entries
    // behind it are sent. False when it could not be written there (it then stays).
    bool setAside(const Pending &oldest);
    static QString refusedPath(const QString &outboxPath) { return outboxPath + QStringLiteral(".refused"); }
    qsizetype setAsideCount() const;

    qsizetype waiting() const;       // entries waiting
    qsizetype waitingOrders() const; // orders among them
    // The last order waiting (by its place in the queue), if any.
    std::optional<Order> lastWaitingOrder() const;
    QList<Order> waitingOrderList() const;
    // Waits until nothing is waiting; false when `limit` passed first.
    bool waitUntilEmpty(std::chrono::milliseconds limit);

private:
    journal::Journal m_journal;
    journal::Journal m_refused; // opened at the first refused entry
    qsizetype m_setAside = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Pending> m_queue;
    qsizetype m_orders = 0;
    quint64 m_sentThrough = 0;    // the last sequence on the server
    quint64 m_droppedThrough = 0; // the last sequence out of the journal
    std::chrono::steady_clock::time_point m_lastDrop = std::chrono::steady_clock::now();
    bool m_woken = false;
    QString m_problem;
};
