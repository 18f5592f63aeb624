#pragma once

#include "cashdesk/HistoryFile.h"
#include "cashdesk/OrderSettings.h"
#include "core/CardHolder.h"
#include "core/DiscountStep.h"
#include "core/Game.h"
#include "core/Money.h"

#include <QList>
#include <QString>
#include <cstdint>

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
    recordfile::WriteStatus saveHistory(); // writes Istr.v17 (ZapisIstr; local mode, history kept)
    history::ReadStatus loadHistory(); // reads Istr.v17 once at start, applies the retention (ChtenieIstr)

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
    bool m_gameMailOffForRun = false;      // mail settings were incomplete at a payment
    bool m_historyFailureReported = false; // the last write of Istr.v17 failed and was reported
    int32_t m_adminId = 0;
    QString m_adminName;
};
