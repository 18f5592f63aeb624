// The discount cards through the hall's wiring: a paid play with a card (discount and
// advance applied, history and registry on disk), play only with cards, and the
// counter reset at start.
#include "app/Hall.h"
#include "cards/CardRegistry.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "games/CatalogueFile.h"
#include "games/GameSession.h"
#include "storage/SettingsFile.h"
#include "support/OneGameHall.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

double serialOf(int y, int m, int d, int h = 12)
{
    return datetime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, 0)));
}

/// A data folder with one game of price 300 and a hall on it with discount cards on.
class HallCardsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ManualClock clock{serialOf(2026, 3, 10)};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeOneGameHall(dir.path(), 300, clock.currentTime() - 30));
    }

    // configure: changes the settings before the start steps that read them.
    std::unique_ptr<Hall> openHall(const std::function<void(SettingsData &)> &configure = {})
    {
        HallEnvironment env;
        env.dataFolder = dir.path();
        env.screen = QSize(1280, 1024);
        auto hall = std::make_unique<Hall>(env, clock, log, prompter, questions, Hall::Services{});
        hall->loadSettings();
        SettingsData &s = hall->settings();
        s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
        s.CheckBox_IspSposOpl = true;
        s.SpinEdit_KolCopChek = 0;
        s.CheckBox_IstorZakz = true;
        s.CheckBox_IspDK = true;
        if (configure)
            configure(s);
        EXPECT_TRUE(hall->connectDatabase());
        hall->loadCatalogueAndHistory();
        hall->settingsApplied({});
        return hall;
    }

    static void addHolder(Hall &hall, const QString &code, int percent, double advance)
    {
        HolderInput in;
        in.name = QStringLiteral("Клиент ") + code;
        in.code = code;
        in.discount = percent;
        in.advance = advance;
        ASSERT_TRUE(hall.cards().addHolder(in).done);
    }
};

TEST_F(HallCardsTest, PaidPlayWithACardTakesTheDiscountAndTheAdvanceAndIsStored)
{
    auto hall = openHall();
    addHolder(*hall, QStringLiteral("12-34 56"), 10, 200);
    questions.cards.append({true, QStringLiteral("123456")});
    questions.payments.append(OrderQuestions::Payment{100, 30, 0});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    EXPECT_EQ(questions.cardAsked, QList<double>{300});
    EXPECT_EQ(questions.paymentAsked, QList<double>{70}); // 300 - 30 discount - 200 advance
    hall->session().stopGames(true);
    hall->stop();

    // A new hall on the same folder reads the order and the holder's counters back.
    auto again = openHall();
    ASSERT_EQ(again->orders().history().orders.size(), 1);
    const Order &order = again->orders().history().orders.first();
    EXPECT_EQ(order.Kod, QStringLiteral("123456"));
    EXPECT_EQ(order.Skidka, 10);
    EXPECT_EQ(order.SumSk, 30);
    EXPECT_EQ(order.StoimItg, 70);
    EXPECT_EQ(order.FIO, QStringLiteral("Клиент 12-34 56"));
    ASSERT_EQ(again->cards().holders().size(), 1);
    const CardHolder &h = again->cards().holders().first();
    EXPECT_EQ(h.Avans, 0);
    EXPECT_EQ(h.Summa, 70);
    EXPECT_EQ(h.UtogSm, 70);
    EXPECT_EQ(h.SmSkid, 30);
}

// The holder's spent advance is on the disk with the order: a kiosk that crashes after
// the payment (no stop order, no later save) gives nothing back at the next start.
TEST_F(HallCardsTest, SpentAdvanceIsKeptThroughACrashAfterThePayment)
{
    auto hall = openHall();
    addHolder(*hall, QStringLiteral("123456"), 0, 500);
    ASSERT_TRUE(hall->saveSettings(false)); // the holder as the operator saved it
    questions.cards.append({true, QStringLiteral("123456")});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    EXPECT_TRUE(questions.paymentAsked.isEmpty()); // 300 paid from the advance
    hall->session().stopGames(true);
    ASSERT_TRUE(hall->orders().finishHistoryWrites(std::chrono::seconds(30)));
    Hall *crashed = hall.release(); // never stopped, never destroyed: as after a power cut
    (void)crashed;

    auto again = openHall();
    ASSERT_EQ(again->orders().history().orders.size(), 1);
    ASSERT_EQ(again->cards().holders().size(), 1);
    EXPECT_EQ(again->cards().holders().first().Avans, 200);
}

TEST_F(HallCardsTest, AdvanceLargerThanThePricePaysEverythingAndKeepsTheRest)
{
    auto hall = openHall();
    addHolder(*hall, QStringLiteral("5555"), 10, 500);
    questions.cards.append({true, QStringLiteral("5555")});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    EXPECT_TRUE(questions.paymentAsked.isEmpty()); // nothing to pay
    const CardHolder &h = hall->cards().holders().first();
    EXPECT_EQ(h.Avans, 230);
    EXPECT_EQ(h.Summa, 0);
    hall->session().stopGames(true);
}

TEST_F(HallCardsTest, GrowingDiscountFollowsTheLadderOfTheHolder)
{
    auto hall = openHall([](SettingsData &s) { s.discountKind = 1; });
    ASSERT_TRUE(hall->cards().addStep(1000, 5).done);
    ASSERT_TRUE(hall->cards().addStep(5000, 10).done);
    addHolder(*hall, QStringLiteral("7777"), 0, 0);
    hall->settings().clients[0].Summa = 1000.01;
    questions.cards.append({true, QStringLiteral("7777")});
    questions.payments.append(OrderQuestions::Payment{285, 0, 0});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    EXPECT_EQ(questions.paymentAsked, QList<double>{285});
    EXPECT_EQ(hall->cards().holders().first().Skidka, 5);
    hall->session().stopGames(true);
}

TEST_F(HallCardsTest, BirthdayIncreaseIsStoredButGivesNoExtraDiscount)
{
    auto hall = openHall([](SettingsData &s) {
        s.Check_UvelSkidDRB = true;
        s.SpinEdit_UvelSkidDRI = 20;
    });
    HolderInput in;
    in.name = QStringLiteral("Именинник");
    in.code = QStringLiteral("4444");
    in.discount = 10;
    in.birthday = int32_t(serialOf(1990, 3, 10)); // today is 10 March
    ASSERT_TRUE(hall->cards().addHolder(in).done);
    questions.cards.append({true, QStringLiteral("4444")});
    questions.payments.append(OrderQuestions::Payment{270, 0, 0});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    EXPECT_EQ(questions.paymentAsked, QList<double>{270}); // 10 %, not 30 %
    hall->session().stopGames(true);
}

TEST_F(HallCardsTest, PlayOnlyWithCardsRefusesAnUnknownOrMissingCard)
{
    auto hall = openHall([](SettingsData &s) { s.Check_IgrpoDK = true; });
    addHolder(*hall, QStringLiteral("5555"), 0, 0);
    questions.cards = {{true, QStringLiteral("9999")}, {false, QString()}};
    EXPECT_FALSE(hall->session().launchFromTile(0));
    EXPECT_FALSE(hall->session().launchFromTile(0));
    EXPECT_TRUE(questions.paymentAsked.isEmpty());
    EXPECT_TRUE(hall->orders().history().orders.isEmpty());
}

TEST_F(HallCardsTest, CountersAreResetAtStartWhenTheMonthIsOver)
{
    {
        auto hall = openHall([](SettingsData &s) {
            s.discountKind = 1;
            s.CheckBox_SbosAutoNarDK = true;
            s.counterResetPeriod = 0;
        });
        ASSERT_TRUE(hall->cards().addStep(1000, 5).done); // the growing scheme needs a ladder
        addHolder(*hall, QStringLiteral("5555"), 7, 0);
        hall->settings().clients[0].Summa = 800;
        hall->stop();
    }
    // Same month: kept. Next month: reset, and the reset is stored.
    {
        auto hall = openHall();
        EXPECT_EQ(hall->cards().holders().first().Summa, 800);
        hall->stop();
    }
    clock.set(serialOf(2026, 4, 1));
    {
        auto hall = openHall();
        EXPECT_EQ(hall->cards().holders().first().Summa, 0);
        EXPECT_EQ(hall->cards().holders().first().Skidka, 0);
        EXPECT_TRUE(hall->settingsChanged());
        hall->stop();
    }
    auto last = openHall();
    EXPECT_EQ(std::floor(last->settings().lastCounterReset), std::floor(serialOf(2026, 4, 1)));
}

} // namespace
