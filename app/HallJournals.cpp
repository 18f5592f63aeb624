// The hall's journals: what the order history's journal told at start, the paid play a
// crash cut off, and the wait for the history's last rewrite at the stop.
#include "app/Hall.h"
#include "cashdesk/Orders.h"
#include "core/EventLog.h"
#include "games/GameSession.h"
#include "storage/RecordFile.h"

namespace {
constexpr auto kHistoryWriteLimit = std::chrono::seconds(30); // a busy hall's rewrite takes about one
constexpr char kPlayJournalName[] = "play.journal";
} // namespace

void Hall::openJournals()
{
    // A damaged entry ended the replay of the history: the orders before it are back,
    // the rest of the journal is kept beside it for whoever looks into it.
    const HistoryStore::LoadReport &report = m_orders->historyLoadReport();
    if (report.ending == journal::Ending::Damaged || report.ending == journal::Ending::BadHeader)
        m_log.logEvent(ActionCode::HistoryJournalDamaged, LogObject::Orders, 0,
                       QStringLiteral(" - ") + report.problem);
    else if (report.ending == journal::Ending::TornTail)
        qWarning("order history journal: %s (an unfinished save, dropped)", qUtf8Printable(report.problem));
    // The paid play of the last run, when a crash cut it off.
    m_session->openPlayJournal(recordfile::pathIn(m_env.dataFolder, QString::fromLatin1(kPlayJournalName)));
}

bool Hall::finishHistoryWrites()
{
    const bool done = m_orders->finishHistoryWrites(kHistoryWriteLimit, m_historyWriteProgress);
    if (!done)
        qWarning("the order history file was not rewritten before the end; its journal holds the changes");
    return done;
}
