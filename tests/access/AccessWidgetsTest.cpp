// The staff-access dialogs pressed as a person would.
#include "access/ui/ActionChoiceDialog.h"
#include "access/ui/AdministratorsPage.h"
#include "access/ui/DigitPad.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "support/ScriptedPrompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

template <typename W> W *child(QWidget &parent, const char *name)
{
    auto *w = parent.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(AccessWidgetsTest, AdministratorsPageRefusesASharedPasswordAndDeletesAfterAsking)
{
    QList<Administrator> list;
    ScriptedPrompter prompter;
    AdministratorsPage page(list, prompter);
    int changes = 0;
    QObject::connect(&page, &AdministratorsPage::changed, [&changes] { ++changes; });
    auto *name = child<QLineEdit>(page, "Edit_FIO");
    auto *password = child<QLineEdit>(page, "Edit_IspCvOfPar");
    auto *view = child<QTreeWidget>(page, "ListView4");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    QTest::keyClicks(name, QStringLiteral("Ann"));
    QTest::keyClicks(password, QStringLiteral("12"));
    child<QPushButton>(page, "Button_DobAdm")->click();
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(name->text().isEmpty() && password->text().isEmpty());
    EXPECT_EQ(view->topLevelItem(0)->text(1), QStringLiteral("Ann"));

    QTest::keyClicks(name, QStringLiteral("Bob"));
    QTest::keyClicks(password, QStringLiteral("12"));
    child<QPushButton>(page, "Button_DobAdm")->click();
    EXPECT_EQ(list.size(), 1);
    ASSERT_EQ(prompter.warnings.size(), 1);
    EXPECT_TRUE(prompter.warnings[0].startsWith(Msg(msg::StaffOrPassword) + QStringLiteral(" - Ann - ")));
    EXPECT_EQ(name->text(), QStringLiteral("Bob")); // kept for correcting

    password->setText(QStringLiteral("34"));
    child<QPushButton>(page, "Button_DobAdm")->click();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(changes, 2);

    // Clicking a row shows its name; deleting asks first.
    QTreeWidgetItem *bob = view->topLevelItem(1);
    view->setCurrentItem(bob);
    Q_EMIT view->itemClicked(bob, 1);
    EXPECT_EQ(name->text(), QStringLiteral("Bob"));
    prompter.answers = {false, true};
    child<QPushButton>(page, "Button_UdalAdm")->click();
    EXPECT_EQ(list.size(), 2);
    child<QPushButton>(page, "Button_UdalAdm")->click();
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(prompter.questions.last(), Msg(msg::AskDeleteStaff) + QStringLiteral(" Bob ?"));
    EXPECT_EQ(view->currentItem(), view->topLevelItem(0)); // the new last row
}

TEST(AccessWidgetsTest, DigitPadKeepsDigitsAndCancelLeavesNothing)
{
    int clicks = 0;
    DigitPad pad(100, [&clicks] { ++clicks; });
    EXPECT_EQ(pad.objectName(), QStringLiteral("TAForm8"));
    EXPECT_EQ(pad.field()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(pad.field()->text().isEmpty()); // never the last person's entry
    for (const char *b : {"Button_7", "Button_0", "Button_9"})
        child<QPushButton>(pad, b)->click();
    QTest::keyClick(&pad, Qt::Key_1);
    EXPECT_EQ(clicks, 4);
    QTest::keyClick(&pad, Qt::Key_Return);
    EXPECT_EQ(pad.typedPassword(), std::optional<QString>(QStringLiteral("7091")));

    DigitPad cancelled(50);
    cancelled.pressDigit(5);
    child<QPushButton>(cancelled, "Button_Cansel")->click();
    EXPECT_EQ(cancelled.typedPassword(), std::nullopt);
}

TEST(AccessWidgetsTest, ActionChoiceAsksBeforeSwitchingOffAndEscChoosesNothing)
{
    using actionchoice::Result;
    ScriptedPrompter prompter;
    ActionChoiceDialog dialog(actionchoice::layoutFor(true, false), prompter);
    EXPECT_EQ(dialog.width(), 838 - 166);
    EXPECT_TRUE(dialog.button(Result::LogOut)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.button(Result::CloseOfDay)->isVisibleTo(&dialog));

    prompter.answers = {false};
    dialog.button(Result::SwitchOff)->click();
    EXPECT_EQ(dialog.choice(), Result::None);
    EXPECT_EQ(prompter.questions, QStringList{Msg(msg::AskSwitchAttractionOff)});
    prompter.answers = {true};
    dialog.button(Result::SwitchOff)->click();
    EXPECT_EQ(dialog.choice(), Result::SwitchOff);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    ActionChoiceDialog escaped(actionchoice::layoutFor(false, true), prompter);
    EXPECT_EQ(escaped.width(), 672);
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.choice(), Result::None);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
}

TEST(AccessWidgetsTest, ActionChoiceCaptionsAreWrappedToFitTheirLargeButtons)
{
    ScriptedPrompter prompter;
    ActionChoiceDialog dialog(actionchoice::layoutFor(true, true), prompter);
    dialog.show();
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_GE(button->height(), 120);
        const QStringList lines = button->text().split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.contains(QLatin1Char(' '))) { // a single long word may not fit
                EXPECT_LE(button->fontMetrics().horizontalAdvance(line), button->width())
                    << line.toStdString();
            }
        }
    }
    // Only broken at spaces: the caption itself is whole.
    EXPECT_EQ(
        dialog.button(actionchoice::Result::CloseOfDay)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
        Msg(msg::CloseOfCashDay));
}

} // namespace
