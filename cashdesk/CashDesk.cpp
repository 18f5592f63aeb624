#include "cashdesk/CashDesk.h"

#include "cashdesk/CashDeskQuestions.h"
#include "cashdesk/FiscalRegistrar.h"
#include "cashdesk/Orders.h"
#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/TextClean.h"

#include <cmath>

namespace {

constexpr double kFirstRealDay = 9999; // below it a period start is no real date
constexpr int kMonthsBackWithoutStart = 24;

QString padded(const QString &text)
{
    const QString spaces(15, QLatin1Char(' '));
    return spaces + text + spaces;
}

} // namespace

void sumCashDay(CashDay &day, const QList<Order> &orders, const std::function<double(double)> &round)
{
    for (const Order &o : orders) {
        if (o.DT_Opl < day.VremNach || o.DT_Opl > day.VremZkr)
            continue;
        ++day.Chekov;
        if (o.ID_Adm >= 0)
            day.Summa = round(day.Summa + o.Stoim);
        day.Nalich = round(day.Nalich + o.Nalich - o.Sdacha);
        day.SummaZkr = round(day.SummaZkr + o.StoimItg);
        if (o.Skidka != 0) {
            ++day.GostSkid;
            ++day.ChekSkid;
            day.SummSkid = round(day.SummSkid + o.SumSk);
        }
        if (o.ID_Adm < -1) {
            if (o.Nalich > 0) {
                day.VnesenDn = round(o.Nalich + day.VnesenDn);
                ++day.ChekVnes;
            } else {
                day.IzyatDn = round(-o.Nalich + day.IzyatDn);
                ++day.ChekIzyt;
            }
        } else {
            ++day.Gostey;
        }
    }
}

CashDesk::CashDesk(Orders &orders, FiscalRegistrar &registrar, Prompter &prompter, EventLog &log,
                   const ProgramClock &clock)
    : m_orders(orders), m_registrar(registrar), m_prompter(prompter), m_log(log), m_clock(clock)
{
}

void CashDesk::countCash()
{
    if (!m_questions)
        return;
    m_prompter.ClickSound();
    const History &h = m_orders.history();
    const QString unit = m_settings.currencyUnit;
    QString text = padded(Msg(msg::CashAmountIs) + QLatin1Char(' ') + m_orders.amountText(h.cashTotal) +
                          QLatin1Char(' ') + unit);
    if (m_settings.CheckBox_IspSposOpl)
        text +=
            QStringLiteral("\r\r") + padded(Msg(msg::Cash) + QLatin1Char(' ') +
                                            m_orders.amountText(h.cashInDrawer) + QLatin1Char(' ') + unit);
    m_questions->showInformation(Msg(msg::CashTitle), text);
    if (m_settings.Check_IspFisReg)
        m_registrar.xReport();
}

void CashDesk::clearCash()
{
    if (!m_questions)
        return;
    if (!m_questions->checkCloseOfDayPassword())
        return;
    if (!m_prompter.AskYesNo(Msg(msg::AskClearCash)))
        return;
    History &h = m_orders.history();
    h.cashTotal = 0;
    h.cashInDrawer = 0;
    m_prompter.ClickSound();
    m_log.logEvent(kCashClearedAction);
}

void CashDesk::clearHistory()
{
    if (!m_questions)
        return;
    if (!m_questions->checkCloseOfDayPassword())
        return;
    if (!m_prompter.AskYesNo(Msg(msg::AskClearHistory)))
        return;
    History &h = m_orders.history();
    h.orders.clear();
    h.cashDays.clear();
    m_orders.saveHistory(); // a failure is reported by the orders and otherwise ignored
    m_prompter.ClickSound();
    m_log.logEvent(kHistoryClearedAction);
}

void CashDesk::closeDayButton()
{
    if (!m_questions)
        return;
    if (!m_questions->checkCloseOfDayPassword())
        return;
    if (!m_prompter.AskYesNo(Msg(msg::AskCloseDay)))
        return;
    closeDay(true);
}

int CashDesk::closeDateProblem(int32_t date) const
{
    if (m_settings.serverMode) {
        if (m_services.serverReachable && !m_services.serverReachable())
            return 0;
        if (!m_services.serverClosedDay)
            return 0;
        if (m_services.serverClosedDay(date, false) > 0)
            return msg::DayAlreadyClosed;
        if (m_services.serverClosedDay(date, true) > 0)
            return msg::DateBeforeClosedDays;
        return 0;
    }
    for (const CashDay &day : m_orders.history().cashDays) {
        if (day.KasDen == date)
            return msg::DayAlreadyClosed;
        if (day.KasDen > date)
            return msg::DateBeforeClosedDays;
    }
    return 0;
}

bool CashDesk::closeDay(bool interactive)
{
    if (!m_questions)
        return false;
    History &h = m_orders.history();
    // 1. an empty cash desk
    if (h.cashTotal == 0 && m_settings.CheckBox_ZaprZakPustKas) {
        m_prompter.ShowWarning(Msg(msg::EmptyCash));
        return false;
    }
    // 2, 3. the period and the proposed cash date
    const double now = m_clock.currentTime();
    double start = 0;
    int32_t date = int32_t(std::trunc(now));
    if (m_settings.serverMode) {
        // The server keeps the closed days; the orders of this run since the last close
        // made here are the day's.
        if (m_services.serverReachable)
            m_services.serverReachable();
        start = h.cashDays.isEmpty() ? 0 : h.cashDays.last().VremZkr;
    } else if (h.cashDays.isEmpty()) {
        start = h.orders.isEmpty() ? now - 1 : h.orders.first().DT_Opl;
    } else {
        start = h.cashDays.last().VremZkr;
        date = h.cashDays.last().KasDen + 1;
    }
    if (start < kFirstRealDay)
        start = datetime::fromQDateTime(datetime::toQDateTime(now).addMonths(-kMonthsBackWithoutStart));

    // 4. who closes, on which date
    const std::optional<CashDeskQuestions::CloseDay> answer =
        m_questions->askCloseDay(date, [this](int32_t d) { return closeDateProblem(d); });
    if (!answer)
        return false;
    if (answer->closer.trimmed().isEmpty()) {
        m_prompter.ShowWarning(Msg(msg::NoCloser));
        return false;
    }

    // 5 to 7. the day and its sums
    CashDay day;
    day.ID = 0;
    day.Zakril = answer->closer.trimmed();
    day.KasDen = answer->logicalDate;
    day.VremNach = start;
    day.VremZkr = now;
    if (m_settings.serverMode && m_services.closeOnServer) {
        // The date is claimed on the server, so a second close of it from any
        // workstation is refused there too.
        switch (m_services.closeOnServer(day)) {
        case ServerDayClose::Closed:
            break;
        case ServerDayClose::AlreadyClosed:
            m_prompter.ShowWarning(Msg(msg::DayAlreadyClosed));
            return false;
        case ServerDayClose::Failed:
            m_prompter.ShowWarning(Msg(msg::NoConnection));
            return false;
        }
    } else {
        sumCashDay(day, h.orders, [this](double v) { return m_orders.roundAmount(v); });
    }

    // 8. recorded, the totals start again
    h.cashDays.append(day);
    if (m_services.showStatus)
        m_services.showStatus(Msg(msg::CloseOfDayStaff));
    h.cashTotal = 0;
    h.cashInDrawer = 0;
    m_orders.saveHistory();
    // 9. the invoice start value
    if (m_settings.Check_NNomChetaZK && !m_settings.serverMode && m_services.resetInvoiceStart)
        m_services.resetInvoiceStart();
    // 10. from here on the day is closed
    m_log.logEvent(kDayClosedAction, kCashDaysTable, day.ID);
    // 11. the close-of-cash report (the workbook in every case, the report when interactive)
    if ((m_settings.workbookReport || interactive) && m_services.closeOfCashReport)
        m_services.closeOfCashReport(h.cashDays.constLast(), interactive);
    // 12. the report by e-mail (its failures leave the day closed)
    if (m_services.closeOfCashMail)
        m_services.closeOfCashMail(h.cashDays.constLast());
    // 13. the Z report
    if (m_settings.Check_IspFisReg)
        m_registrar.zReport();
    return true;
}

bool CashDesk::closeBeforePowerOff(bool closeSetting)
{
    return !closeSetting || closeDay(false);
}

bool CashDesk::withdraw()
{
    return cashOperation(true);
}

bool CashDesk::deposit()
{
    return cashOperation(false);
}

bool CashDesk::cashOperation(bool withdrawal)
{
    if (!m_settings.CheckBox_RazrIzyt_Deneg || !m_questions)
        return false;
    if (m_settings.CheckBox_PokPedpr &&
        !m_prompter.AskYesNo(Msg(withdrawal ? msg::AskWithdraw : msg::AskDeposit) + QStringLiteral(" ?")))
        return false;
    const std::optional<double> typed = m_questions->askAmount(withdrawal);
    if (!typed)
        return false;
    History &h = m_orders.history();
    const double amount = m_orders.roundAmount(*typed);
    // The cash in the drawer bounds a withdrawal, here and on the registrar.
    if (amount <= 0 || (withdrawal && amount > h.cashInDrawer)) {
        m_prompter.ShowWarning(Msg(withdrawal ? msg::BadWithdrawal : msg::BadDeposit));
        return false;
    }
    const QString comment = cleanText(m_questions->askComment(withdrawal));

    const double signedAmount = withdrawal ? -amount : amount;
    const QString title = Msg(withdrawal ? msg::Withdrawal : msg::Deposit);
    Order order;
    order.ID = 0;
    order.NChet = m_orders.nextInvoiceNumber();
    order.FIO = title;
    order.Prim = comment;
    order.DT_Opl = m_clock.currentTime();
    order.Stoim = order.StoimItg = order.Nalich = signedAmount;
    order.ID_Adm = withdrawal ? opl::kWithdrawal : opl::kDeposit;
    OrderLine line;
    line.NameIgri = title;
    line.Kol = 1;
    line.VremIgr = 0;
    line.Stoim = signedAmount;
    line.DT_Zap = order.DT_Opl;
    order.PLKIgri.append(line);
    h.orders.append(order);
    const Order made = h.orders.constLast(); // a copy: the save below may cut its texts in the list

    h.cashTotal = m_orders.roundAmount(h.cashTotal + made.StoimItg);
    h.cashInDrawer = m_orders.roundAmount(h.cashInDrawer + made.StoimItg);
    m_orders.saveHistory(); // local mode only; a failure is reported by the orders
    m_log.logEvent(withdrawal ? kWithdrawalAction : kDepositAction, int(LogObject::Orders), made.ID);
    if (!m_settings.Check_IspFisReg) {
        if (m_settings.SpinEdit_KolCopChek > 0 && m_services.printReceipt)
            m_services.printReceipt(made, m_settings.SpinEdit_KolCopChek);
    } else if (withdrawal) {
        m_registrar.cashOut(amount);
    } else {
        m_registrar.cashIn(amount);
    }
    return true;
}

void CashDesk::recomputeTotals()
{
    History &h = m_orders.history();
    const double since = h.cashDays.isEmpty() ? 0 : h.cashDays.last().VremZkr;
    double total = 0;
    double drawer = 0;
    for (const Order &o : h.orders) {
        if (o.DT_Opl <= since)
            continue;
        total = m_orders.roundAmount(total + o.StoimItg);
        drawer = m_orders.roundAmount(drawer + o.Nalich - o.Sdacha);
    }
    h.cashTotal = total;
    h.cashInDrawer = drawer;
}
