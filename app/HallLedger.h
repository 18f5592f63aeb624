#pragma once

#include "core/CashDay.h"
#include "core/Order.h"
#include "db/LedgerOutbox.h"
#include "db/LedgerStore.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class Database;
class LedgerSender;
struct History;

/// The hall's order ledger in server mode: every order, played time, withdrawal and
/// deposit of this kiosk goes to the outbox journal when the history changes (the
/// commit) and from there to the shared database in the background; the close of the
/// day and the order reports read the establishment's orders of every workstation from
/// the server. Local mode does not use it.
class HallLedger
{
public:
    static constexpr char kJournalName[] = "ledger.journal";
    static inline const QString kWorkstationKey = QStringLiteral("database/workstation");
    // How often over how many seconds the server, while it answers, must refuse an entry
    // before it is set aside (LedgerSender::setRefusalRule); kiosk.ini, for a hall whose
    // server is known to be slow to recover.
    static inline const QString kRefusalsKey = QStringLiteral("database/refusals_before_set_aside");
    static inline const QString kRefusalSpanKey = QStringLiteral("database/refusal_span_seconds");

    HallLedger(Database &db, const QString &dataFolder);
    ~HallLedger();

    // At start, once connected in server mode: the tables, the outbox journal and its
    // sender. False when the outbox cannot be opened (the hall then has no ledger).
    bool start();
    bool active() const { return m_active; }
    const QString &workstation() const { return m_workstation; }

    // After the history was read: the invoice counter goes on from this workstation's
    // last order (waiting or on the server), and the cash totals count its orders that
    // no closed day holds.
    void resume(History &history, const std::function<double(double)> &round);
    // Before a cash operation: when a day was closed since the totals were last taken
    // (by any kiosk of the establishment), the totals become this kiosk's orders that no
    // closed day holds.
    void refreshTotals(History &history, const std::function<double(double)> &round);
    // The history changed: what is new in it (orders, played seconds) is journalled.
    // False when the journal could not be written.
    bool historyChanged(const History &history);

    // The establishment's orders paid within [start, end], every workstation's, this
    // kiosk's waiting ones included, by payment time; none when the server is away.
    QList<Order> orders(double start, double end);
    // The establishment's closed day on `day` (later: after it); 0 when none.
    qint32 closedDay(qint32 day, bool later);
    // Closes the establishment's day on the server after this kiosk's outbox is sent
    // (waiting at most `wait`).
    LedgerStore::CloseOutcome closeDay(CashDay &day, const LedgerStore::SumDay &sum,
                                       std::chrono::milliseconds wait = std::chrono::seconds(5));

    // Told when the server's orders cannot be read (a report then shows nothing rather
    // than only this kiosk's part).
    void setServerAwayNotice(std::function<void()> notice) { m_serverAwayNotice = std::move(notice); }
    // Told, on the sender's thread, when an entry the server kept refusing was set aside
    // (given before start()).
    void setRefusedNotice(std::function<void(const LedgerEntry &, const QString &)> notice)
    {
        m_refusedNotice = std::move(notice);
    }

    qsizetype waitingOrders() const;
    LedgerOutbox &outbox() { return *m_outbox; }
    // The stop order: the sender ends; what waits stays in the journal for the next start.
    // A sender held by an unanswered connection attempt is left to end on its own
    // rather than hold the program's end up.
    void stop();

private:
    struct Seen
    {
        qint32 invoice = 0;
        double paidAt = 0;
        QList<qint32> playedSeconds; // per game line
    };
    LedgerEntry entryFor(const Order &order) const;
    bool takeOpenTotals(History &history, const std::function<double(double)> &round);
    LedgerStore store() const;

    Database &m_db;
    QString m_dataFolder;
    QString m_workstation;
    bool m_active = false;
    std::unique_ptr<LedgerOutbox> m_outbox = std::make_unique<LedgerOutbox>();
    std::unique_ptr<LedgerSender> m_sender;
    QList<Seen> m_seen; // the history's orders as last journalled, in list order
    std::function<void()> m_serverAwayNotice;
    std::function<void(const LedgerEntry &, const QString &)> m_refusedNotice;
    double m_lastClosingSeen = 0; // the establishment's last close when the totals were taken
};
