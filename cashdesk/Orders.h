#pragma once

#include "cashdesk/HistoryFile.h"
#include "cashdesk/HistoryStore.h"
#include "cashdesk/OrderSettings.h"
#include "core/CardHolder.h"
#include "core/DiscountStep.h"
#include "core/Game.h"
#include "core/Money.h"

#include <QList>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class OrderHooks;

/// What became of a payment for a play.
enum class PayOutcome
{
    Paid,            // an order was made
    NothingDue,      // the price was zero: no order, no invoice number
    Cancelled,       // the person cancelled the card or payment dialog
    Refused,         // no valid card where one is required, or the advance is too small
    GameFileMissing, // the game's program is gone: nothing charged
};
// The play may go on: paid, or nothing to pay.
inline bool playMayStart(PayOutcome outcome)
{
    return outcome == PayOutcome::Paid || outcome == PayOutcome::NothingDue;
}
class OrderQuestions;
class ProgramClock;

/// The orders of the hall: order creation with card, advance and payment method, the
/// invoice numbers, the running cash-desk totals, the cash days and the order
/// history file Istr.v17. Owns the order list; the card registry and the ladder
/// belong to the caller and are updated in place.
class Orders
{
public:
    Orders(const ProgramClock &clock, OrderQuestions &questions, OrderHooks &hooks,
           QList<CardHolder> &clients, const QList<DiscountStep> &ladder);

    void setSettings(const OrderSettings &settings);
    const OrderSettings &settings() const { return m_settings; } // invoiceText may raise the digits
    const Money &money() const { return m_money; }
    void setAdministrator(int32_t id, const QString &name); // logged-in administrator, 0 = nobody

    // money helpers with the current rounding mode
    double roundAmount(double amount) const { return m_money.roundAmount(amount); }
    QString amountText(double amount) const { return m_money.amountText(amount); }

    // invoice numbering
    int32_t nextInvoiceNumber();                // next invoice number: 1 .. 1000000, then 1 (NomerScheta)
    QString invoiceText(const QString &number); // printed form of an invoice number (TextScheta)
    int32_t invoiceCounter() const { return m_history.invoiceCounter; }
    void setInvoiceCounter(int32_t counter) { m_history.invoiceCounter = counter; }

    // Order creation (OplataIgri). amountDue: the play price in, the amount charged out.
    // playStart: start of the play, 0 before it. Anything but Paid records nothing and
    // uses no invoice number.
    PayOutcome payForPlay(double &amountDue, const Game &game, double playStart);
    // Played-time recording: the seconds from playStart to end into the last line of
    // the last order, then saveHistory.
    void recordPlayedTime(double end, double playStart);
    // Stores what changed in the history (ZapisIstr; local mode, history kept): one entry
    // of the history's journal, on the disk when this returns; Istr.v17 itself is
    // rewritten in the background.
    recordfile::WriteStatus saveHistory();
    // Reads Istr.v17 and the journal entries it does not hold yet, once at start, then
    // applies the retention (ChtenieIstr).
    history::ReadStatus loadHistory();
    // What the start-up read found in the journal (a torn or damaged entry).
    const HistoryStore::LoadReport &historyLoadReport() const { return m_store->loadReport(); }
    // At the stop: waits until Istr.v17 holds every saved change (see HistoryStore).
    bool finishHistoryWrites(std::chrono::milliseconds limit,
                             const std::function<void(std::chrono::milliseconds)> &waiting = {});
    HistoryStore &historyStore() { return *m_store; }
    // The played seconds of the order paid at paidAt with invoice number `invoice`, where
    // it is in the list; stored at once. False when that order is gone.
    bool setPlayedTime(int32_t invoice, double paidAt, int32_t seconds);
    // Server mode: called with the history at every save (a payment, a played time, a
    // cash operation, a close), before the save returns.
    void setServerLedger(std::function<void(const History &)> ledger) { m_serverLedger = std::move(ledger); }

    // The orders, totals, counter and cash days, for the cash-desk operations.
    History &history() { return m_history; }
    const History &history() const { return m_history; }
    QString historyPath() const;

private:
    CardHolder *findClient(const QString &code);
    bool historyKeptLocally() const;

    const ProgramClock &m_clock;
    OrderQuestions &m_questions;
    OrderHooks &m_hooks;
    QList<CardHolder> &m_clients;
    const QList<DiscountStep> &m_ladder;
    OrderSettings m_settings;
    Money m_money;
    History m_history;
    std::unique_ptr<HistoryStore> m_store; // after m_history: it reads it until it ends
    bool m_gameMailOffForRun = false;      // mail settings were incomplete at a payment
    bool m_historyFailureReported = false; // the last write of Istr.v17 failed and was reported
    std::function<void(const History &)> m_serverLedger;
    int32_t m_adminId = 0;
    QString m_adminName;
};
