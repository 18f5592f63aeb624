// The hall without a window: whole flows through the real wiring of the subsystems.
#include "app/Hall.h"

#include "ReportTestUtil.h"
#include "cashdesk/Orders.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "games/CatalogueFile.h"
#include "games/GameSession.h"
#include "reports/OrderReports.h"
#include "reports/ReportPresenter.h"
#include "reports/ReportRenderer.h"
#include "storage/RecordFile.h"
#include "support/OneGameHall.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using reporttest::findAll;
using reporttest::serial;

namespace {

struct RecordingPresenter : ReportPresenter
{
    QList<PreparedReport> prepared;
    void preview(Report &report) override { prepared.append(ReportRenderer::prepare(report)); }
};

/// A data folder with one game whose program is a shell script, and a hall on it.
class HallTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ManualClock clock{serial(2026, 12, 15, 12, 0)};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeOneGameHall(dir.path(), 150, clock.currentTime() - 30));
    }

    std::unique_ptr<Hall> openHall()
    {
        auto hall = std::make_unique<Hall>(HallEnvironment{dir.path(), QSize(1280, 1024)}, clock, log,
                                           prompter, questions, Hall::Services{});
        hall->loadSettings();
        SettingsData &s = hall->settings();
        s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
        s.CheckBox_IspSposOpl = true; // the payment dialog asks for cash
        s.SpinEdit_KolCopChek = 0;    // no paper receipt on the test machine
        s.CheckBox_IstorZakz = true;
        EXPECT_TRUE(hall->connectDatabase());
        hall->loadCatalogueAndHistory();
        hall->settingsApplied({});
        return hall;
    }
};

} // namespace

TEST_F(HallTest, PaidPlayIsAnOrderInTheHistoryFileAndInTheListing)
{
    auto hall = openHall();
    questions.payments.append(OrderQuestions::Payment{200, 50, 0});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    ASSERT_EQ(questions.paymentAsked, QList<double>{150});
    ASSERT_EQ(hall->orders().history().orders.size(), 1);
    hall->session().stopGames(true);

    // The history on disk: a second hall on the same folder reads the order back.
    ASSERT_TRUE(hall->orders().finishHistoryWrites(std::chrono::seconds(10))); // the background rewrite
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Istr.v17"))));
    auto again = openHall();
    ASSERT_EQ(again->orders().history().orders.size(), 1);
    const Order &order = again->orders().history().orders.first();
    EXPECT_EQ(order.StoimItg, 150);
    EXPECT_EQ(order.Nalich, 200);
    EXPECT_EQ(order.Sdacha, 50);
    ASSERT_EQ(order.PLKIgri.size(), 1);
    EXPECT_EQ(order.PLKIgri.first().NameIgri, QStringLiteral("Гонки"));

    // The full receipt listing of the day shows it.
    RecordingPresenter presenter;
    again->settings().CheckBox_DiapVrem = true;
    again->settingsApplied({});
    const OrderReports::AskPeriod wholeDay = [](int, ReportPeriod &p) {
        p.start = serial(2026, 12, 15);
        p.end = serial(2026, 12, 16);
        return true;
    };
    ASSERT_TRUE(again->reports().runListing(OrderReports::Listing::Full, wholeDay, presenter));
    ASSERT_EQ(presenter.prepared.size(), 1);
    EXPECT_EQ(findAll(presenter.prepared.first(), QStringLiteral("Memo3")).size(), 1);
}

TEST_F(HallTest, CancelledPaymentMakesNoOrderAndStartsNothing)
{
    auto hall = openHall();
    questions.payments.append(std::nullopt);
    EXPECT_FALSE(hall->session().launchFromTile(0));
    EXPECT_TRUE(hall->orders().history().orders.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Istr.v17"))));
}

TEST_F(HallTest, HistoryThatCannotBeWrittenIsReportedOnceAndRetried)
{
    auto hall = openHall();
    // A folder where the history file should be: every replacement of it fails. The
    // orders are stored in the history's journal all the same.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Istr.v17")));
    questions.payments = {OrderQuestions::Payment{150, 0, 0}, OrderQuestions::Payment{150, 0, 0}};
    for (int play = 0; play < 2; ++play) {
        ASSERT_TRUE(hall->session().launchFromTile(0));
        hall->session().stopGames(true);
        EXPECT_FALSE(hall->orders().finishHistoryWrites(std::chrono::seconds(10)));
        QCoreApplication::processEvents(); // the background rewrite's failure is reported here
    }
    EXPECT_EQ(hall->orders().history().orders.size(), 2); // nothing lost in memory
    EXPECT_EQ(prompter.warnings.count(Msg(msg::SaveFailed)), 1);
    EXPECT_EQ(openHall()->orders().history().orders.size(), 2); // nor on the disk

    // Once the folder is writable again the next save writes every order.
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("Istr.v17")));
    EXPECT_EQ(hall->orders().saveHistory(), recordfile::WriteStatus::Ok);
    ASSERT_TRUE(hall->orders().finishHistoryWrites(std::chrono::seconds(10)));
    History stored;
    ASSERT_EQ(readHistoryFile(dir.filePath(QStringLiteral("Istr.v17")), stored), history::ReadStatus::Ok);
    EXPECT_EQ(stored.orders.size(), 2);
    auto again = openHall();
    EXPECT_EQ(again->orders().history().orders.size(), 2);
}

TEST_F(HallTest, ApplyingSettingsReachesEverySubsystem)
{
    auto hall = openHall();
    log.entries.clear();
    SettingsData &s = hall->settings();
    s.priceRounding = 4; // tens
    s.CheckBox_IspSposOpl = false;
    hall->settingsApplied(Hall::Applied{false, true});
    EXPECT_EQ(hall->money().roundAmount(144), 140);
    EXPECT_FALSE(hall->orders().settings().CheckBox_IspSposOpl);
    EXPECT_EQ(log.codes(), (QList<int>{int(ActionCode::LogSwitchedOn), int(ActionCode::SettingsApplied)}));
    EXPECT_TRUE(hall->settingsChanged());

    // Saving writes the settings and logs event 19 once; nothing of the start-up runs again.
    log.entries.clear();
    ASSERT_TRUE(hall->saveSettings(true));
    EXPECT_EQ(log.codes(), QList<int>{int(ActionCode::SettingsSaved)});
    EXPECT_FALSE(hall->settingsChanged());
}

TEST_F(HallTest, StopLogsTheEndAndSavesTheSettings)
{
    auto hall = openHall();
    hall->settings().Edit_Name_Zavd = QStringLiteral("Зал у моря");
    log.entries.clear();
    hall->stop();
    hall->stop(); // a second stop (SIGTERM after close) does nothing
    EXPECT_EQ(log.codes(), QList<int>{int(ActionCode::ProgramEnded)});
    auto again = openHall();
    EXPECT_EQ(again->settings().Edit_Name_Zavd, QStringLiteral("Зал у моря"));
}

TEST_F(HallTest, InvoiceNumbersGoOnAcrossRestartsWithoutAHistory)
{
    // The stored counter is the last number issued (1 at first); a start value set
    // for every start restarts the numbering from it.
    struct Case
    {
        bool startValueOn;
        int lastNumber;                        // of the second order of the first run
        int nextNumber;                        // of the first order after the restart
    } cases[] = {{false, 3, 4}, {true, 3, 8}}; // the start value counts from the next start on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.startValueOn);
        QFile::remove(dir.filePath(QStringLiteral("Posl.v17")));
        {
            auto hall = openHall();
            hall->settings().CheckBox_IstorZakz = false; // no history file to carry the counter
            hall->settings().CheckBox_NNomChetaB = c.startValueOn;
            hall->settings().SpinEdit_NNomCheta = 7;
            hall->settingsApplied({});
            for (int i = 0; i < 2; ++i) {
                questions.payments.append(OrderQuestions::Payment{150, 0, 0});
                ASSERT_TRUE(hall->session().launchFromTile(0));
                hall->session().stopGames(true);
            }
            EXPECT_EQ(hall->orders().history().orders.last().NChet, c.lastNumber);
            hall->stop();
        }
        auto hall = std::make_unique<Hall>(HallEnvironment{dir.path(), QSize(1280, 1024)}, clock, log,
                                           prompter, questions, Hall::Services{});
        hall->loadSettings();
        ASSERT_TRUE(hall->connectDatabase());
        hall->loadCatalogueAndHistory();
        EXPECT_EQ(hall->orders().nextInvoiceNumber(), c.nextNumber);
    }
}
