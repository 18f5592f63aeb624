// The close-of-day dialog and the payment dialog's sum check, through their controls.
#include "cashdesk/ui/CloseDayDialog.h"
#include "cashdesk/ui/PaymentDialog.h"
#include "core/DateTime.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int32_t dayNumber(int y, int m, int d)
{
    return int32_t(datetime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(0, 0))));
}

TEST(CloseDayDialogTest, DateAndNameChecksKeepItOpen)
{
    ScriptedPrompter prompter;
    const int32_t closed = dayNumber(2026, 12, 14);
    QList<int32_t> checked;
    CloseDayDialog dialog(
        closed + 1,
        [&](int32_t date) {
            checked.append(date);
            return date == closed ? 509 : date < closed ? 510 : 0;
        },
        prompter);
    EXPECT_EQ(dialog.DateEditZD->text(), QStringLiteral("15.12.2026"));
    EXPECT_EQ(dialog.Edit1->text(), QString());
    EXPECT_EQ(dialog.Label10->text(), Msg(498));
    EXPECT_EQ(dialog.Button_Cansel->text(), Msg(262));

    struct Case
    {
        const char *date;
        const char *name;
        int message;
    };
    const Case refused[] = {
        {"14.12.2026", "Anna", 509}, {"01.12.2026", "Anna", 510}, {"15.12.2026", "  ", 499}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.date);
        prompter.warnings.clear();
        dialog.DateEditZD->setText(QLatin1String(c.date));
        dialog.Edit1->setText(QLatin1String(c.name));
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
        EXPECT_FALSE(dialog.confirmed());
        EXPECT_EQ(prompter.warnings, QStringList(Msg(c.message)));
    }
    dialog.Edit1->setText(QStringLiteral(" Anna "));
    QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    ASSERT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.closer(), QStringLiteral("Anna"));
    EXPECT_EQ(dialog.logicalDate(), closed + 1);
    EXPECT_EQ(checked.last(), closed + 1);
}

TEST(PaymentSumCheckTest, PaymentThatDoesNotAddUpIsRefused)
{
    ScriptedPrompter prompter;
    RecordingEventLog log;
    const Money money(1, QLatin1Char('.'));
    // Both fields typed without clicking either: cash 100 and card 80 for 80 due.
    PaymentDialog dialog(80, money, prompter, log, {});
    QTest::keyClicks(dialog.Edit_Nal, QStringLiteral("100"));
    QTest::keyClicks(dialog.Edit_Elektr, QStringLiteral("80"));
    QTest::mouseClick(dialog.Button_Opl, Qt::LeftButton);
    EXPECT_FALSE(dialog.confirmed());
    ASSERT_EQ(prompter.warnings.size(), 1);
    EXPECT_TRUE(prompter.warnings.first().startsWith(Msg(1201) + QStringLiteral(": 80.00")));
    EXPECT_TRUE(prompter.warnings.first().contains(Msg(856) + QStringLiteral(": 80.00")));

    // Cash 100 alone for 80: the change makes it add up, and only cash is recorded.
    dialog.Edit_Elektr->clear();
    dialog.Edit_Nal->clear();
    QTest::keyClicks(dialog.Edit_Nal, QStringLiteral("100"));
    QTest::mouseClick(dialog.Button_Opl, Qt::LeftButton);
    ASSERT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.cashHandedOver(), 100);
    EXPECT_EQ(dialog.change(), 20);
    EXPECT_EQ(dialog.nonCash(), 0);

    // Too little is refused too.
    PaymentDialog shortPaid(80, money, prompter, log, {});
    QTest::keyClicks(shortPaid.Edit_Nal, QStringLiteral("50"));
    QTest::mouseClick(shortPaid.Button_Opl, Qt::LeftButton);
    EXPECT_FALSE(shortPaid.confirmed());
    EXPECT_EQ(prompter.warnings.size(), 2);
}

} // namespace
