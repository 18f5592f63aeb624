// A paid play cut off by a crash: a hall in another process is killed with SIGKILL during
// the play; the next hall on the same folder offers it, and the visitor plays the time
// left on the same order, or the operator dismisses it.
#include "PaidPlayHall.h"
#include "ReportTestUtil.h"
#include "cashdesk/Orders.h"
#include "core/ProgramClock.h"
#include "games/GameSession.h"
#include "support/OneGameHall.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HallPlayResumeTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    const double paidAt = reporttest::serial(2026, 12, 15, 12, 0);
    ManualClock clock{paidAt};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A kiosk pays for a ten-minute play, plays four minutes of it and is killed.
        const QString problem = interruptPaidPlay(dir.path(), paidAt);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        clock.advanceSeconds(3600); // the hall is started again an hour later
    }

    int32_t playedSecondsOfTheOrder(Hall &hall)
    {
        return hall.orders().history().orders.first().PLKIgri.first().VremIgr;
    }
};

TEST_F(HallPlayResumeTest, TheVisitorPlaysTheTimeLeftOnTheSameOrder)
{
    auto hall = openPaidPlayHall(dir.path(), clock, log, prompter, questions);
    GameSession &session = hall->session();
    ASSERT_EQ(hall->orders().history().orders.size(), 1); // the order of the killed run
    ASSERT_TRUE(session.interruptedPlay());
    EXPECT_EQ(session.interruptedPlay()->gameName, QStringLiteral("Гонки"));
    EXPECT_EQ(session.interruptedPlay()->playedSeconds, 240);
    EXPECT_EQ(session.interruptedSecondsLeft(), 360);
    EXPECT_TRUE(log.codes().contains(int(ActionCode::PlayInterrupted)));

    ASSERT_TRUE(session.resumeInterruptedPlay());
    EXPECT_TRUE(questions.paymentAsked.isEmpty()) << "nothing is charged twice";
    EXPECT_FALSE(session.interruptedPlay());
    EXPECT_FALSE(session.resumeInterruptedPlay()) << "once only";
    ASSERT_TRUE(session.TimerZapuskIgr.isActive());
    session.startDelayTick();
    EXPECT_FALSE(session.runningGameName().isEmpty());
    ASSERT_TRUE(session.TimerZakrIgr.isActive());
    EXPECT_EQ(session.TimerZakrIgr.interval(), 360 * 1000); // the time left, not ten minutes

    // The time left runs out: the order holds the whole time played, and no new order.
    clock.advanceSeconds(360);
    session.closeTimerTick();
    EXPECT_TRUE(session.runningGameName().isEmpty());
    ASSERT_EQ(hall->orders().history().orders.size(), 1);
    EXPECT_EQ(playedSecondsOfTheOrder(*hall), 600);
    hall->stop();

    auto again = openPaidPlayHall(dir.path(), clock, log, prompter, questions);
    EXPECT_FALSE(again->session().interruptedPlay()) << "the play is over";
    ASSERT_EQ(again->orders().history().orders.size(), 1);
    EXPECT_EQ(playedSecondsOfTheOrder(*again), 600);
}

TEST_F(HallPlayResumeTest, TheOperatorDismissesIt)
{
    auto hall = openPaidPlayHall(dir.path(), clock, log, prompter, questions);
    ASSERT_TRUE(hall->session().interruptedPlay());
    hall->session().dismissInterruptedPlay();
    EXPECT_FALSE(hall->session().interruptedPlay());
    EXPECT_FALSE(hall->session().resumeInterruptedPlay());
    EXPECT_TRUE(log.codes().contains(int(ActionCode::PlayDismissed)));
    EXPECT_EQ(playedSecondsOfTheOrder(*hall), 240); // what was played before the crash
    hall->stop();

    auto again = openPaidPlayHall(dir.path(), clock, log, prompter, questions);
    EXPECT_FALSE(again->session().interruptedPlay());
    EXPECT_EQ(playedSecondsOfTheOrder(*again), 240);
}

// A crash in the continued play: the next start offers what is left of it then.
TEST_F(HallPlayResumeTest, ASecondCrashOffersWhatIsLeftThen)
{
    {
        auto hall = openPaidPlayHall(dir.path(), clock, log, prompter, questions);
        ASSERT_TRUE(hall->session().resumeInterruptedPlay());
        hall->session().startDelayTick();
        for (int tick = 0; tick < 5; ++tick) {
            clock.advanceSeconds(12);
            hall->session().watcherTick();
        }
        // The hall is dropped without its stop order, as a crash would.
        hall->session().TimerZakrIgr.stop();
        hall->session().TimerProvZapIgra.stop();
        ASSERT_TRUE(hall->orders().finishHistoryWrites(std::chrono::seconds(10)));
        hall.release(); // a crash runs no destructor
    }
    auto again = openPaidPlayHall(dir.path(), clock, log, prompter, questions);
    ASSERT_TRUE(again->session().interruptedPlay());
    EXPECT_EQ(again->session().interruptedSecondsLeft(), 300);
    EXPECT_EQ(again->orders().history().orders.size(), 1);
}

} // namespace
