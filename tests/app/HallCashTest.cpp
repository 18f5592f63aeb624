// The cash desk through the hall's wiring: plays sold with the registrar emulator on, the
// cash day closed from the cash page's button, Istr.v17 read back.
#include "../cashdesk/EmulatorJournal.h"
#include "app/Hall.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/CashDeskQuestions.h"
#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/HistoryFile.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "games/CatalogueFile.h"
#include "games/GameSession.h"
#include "reports/ReportPresenter.h"
#include "reports/ReportRenderer.h"
#include "storage/RecordFile.h"
#include "support/OneGameHall.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double serial(int y, int m, int d, int h = 0, int min = 0)
{
    return datetime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
}

struct RecordingPresenter : ReportPresenter
{
    int shown = 0;
    void preview(Report &) override { ++shown; }
};

class CloseAsAnna : public CashDeskQuestions
{
public:
    QList<double> amounts;
    bool checkCloseOfDayPassword() override { return true; }
    std::optional<double> askAmount(bool) override
    {
        return amounts.isEmpty() ? std::nullopt : std::optional<double>(amounts.takeFirst());
    }
    QString askComment(bool) override { return {}; }
    std::optional<CloseDay> askCloseDay(int32_t date, const std::function<int(int32_t)> &problem) override
    {
        if (problem(date) != 0)
            return std::nullopt;
        return CloseDay{QStringLiteral("Anna"), date};
    }
    void showInformation(const QString &, const QString &) override {}
};

class HallCashTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ManualClock clock{serial(2026, 12, 15, 12, 0)};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;
    CloseAsAnna cashQuestions;
    RecordingPresenter presenter;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeOneGameHall(dir.path(), 150, clock.currentTime() - 30));
    }

    // A hall as the window builds it, with fiscal registration on the given registrar.
    std::unique_ptr<Hall> openHall(bool fiscal = true,
                                   const QString &drivers = QStringLiteral(KIOSK_DRIVERS_DIR))
    {
        auto hall = std::make_unique<Hall>(HallEnvironment{dir.path(), QSize(1280, 1024)}, clock, log,
                                           prompter, questions, Hall::Services{});
        hall->loadSettings();
        SettingsData &s = hall->settings();
        s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
        s.CheckBox_IspSposOpl = true;
        s.SpinEdit_KolCopChek = 0;
        s.CheckBox_IstorZakz = true;
        s.Check_IspFisReg = fiscal;
        s.fiscalRegistrarType = 0;
        s.CheckBox_PokPedpr = false;
        EXPECT_TRUE(hall->connectDatabase());
        hall->loadCatalogueAndHistory();
        hall->settingsApplied({});
        hall->cashDesk().setQuestions(&cashQuestions);
        hall->setCloseOfCashPresenter(&presenter);
        hall->drivers().setDriversFolder(drivers);
        hall->createDrivers(0); // the first showing
        return hall;
    }
    void sellPlay(Hall &hall, OrderQuestions::Payment payment)
    {
        questions.payments.append(payment);
        ASSERT_TRUE(hall.session().launchFromTile(0));
        hall.session().stopGames(true);
        clock.advanceSeconds(600);
    }
    QList<JournalBlock> journal() const
    {
        return readJournal(dir.filePath(QStringLiteral("journals/AddIn.FprnM45.txt")));
    }
};

TEST_F(HallCashTest, TwoPlaysSoldThenTheDayClosedIsInTheHistoryFile)
{
    auto hall = openHall();
    ASSERT_NE(hall->drivers().atol(), nullptr);
    sellPlay(*hall, {200, 50, 0}); // cash, with change
    sellPlay(*hall, {0, 0, 150});  // card
    EXPECT_EQ(hall->orders().history().cashTotal, 300);
    EXPECT_EQ(hall->orders().history().cashInDrawer, 150);

    prompter.answers = {true}; // "close the cash day?"
    hall->runCashOperation(QStringLiteral("Zakrit_Kassa"));
    EXPECT_EQ(prompter.questions, QStringList(Msg(497)));
    EXPECT_TRUE(prompter.warnings.isEmpty());
    EXPECT_EQ(presenter.shown, 1); // the close-of-cash report

    History stored;
    ASSERT_TRUE(hall->orders().finishHistoryWrites(std::chrono::seconds(10))); // the background rewrite
    ASSERT_EQ(readHistoryFile(dir.filePath(QStringLiteral("Istr.v17")), stored), history::ReadStatus::Ok);
    ASSERT_EQ(stored.cashDays.size(), 1);
    const CashDay &day = stored.cashDays.first();
    EXPECT_EQ(day.Chekov, 2);
    EXPECT_EQ(day.Gostey, 2);
    EXPECT_EQ(day.Summa, 300);
    EXPECT_EQ(day.SummaZkr, 300);
    EXPECT_EQ(day.Nalich, 150);
    EXPECT_EQ(day.Zakril, QStringLiteral("Anna"));
    EXPECT_EQ(day.KasDen, int32_t(std::trunc(clock.currentTime())));
    EXPECT_EQ(stored.cashTotal, 0);
    EXPECT_EQ(stored.orders.size(), 2);

    // The registrar printed both receipts and the Z report.
    QStringList titles;
    for (const JournalBlock &b : journal())
        titles.append(b.title);
    EXPECT_EQ(titles, QStringList({"SALE RECEIPT 1", "SALE RECEIPT 2", "Z REPORT (day 1 closed)"}));
    EXPECT_TRUE(journal()[0].lines.contains(QStringLiteral("cash 200.00")));
    EXPECT_TRUE(journal()[1].lines.contains(QStringLiteral("non-cash 150.00")));
    EXPECT_EQ(log.codes().count(65), 2);
    EXPECT_EQ(log.codes().count(CashDesk::kDayClosedAction), 1);

    // A restart: the totals run from the closed day, so only a later sale counts.
    hall->stop();
    hall.reset();
    auto again = openHall();
    EXPECT_EQ(again->orders().history().cashTotal, 0);
    clock.advanceSeconds(60);
    sellPlay(*again, {150, 0, 0});
    again->stop();
    again.reset();
    auto third = openHall();
    EXPECT_EQ(third->orders().history().cashTotal, 150);
    EXPECT_EQ(third->orders().history().cashInDrawer, 150);
}

TEST_F(HallCashTest, RegistrarFailingMidReceiptLeavesTheOrder)
{
    auto hall = openHall();
    ASSERT_NE(hall->drivers().atol(), nullptr);
    hall->drivers().atol()->setProperty(QStringLiteral("FailCode"), -3835);
    hall->drivers().atol()->setProperty(QStringLiteral("FailOn"), QStringLiteral("CloseCheck"));
    sellPlay(*hall, {150, 0, 0});
    ASSERT_EQ(hall->orders().history().orders.size(), 1); // the order stands
    EXPECT_EQ(hall->orders().history().cashTotal, 150);
    ASSERT_EQ(prompter.warnings.size(), 1);
    EXPECT_TRUE(prompter.warnings.first().startsWith(Msg(1059) + QStringLiteral(": ")));
    EXPECT_TRUE(log.codes().contains(71));
    EXPECT_FALSE(log.codes().contains(65));
    EXPECT_EQ(journal().last().title, QStringLiteral("RECEIPT CANCELLED"));
}

TEST_F(HallCashTest, DriversThatCannotBeCreatedAreReportedOnce)
{
    QDir().mkpath(dir.filePath(QStringLiteral("none")));
    auto hall = std::make_unique<Hall>(HallEnvironment{dir.path(), QSize(1280, 1024)}, clock, log, prompter,
                                       questions, Hall::Services{});
    hall->loadSettings();
    hall->settings().Check_IspFisReg = true;
    hall->settings().CheckBox_IspSposOpl = true;
    hall->settings().Check_IspPayCARD = true;
    hall->loadCatalogueAndHistory();
    hall->drivers().setDriversFolder(dir.filePath(QStringLiteral("none")));
    hall->createDrivers(0);
    EXPECT_EQ(prompter.warnings, QStringList({Msg(1060), Msg(1188)}));
    EXPECT_FALSE(hall->settings().Check_IspFisReg); // off for the run
    EXPECT_FALSE(hall->orders().settings().Check_IspFisReg);
    EXPECT_EQ(hall->drivers().terminal(), nullptr);
}

TEST_F(HallCashTest, WithdrawalAndDepositFromTheCashPage)
{
    auto hall = openHall();
    sellPlay(*hall, {150, 0, 0});
    cashQuestions.amounts = {150.01, 100, 20};
    hall->runCashOperation(QStringLiteral("Izyat_DenegSredstv")); // more than the drawer
    EXPECT_EQ(prompter.warnings, QStringList(Msg(1028)));
    hall->runCashOperation(QStringLiteral("Izyat_DenegSredstv"));
    hall->runCashOperation(QStringLiteral("Vnesen_DenegSredstv"));
    EXPECT_EQ(hall->orders().history().cashInDrawer, 70);
    EXPECT_EQ(hall->orders().history().orders.size(), 3);
    const QList<JournalBlock> blocks = journal();
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[1].title, QStringLiteral("CASH OUT"));
    EXPECT_EQ(blocks[2].title, QStringLiteral("CASH IN"));
    EXPECT_EQ(blocks[2].lines.last(),
              QStringLiteral("day 1: receipts 1, sales 150.00, cash in drawer 70.00"));

    // The history file, once rewritten in the background, holds both cash orders.
    History stored;
    ASSERT_TRUE(hall->orders().finishHistoryWrites(std::chrono::seconds(10)));
    ASSERT_EQ(readHistoryFile(dir.filePath(QStringLiteral("Istr.v17")), stored), history::ReadStatus::Ok);
    ASSERT_EQ(stored.orders.size(), 3);
    EXPECT_EQ(stored.orders[1].ID_Adm, opl::kWithdrawal);
    EXPECT_EQ(stored.orders[2].ID_Adm, opl::kDeposit);

    // The switch-off closes the day first when set to.
    hall->settings().Check_DelatZKpriViklPC = true;
    EXPECT_TRUE(hall->closeDayBeforePowerOff());
    EXPECT_EQ(hall->orders().history().cashDays.size(), 1);
    EXPECT_EQ(presenter.shown, 0); // no report form without a person
}

} // namespace
