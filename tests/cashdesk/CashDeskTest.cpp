// The cash-day operations over real orders, with the registrar emulator when fiscal
// registration is on.
#include "cashdesk/CashDesk.h"

#include "EmulatorJournal.h"
#include "cashdesk/CashDeskQuestions.h"
#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/FiscalRegistrar.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double serial(int y, int m, int d, int h = 0, int min = 0)
{
    return datetime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
}

/// Answers the cash desk's questions from a script.
class ScriptedCashQuestions : public CashDeskQuestions
{
public:
    bool passwordRight = true;
    int passwordAsked = 0;
    QList<std::optional<double>> amounts;
    QStringList comments;
    QString closer = QStringLiteral("Anna");
    std::optional<int32_t> typedDate; // the date typed over the proposed one
    bool cancelCloseDay = false;
    QList<int32_t> proposed; // dates the dialog opened with
    QList<int> dateProblems; // what the dialog's date checks said
    QStringList information;

    bool checkCloseOfDayPassword() override
    {
        ++passwordAsked;
        return passwordRight;
    }
    std::optional<double> askAmount(bool) override
    {
        return amounts.isEmpty() ? std::nullopt : amounts.takeFirst();
    }
    QString askComment(bool) override { return comments.isEmpty() ? QString() : comments.takeFirst(); }
    std::optional<CloseDay> askCloseDay(int32_t date, const std::function<int(int32_t)> &problem) override
    {
        proposed.append(date);
        if (cancelCloseDay)
            return std::nullopt;
        const int32_t chosen = typedDate.value_or(date);
        const int p = problem(chosen);
        dateProblems.append(p);
        if (p != 0)
            return std::nullopt; // the operator gives up with the dialog open
        return CloseDay{closer, chosen};
    }
    void showInformation(const QString &title, const QString &text) override
    {
        information.append(title + QLatin1Char('|') + text);
    }
};

class CashDeskTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ManualClock clock{serial(2026, 12, 15, 20, 0)};
    ScriptedQuestions orderQuestions;
    RecordingHooks hooks;
    QList<CardHolder> clients;
    QList<DiscountStep> ladder;
    Orders orders{clock, orderQuestions, hooks, clients, ladder};
    ScriptedPrompter prompter;
    RecordingEventLog log;
    Money money{1, QLatin1Char('.')};
    DeviceDrivers drivers{{QStringLiteral(KIOSK_DRIVERS_DIR), QString(), QString(), dir.path()}};
    FiscalRegistrar registrar{drivers, log, prompter, money};
    ScriptedCashQuestions questions;
    CashDesk desk{orders, registrar, prompter, log, clock};
    CashDeskSettings settings;
    QList<std::pair<int32_t, int>> printed; // receipts of cash orders: invoice, copies
    int invoiceResets = 0;
    QList<CashDay> reported;

    void SetUp() override
    {
        OrderSettings o;
        o.dataFolder = dir.path();
        o.CheckBox_IspSposOpl = true;
        o.CheckBox_IspDK = true;
        o.paymentMoment = OrderSettings::PaymentMoment::BeforePlay;
        orders.setSettings(o);
        CardHolder holder;
        holder.Kod = QStringLiteral("1234");
        holder.Skidka = 10;
        clients.append(holder);
        desk.setQuestions(&questions);
        settings.CheckBox_PokPedpr = false;
        desk.setSettings(settings);
        CashDeskServices services;
        services.printReceipt = [this](const Order &o, int copies) { printed.append({o.NChet, copies}); };
        services.resetInvoiceStart = [this] { ++invoiceResets; };
        services.closeOfCashReport = [this](const CashDay &day, bool) { reported.append(day); };
        desk.setServices(services);
    }
    void apply() { desk.setSettings(settings); }
    // A sale of 100 through the order flow: with the card when `card`, paid as given.
    void sell(bool card, OrderQuestions::Payment payment)
    {
        orderQuestions.cards.append(card ? OrderQuestions::CardEntry{true, QStringLiteral("1234")}
                                         : OrderQuestions::CardEntry{});
        orderQuestions.payments.append(payment);
        double due = 100;
        Game game;
        game.Name = QStringLiteral("Гонки");
        ASSERT_EQ(orders.payForPlay(due, game, 0), PayOutcome::Paid);
        clock.advanceSeconds(60);
    }
    bool withdraw(double amount)
    {
        questions.amounts.append(amount);
        const bool made = desk.withdraw();
        clock.advanceSeconds(60);
        return made;
    }
    bool deposit(double amount)
    {
        questions.amounts.append(amount);
        const bool made = desk.deposit();
        clock.advanceSeconds(60);
        return made;
    }
    History &history() { return orders.history(); }
};

TEST_F(CashDeskTest, CashDayOfTwoSalesADepositAndAWithdrawal)
{
    sell(false, {0, 0, 100}); // paid by card
    sell(true, {100, 10, 0}); // 10 % off: 90 charged, 100 handed over, 10 back
    ASSERT_TRUE(deposit(50));
    ASSERT_TRUE(withdraw(30));
    EXPECT_EQ(history().cashTotal, 210);
    EXPECT_EQ(history().cashInDrawer, 110);

    questions.closer = QStringLiteral("  Anna  ");
    ASSERT_TRUE(desk.closeDay(true));
    ASSERT_EQ(history().cashDays.size(), 1);
    const CashDay d = history().cashDays.first(); // a copy: the next close adds to the list
    struct Field
    {
        const char *name;
        double actual;
        double expected;
    };
    const Field fields[] = {
        {"Chekov", double(d.Chekov), 4},
        {"Gostey", double(d.Gostey), 2},
        {"ChekSkid", double(d.ChekSkid), 1},
        {"GostSkid", double(d.GostSkid), 1},
        {"SummSkid", d.SummSkid, 10},
        {"Summa", d.Summa, 200},
        {"SummaZkr", d.SummaZkr, 210},
        {"VnesenDn", d.VnesenDn, 50},
        {"ChekVnes", double(d.ChekVnes), 1},
        {"IzyatDn", d.IzyatDn, 30},
        {"ChekIzyt", double(d.ChekIzyt), 1},
        {"Nalich", d.Nalich, 110},
        {"ID", double(d.ID), 0},
        {"Avans", d.Avans, 0},
    };
    for (const Field &f : fields)
        EXPECT_EQ(f.actual, f.expected) << f.name;
    EXPECT_EQ(d.Zakril, QStringLiteral("Anna"));
    EXPECT_EQ(d.KasDen, int32_t(std::trunc(clock.currentTime())));
    EXPECT_EQ(d.VremNach, history().orders.first().DT_Opl); // the first close starts at the first order
    EXPECT_EQ(d.VremZkr, clock.currentTime());
    EXPECT_EQ(history().cashTotal, 0);
    EXPECT_EQ(history().cashInDrawer, 0);
    EXPECT_EQ(reported.size(), 1); // the close-of-cash report of the day
    EXPECT_TRUE(log.codes().contains(CashDesk::kDayClosedAction));

    // The history file holds the day.
    History stored;
    ASSERT_EQ(readHistoryFile(orders.historyPath(), stored), history::ReadStatus::Ok);
    ASSERT_EQ(stored.cashDays.size(), 1);
    EXPECT_EQ(stored.cashDays.first().Nalich, 110);

    // The next close runs from this one, on the next cash date.
    sell(false, {100, 0, 0});
    ASSERT_TRUE(desk.closeDay(false));
    EXPECT_EQ(questions.proposed.last(), d.KasDen + 1);
    const CashDay &second = history().cashDays.last();
    EXPECT_EQ(second.VremNach, d.VremZkr);
    EXPECT_EQ(second.Chekov, 1);
    EXPECT_EQ(reported.size(), 1); // the report form is produced only when interactive
}

TEST_F(CashDeskTest, WithdrawalsBoundedByTheCashInTheDrawer)
{
    struct Case
    {
        const char *name;
        double amount;
        bool made;
    };
    const Case cases[] = {
        {"one cent more", 90.01, false}, {"nothing", 0, false}, {"exactly the drawer", 90, true}};
    sell(true, {100, 10, 0}); // 90 kept in the drawer
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompter.warnings.clear();
        const qsizetype before = history().orders.size();
        EXPECT_EQ(withdraw(c.amount), c.made);
        EXPECT_EQ(history().orders.size(), before + (c.made ? 1 : 0));
        EXPECT_EQ(prompter.warnings, c.made ? QStringList() : QStringList(Msg(1028)));
    }
    EXPECT_EQ(history().cashInDrawer, 0);
    const Order &w = history().orders.last();
    EXPECT_EQ(w.ID_Adm, opl::kWithdrawal);
    EXPECT_EQ(w.StoimItg, -90);
    EXPECT_EQ(w.Nalich, -90);
    EXPECT_EQ(w.FIO, Msg(1027));
    ASSERT_EQ(w.PLKIgri.size(), 1);
    EXPECT_EQ(w.PLKIgri.first().Stoim, -90);

    // A deposit has no upper bound, only a lower one.
    prompter.warnings.clear();
    EXPECT_FALSE(deposit(-5));
    EXPECT_EQ(prompter.warnings, QStringList(Msg(1064)));
    questions.comments.append(QStringLiteral("change 'float'"));
    EXPECT_TRUE(deposit(100000));
    EXPECT_EQ(history().orders.last().ID_Adm, opl::kDeposit);
    EXPECT_EQ(history().orders.last().Prim, QStringLiteral("change float"));
    EXPECT_EQ(log.codes(), QList<int>({CashDesk::kWithdrawalAction, CashDesk::kDepositAction}));
}

TEST_F(CashDeskTest, CashOperationsQuestionReceiptsAndRegistrar)
{
    sell(false, {100, 0, 0});
    // The question first, when warnings are on; No stops everything.
    settings.CheckBox_PokPedpr = true;
    settings.SpinEdit_KolCopChek = 2;
    apply();
    prompter.answers = {false, true};
    questions.amounts = {10}; // asked once: the refused question asks for no amount
    EXPECT_FALSE(desk.withdraw());
    EXPECT_EQ(prompter.questions, QStringList(Msg(1026) + QStringLiteral(" ?")));
    EXPECT_TRUE(desk.withdraw());
    ASSERT_EQ(printed.size(), 1); // without the registrar: the paper receipt
    EXPECT_EQ(printed.first().second, 2);

    // With the registrar: its cash out, no paper receipt.
    settings.CheckBox_PokPedpr = false;
    settings.Check_IspFisReg = true;
    apply();
    drivers.createAtFirstShowing(true, true, false, 0);
    ASSERT_TRUE(registrar.cashIn(90)); // the registrar's own drawer
    ASSERT_TRUE(withdraw(30));
    EXPECT_EQ(printed.size(), 1);
    const QList<JournalBlock> blocks =
        readJournal(dir.filePath(QStringLiteral("journals/AddIn.FprnM45.txt")));
    ASSERT_FALSE(blocks.isEmpty());
    EXPECT_EQ(blocks.last().title, QStringLiteral("CASH OUT"));
    EXPECT_EQ(blocks.last().lines.first(), QStringLiteral("amount 30.00"));

    // Not allowed: nothing is asked.
    settings.CheckBox_RazrIzyt_Deneg = false;
    apply();
    questions.amounts = {5};
    EXPECT_FALSE(desk.deposit());
    EXPECT_EQ(questions.amounts.size(), 1);
}

TEST_F(CashDeskTest, CloseDateChecks)
{
    history().cashDays.append(CashDay{});
    history().cashDays.last().KasDen = 46000;
    history().cashDays.append(CashDay{});
    history().cashDays.last().KasDen = 46005;
    struct Case
    {
        int32_t date;
        int message;
    };
    const Case local[] = {{46005, 509}, {46000, 509}, {46003, 510}, {45999, 510}, {46006, 0}};
    for (const Case &c : local)
        EXPECT_EQ(desk.closeDateProblem(c.date), c.message) << c.date;

    // Server mode asks the server's closed days.
    settings.serverMode = true;
    apply();
    QList<std::pair<int32_t, bool>> asked;
    CashDeskServices services;
    services.serverReachable = [] { return true; };
    services.serverClosedDay = [&](int32_t day, bool later) {
        asked.append({day, later});
        return day == 50000 && !later ? 7 : day < 50000 && later ? 8 : 0;
    };
    desk.setServices(services);
    const Case server[] = {{50000, 509}, {49999, 510}, {50001, 0}};
    for (const Case &c : server)
        EXPECT_EQ(desk.closeDateProblem(c.date), c.message) << c.date;
    EXPECT_EQ(asked.first(), std::make_pair(int32_t(50000), false));
}

TEST_F(CashDeskTest, CloseDayRefusalsLeaveEverythingAsItWas)
{
    // An empty cash desk, when closing it is forbidden.
    EXPECT_FALSE(desk.closeDay(true));
    EXPECT_EQ(prompter.warnings, QStringList(Msg(21)));
    EXPECT_TRUE(questions.proposed.isEmpty());

    sell(false, {100, 0, 0});
    // A date already closed: the dialog reports it and nothing is recorded.
    history().cashDays.append(CashDay{});
    history().cashDays.last().KasDen = int32_t(std::trunc(clock.currentTime()));
    history().cashDays.last().VremZkr = clock.currentTime() - 1;
    questions.typedDate = history().cashDays.last().KasDen;
    EXPECT_FALSE(desk.closeDay(true));
    EXPECT_EQ(questions.dateProblems, QList<int>{509});
    EXPECT_EQ(history().cashDays.size(), 1);
    EXPECT_EQ(history().cashTotal, 100);

    questions.typedDate.reset();
    questions.cancelCloseDay = true;
    EXPECT_FALSE(desk.closeDay(true));
    questions.cancelCloseDay = false;
    questions.closer = QStringLiteral("   ");
    prompter.warnings.clear();
    EXPECT_FALSE(desk.closeDay(true));
    EXPECT_EQ(prompter.warnings, QStringList(Msg(499)));
    EXPECT_EQ(history().cashDays.size(), 1);

    // The button: the password, then the question.
    questions.passwordRight = false;
    desk.closeDayButton();
    EXPECT_TRUE(prompter.questions.isEmpty());
    questions.passwordRight = true;
    prompter.answers = {false};
    desk.closeDayButton();
    EXPECT_EQ(prompter.questions, QStringList(Msg(497)));
    EXPECT_EQ(history().cashDays.size(), 1);
}

TEST_F(CashDeskTest, FirstCloseEverStartsAtTheFirstOrder)
{
    const double threeDaysAgo = clock.currentTime() - 3;
    clock.set(threeDaysAgo);
    sell(false, {100, 0, 0});
    clock.set(threeDaysAgo + 3);
    settings.Check_NNomChetaZK = true;
    settings.Check_IspFisReg = true;
    apply();
    drivers.createAtFirstShowing(true, true, false, 0);
    ASSERT_TRUE(desk.closeDay(true));
    EXPECT_EQ(questions.proposed, QList<int32_t>{int32_t(std::trunc(clock.currentTime()))}); // today
    EXPECT_EQ(history().cashDays.first().VremNach, threeDaysAgo);
    EXPECT_EQ(invoiceResets, 1);
    // the Z report after the day is recorded
    const QList<JournalBlock> blocks =
        readJournal(dir.filePath(QStringLiteral("journals/AddIn.FprnM45.txt")));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.first().title, QStringLiteral("Z REPORT (day 1 closed)"));

    // Without any order the period is the last day; closing an empty desk when allowed.
    history().orders.clear();
    history().cashDays.clear();
    settings.CheckBox_ZaprZakPustKas = false;
    settings.Check_IspFisReg = false;
    apply();
    ASSERT_TRUE(desk.closeDay(false));
    EXPECT_DOUBLE_EQ(history().cashDays.first().VremNach, clock.currentTime() - 1);
}

TEST_F(CashDeskTest, CountClearAndRecompute)
{
    sell(false, {100, 0, 0});
    sell(false, {0, 0, 100});
    settings.currencyUnit = QStringLiteral("RUB");
    settings.CheckBox_IspSposOpl = true;
    apply();
    desk.countCash();
    const QString pad(15, QLatin1Char(' '));
    EXPECT_EQ(questions.information,
              QStringList(Msg(125) + QLatin1Char('|') + pad + Msg(124) + QStringLiteral(" 200.00 RUB") + pad +
                          QStringLiteral("\r\r") + pad + Msg(855) + QStringLiteral(" 100.00 RUB") + pad));

    // Clearing the cash leaves the orders; clearing the history leaves the totals.
    prompter.answers = {true};
    desk.clearCash();
    EXPECT_EQ(history().cashTotal, 0);
    EXPECT_EQ(history().orders.size(), 2);
    desk.recomputeTotals(); // at the next start the totals come from the orders since the last close
    EXPECT_EQ(history().cashTotal, 200);
    EXPECT_EQ(history().cashInDrawer, 100);
    history().cashDays.append(CashDay{});
    history().cashDays.last().VremZkr = history().orders.first().DT_Opl; // the first sale was before it
    desk.recomputeTotals();
    EXPECT_EQ(history().cashTotal, 100);
    EXPECT_EQ(history().cashInDrawer, 0);

    prompter.answers = {true};
    desk.clearHistory();
    EXPECT_TRUE(history().orders.isEmpty());
    EXPECT_TRUE(history().cashDays.isEmpty());
    EXPECT_EQ(history().cashTotal, 100);
    EXPECT_EQ(questions.passwordAsked, 2);
    EXPECT_EQ(log.codes(), QList<int>({CashDesk::kCashClearedAction, CashDesk::kHistoryClearedAction}));

    // A wrong password stops before the question.
    questions.passwordRight = false;
    desk.clearCash();
    EXPECT_EQ(prompter.questions.size(), 2);
}

TEST_F(CashDeskTest, PowerOffClosesTheDayOnlyWhenAsked)
{
    EXPECT_TRUE(desk.closeBeforePowerOff(false));
    EXPECT_FALSE(desk.closeBeforePowerOff(true)); // an empty cash desk stops the switch-off
    sell(false, {100, 0, 0});
    EXPECT_TRUE(desk.closeBeforePowerOff(true));
    EXPECT_EQ(history().cashDays.size(), 1);
    EXPECT_TRUE(reported.isEmpty()); // no report form without a person
}

} // namespace
