#include "db/LedgerSender.h"

#include "db/LedgerOutbox.h"
#include "db/LedgerSchema.h"
#include "db/LedgerStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <atomic>

namespace {

QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kiosk_ledger_%1").arg(counter.fetch_add(1));
}

constexpr std::chrono::milliseconds kIdleWait{500};

} // namespace

LedgerSender::LedgerSender(LedgerOutbox &outbox, LedgerConnection connection)
    : m_outbox(outbox), m_connection(std::move(connection))
{
}

LedgerSender::~LedgerSender()
{
    stop();
}

void LedgerSender::start()
{
    if (m_thread.joinable())
        return;
    m_stop = false;
    m_finished = false;
    m_thread = std::thread([this] {
        run();
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_ended.notify_all();
    });
}

bool LedgerSender::stop(std::chrono::milliseconds limit)
{
    if (!m_thread.joinable())
        return true;
    std::unique_lock lock(m_mutex);
    m_stop = true;
    m_stopped.notify_all();
    lock.unlock();
    m_outbox.wake();
    lock.lock();
    if (!m_ended.wait_for(lock, limit, [this] { return m_finished; })) {
        m_thread.detach();
        return false;
    }
    lock.unlock();
    m_thread.join();
    return true;
}

QString LedgerSender::lastError() const
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

void LedgerSender::setError(const QString &error)
{
    std::lock_guard lock(m_mutex);
    m_lastError = error;
}

void LedgerSender::pause(std::chrono::milliseconds span)
{
    std::unique_lock lock(m_mutex);
    m_stopped.wait_for(lock, span, [this] { return m_stop.load(); });
}

void LedgerSender::run()
{
    const QString name = newConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        db.setHostName(m_connection.host);
        db.setPort(m_connection.port > 0 ? m_connection.port : -1);
        db.setDatabaseName(m_connection.databaseFile);
        db.setUserName(m_connection.user);
        db.setPassword(m_connection.password);
        LedgerStore store(db);
        quint64 aloneThrough = 0;    // the entries of a refused batch go one by one
        quint64 refusedSequence = 0; // the entry refused, how often and since when
        int refusals = 0;
        std::chrono::steady_clock::time_point firstRefusal;
        while (!m_stop) {
            QList<LedgerOutbox::Pending> batch = m_outbox.oldest(m_batch, kIdleWait);
            if (m_stop)
                break;
            if (batch.isEmpty())
                continue;
            if (batch.first().sequence <= aloneThrough)
                batch.resize(1);
            const bool freshConnection = !db.isOpen();
            if (!db.isOpen()) {
                // A new connection makes sure the tables are there (another kiosk, or
                // this one at start, may not have made them yet).
                if (!db.open() || !ledgerschema::ensure(db)) {
                    setError(db.lastError().text());
                    db.close();
                    m_connected = false;
                    pause(m_retry);
                    continue;
                }
                m_connected = true;
            }
            QList<LedgerEntry> entries;
            entries.reserve(batch.size());
            for (const LedgerOutbox::Pending &p : batch)
                entries.append(p.entry);
            const Result<bool> written = store.write(entries);
            if (!written) {
                // The server went away (or refused): a fresh connection at the next try.
                setError(written.error());
                db.close();
                m_connected = false;
                // The server answered a moment ago and refused this one entry.
                if (freshConnection && batch.size() == 1) {
                    const auto now = std::chrono::steady_clock::now();
                    if (batch.first().sequence != refusedSequence) {
                        refusedSequence = batch.first().sequence;
                        refusals = 0;
                        firstRefusal = now;
                    }
                    if (++refusals >= m_refusalsBeforeSetAside && now - firstRefusal >= m_refusalSpan &&
                        m_outbox.setAside(batch.first())) {
                        if (m_refusedNotice)
                            m_refusedNotice(batch.first().entry, written.error());
                        refusals = 0;
                        continue;
                    }
                }
                aloneThrough = std::max(aloneThrough, batch.last().sequence);
                pause(m_retry);
                continue;
            }
            refusals = 0;
            m_outbox.sent(batch.last().sequence);
        }
        db.close();
        m_connected = false;
    }
    QSqlDatabase::removeDatabase(name);
    m_outbox.dropSent(); // the next start finds only what was not sent
}
