#include "cashdesk/HistoryStore.h"

#include "platform/AtomicFile.h"
#include "platform/BackgroundThread.h"
#include "storage/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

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
    m_tracker.reset(history);
    if (m_journalOpen)
        handBase(history);
    startRewriteIfIdle();
}

// The worker takes the copy and makes it its own; until it has, the lists share their
// data with `history`, and the next change of `history` would copy them whole on this
// thread. So this waits for it (at start, where the history is set once).
void HistoryStore::handBase(const History &history)
{
    std::unique_lock lock(m_mutex);
    m_base = Base{history, m_journal.lastSequence()};
    m_handed.clear();
    m_baseHanded = true;
    if (!m_worker.joinable())
        m_worker = std::thread(&HistoryStore::workerLoop, this);
    m_wake.notify_all();
    m_wake.wait(lock, [this] { return !m_base && !m_copying; });
}

HistoryStore::CommitOutcome HistoryStore::commit(History &history)
{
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
        const QByteArray payload = historyjournal::encode(*change);
        bool appended = false;
        {
            // Changes are appended and handed under the lock: whatever the journal holds
            // when the worker takes its changes is either handed or a checkpoint.
            std::lock_guard lock(m_mutex);
            const auto sequence = m_journal.append(quint16(historyjournal::EntryType::Change), payload);
            appended = bool(sequence);
            if (appended && m_baseHanded)
                m_handed.push_back(HandedChange{*sequence, payload});
        }
        if (appended) {
            m_tracker.committed(history);
            m_dirty = true;
            if (!m_baseHanded)
                handBase(history);
            m_wake.notify_all();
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
        m_wake.wait(lock, [this] { return !m_busy; });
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
    if (!m_baseHanded || !m_journalOpen)
        return;
    {
        std::lock_guard lock(m_mutex);
        // A failed rewrite is tried again, whether or not anything changed since.
        if (m_busy || (!m_dirty && m_lastRewriteOk))
            return;
        m_rewriteAsked = true;
        m_busy = true;
    }
    m_dirty = false;
    m_wake.notify_all();
}

void HistoryStore::workerLoop()
{
    platform::yieldToForeground();
    for (;;) {
        std::optional<Base> base;
        std::vector<HandedChange> changes;
        bool rewriteAsked = false;
        quint64 journalled = 0; // every change up to here is in the base or the changes
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_base || !m_handed.empty() || m_rewriteAsked || m_quit; });
            if (!m_base && m_handed.empty() && !m_rewriteAsked)
                return;
            base.swap(m_base);
            changes.swap(m_handed);
            rewriteAsked = std::exchange(m_rewriteAsked, false);
            m_copying = base.has_value();
            journalled = m_journal.lastSequence();
        }
        bool copied = updateCopy(std::move(base), changes);
        // The checkpoints up to here are older than the file this copy gives: counting
        // them in lets the next shortening drop them too.
        if (copied)
            m_copyThrough = std::max(m_copyThrough, journalled);
        if (m_copying) {
            std::lock_guard lock(m_mutex);
            m_copying = false;
        }
        m_wake.notify_all();
        if (!rewriteAsked)
            continue;
        // Changes handed after the ask are in the copy too: the rewrite asked for next
        // may find the file already holding everything.
        const bool needed = !copied || !m_written || m_writtenThrough != m_copyThrough;
        const bool ok = !needed || (copied && rewrite());
        if (needed && ok) {
            m_written = true;
            m_writtenThrough = m_copyThrough;
        }
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
            m_lastRewriteOk = ok;
            if (needed)
                ++m_rewrites;
        }
        m_wake.notify_all();
        QMetaObject::invokeMethod(
            this, [this, ok] { rewriteFinished(ok); }, Qt::QueuedConnection);
    }
}

// Brings the worker's copy up to date: a new base replaces it, then the changes are
// applied as the start-up replay applies them.
bool HistoryStore::updateCopy(std::optional<Base> base, const std::vector<HandedChange> &changes)
{
    if (base) {
        m_copy = std::move(base->history);
        m_copy.orders.detach(); // copied here, not at the history's next change
        m_copy.cashDays.detach();
        m_copyThrough = base->through;
        m_copyValid = true;
        m_written = false; // the file may not hold what the new base holds
    }
    for (const HandedChange &handed : changes) {
        if (handed.sequence <= m_copyThrough)
            continue;
        const std::optional<historyjournal::HistoryChange> change =
            historyjournal::decodeChange(handed.payload);
        if (!change) {
            // Not expected (it was encoded here): the copy is no longer the history, so no
            // file is written from it until a new base.
            qWarning("order history change %llu not readable; the file is not rewritten",
                     static_cast<unsigned long long>(handed.sequence));
            m_copyValid = false;
            continue;
        }
        historyjournal::apply(*change, m_copy);
        m_copyThrough = handed.sequence;
    }
    return m_copyValid;
}

bool HistoryStore::rewrite()
{
    const QByteArray bytes = historyFileBytes(m_copy);
    // The checkpoint goes first: a file on the disk that no checkpoint names is the
    // older one, whatever moment a crash chose.
    if (!m_journal.append(quint16(historyjournal::EntryType::Checkpoint),
                          historyjournal::encode(
                              historyjournal::Checkpoint{historyjournal::fileHash(bytes), m_copyThrough})))
        return false;
    if (!platform::replaceFileAtomically(m_path, bytes))
        return false;
    // Dropping is housekeeping: kept entries up to the checkpoint are skipped at start.
    if (!m_journal.dropThrough(m_copyThrough))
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
            if (m_busy) {
                if (waited >= limit)
                    return false;
                m_wake.wait_for(lock, std::min(kWaitStep, limit - waited), [this] { return !m_busy; });
            }
            idle = !m_busy;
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
    return m_busy || m_dirty || !m_lastRewriteOk;
}

int HistoryStore::rewritesDone() const
{
    std::lock_guard lock(m_mutex);
    return m_rewrites;
}
