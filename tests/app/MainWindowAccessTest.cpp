// Staff access through the main window's wiring: the real password dialog, digit pad
// and action choice are answered as a person would, from a timer while they are open.
#include "SavedSettingsWindow.h"
#include "access/AdministratorLogin.h"
#include "access/DialogAnswers.h"
#include "access/ModePasswords.h"
#include "app/ui/MainWindow.h"
#include "core/ActionCode.h"
#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "storage/SettingsFile.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class MainWindowAccessTest : public SavedSettingsWindow
{
protected:
    bool loggedProgramEnd() const { return m_log.codes().contains(int(ActionCode::ProgramEnded)); }
};

TEST_F(MainWindowAccessTest, CashModeAsksThePasswordAndAWrongOneKeepsTheMode)
{
    m_settings.CheckBox_ParolZ = true;
    m_settings.PasEdit_ParolZ = QStringLiteral("1234");
    MainWindow &w = open();
    ASSERT_EQ(w.mode(), MainWindow::Welcome);

    m_answers.steps = {typePassword(QStringLiteral("999"))};
    w.EnterCashMode();
    EXPECT_EQ(w.mode(), MainWindow::Welcome);

    m_answers.steps = {[](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), Msg(msg::EnterPassword));
        typePassword(QStringLiteral("12-34"))(d);
    }};
    w.EnterCashMode();
    EXPECT_EQ(w.mode(), MainWindow::Cash);
    EXPECT_EQ(m_answers.seen,
              (QStringList{QStringLiteral("PasswordDialog1"), QStringLiteral("PasswordDialog1")}));
}

TEST_F(MainWindowAccessTest, TouchScreensTypeOnTheDigitPad)
{
    m_settings.CheckBox_IspSensor = true;
    m_settings.SpinEdit_ProzKl = 80;
    m_settings.CheckBox_ParolN = true;
    m_settings.PasEdit_ParolN = QStringLiteral("305");
    MainWindow &w = open();
    m_answers.steps = {[](QDialog *d) {
        EXPECT_NEAR(d->windowOpacity(), 200.0 / 255.0, 0.01);
        for (const char *b : {"Button_3", "Button_0", "Button_5", "Button_OK"})
            click(b)(d);
    }};
    w.EnterSettingsMode();
    EXPECT_EQ(w.mode(), MainWindow::Settings);
    EXPECT_EQ(m_answers.seen, QStringList{QStringLiteral("TAForm8")});
}

TEST_F(MainWindowAccessTest, ASwitchWithAnEmptyPasswordOpensWithoutAPrompt)
{
    m_settings.CheckBox_ParolN = true; // no password
    MainWindow &w = open();
    w.EnterSettingsMode();
    EXPECT_EQ(w.mode(), MainWindow::Settings);
    EXPECT_TRUE(m_answers.seen.isEmpty());
}

TEST_F(MainWindowAccessTest, HomeOpensTheActionChoiceAndSettingsAskTheirPassword)
{
    m_settings.CheckBox_ParolN = true;
    m_settings.PasEdit_ParolN = QStringLiteral("42");
    MainWindow &w = open();
    m_answers.steps = {
        [](QDialog *d) {
            // No administrator log-in: the log-out button is hidden.
            EXPECT_FALSE(d->findChild<QPushButton *>(QStringLiteral("ButtonLabel_VihodAdm"))->isVisibleTo(d));
            EXPECT_EQ(d->width(), 672);
            click("ButtonLabel_Nastr")(d);
        },
        typePassword(QStringLiteral("42"))};
    w.findChild<QAction *>(QStringLiteral("ActionHome"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.mode() == MainWindow::Settings; }, 5000));
    EXPECT_EQ(m_answers.seen, (QStringList{QStringLiteral("TAForm18"), QStringLiteral("PasswordDialog1")}));
    EXPECT_EQ(w.mode(), MainWindow::Settings);

    // Home does nothing outside the welcome page and the game window.
    w.findChild<QAction *>(QStringLiteral("ActionHome"))->trigger();
    QTest::qWait(200);
    EXPECT_EQ(m_answers.seen.size(), 2);
}

TEST_F(MainWindowAccessTest, TheClosePasswordGuardsClosingButAStopBySystemDoesNotAsk)
{
    m_settings.CheckBox_ParolZakProg = true;
    m_settings.Password_ParolZakProg = QStringLiteral("77");
    MainWindow &w = open();
    w.show();
    m_answers.steps = {typePassword(QStringLiteral("78"))};
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(loggedProgramEnd());

    w.closeWithoutPassword();
    EXPECT_TRUE(loggedProgramEnd());
    EXPECT_EQ(m_answers.seen, QStringList{QStringLiteral("PasswordDialog1")});
}

TEST_F(MainWindowAccessTest, AStopBySystemWhileTheClosePasswordIsAskedStillStops)
{
    m_settings.CheckBox_ParolZakProg = true;
    m_settings.Password_ParolZakProg = QStringLiteral("77");
    MainWindow &w = open();
    w.show();
    // What the stop-signal handler does: the open dialog is rejected, the window closed.
    m_answers.steps = {[&w](QDialog *d) {
        d->reject();
        w.closeWithoutPassword();
    }};
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(loggedProgramEnd());
}

TEST_F(MainWindowAccessTest, TheGameWindowLogsAnAdministratorInAndShowsThemInTheTitle)
{
    m_settings.Panel_IspDanAdm = true;
    m_settings.administrators = {{5, QStringLiteral("Ann"), QStringLiteral("11"), false},
                                 {6, QStringLiteral("Bob"), QStringLiteral("22"), false}};
    MainWindow &w = open();
    m_answers.steps = {typePassword(QStringLiteral("33")), typePassword(QStringLiteral("22"))};
    w.EnterGameWindowMode();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.windowTitle().endsWith(QStringLiteral(" - Bob")); }, 5000))
        << w.windowTitle().toStdString();
    EXPECT_EQ(m_answers.seen.size(), 2); // the wrong password asked again
    EXPECT_TRUE(m_log.codes().contains(AdministratorLogin::kAdministratorLogIn));
    EXPECT_TRUE(w.timer("Timer_AutVihRP")->isActive());

    // Leaving for the cash desk keeps Bob; entering the game window again forgets him.
    w.EnterCashMode();
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" - Bob")));
    m_answers.steps = {typePassword(QStringLiteral("11"))};
    w.EnterGameWindowMode();
    EXPECT_FALSE(w.windowTitle().contains(QStringLiteral("Bob")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.windowTitle().endsWith(QStringLiteral(" - Ann")); }, 5000));
}

TEST_F(MainWindowAccessTest, WithStaffCardsTheLogInLoopReadsACardInTheCardDialog)
{
    m_settings.Panel_IspDanAdm = true;
    m_settings.CheckBox_IspPaswPK = true;
    m_settings.administrators = {{5, QStringLiteral("Ann"), QStringLiteral("4411"), false}};
    MainWindow &w = open();
    // The card's code comes into the dialog's code field (as the reader puts it); the
    // dialog closes itself a second later. An unknown card is asked again.
    auto card = [](const QString &code) {
        return [code](QDialog *d) {
            auto *field = d->findChild<QLineEdit *>(QStringLiteral("PasswordEdit_KodDK"));
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, code);
        };
    };
    m_answers.steps = {card(QStringLiteral("9999")), card(QStringLiteral("4411"))};
    w.EnterGameWindowMode();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.windowTitle().endsWith(QStringLiteral(" - Ann")); }, 8000))
        << w.windowTitle().toStdString();
    EXPECT_EQ(m_answers.seen, (QStringList{QStringLiteral("TAForm12"), QStringLiteral("TAForm12")}));
    EXPECT_TRUE(m_log.codes().contains(AdministratorLogin::kAdministratorLogIn));
}

TEST_F(MainWindowAccessTest, TheCashDeskOperationsAskTheCloseOfDayPasswordThroughTheEntryWays)
{
    m_settings.CheckBox_ParolZakDen = true;
    m_settings.Password_ParolZakDen = QStringLiteral("55");
    MainWindow &w = open();
    w.EnterCashMode();
    ASSERT_EQ(w.mode(), MainWindow::Cash);
    auto press = [&w](const char *button) { w.findChild<QPushButton *>(QLatin1String(button))->click(); };

    // A wrong password: the question after it is never asked.
    m_answers.steps = {typePassword(QStringLiteral("56"))};
    press("Ochist_Kass");
    EXPECT_TRUE(m_prompter.questions.isEmpty());
    // The right one: each operation goes on to its question (answered No).
    m_answers.steps = {typePassword(QStringLiteral("55")), typePassword(QStringLiteral("55")),
                       typePassword(QStringLiteral("5-5"))};
    m_prompter.answers = {false, false, false};
    for (const char *button : {"Ochist_Kass", "Ochist_Istor", "Zakrit_Kassa"})
        press(button);
    EXPECT_EQ(m_answers.seen.size(), 4);
    EXPECT_EQ(m_prompter.questions,
              (QStringList{Msg(msg::AskClearCash), Msg(msg::AskClearHistory), Msg(msg::AskCloseDay)}));

    // Wrong passwords lock the entry ways for a while: no dialog opens then.
    m_answers.steps.clear();
    for (int i = 0; i < ModePasswords::kMaxWrongTries; ++i) {
        m_answers.steps.append(typePassword(QStringLiteral("1")));
        press("Zakrit_Kassa");
    }
    const int seen = m_answers.seen.size();
    press("Zakrit_Kassa");
    QTest::qWait(100);
    EXPECT_EQ(m_answers.seen.size(), seen);
    EXPECT_EQ(m_prompter.questions.size(), 3);
    EXPECT_TRUE(m_log.codes().contains(ModePasswords::kLockoutEvent));
}

TEST_F(MainWindowAccessTest, TouchScreensTypeTheCloseOfDayPasswordOnTheDigitPad)
{
    m_settings.CheckBox_IspSensor = true;
    m_settings.CheckBox_ParolZakDen = true;
    m_settings.Password_ParolZakDen = QStringLiteral("8");
    MainWindow &w = open();
    w.EnterCashMode();
    m_answers.steps = {[](QDialog *d) {
        click("Button_8")(d);
        click("Button_OK")(d);
    }};
    m_prompter.answers = {false};
    w.findChild<QPushButton *>(QStringLiteral("Zakrit_Kassa"))->click();
    EXPECT_EQ(m_answers.seen, QStringList{QStringLiteral("TAForm8")});
    EXPECT_EQ(m_prompter.questions, QStringList{Msg(msg::AskCloseDay)});
}

TEST_F(MainWindowAccessTest, TouchScreensHideTheMouseCursorUnlessItIsWanted)
{
    struct Row
    {
        bool touch;
        bool cursor;
        bool hidden;
        bool cursorAfter;
    };
    for (const Row &row :
         {Row{true, false, true, false}, Row{true, true, false, true}, Row{false, false, false, true}}) {
        SCOPED_TRACE(row.touch * 2 + row.cursor);
        m_settings.CheckBox_IspSensor = row.touch;
        m_settings.CheckBox_Kursor = row.cursor;
        MainWindow &w = open();
        const QCursor *cursor = QApplication::overrideCursor();
        EXPECT_EQ(cursor && cursor->shape() == Qt::BlankCursor, row.hidden);
        EXPECT_EQ(w.settings().CheckBox_Kursor, row.cursorAfter);
        w.closeWithoutPassword(); // closing shows the cursor again
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        m_window.reset();
    }
}

} // namespace
