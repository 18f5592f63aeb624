#include "cashdesk/Orders.h"

#include "core/ProgramClock.h"
#include "support/OrderScript.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double kToday = 46000.5; // a day in 2025, noon

class OrdersTest : public testing::Test
{
protected:
    OrdersTest() : orders(clock, questions, hooks, clients, ladder)
    {
        settings.dataFolder = dir.path();
        settings.roundingMode = 3;
        orders.setSettings(settings);
        game.Name = QStringLiteral("Race");
        orders.setInvoiceCounter(41);
    }

    void apply() { orders.setSettings(settings); }
    void withCards()
    {
        settings.CheckBox_IspDK = true;
        apply();
    }
    CardHolder &addClient(const QString &code, uint8_t percent, double advance = 0, double paid = 0)
    {
        CardHolder c;
        c.ID = int32_t(clients.size()) + 7;
        c.Kod = code;
        c.FIO = QStringLiteral("  Ivan O'Brien ");
        c.Tel = QStringLiteral("555'01");
        c.Email = QStringLiteral("ivan@example.org");
        c.Skidka = percent;
        c.Avans = advance;
        c.Summa = paid;
        clients.append(c);
        return clients.last();
    }
    // Pays `price` and returns the amount charged, or -1 when refused.
    double pay(double price, double playStart = 0)
    {
        double due = price;
        return playMayStart(orders.payForPlay(due, game, playStart)) ? due : -1;
    }

    QTemporaryDir dir;
    ManualClock clock{kToday};
    ScriptedQuestions questions;
    RecordingHooks hooks;
    QList<CardHolder> clients;
    QList<DiscountStep> ladder;
    OrderSettings settings;
    Orders orders;
    Game game;
};

TEST_F(OrdersTest, NothingToPayMakesNoOrder)
{
    withCards();
    settings.CheckBox_IspSposOpl = true;
    settings.paymentMoment = OrderSettings::PaymentMoment::BeforePlay;
    apply();
    for (double price : {0.0, -1.0}) {
        EXPECT_EQ(pay(price), price);
        EXPECT_TRUE(orders.history().orders.isEmpty());
        EXPECT_EQ(orders.invoiceCounter(), 41);
    }
    EXPECT_TRUE(questions.cardAsked.isEmpty());
    EXPECT_TRUE(questions.paymentAsked.isEmpty());
}

TEST_F(OrdersTest, PlainOrderWithoutCard)
{
    EXPECT_EQ(pay(150), 150);
    ASSERT_EQ(orders.history().orders.size(), 1);
    const Order &o = orders.history().orders.first();
    EXPECT_EQ(o.NChet, 42);
    EXPECT_EQ(o.DT_Opl, kToday);
    EXPECT_EQ(o.StoimItg, 150);
    EXPECT_EQ(o.Nalich, 0); // no payment dialog
    EXPECT_TRUE(o.Kod.isEmpty());
    ASSERT_EQ(o.PLKIgri.size(), 1);
    EXPECT_EQ(o.PLKIgri[0].DT_Zap, kToday); // not started yet: the order's own time
    EXPECT_EQ(o.PLKIgri[0].NameIgri, QStringLiteral("Race"));
    EXPECT_EQ(o.PLKIgri[0].Kol, 1);
    EXPECT_EQ(orders.history().cashTotal, 150);
    EXPECT_EQ(orders.history().cashInDrawer, 0);
    EXPECT_TRUE(hooks.calls.isEmpty());
}

TEST_F(OrdersTest, CardDiscountIsRoundedToTheStep)
{
    withCards();
    CardHolder &client = addClient(QStringLiteral("123456"), 10);
    questions.cards = {{true, QStringLiteral("123456")}};
    EXPECT_EQ(pay(155), 139);
    EXPECT_EQ(questions.cardAsked, QList<double>{155});
    const Order &o = orders.history().orders.first();
    EXPECT_EQ(o.Stoim, 155);
    EXPECT_EQ(o.Skidka, 10);
    EXPECT_EQ(o.SumSk, 16); // 15.5 rounds up
    EXPECT_EQ(o.StoimItg, 139);
    EXPECT_EQ(o.Kod, QStringLiteral("123456"));
    EXPECT_EQ(o.IDKL, client.ID);
    EXPECT_EQ(o.FIO, QStringLiteral("Ivan OBrien")); // cleaned
    EXPECT_EQ(o.Tel, QStringLiteral("55501"));
    EXPECT_EQ(o.Email, QStringLiteral("ivan@example.org"));
    EXPECT_EQ(client.Summa, 139);
    EXPECT_EQ(client.UtogSm, 139);
    EXPECT_EQ(client.SmSkid, 16);
}

TEST_F(OrdersTest, GrowingDiscountTakesTheLastStepBelowThePaidSum)
{
    ladder = {{0, 1000, 5, 0}, {0, 5000, 10, 0}};
    settings.CheckBox_IspDK = true;
    settings.growingDiscount = true;
    apply();
    struct Case
    {
        double paid;
        uint8_t expected;
    };
    const Case cases[] = {{999, 3}, {1000, 3}, {1000.5, 5}, {5000, 5}, {5001, 10}};
    for (const Case &c : cases) {
        clients.clear();
        CardHolder &client = addClient(QStringLiteral("1111"), 3, 0, c.paid);
        questions.cards = {{true, QStringLiteral("1111")}};
        ASSERT_GE(pay(100), 0);
        EXPECT_EQ(orders.history().orders.last().Skidka, c.expected) << c.paid;
        EXPECT_EQ(client.Skidka, c.expected) << c.paid; // stored back into the card
    }
}

TEST_F(OrdersTest, AdvancePaysFirst)
{
    settings.CheckBox_IspDK = true;
    settings.CheckBox_IspSposOpl = true;
    apply();
    // advance 80 on 50: nothing to pay, no payment dialog
    CardHolder &rich = addClient(QStringLiteral("2222"), 0, 80);
    questions.cards = {{true, QStringLiteral("2222")}};
    EXPECT_EQ(pay(50), 0);
    EXPECT_TRUE(questions.paymentAsked.isEmpty());
    EXPECT_EQ(orders.history().orders.last().Avans, 30);
    EXPECT_EQ(orders.history().orders.last().StoimItg, 0);
    EXPECT_EQ(rich.Avans, 30);
    EXPECT_EQ(rich.Summa, 0);

    // advance 30 on 50: 20 to pay through the payment dialog
    CardHolder &poor = addClient(QStringLiteral("3333"), 0, 30);
    questions.cards = {{true, QStringLiteral("3333")}};
    questions.payments = {OrderQuestions::Payment{20, 0, 0}};
    EXPECT_EQ(pay(50), 20);
    EXPECT_EQ(questions.paymentAsked, QList<double>{20});
    EXPECT_EQ(orders.history().orders.last().Avans, 0);
    EXPECT_EQ(poor.Avans, 0);
    EXPECT_EQ(poor.Summa, 20);
}

TEST_F(OrdersTest, HandOverModeKeepsNoAdvanceOnTheOrder)
{
    settings.CheckBox_IspDK = true;
    settings.Check_RabAntiKafe = true;
    apply();
    addClient(QStringLiteral("2222"), 0, 80);
    questions.cards = {{true, QStringLiteral("2222")}};
    EXPECT_EQ(pay(50), 0);
    EXPECT_EQ(orders.history().orders.last().Avans, 0);
}

TEST_F(OrdersTest, RefusalsRecordNothing)
{
    using Moment = OrderSettings::PaymentMoment;
    struct Case
    {
        const char *name;
        bool onlyWithCards;
        bool refuseSmallAdvance;
        Moment moment;
        OrderQuestions::CardEntry card;
        bool payCancelled;
        const char *gameFile;
    };
    const Case cases[] = {
        {"card dialog cancelled", true, false, Moment::BeforePlay, {false, {}}, false, ""},
        {"unknown card before the play", true, false, Moment::BeforePlay, {true, "999"}, false, ""},
        {"advance equal to the price", true, true, Moment::BeforePlay, {true, "4444"}, false, ""},
        {"payment dialog cancelled", false, false, Moment::BeforePlay, {true, "4444"}, true, ""},
        {"game file gone", false, false, Moment::BeforePlay, {true, ""}, false, "/nonexistent/Race.exe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clients.clear();
        CardHolder &client = addClient(QStringLiteral("4444"), 0, 50);
        settings.CheckBox_IspDK = true;
        settings.Check_IgrpoDK = c.onlyWithCards;
        settings.Check_ZapIgrMenAvans = c.refuseSmallAdvance;
        settings.paymentMoment = c.moment;
        settings.CheckBox_IspSposOpl = c.payCancelled;
        apply();
        game.PutEXE = QString::fromUtf8(c.gameFile);
        questions.cards = {c.card};
        questions.payments = {std::nullopt};
        EXPECT_EQ(pay(c.payCancelled ? 80 : 50), -1);
        EXPECT_TRUE(orders.history().orders.isEmpty());
        EXPECT_EQ(orders.invoiceCounter(), 41);
        EXPECT_EQ(orders.history().cashTotal, 0);
        EXPECT_EQ(client.Avans, 50);
        EXPECT_EQ(client.Summa, 0);
    }
}

TEST_F(OrdersTest, UnknownCardAfterThePlayMeansNoCard)
{
    settings.CheckBox_IspDK = true;
    settings.Check_IgrpoDK = true;
    settings.paymentMoment = OrderSettings::PaymentMoment::AfterPlay;
    apply();
    questions.cards = {{true, QStringLiteral("999")}};
    EXPECT_EQ(pay(50), 50);
    EXPECT_TRUE(orders.history().orders.last().Kod.isEmpty());
    EXPECT_EQ(orders.history().orders.last().IDKL, 0);
}

TEST_F(OrdersTest, PaymentDialogSetsCashAndChange)
{
    settings.CheckBox_IspSposOpl = true;
    settings.roundingMode = 1;
    apply();
    questions.payments = {OrderQuestions::Payment{100, 20, 0}};
    EXPECT_EQ(pay(80), 80);
    const Order &o = orders.history().orders.last();
    EXPECT_EQ(o.Nalich, 100);
    EXPECT_EQ(o.Sdacha, 20);
    EXPECT_EQ(orders.history().cashInDrawer, 80);
    EXPECT_EQ(orders.history().cashTotal, 80);
}

TEST_F(OrdersTest, ReceiptsAndMailAfterPayment)
{
    settings.Check_IspFisReg = true;
    settings.SpinEdit_KolCopChek = 2;
    settings.Check_OtprEmailVV = true;
    settings.mailSettingsComplete = true;
    apply();
    pay(10);
    EXPECT_EQ(hooks.calls, QStringList({"fiscal 42", "print 42 x2", "mail 42"}));

    // incomplete mail settings switch the game e-mail off for the run
    hooks.calls.clear();
    settings.mailSettingsComplete = false;
    apply();
    pay(10);
    settings.mailSettingsComplete = true;
    apply();
    pay(10);
    EXPECT_EQ(hooks.calls, QStringList({"fiscal 43", "print 43 x2", "fiscal 44", "print 44 x2"}));
}

TEST_F(OrdersTest, InvoiceNumbersWrapAfterAMillion)
{
    struct Case
    {
        int32_t counter;
        int32_t next;
    };
    const Case cases[] = {{999999, 1000000}, {1000000, 1}, {-3, 1}, {0, 1}, {41, 42}};
    for (const Case &c : cases) {
        orders.setInvoiceCounter(c.counter);
        EXPECT_EQ(orders.nextInvoiceNumber(), c.next) << c.counter;
        EXPECT_EQ(orders.invoiceCounter(), c.next);
    }
}

TEST_F(OrdersTest, InvoiceTextWithFixedDigits)
{
    struct Case
    {
        bool fixed;
        int digits;
        const char *number;
        const char *text;
        int digitsAfter;
    };
    const Case cases[] = {
        {false, 6, "42", "42", 6},
        {true, 6, "42", "000042", 6},
        {true, 6, "1234567", "1234567", 7}, // the setting grows
        {true, 6, "  ", "", 6},
        {true, 6, "12345678901", "12345678901", 9}, // capped at 9
    };
    for (const Case &c : cases) {
        settings.Check_Kol_SchetB = c.fixed;
        settings.SpinEdit_Kol_Schet = c.digits;
        apply();
        EXPECT_EQ(orders.invoiceText(QString::fromUtf8(c.number)), QString::fromUtf8(c.text));
        EXPECT_EQ(orders.settings().SpinEdit_Kol_Schet, c.digitsAfter) << c.number;
    }
}

TEST_F(OrdersTest, PlayedTimeGoesIntoTheLastLine)
{
    const double start = kToday + 0.01;
    pay(50, start);
    EXPECT_EQ(orders.history().orders.last().PLKIgri[0].DT_Zap, start);
    orders.recordPlayedTime(start + 125.6 / 86400.0, start);
    EXPECT_EQ(orders.history().orders.last().PLKIgri[0].VremIgr, 125);

    // written to the file as well
    Orders restarted(clock, questions, hooks, clients, ladder);
    restarted.setSettings(settings);
    ASSERT_EQ(restarted.loadHistory(), history::ReadStatus::Ok);
    EXPECT_EQ(restarted.history().orders.last().PLKIgri[0].VremIgr, 125);
}

TEST_F(OrdersTest, WrittenHistoryReadsBack)
{
    withCards();
    addClient(QString(35, QLatin1Char('7')), 0);
    questions.cards = {{true, QString(35, QLatin1Char('7'))}};
    pay(50);
    pay(70);
    CashDay day;
    day.KasDen = int32_t(kToday);
    day.Zakril = QStringLiteral("Anna");
    orders.history().cashDays.append(day);
    ASSERT_EQ(orders.saveHistory(), recordfile::WriteStatus::Ok);
    EXPECT_EQ(orders.history().orders.first().Kod.size(), 29); // cut in memory too

    Orders restarted(clock, questions, hooks, clients, ladder);
    restarted.setSettings(settings);
    restarted.setInvoiceCounter(5);
    ASSERT_EQ(restarted.loadHistory(), history::ReadStatus::Ok);
    const History &h = restarted.history();
    ASSERT_EQ(h.orders.size(), 2);
    EXPECT_EQ(h.orders[0].Kod, QString(29, QLatin1Char('7')));
    EXPECT_EQ(h.orders[1].StoimItg, 70);
    EXPECT_EQ(h.orders[1].PLKIgri[0].NameIgri, QStringLiteral("Race"));
    EXPECT_EQ(h.cashTotal, 120);
    EXPECT_EQ(restarted.invoiceCounter(), 43);
    ASSERT_EQ(h.cashDays.size(), 1);
    EXPECT_EQ(h.cashDays[0].Zakril, QStringLiteral("Anna"));
}

TEST_F(OrdersTest, RetentionDropsOldOrdersAndDaysAtStart)
{
    settings.SpinEdit_IstorZakz = 30;
    apply();
    for (double age : {40.0, 30.5, 30.0, 1.0}) {
        clock.set(kToday - age);
        pay(age);
        CashDay day;
        day.KasDen = int32_t(kToday - age);
        orders.history().cashDays.append(day);
    }
    ASSERT_EQ(orders.saveHistory(), recordfile::WriteStatus::Ok);

    clock.set(kToday);
    Orders restarted(clock, questions, hooks, clients, ladder);
    restarted.setSettings(settings);
    ASSERT_EQ(restarted.loadHistory(), history::ReadStatus::Ok);
    QList<double> kept;
    for (const Order &o : restarted.history().orders)
        kept.append(o.Stoim);
    EXPECT_EQ(kept, QList<double>({30, 1})); // exactly 30 days old is kept
    // a cash day counts from the start of its day: only yesterday's is kept at noon
    ASSERT_EQ(restarted.history().cashDays.size(), 1);
    EXPECT_EQ(restarted.history().cashDays[0].KasDen, int32_t(kToday - 1));
}

TEST_F(OrdersTest, HistoryIsReadOnlyLocallyWhenKeptAndLongEnough)
{
    pay(50);
    ASSERT_EQ(orders.saveHistory(), recordfile::WriteStatus::Ok);
    struct Case
    {
        bool kept;
        bool server;
        history::ReadStatus status;
        qsizetype orders;
    };
    const Case cases[] = {
        {true, false, history::ReadStatus::Ok, 1},
        {false, false, history::ReadStatus::Missing, 0},
        {true, true, history::ReadStatus::Missing, 0},
    };
    for (const Case &c : cases) {
        OrderSettings s = settings;
        s.CheckBox_IstorZakz = c.kept;
        s.serverMode = c.server;
        Orders restarted(clock, questions, hooks, clients, ladder);
        restarted.setSettings(s);
        EXPECT_EQ(restarted.loadHistory(), c.status);
        EXPECT_EQ(restarted.history().orders.size(), c.orders);
    }

    // a 99-byte file that is not a history is ignored
    QFile f(orders.historyPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(99, 'x'));
    f.close();
    Orders restarted(clock, questions, hooks, clients, ladder);
    restarted.setSettings(settings);
    EXPECT_EQ(restarted.loadHistory(), history::ReadStatus::Damaged);
    EXPECT_TRUE(restarted.history().orders.isEmpty());
    EXPECT_EQ(restarted.invoiceCounter(), 0);
}

TEST_F(OrdersTest, AOneOrderHistoryUnder100BytesIsNotLost)
{
    pay(50);
    ASSERT_EQ(orders.saveHistory(), recordfile::WriteStatus::Ok);
    ASSERT_LT(QFileInfo(orders.historyPath()).size(), 100);
    Orders restarted(clock, questions, hooks, clients, ladder);
    restarted.setSettings(settings);
    EXPECT_EQ(restarted.loadHistory(), history::ReadStatus::Ok);
    ASSERT_EQ(restarted.history().orders.size(), 1);
    EXPECT_EQ(restarted.invoiceCounter(), 42);
}

TEST_F(OrdersTest, EmptiedHistoryLeavesAZeroLengthFile)
{
    pay(50);
    ASSERT_EQ(orders.saveHistory(), recordfile::WriteStatus::Ok);
    EXPECT_GT(QFileInfo(orders.historyPath()).size(), 0);
    orders.history().orders.clear();
    orders.history().cashDays.clear();
    ASSERT_EQ(orders.saveHistory(), recordfile::WriteStatus::Ok);
    EXPECT_EQ(QFileInfo(orders.historyPath()).size(), 0);
}

TEST_F(OrdersTest, NoHistoryWrittenInServerMode)
{
    settings.serverMode = true;
    apply();
    pay(50);
    orders.saveHistory();
    EXPECT_FALSE(QFile::exists(orders.historyPath()));
}

} // namespace
