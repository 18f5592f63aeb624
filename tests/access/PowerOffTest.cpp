// The switch-off of the attraction: systemd-logind's PowerOff on a private system bus
// (a dbus-daemon started here; the test fails without one), refused and retried.
#include "platform/PowerOff.h"

#include "DialogAnswers.h"
#include "FakeLogind.h"
#include "app/ui/MainWindow.h"
#include "core/ActionCode.h"
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "storage/SettingsFile.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QAction>

namespace {

class PowerOffTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_bus = new PrivateSystemBus; }
    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bus->ready()) << "no private D-Bus daemon (package dbus-daemon)";
        s_bus->logind.calls = 0;
    }
    static PrivateSystemBus *s_bus;
};
PrivateSystemBus *PowerOffTest::s_bus = nullptr;

TEST_F(PowerOffTest, LogindRefusesThenAccepts)
{
    s_bus->logind.refusals = 1;
    QString error;
    EXPECT_FALSE(platform::requestPowerOff(QString(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused by the test"))) << error.toStdString();
    EXPECT_TRUE(platform::requestPowerOff(QString()));
    EXPECT_EQ(s_bus->logind.calls, 2);
}

TEST_F(PowerOffTest, TheInstallationsCommandReplacesLogind)
{
    EXPECT_TRUE(platform::requestPowerOff(QStringLiteral("true")));
    EXPECT_FALSE(platform::requestPowerOff(QStringLiteral("false")));
    EXPECT_FALSE(platform::requestPowerOff(QStringLiteral("/nonexistent/poweroff")));
    EXPECT_EQ(s_bus->logind.calls, 0);
}

TEST_F(PowerOffTest, TheActionChoiceSwitchesOffAndARefusalIsRetriedEvery30Seconds)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    SettingsData settings;
    settings.CheckBox_PokPriv = true;
    ASSERT_EQ(saveSettingsFile(dir.filePath(QStringLiteral("Posl.v17")), settings),
              recordfile::WriteStatus::Ok);
    ManualClock clock;
    clock.set(datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
    RecordingEventLog log;
    ScriptedPrompter prompter;
    prompter.answers = {true}; // "switch the attraction off?"
    DialogAnswers answers;
    MainWindow w({dir.path(), dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)}, clock, log,
                 &prompter);

    s_bus->logind.refusals = 1;
    answers.steps = {click("ButtonLabel_Vikl_PC")};
    w.findChild<QAction *>(QStringLiteral("ActionHome"))->trigger();
    QTimer *timer = w.timer("Timer_ViklPC");
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }, 5000));
    EXPECT_EQ(timer->interval(), 10000);
    EXPECT_EQ(s_bus->logind.calls, 0);

    timer->start(1); // the ten seconds have passed
    ASSERT_TRUE(QTest::qWaitFor([&] { return s_bus->logind.calls == 1; }, 5000));
    EXPECT_TRUE(log.codes().contains(int(ActionCode::ProgramEnded)));
    EXPECT_TRUE(timer->isActive()); // refused: tried again in 30 seconds
    EXPECT_EQ(timer->interval(), 30000);

    timer->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s_bus->logind.calls == 2; }, 5000));
    EXPECT_EQ(prompter.questions.size(), 1);
}

} // namespace
