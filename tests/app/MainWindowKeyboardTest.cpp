// The on-screen keyboard, the amount keypad and the pop-up notice through the main
// window: a touched field of the settings opens the keyboard, what is typed on its
// keys lands in the field; notices go to the pop-up when the hall wants them so.
#include "SavedSettingsWindow.h"
#include "access/DialogAnswers.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsControls.h"
#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/ui/PopupNotice.h"
#include "storage/SettingsFile.h"
#include "support/KeyboardKeys.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowKeyboardTest : public SavedSettingsWindow
{
protected:
    MainWindow &open() { return SavedSettingsWindow::open(true); }
    // The games page of the settings, shown.
    void showGamesPage(MainWindow &w)
    {
        w.EnterSettingsMode();
        w.settingsPages()->pages()->setCurrentWidget(w.settingsPages()->page(SettingsPageId::Games));
        QApplication::processEvents();
    }
    template <typename W> W *control(const char *name)
    {
        auto *c = m_window->findChild<W *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void touch(QWidget *field)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(6, field->height() / 2));
        QTest::qWait(200);
    }
};

TEST_F(MainWindowKeyboardTest, ATouchedGameFieldTakesWhatIsTypedOnTheKeyboard)
{
    m_settings.CheckBox_IspSensor = true;
    m_settings.CheckBox_EkranKL = true;
    m_settings.SpinEdit_ProzKl = 37;
    MainWindow &w = open();
    showGamesPage(w);
    auto *name = control<QLineEdit>("Edit_NameIgri");
    ASSERT_TRUE(name->isVisible());
    name->setText(QStringLiteral("Old"));

    double opacity = 0;
    m_answers.steps = {[&](QDialog *) {
        ScreenKeyboard *k = openKeyboard();
        ASSERT_NE(k, nullptr);
        opacity = k->windowOpacity();
        for (int i = 0; i < 3; ++i)
            pressKey(*k, "Key_Backspace");
        typeOnKeys(*k, QString::fromUtf8("  Гонки"));
        k->findChild<QCheckBox *>(QStringLiteral("CheckBox_eng"))->click(); // the apostrophe is English
        typeOnKeys(*k, QStringLiteral("' 2 "));
        pressKey(*k, "Key_Enter");
    }};
    touch(name);
    EXPECT_EQ(m_answers.seen, QStringList{QStringLiteral("TAForm20")});
    EXPECT_EQ(name->text(), QString::fromUtf8("Гонки 2"));
    EXPECT_NEAR(opacity, 92 / 255.0, 0.005);

    // Esc leaves the field as it was.
    m_answers.steps = {[](QDialog *) {
        ScreenKeyboard *k = openKeyboard();
        ASSERT_NE(k, nullptr);
        // The layout of the last showing stays.
        EXPECT_TRUE(k->findChild<QCheckBox *>(QStringLiteral("CheckBox_eng"))->isChecked());
        typeOnKeys(*k, QStringLiteral("more"));
        QTest::keyClick(k, Qt::Key_Escape);
    }};
    touch(name);
    EXPECT_EQ(m_answers.seen.size(), 2);
    EXPECT_EQ(name->text(), QString::fromUtf8("Гонки 2"));
}

TEST_F(MainWindowKeyboardTest, ATouchedPriceOpensTheAmountKeypad)
{
    m_settings.CheckBox_IspSensor = true; // the keypad needs no on-screen keyboard
    MainWindow &w = open();
    showGamesPage(w);
    auto *price = control<QDoubleSpinBox>("Calc_CenaIgri");
    price->setValue(150);
    QString caption;
    m_answers.steps = {[&](QDialog *d) {
        caption = d->windowTitle();
        click("Button10p")(d);
        click("Button_OK")(d);
    }};
    touch(price);
    EXPECT_EQ(m_answers.seen, QStringList{QStringLiteral("TAForm7")});
    EXPECT_EQ(caption, Msg(msg::Price));
    EXPECT_DOUBLE_EQ(price->value(), 160);

    // A text field opens nothing while the on-screen keyboard is off.
    touch(control<QLineEdit>("Edit_NameIgri"));
    EXPECT_EQ(m_answers.seen.size(), 1);
}

TEST_F(MainWindowKeyboardTest, NoKeyboardWithoutTouchOperation)
{
    m_settings.CheckBox_IspSensor = false;
    m_settings.CheckBox_EkranKL = true;
    MainWindow &w = open();
    showGamesPage(w);
    auto *name = control<QLineEdit>("Edit_NameIgri");
    touch(name);
    touch(control<QDoubleSpinBox>("Calc_CenaIgri"));
    EXPECT_TRUE(m_answers.seen.isEmpty());
    QTest::keyClicks(name, QStringLiteral("typed")); // the physical keyboard instead
    EXPECT_EQ(name->text(), QStringLiteral("typed"));
}

TEST_F(MainWindowKeyboardTest, NoticesPopUpWhenTheDatabasePageAsksForIt)
{
    m_settings.databaseMessages = 2;
    m_settings.skinIndex = 81;
    MainWindow &w = open();
    PopupNotice &notice = w.notice();
    EXPECT_EQ(notice.size(), QSize(500, 204)); // a 1280 x 1024 screen
    EXPECT_EQ(notice.displayTime(), PopupNotice::kDefaultDisplayMs);
    w.EnterGameWindowMode();
    EXPECT_EQ(notice.displayTime(), 60000);

    w.prompter().ShowNotice(Msg(msg::AdministratorRights)); // the start-up notice
    EXPECT_TRUE(notice.isVisible());
    EXPECT_GT(notice.remainingTime(), 59000);
    EXPECT_EQ(notice.messages(), QStringList{Msg(msg::AdministratorRights)});
    EXPECT_EQ(notice.findChild<QLabel *>(QStringLiteral("NoticeCaption"))->text(), Msg(msg::Attention));
    EXPECT_EQ(notice.style(), PopupNotice::Style::Obsidian); // the dark skin's
    EXPECT_TRUE(m_prompter.warnings.isEmpty());
    // Warnings that are not notices stay boxes.
    w.prompter().ShowWarning(QStringLiteral("box"));
    EXPECT_EQ(m_prompter.warnings, QStringList{QStringLiteral("box")});
}

TEST_F(MainWindowKeyboardTest, NoticesAreBoxesByDefault)
{
    MainWindow &w = open();
    w.prompter().ShowNotice(Msg(msg::NoConnection));
    EXPECT_EQ(m_prompter.warnings, QStringList{Msg(msg::NoConnection)});
    EXPECT_FALSE(w.notice().isVisible());
}

} // namespace
