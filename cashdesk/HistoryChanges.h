#pragma once

#include "cashdesk/HistoryFile.h"

#include <QByteArray>
#include <QList>
#include <optional>

/// What one save of the order history changed, as one entry of its journal, and the
/// bookkeeping that finds it: orders and cash days added, orders changed in place (the
/// played time), the totals and the invoice counter, or the whole history replaced
/// (clearing). Orders and cash days keep the field format of Istr.v17.
namespace historyjournal {

// The entry types of Istr.v17's journal.
enum class EntryType : quint16
{
    Change = 1,     // a HistoryChange
    Checkpoint = 2, // Istr.v17 was rewritten with everything up to a sequence
};

struct HistoryChange
{
    bool replaceAll = false;    // the orders and cash days are `state`'s, not added to
    History state;              // totals and counter; the orders and days added (or all)
    QList<Order> changedOrders; // orders already there, found by invoice and payment time
};

QByteArray encode(const HistoryChange &change);
std::optional<HistoryChange> decodeChange(const QByteArray &payload);
void apply(const HistoryChange &change, History &history);

// A rewrite of Istr.v17: the file whose bytes hash to fileHash holds every change up
// to sequence `through`.
struct Checkpoint
{
    QByteArray fileHash;
    quint64 through = 0;
};
QByteArray encode(const Checkpoint &checkpoint);
std::optional<Checkpoint> decodeCheckpoint(const QByteArray &payload);
QByteArray fileHash(const QByteArray &fileBytes);

/// What of the history in memory the journal holds already.
class ChangeTracker
{
public:
    // Everything in `history` is stored (after reading it at start).
    void reset(const History &history);
    // An order before the last one was changed in place (the played time of a play
    // resumed after a restart).
    void markChanged(qsizetype orderIndex);
    // What changed since the last reset or commit; nullopt when nothing did.
    std::optional<HistoryChange> changes(const History &history) const;
    // Cuts the texts of what changed to the file's widths, as a save always did.
    void cutNewTexts(History &history) const;
    // The changes returned by changes() are stored now.
    void committed(const History &history) { reset(history); }

private:
    qsizetype m_orders = 0;
    qsizetype m_days = 0;
    double m_cashTotal = 0;
    double m_cashInDrawer = 0;
    int32_t m_invoiceCounter = 0;
    QByteArray m_lastOrder; // the last order's fields, to see whether it changed
    Order m_lastOrderId;    // and its invoice and payment time, to see that it is still there
    QList<qsizetype> m_changed;
};

} // namespace historyjournal
