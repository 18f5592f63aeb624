#pragma once

#include "cards/AListKlSkid.h"
#include "cards/AListNarSkid.h"
#include "cashdesk/HistoryFile.h"
#include "cashdesk/Money.h"
#include "cashdesk/OrderSettings.h"
#include "games/AListIgri.h"

#include <QList>
#include <QString>

#include <cstdint>

class OrderHooks;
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
           QList<AListKlSkid> &clients, const QList<AListNarSkid> &ladder);

    void setSettings(const OrderSettings &settings);
    const OrderSettings &settings() const { return m_settings; } // TextScheta may raise the digits
    const Money &money() const { return m_money; }
    void setAdministrator(int32_t id, const QString &name); // logged-in administrator, 0 = nobody

    // money helpers with the current rounding mode
    double OkrugSumm(double amount) const { return m_money.OkrugSumm(amount); }
    QString SummText(double amount) const { return m_money.SummText(amount); }

    // invoice numbering
    int32_t NomerScheta();                          // next invoice number: 1 .. 1000000, then 1
    QString TextScheta(const QString &number);      // printed form of an invoice number
    int32_t invoiceCounter() const { return m_history.invoiceCounter; }
    void setInvoiceCounter(int32_t counter) { m_history.invoiceCounter = counter; }

    // Order creation. amountDue: the play price in, the amount charged out. playStart:
    // start of the play, 0 before it. True when an order was made or there was nothing
    // to pay; false when cancelled or refused (nothing recorded, no number used).
    bool OplataIgri(double &amountDue, const AListIgri &game, double playStart);
    // Played-time recording: the seconds from playStart to end into the last line of
    // the last order, then ZapisIstr.
    void VremyaIgri(double end, double playStart);
    recordfile::WriteStatus ZapisIstr();  // writes Istr.v17 (local mode, history kept)
    history::ReadStatus ChtenieIstr();    // reads Istr.v17 once at start, applies the retention

    // The orders, totals, counter and cash days, for the cash-desk operations.
    History &history() { return m_history; }
    const History &history() const { return m_history; }
    QString historyPath() const;

private:
    AListKlSkid *findClient(const QString &code);
    bool historyKeptLocally() const;

    const ProgramClock &m_clock;
    OrderQuestions &m_questions;
    OrderHooks &m_hooks;
    QList<AListKlSkid> &m_clients;
    const QList<AListNarSkid> &m_ladder;
    OrderSettings m_settings;
    Money m_money;
    History m_history;
    bool m_gameMailOffForRun = false; // mail settings were incomplete at a payment
    int32_t m_adminId = 0;
    QString m_adminName;
};
