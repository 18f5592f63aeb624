// The hall's order ledger joined to the orders, the cash desk and the reports.
#include "app/Hall.h"
#include "app/HallLedger.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/Orders.h"
#include "core/ActionCode.h"
#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"
#include "db/Database.h"
#include "reports/OrderReports.h"

void Hall::startLedger()
{
    Database *db = m_services.database;
    if (!db || m_ledger)
        return;
    auto ledger = std::make_unique<HallLedger>(*db, m_env.dataFolder);
    // An entry the server kept refusing while it answered was set aside so that the
    // orders behind it go on: the event log says which and why.
    ledger->setRefusedNotice([this](const LedgerEntry &entry, const QString &error) {
        const qint32 invoice = entry.order.NChet;
        QMetaObject::invokeMethod(
            this,
            [this, invoice, error] {
                m_log.logEvent(ActionCode::LedgerEntryRefused, LogObject::Orders, invoice,
                               QStringLiteral(" - ") + error.simplified());
            },
            Qt::QueuedConnection);
    });
    if (!ledger->start())
        return; // no outbox: the hall works as a server hall without a ledger
    m_ledger = std::move(ledger);
    // Through an outage during work the hall stays a server hall: orders wait in the
    // outbox, log rows go to the local file, the reports say the server is away.
    db->setKeepServerModeWhenLost(true);
    m_ledger->setServerAwayNotice([this] { m_prompter.ShowWarning(Msg(msg::NoConnection)); });

    // Every save of the history in server mode: what is new goes to the outbox journal
    // before the payment, the play's end or the cash operation is reported done.
    m_orders->setServerLedger([this](const History &history) {
        if (!m_ledger->historyChanged(history))
            m_hooks.historyNotSaved(m_ledger->outbox().journalPath());
    });
    // The close of the day claims its date and sums every workstation's orders there.
    CashDeskServices &services = m_cashDesk->services();
    services.closeOnServer = [this](CashDay &day) {
        const auto sum = [this](CashDay &d, const QList<Order> &orders) {
            sumCashDay(d, orders, [this](double v) { return m_orders->roundAmount(v); });
        };
        switch (m_ledger->closeDay(day, sum)) {
        case LedgerStore::CloseOutcome::Closed:
            return ServerDayClose::Closed;
        case LedgerStore::CloseOutcome::AlreadyClosed:
            return ServerDayClose::AlreadyClosed;
        case LedgerStore::CloseOutcome::Failed:
            break;
        }
        return ServerDayClose::Failed;
    };
    // A date is taken when the family's ZAKDEN or the ledger's days hold it.
    services.serverClosedDay = [this](int32_t day, bool later) -> int32_t {
        const Result<qint32> family = m_services.database->closedDayId(day, later);
        if (family && *family > 0)
            return *family;
        return m_ledger->closedDay(day, later);
    };
    // The reports read the period's orders of every workstation.
    m_reports->setServerOrders([this](double start, double end) { return m_ledger->orders(start, end); });
}

void Hall::refreshLedgerTotals()
{
    if (m_ledger && serverMode())
        m_ledger->refreshTotals(m_orders->history(), [this](double v) { return m_orders->roundAmount(v); });
}

void Hall::resumeLedger()
{
    if (!m_ledger || !serverMode())
        return;
    m_ledger->resume(m_orders->history(), [this](double v) { return m_orders->roundAmount(v); });
    m_settings.SpinEdit_NomCheta = m_orders->invoiceCounter();
}
