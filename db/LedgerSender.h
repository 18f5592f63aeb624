#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class LedgerOutbox;
struct LedgerEntry;

/// Where the sender connects: the server of the hall's database settings, with the
/// database account of the installation.
struct LedgerConnection
{
    QString host;
    int port = 0; // 0: the client library's default
    QString databaseFile;
    QString user;
    QString password;
};

/// The background sender of the outbox: a worker thread with a connection of its own
/// that writes the oldest waiting entries to the server, in order, a batch per
/// transaction, and drops them from the outbox once committed. While the server is
/// away it tries again (every `retry`), and the outbox grows; nothing waits for it on
/// the user-interface thread.
class LedgerSender
{
public:
    LedgerSender(LedgerOutbox &outbox, LedgerConnection connection);
    ~LedgerSender();
    LedgerSender(const LedgerSender &) = delete;
    LedgerSender &operator=(const LedgerSender &) = delete;

    void start();
    // Ends the thread after the batch in hand; what is left waits in the journal. A
    // thread still held by the network after `limit` (a connection attempt to a host
    // that does not answer) is left to end on its own: false, and this object and its
    // outbox must then be left alive for it.
    bool stop(std::chrono::milliseconds limit = std::chrono::minutes(5));

    void setBatchSize(int entries) { m_batch = entries; }
    void setRetryInterval(std::chrono::milliseconds retry) { m_retry = retry; }

    // An entry the server refuses while it answers (a row it will not take, not an
    // outage) would hold every entry behind it forever. After a refused batch the oldest
    // entry is sent alone; when the server, reached afresh each time, has refused it
    // `times` times over at least `span`, it is set aside (LedgerOutbox::setAside) and
    // `notice` is told, on the sender's thread, with the server's last answer.
    using RefusedNotice = std::function<void(const LedgerEntry &entry, const QString &error)>;
    void setRefusalRule(int times, std::chrono::milliseconds span)
    {
        m_refusalsBeforeSetAside = times;
        m_refusalSpan = span;
    }
    void setRefusedNotice(RefusedNotice notice) { m_refusedNotice = std::move(notice); }
    static constexpr int kRefusalsBeforeSetAside = 5;
    static constexpr std::chrono::seconds kRefusalSpan{30};
    bool connected() const { return m_connected; }
    QString lastError() const;

private:
    void run();
    void pause(std::chrono::milliseconds span);
    void setError(const QString &error);

    LedgerOutbox &m_outbox;
    LedgerConnection m_connection;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connected{false};
    std::atomic<int> m_batch{200};
    std::chrono::milliseconds m_retry{500};
    int m_refusalsBeforeSetAside = kRefusalsBeforeSetAside;
    std::chrono::milliseconds m_refusalSpan = kRefusalSpan;
    RefusedNotice m_refusedNotice;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    std::condition_variable m_ended;
    bool m_finished = false; // run() has returned
    QString m_lastError;
};
