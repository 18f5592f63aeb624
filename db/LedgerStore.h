#pragma once

#include "core/CashDay.h"
#include "core/Order.h"
#include "core/Result.h"
#include "db/LedgerEntry.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <set>
#include <utility>

/// The statements on the kiosk's own order tables (see LedgerSchema), over one open
/// connection of the calling thread. Writes are idempotent: an entry written twice
/// leaves the tables as written once.
class LedgerStore
{
public:
    explicit LedgerStore(QSqlDatabase db);
    ~LedgerStore();

    // Writes entries in one transaction, in their order; all or nothing.
    Result<bool> write(const QList<LedgerEntry> &entries);

    // The establishment's orders paid within [start, end], of every workstation, with
    // their game lines, by payment time; openOnly: only those no closed day holds. An
    // order read back carries its row ID.
    Result<QList<Order>> orders(qint32 establishment, double start, double end, bool openOnly = false);
    // The invoice number of the workstation's last order (by payment time); 0 without one.
    Result<qint32> lastInvoice(qint32 establishment, const QString &workstation);
    // The workstation's orders no closed day holds: the sum charged, the cash kept and
    // the orders' keys (invoice, payment time).
    struct OpenTotals
    {
        double charged = 0;
        double cash = 0;
        std::set<std::pair<qint32, double>> keys;
    };
    Result<OpenTotals> openTotals(qint32 establishment, const QString &workstation);
    // The ID of the establishment's closed day on `day` (later: on any day after it); 0: none.
    Result<qint32> closedDay(qint32 establishment, qint32 day, bool later);
    // The closing moment of the establishment's last closed day; 0 without one.
    Result<double> lastClosing(qint32 establishment);

    enum class CloseOutcome
    {
        Closed,
        AlreadyClosed, // the establishment's day of that date is closed (by any workstation)
        Failed,
    };
    using SumDay = std::function<void(CashDay &day, const QList<Order> &orders)>;
    // Closes the establishment's cash day in one transaction: claims the date, sums the
    // orders no day holds yet that were paid up to day.VremZkr, and marks them as the
    // day's. day.VremNach becomes the last close, or the first of those orders when that
    // is earlier or there is no close; the day gets its ID.
    CloseOutcome closeDay(qint32 establishment, const QString &workstation, CashDay &day, const SumDay &sum,
                          QString *error = nullptr);

    // Text widths of the tables; longer texts are cut when written.
    static constexpr int kWorkstationWidth = 64;

private:
    Result<bool> writeOne(const LedgerEntry &entry);
    Result<qint32> orderId(qint32 establishment, const QString &workstation, qint32 invoice, double paidAt);
    QSqlQuery &prepared(std::unique_ptr<QSqlQuery> &slot, const char *sql);
    void dropPrepared();

    QSqlDatabase m_db;
    // statements prepared within the running transaction
    std::unique_ptr<QSqlQuery> m_upsertOrder;
    std::unique_ptr<QSqlQuery> m_findOrder;
    std::unique_ptr<QSqlQuery> m_findLine;
    std::unique_ptr<QSqlQuery> m_insertLine;
    std::unique_ptr<QSqlQuery> m_playedTime;
};
