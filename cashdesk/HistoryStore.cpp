#include "cashdesk/HistoryStore.h"

#include "platform/AtomicFile.h"
#include "platform/BackgroundThread.h"
#include "storage/RecordFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(100);
constexpr auto kQuietWait = std::chrono::milliseconds(300); // shorter waits show nothing

// A history of one or two orders compresses to under 100 bytes; such a file is still
// a valid history and is read rather than lost. Anything that does not decode with the
// current tag stays ignored.
history::ReadStatus readShortHistory(const QString &path, History &history)
{
    const recordfile::ReadResult file = recordfile::read(path);
    if (file.status == recordfile::ReadStatus::ForeignTag)
        return history::ReadStatus::ForeignTag;
    if (file.status != recordfile::ReadStatus::Ok || !parseHistoryImage(file.plain, history))
        return history::ReadStatus::Damaged;
    return history::ReadStatus::Ok;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

HistoryStore::HistoryStore(QObject *parent) : QObject(parent) {}

HistoryStore::~HistoryStore()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

HistoryStore::LoadReport HistoryStore::load(const QString &historyPath, History &history)
{
    LoadReport report;
    m_path = historyPath;
    m_live = &history;

    History stored;
    history::ReadStatus status = readHistoryFile(historyPath, stored);
    if (status == history::ReadStatus::TooSmall && QFileInfo(historyPath).size() > 0)
        status = readShortHistory(historyPath, stored);
    report.fileStatus = status;
    if (status == history::ReadStatus::Ok) {
        history.cashTotal = stored.cashTotal;
        history.cashInDrawer = stored.cashInDrawer;
        history.invoiceCounter = stored.invoiceCounter;
        history.orders.append(std::move(stored.orders));
        history.cashDays.append(std::move(stored.cashDays));
    }

    const bool journalRead = m_journal.open(historyPath + QStringLiteral(".journal"));
    // A journal another hall on the same folder holds is read, never written here.
    m_journalOpen = journalRead && !m_journal.isReadOnly();
    report.journalOpen = m_journalOpen;
    if (!journalRead) {
        report.problem = m_journal.error();
        m_loadReport = report;
        return report;
    }
    const journal::Contents &contents = m_journal.recovered();
    report.ending = contents.ending;
    report.problem = contents.problem;

    // The newest checkpoint whose file is the one on the disk tells what it holds; without
    // one, the file is the one the last dropping of entries followed.
    const QByteArray hash = historyjournal::fileHash(fileBytes(historyPath));
    quint64 through = contents.baseSequence;
    for (const journal::Entry &entry : contents.entries) {
        if (entry.type != quint16(historyjournal::EntryType::Checkpoint))
            continue;
        const std::optional<historyjournal::Checkpoint> checkpoint =
            historyjournal::decodeCheckpoint(entry.payload);
        if (checkpoint && checkpoint->fileHash == hash)
            through = std::max(through, checkpoint->through);
    }
    for (const journal::Entry &entry : contents.entries) {
        if (entry.sequence <= through || entry.type != quint16(historyjournal::EntryType::Change))
            continue;
        const std::optional<historyjournal::HistoryChange> change =
            historyjournal::decodeChange(entry.payload);
        if (!change) { // sound on the disk but not ours to read: the replay ends here
            report.ending = journal::Ending::Damaged;
            report.problem = QStringLiteral("entry %1 does not hold a history change").arg(entry.sequence);
            break;
        }
        historyjournal::apply(*change, history);
        ++report.changesReplayed;
    }
    m_dirty = report.changesReplayed > 0;
    m_loadReport = report;
    return report;
}

void HistoryStore::setStored(const History &history)
{
    m_live = &history;
    m_tracker.reset(history);
    startRewriteIfIdle();
}

HistoryStore::CommitOutcome HistoryStore::commit(History &history)
{
    m_live = &history;
    const std::optional<historyjournal::HistoryChange> change = m_tracker.changes(history);
    if (!change) {
        startRewriteIfIdle(); // a rewrite that failed is tried again
        return CommitOutcome::NothingChanged;
    }
    m_tracker.cutNewTexts(history);
    if (m_journal.isReadOnly()) {
        // Another hall on this folder holds the history: writing the file here would
        // make its journal's changes count twice at the next start.
        qWarning("order history not saved: %s", qUtf8Printable(m_journal.error()));
        return CommitOutcome::Failed;
    }
    if (m_journalOpen) {
        if (m_journal.append(quint16(historyjournal::EntryType::Change), historyjournal::encode(*change))) {
            m_tracker.committed(history);
            m_dirty = true;
            startRewriteIfIdle();
            return CommitOutcome::Journalled;
        }
        // The journal cannot be written (disk full, folder gone): the whole file is written
        // at every save from now on, as without a journal.
        m_journalOpen = false;
        qWarning("order history journal not written: %s", qUtf8Printable(m_journal.error()));
    }
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_busy && !m_job; });
    }
    if (writeWhole(m_path, history) != recordfile::WriteStatus::Ok)
        return CommitOutcome::Failed;
    m_tracker.committed(history);
    m_dirty = false;
    return CommitOutcome::WrittenWhole;
}

recordfile::WriteStatus HistoryStore::writeWhole(const QString &path, History &history)
{
    const recordfile::WriteStatus status = writeHistoryFile(path, history);
    // The file holds everything now; journal entries left over would be applied twice.
    if (status == recordfile::WriteStatus::Ok)
        QFile::remove(path + QStringLiteral(".journal"));
    return status;
}

void HistoryStore::startRewriteIfIdle()
{
    if (!m_live || !m_journalOpen)
        return;
    {
        std::lock_guard lock(m_mutex);
        // A failed rewrite is tried again, whether or not anything changed since.
        if (m_busy || m_job || (!m_dirty && m_lastRewriteOk))
            return;
        // A copy of the lists shares their data until the history changes again.
        m_job = Job{*m_live, m_journal.lastSequence()};
        m_busy = true;
    }
    m_dirty = false;
    if (!m_worker.joinable())
        m_worker = std::thread(&HistoryStore::workerLoop, this);
    m_wake.notify_all();
}

void HistoryStore::workerLoop()
{
    platform::yieldToForeground();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_job.has_value() || m_quit; });
            if (!m_job)
                return;
            job = std::move(*m_job);
            m_job.reset();
        }
        const bool ok = rewrite(job);
        job = Job{}; // the snapshot's share of the lists is given up before the next one
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
            m_lastRewriteOk = ok;
            ++m_rewrites;
        }
        m_wake.notify_all();
        QMetaObject::invokeMethod(
            this, [this, ok] { rewriteFinished(ok); }, Qt::QueuedConnection);
    }
}

bool HistoryStore::rewrite(const Job &job)
{
    const QByteArray bytes = historyFileBytes(job.snapshot);
    // The checkpoint goes first: a file on the disk that no checkpoint names is the
    // older one, whatever moment a crash chose.
    if (!m_journal.append(
            quint16(historyjournal::EntryType::Checkpoint),
            historyjournal::encode(historyjournal::Checkpoint{historyjournal::fileHash(bytes), job.through})))
        return false;
    if (!platform::replaceFileAtomically(m_path, bytes))
        return false;
    // Dropping is housekeeping: kept entries up to the checkpoint are skipped at start.
    if (!m_journal.dropThrough(job.through))
        qWarning("order history journal not shortened: %s", qUtf8Printable(m_journal.error()));
    return true;
}

void HistoryStore::rewriteFinished(bool ok)
{
    if (!ok) {
        // tried again at the next commit
        if (!m_failureReported && m_rewriteFailed)
            m_rewriteFailed(m_path);
        m_failureReported = true;
        return;
    }
    m_failureReported = false;
    startRewriteIfIdle();
}

bool HistoryStore::finishRewrites(std::chrono::milliseconds limit,
                                  const std::function<void(std::chrono::milliseconds)> &waiting)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool handed = false; // a rewrite was started by this wait: its failure ends it
    for (;;) {
        bool idle = false;
        bool failed = false;
        {
            std::unique_lock lock(m_mutex);
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (m_busy || m_job) {
                if (waited >= limit)
                    return false;
                m_wake.wait_for(lock, std::min(kWaitStep, limit - waited),
                                [this] { return !m_busy && !m_job; });
            }
            idle = !m_busy && !m_job;
            failed = !m_lastRewriteOk;
        }
        if (idle) {
            if (!m_journalOpen || (!m_dirty && !failed))
                return !m_dirty && !failed;
            if (failed && handed)
                return false;
            startRewriteIfIdle(); // changes made during the last rewrite, or a failed one again
            handed = true;
            continue;
        }
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (waiting && waited >= kQuietWait)
            waiting(waited);
    }
}

bool HistoryStore::rewritePending() const
{
    std::lock_guard lock(m_mutex);
    return m_busy || m_job || m_dirty || !m_lastRewriteOk;
}

int HistoryStore::rewritesDone() const
{
    std::lock_guard lock(m_mutex);
    return m_rewrites;
}
