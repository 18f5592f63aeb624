// The pop-up notice: its size rule, its display time and its messages.
#include "core/ui/PopupNotice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PopupNotice, SizeIsAThirdOfTheWidthAndAFifthOfTheHeightWithFloors)
{
    const std::pair<QSize, QSize> cases[] = {
        {{1280, 1024}, {500, 204}},  {{1920, 1080}, {640, 216}}, {{800, 600}, {500, 150}},
        {{3840, 2160}, {1280, 432}}, {{1024, 700}, {500, 150}},
    };
    for (const auto &[screen, size] : cases)
        EXPECT_EQ(PopupNotice::sizeFor(screen), size) << screen.width() << "x" << screen.height();

    PopupNotice notice;
    notice.fitTo(QRect(0, 0, 1920, 1080));
    EXPECT_EQ(notice.size(), QSize(640, 216));
    EXPECT_EQ(notice.pos(), QPoint(1920 - 640, 1080 - 216)); // the lower right corner
}

TEST(PopupNotice, StaysForItsDisplayTimeAndEachMessageStartsItAgain)
{
    PopupNotice notice;
    EXPECT_EQ(notice.displayTime(), PopupNotice::kDefaultDisplayMs);
    notice.setDisplayTime(400);
    notice.addMessage(QStringLiteral("Внимание"), QStringLiteral("first"));
    EXPECT_TRUE(notice.isVisible());
    QTest::qWait(250);
    EXPECT_TRUE(notice.isVisible());
    notice.addMessage(QStringLiteral("Внимание"), QStringLiteral("second"));
    QTest::qWait(250); // 500 ms after the first: the second keeps it up
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice.isVisible(); }, 1000));

    notice.setDisplayTime(60000);
    notice.addMessage(QStringLiteral("Внимание"), QStringLiteral("third"));
    EXPECT_GT(notice.remainingTime(), 59000);
}

TEST(PopupNotice, ShowsTheLatestMessageAndPagesBack)
{
    PopupNotice notice;
    notice.addMessage(QStringLiteral("A"), QStringLiteral("one"));
    auto *text = notice.findChild<QLabel *>(QStringLiteral("NoticeText"));
    auto *previous = notice.findChild<QPushButton *>(QStringLiteral("Button_Previous"));
    EXPECT_TRUE(previous->isHidden()); // one message: no paging
    notice.addMessage(QStringLiteral("B"), QStringLiteral("two"));
    EXPECT_EQ(text->text(), QStringLiteral("two"));
    EXPECT_EQ(notice.findChild<QLabel *>(QStringLiteral("NoticeCaption"))->text(), QStringLiteral("B"));
    EXPECT_EQ(notice.findChild<QLabel *>(QStringLiteral("NoticeCounter"))->text(), QStringLiteral("2/2"));
    previous->click();
    EXPECT_EQ(text->text(), QStringLiteral("one"));
    EXPECT_FALSE(previous->isEnabled());
    notice.findChild<QPushButton *>(QStringLiteral("Button_Close"))->click();
    EXPECT_FALSE(notice.isVisible());
    notice.clearMessages();
    EXPECT_TRUE(notice.messages().isEmpty());
}

TEST(PopupNotice, EveryStyleReadsAsTextOnItsBackground)
{
    for (const auto style : {PopupNotice::Style::Silver, PopupNotice::Style::Blue, PopupNotice::Style::Olive,
                             PopupNotice::Style::Obsidian, PopupNotice::Style::Contrast}) {
        const PopupNotice::Colours c = PopupNotice::colours(style);
        const int contrast = std::abs(c.text.lightness() - (c.top.lightness() + c.bottom.lightness()) / 2);
        EXPECT_GT(contrast, 100) << int(style);
    }
}

} // namespace
