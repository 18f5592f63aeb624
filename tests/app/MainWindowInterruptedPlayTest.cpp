// The paid play a crash cut off, as the cash page shows it: a kiosk killed during a play,
// the window started again on its folder, the visitor's touch on "continue" or the
// operator's on "dismiss".
#include "PaidPlayHall.h"
#include "app/ui/MainWindow.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "games/GameSession.h"
#include "storage/SettingsFile.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowInterruptedPlay : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    const double paidAt = datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    ManualClock clock{paidAt + 1.0 / 24};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString problem = interruptPaidPlay(dir.path(), paidAt);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        SettingsData s;
        s.CheckBox_PokPriv = false;
        s.operatingMode = MainWindow::Settings;
        s.SpinEdit_KolCopChek = 0;
        s.CheckBox_IstorZakz = true;
        ASSERT_EQ(saveSettingsFile(dir.filePath(QStringLiteral("Posl.v17")), s), recordfile::WriteStatus::Ok);
        KioskEnvironment env{dir.path(), dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        window = std::make_unique<MainWindow>(env, clock, log, &prompter);
        window->show();
        window->EnterCashMode();
        ASSERT_EQ(window->mode(), MainWindow::Cash);
    }

    template <typename W> W *control(const char *name) { return window->findChild<W *>(QLatin1String(name)); }
};

TEST_F(MainWindowInterruptedPlay, TheCashPageOffersItAndOneTouchContinuesIt)
{
    auto *box = control<QGroupBox>("GroupBox_PrervIgra");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    const QString text = control<QLabel>("Label_PrervIgra")->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Гонки"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("360"))) << text.toStdString();

    auto *resume = control<QPushButton>("Button_ProdIgru");
    ASSERT_NE(resume, nullptr);
    QTest::mouseClick(resume, Qt::LeftButton);
    EXPECT_EQ(window->mode(), MainWindow::GameWindow);
    EXPECT_FALSE(box->isVisibleTo(window.get()));
    GameSession &session = window->hall().session();
    ASSERT_TRUE(session.TimerZapuskIgr.isActive());
    session.startDelayTick();
    EXPECT_EQ(session.TimerZakrIgr.interval(), 360 * 1000);
    session.stopGames(true);
    EXPECT_EQ(window->hall().orders().history().orders.size(), 1); // the order paid before the crash
}

TEST_F(MainWindowInterruptedPlay, TheOperatorDismissesIt)
{
    auto *dismiss = control<QPushButton>("Button_OtklIgru");
    ASSERT_NE(dismiss, nullptr);
    QTest::mouseClick(dismiss, Qt::LeftButton);
    EXPECT_FALSE(control<QGroupBox>("GroupBox_PrervIgra")->isVisible());
    EXPECT_FALSE(window->hall().session().interruptedPlay());
    EXPECT_EQ(window->mode(), MainWindow::Cash);
    EXPECT_EQ(window->hall().orders().history().orders.first().PLKIgri.first().VremIgr, 240);
}

} // namespace
