#pragma once

#include "core/CashDay.h"
#include "core/Order.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class CashDeskQuestions;
class EventLog;
class FiscalRegistrar;
class Orders;
class ProgramClock;
class Prompter;

/// The settings the cash-desk operations read.
struct CashDeskSettings
{
    bool CheckBox_ZaprZakPustKas = true; // refuse to close an empty cash desk
    bool CheckBox_RazrIzyt_Deneg = true; // withdrawals and deposits allowed
    bool Check_NNomChetaZK = false;      // invoice start value back to 1 after a close
    bool workbookReport = false;         // RadioBox_ZK1: the close-of-cash report is a workbook
    bool CheckBox_PokPedpr = true;       // ask before withdrawals and deposits
    bool CheckBox_IspSposOpl = false;    // the payment method choice: the count shows the cash in drawer
    bool Check_IspFisReg = false;        // fiscal registration
    int SpinEdit_KolCopChek = 0;         // receipt copies of a withdrawal or deposit
    QString currencyUnit;                // Edit_Dob_DES, shown by the count whatever CheckBox_Dob_DE says
    bool serverMode = false;
};

/// How the close of a day on the server went.
enum class ServerDayClose
{
    Closed,
    AlreadyClosed, // another workstation closed that date first
    Failed,        // the server could not be reached
};

/// What the hall provides around the cash day: reports, receipts, settings, the server.
struct CashDeskServices
{
    std::function<void(const CashDay &day, bool interactive)> closeOfCashReport; // step 11
    std::function<void(const CashDay &day)> closeOfCashMail; // step 12: the report by e-mail, when that is on
    std::function<void(const Order &order, int copies)> printReceipt; // paper receipt of a cash order
    std::function<void()> resetInvoiceStart;             // Check_NNomChetaZK: start value 1, settings saved
    std::function<void(const QString &text)> showStatus; // the first status-bar panel
    std::function<bool()> serverReachable;               // the connection check before a server query
    // The ID of the closed day on `day` (later: any day after it) on the server; 0: none.
    std::function<int32_t(int32_t day, bool later)> serverClosedDay;
    // Server mode with the hall's order ledger: closes the establishment's day on the
    // server with the orders of every workstation (the day's ID and sums filled in).
    // Without it a server-mode day sums the orders of this run.
    std::function<ServerDayClose(CashDay &day)> closeOnServer;
};

/// Sums the orders of a cash day's period into it (VremNach <= DT_Opl <= VremZkr): sales,
/// discounts, the cash kept, deposits and withdrawals.
void sumCashDay(CashDay &day, const QList<Order> &orders, const std::function<double(double)> &round);

/// The cash-desk operations of the cash page (count, clear the cash, close the day
/// (ZakritieDnya), withdraw, deposit, clear the history) over the running totals and the
/// order history, with the fiscal registrar's reports and cash operations.
class CashDesk
{
public:
    // event-log actions of the cash desk
    static constexpr int kDayClosedAction = 47;
    static constexpr int kCashClearedAction = 48;
    static constexpr int kHistoryClearedAction = 49;
    static constexpr int kWithdrawalAction = 67;
    static constexpr int kDepositAction = 92;
    static constexpr int kCashDaysTable = 11;

    CashDesk(Orders &orders, FiscalRegistrar &registrar, Prompter &prompter, EventLog &log,
             const ProgramClock &clock);

    // Who answers the operations' questions (the window's dialogs); without them the
    // operations that ask do nothing.
    void setQuestions(CashDeskQuestions *questions) { m_questions = questions; }

    void setSettings(const CashDeskSettings &settings) { m_settings = settings; }
    void setServices(CashDeskServices services) { m_services = std::move(services); }
    CashDeskServices &services() { return m_services; }

    // the six buttons of the cash page
    void countCash();      // Podsc_Kass
    void clearCash();      // Ochist_Kass
    void closeDayButton(); // Zakrit_Kassa
    bool withdraw();       // Izyat_DenegSredstv: true when the withdrawal was made
    bool deposit();        // Vnesen_DenegSredstv
    void clearHistory();   // Ochist_Istor

    // ZakritieDnya: true once the day is recorded (whatever the report or registrar do).
    bool closeDay(bool interactive);
    // The switch-off: goes ahead when closing before it is off, or the close succeeded.
    bool closeBeforePowerOff(bool closeSetting);
    // The message line of a date conflict for the close-of-day dialog, 0 when none.
    int closeDateProblem(int32_t date) const;
    // The running totals from the orders since the last closed day (at start).
    void recomputeTotals();

private:
    bool cashOperation(bool withdrawal);

    Orders &m_orders;
    FiscalRegistrar &m_registrar;
    CashDeskQuestions *m_questions = nullptr;
    Prompter &m_prompter;
    EventLog &m_log;
    const ProgramClock &m_clock;
    CashDeskSettings m_settings;
    CashDeskServices m_services;
};
