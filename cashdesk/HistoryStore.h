#pragma once

#include "cashdesk/HistoryChanges.h"
#include "cashdesk/HistoryFile.h"
#include "storage/Journal.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// Istr.v17 with its journal (Istr.v17.journal beside it). A save of the history is one
/// journal entry, on the disk before commit() returns: that is the moment the order
/// counts as stored. The file itself is rewritten whole by a worker thread from a
/// snapshot of the history (several saves during one rewrite make one more rewrite),
/// and the journal then drops the entries the new file holds. At start the file is read
/// and the journal entries it does not hold yet are applied in order.
class HistoryStore : public QObject
{
    Q_OBJECT
public:
    explicit HistoryStore(QObject *parent = nullptr);
    ~HistoryStore() override; // waits for a rewrite under way, starts no new one

    /// What the start-up read found.
    struct LoadReport
    {
        history::ReadStatus fileStatus = history::ReadStatus::Missing;
        int changesReplayed = 0; // journal entries applied after the file
        journal::Ending ending = journal::Ending::Clean;
        QString problem;          // why the journal's reading stopped early
        bool journalOpen = false; // saves go to the journal
    };

    // Opens the journal beside historyPath and reads the history into `history`: the
    // file (the short-file and damage rules of Istr.v17), then the journal's changes.
    LoadReport load(const QString &historyPath, History &history);
    // What is in `history` now is stored (after the retention at start).
    void setStored(const History &history);

    enum class CommitOutcome
    {
        NothingChanged,
        Journalled,   // on the disk in the journal; the file follows in the background
        WrittenWhole, // no journal: the file was rewritten at once
        Failed,       // neither could be written
    };
    // Stores what changed in `history` since the last commit.
    CommitOutcome commit(History &history);
    // The history at path is not the one load() read (it was not read at start): the
    // whole file is written at once and any journal beside it removed.
    static recordfile::WriteStatus writeWhole(const QString &path, History &history);
    bool isLoadedFrom(const QString &path) const { return !m_path.isEmpty() && m_path == path; }
    const LoadReport &loadReport() const { return m_loadReport; }
    // An order before the last one was changed in place; the next commit stores it.
    void markOrderChanged(qsizetype index) { m_tracker.markChanged(index); }

    // Waits until Istr.v17 holds every commit, at most `limit`. `waiting` is called
    // every tenth of a second once the wait lasts longer than a moment, with the time
    // waited so far. False when the limit passed first or the last rewrite failed.
    bool finishRewrites(std::chrono::milliseconds limit,
                        const std::function<void(std::chrono::milliseconds)> &waiting = {});
    bool rewritePending() const;
    int rewritesDone() const;
    QString journalPath() const { return m_journal.path(); }

    // Called on this object's thread when a background rewrite failed (once per run of
    // failures; the next commit retries).
    void setRewriteFailedNotice(std::function<void(const QString &path)> notice)
    {
        m_rewriteFailed = std::move(notice);
    }

private:
    // The history as setStored() (or the first commit) had it, and the last journal
    // sequence it holds.
    struct Base
    {
        History history;
        quint64 through = 0;
    };
    // A change the journal holds, handed to the worker as its journal entry.
    struct HandedChange
    {
        quint64 sequence = 0;
        QByteArray payload;
    };
    void handBase(const History &history);
    void startRewriteIfIdle();
    void workerLoop();
    bool updateCopy(std::optional<Base> base, const std::vector<HandedChange> &changes);
    bool rewrite();
    void rewriteFinished(bool ok);

    QString m_path;
    LoadReport m_loadReport;
    journal::Journal m_journal;
    bool m_journalOpen = false;
    historyjournal::ChangeTracker m_tracker;
    bool m_baseHanded = false; // the worker has (or is handed) a base to apply changes to
    bool m_dirty = false;      // committed changes the file does not hold yet
    bool m_failureReported = false;
    std::function<void(const QString &)> m_rewriteFailed;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Base> m_base;         // handed to the worker
    std::vector<HandedChange> m_handed; // handed to the worker, in journal order
    bool m_rewriteAsked = false;        // handed to the worker
    bool m_copying = false;             // the worker is making a base its own
    bool m_busy = false;                // a rewrite is asked for or under way
    bool m_lastRewriteOk = true;
    bool m_quit = false;
    int m_rewrites = 0;
    std::thread m_worker;

    // The worker's own copy of the history, kept up to date from the journal's changes.
    // The file is written from it, so the history in use is never shared with a rewrite
    // (a shared list would be copied whole, on the caller's thread, at its next change).
    History m_copy;
    quint64 m_copyThrough = 0; // the last journal sequence the copy holds
    bool m_copyValid = false;
    bool m_written = false;       // the file was written from the copy in this run
    quint64 m_writtenThrough = 0; // what the last file written holds
};
