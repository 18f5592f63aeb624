#include "games/GameGrid.h"

#include "core/Messages.h"
#include "core/Money.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

QList<Game> games(const QString &names, const QString &notInUse = {})
{
    QList<Game> list;
    for (QChar c : names) {
        Game g;
        g.Name = c;
        g.Ispolz = !notInUse.contains(c);
        list.append(g);
    }
    return list;
}

int enabled(const QList<Game> &list)
{
    return int(std::count_if(list.begin(), list.end(), [](const Game &g) { return g.Ispolz; }));
}

QString page(const GameGrid &grid, const QList<Game> &list, int tiles)
{
    QString s;
    for (int slot = 0; slot < tiles; ++slot)
        s += grid.slotGame(slot) >= 0 ? list.at(grid.slotGame(slot)).Name : QStringLiteral("-");
    return s;
}

GameGrid gridOf(int columns, int rows)
{
    GameGrid grid;
    grid.setLayout({columns, rows, 10});
    grid.setHasVideo([](const Game &) { return true; });
    return grid;
}

} // namespace

TEST(GameGrid, TwoByTwoInThousandByEightHundred)
{
    const GameGrid::Layout layout{2, 2, 10};
    const QSize area(1000, 800);
    EXPECT_EQ(GameGrid::tileSize(area, layout), QSize(485, 385));
    EXPECT_EQ(GameGrid::tileRect(area, layout, 0, 0), QRect(10, 10, 485, 385));
    EXPECT_EQ(GameGrid::tileRect(area, layout, 1, 0), QRect(505, 10, 485, 385));
    EXPECT_EQ(GameGrid::tileRect(area, layout, 0, 1), QRect(10, 405, 485, 385));
    EXPECT_EQ(GameGrid::tileRect(area, layout, 3), QRect(505, 405, 485, 385));
}

TEST(GameGrid, GeometryTable)
{
    struct Row
    {
        QSize area;
        GameGrid::Layout layout;
        int slot;
        QRect rect;
    };
    const Row rows[] = {
        {{1000, 800}, {1, 1, 0}, 0, {0, 0, 1000, 800}},
        {{1001, 801}, {3, 2, 7}, 5, {2 * 324 + 3 * 7, 390 + 2 * 7, 324, 390}}, // truncated divisions
        {{1280, 1024}, {10, 10, 0}, 99, {9 * 128, 9 * 102, 128, 102}},
        {{640, 480}, {4, 4, 300}, 0, {300, 300, -215, -255}}, // spacing larger than the area
    };
    for (const Row &r : rows)
        EXPECT_EQ(GameGrid::tileRect(r.area, r.layout, r.slot), r.rect) << r.slot;
}

TEST(GameGrid, VideoFitting)
{
    struct Row
    {
        QSize panel;
        QSize video;
        QRect fit;
    };
    const Row rows[] = {
        {{485, 285}, {640, 480}, {52, 0, 380, 285}}, // 52.5 rounds to even 52
        {{485, 285}, {1280, 720}, {0, 6, 485, 273}}, // 272.8 rounds up; (285-273)/2 = 6
        {{400, 400}, {480, 640}, {50, 0, 300, 400}}, {{640, 480}, {640, 480}, {0, 0, 640, 480}},
        {{101, 100}, {100, 100}, {0, 0, 100, 100}}, // (101-100)/2 = 0.5 rounds to even 0
        {{103, 100}, {100, 100}, {2, 0, 100, 100}}, // 1.5 rounds to even 2
        {{200, 100}, {0, 0}, {0, 0, 200, 100}},     // size not known yet: the whole panel
    };
    for (const Row &r : rows)
        EXPECT_EQ(GameGrid::fitVideo(r.panel, r.video), r.fit) << r.video.width() << "x" << r.video.height();
}

TEST(GameGrid, ControlLineAfterDrag)
{
    struct Row
    {
        int dragged;
        int height;
        bool disabled;
    };
    const Row rows[] = {{150, 100, true}, {102, 100, true}, {101, 101, false},
                        {20, 20, false},  {19, 23, true},   {50, 50, false}};
    for (const Row &r : rows) {
        const auto after = GameGrid::lineAfterDrag(r.dragged);
        EXPECT_EQ(after.height, r.height) << r.dragged;
        EXPECT_EQ(after.disableSplitter, r.disabled) << r.dragged;
    }
}

TEST(GameGrid, PagingButtonsPlace)
{
    const auto b = GameGrid::pagingButtons(QSize(1001, 50), true);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.back, QRect(500 - 200 - 20, 5, 200, 40));
    EXPECT_EQ(b.forward, QRect(520, 5, 200, 40));
    EXPECT_FALSE(GameGrid::pagingButtons(QSize(1001, 50), false).visible);
}

TEST(GameGrid, PagingOnlyWithMoreGamesThanTiles)
{
    GameGrid grid = gridOf(2, 2);
    QList<Game> four = games(QStringLiteral("ABCD"));
    grid.firstPage(four);
    QList<int> refilled;
    EXPECT_FALSE(grid.pagingNeeded(4));
    EXPECT_FALSE(grid.pageForward(four, 4, false, 4, refilled));
    EXPECT_EQ(page(grid, four, 4), QStringLiteral("ABCD"));
    QList<Game> five = games(QStringLiteral("ABCDE"));
    grid.firstPage(five);
    EXPECT_TRUE(grid.pagingNeeded(5));
    EXPECT_TRUE(grid.pageForward(five, 5, false, 4, refilled));
    EXPECT_EQ(page(grid, five, 4), QStringLiteral("EABC"));
}

TEST(GameGrid, PagingForwardAndBackWithTwoTiles)
{
    GameGrid grid = gridOf(2, 1);
    const QList<Game> list = games(QStringLiteral("ABCDE"));
    EXPECT_EQ(grid.firstPage(list), (QList<int>{0, 1}));
    EXPECT_EQ(page(grid, list, 2), QStringLiteral("AB"));
    QList<int> refilled;
    const char *forward[] = {"CD", "EA", "BC"};
    for (const char *expected : forward) {
        ASSERT_TRUE(grid.pageForward(list, 5, false, 2, refilled));
        EXPECT_EQ(refilled, (QList<int>{0, 1}));
        EXPECT_EQ(page(grid, list, 2), QString::fromLatin1(expected));
    }
    const char *back[] = {"EA", "CD", "AB", "DE"};
    for (const char *expected : back) {
        ASSERT_TRUE(grid.pageBack(list, 5, 2, refilled));
        EXPECT_EQ(page(grid, list, 2), QString::fromLatin1(expected));
    }
}

TEST(GameGrid, GameNotInUseIsSkippedWithoutGap)
{
    GameGrid grid = gridOf(3, 1);
    const QList<Game> list = games(QStringLiteral("ABCDEF"), QStringLiteral("B"));
    grid.firstPage(list);
    EXPECT_EQ(page(grid, list, 3), QStringLiteral("ACD"));
    QList<int> refilled;
    ASSERT_TRUE(grid.pageForward(list, enabled(list), false, 3, refilled));
    EXPECT_EQ(page(grid, list, 3), QStringLiteral("EFA"));
    ASSERT_TRUE(grid.pageForward(list, enabled(list), false, 3, refilled));
    EXPECT_EQ(page(grid, list, 3), QStringLiteral("CDE")); // B is skipped on the way
}

TEST(GameGrid, LastGameNotInUseLeavesTheEndEmpty)
{
    GameGrid grid = gridOf(4, 1);
    const QList<Game> list = games(QStringLiteral("ABC"), QStringLiteral("C"));
    EXPECT_EQ(grid.firstPage(list), (QList<int>{0, 1}));
    EXPECT_EQ(page(grid, list, 4), QStringLiteral("AB--"));
}

TEST(GameGrid, MissingVideoLeavesItsPositionEmpty)
{
    GameGrid grid = gridOf(3, 1);
    grid.setHasVideo([](const Game &g) { return g.Name != QStringLiteral("B"); });
    const QList<Game> list = games(QStringLiteral("ABCD"));
    EXPECT_EQ(grid.firstPage(list), (QList<int>{0, 2}));
    EXPECT_EQ(page(grid, list, 3), QStringLiteral("A-C"));
}

TEST(GameGrid, RandomPagingShowsNoDuplicateOnAPage)
{
    GameGrid grid = gridOf(3, 2);
    grid.setPaging({true, true});
    // A fixed seed: a duplicate is still allowed once the re-draws are used up, which
    // is rare here; without the re-draw two of three pages would repeat a game.
    auto generator = std::make_shared<std::mt19937>(20240601u);
    grid.setRandom([generator](int bound) { return int((*generator)() % unsigned(bound)); });
    const QList<Game> list = games(QStringLiteral("ABCDEFGHIJKLMNOP"));
    grid.firstPage(list);
    QList<int> refilled;
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(grid.pageForward(list, int(list.size()), round % 2 == 0, 6, refilled));
        ASSERT_EQ(refilled.size(), 6);
        QSet<int> shown;
        for (int slot = 0; slot < 6; ++slot)
            shown.insert(grid.slotGame(slot));
        EXPECT_EQ(shown.size(), 6) << "round " << round;
    }
}

TEST(GameGrid, RandomRedrawLimitIsTilesPlusOne)
{
    // A generator that always draws game 0: the first tile takes it, the second
    // re-draws C x R + 1 times and then keeps the duplicate.
    GameGrid grid = gridOf(2, 1);
    grid.setPaging({true, true});
    int draws = 0;
    grid.setRandom([&draws](int) {
        ++draws;
        return 0;
    });
    const QList<Game> list = games(QStringLiteral("ABC"));
    grid.firstPage(list);
    QList<int> refilled;
    ASSERT_TRUE(grid.pageForward(list, 3, true, 2, refilled));
    EXPECT_EQ(page(grid, list, 2), QStringLiteral("AA"));
    EXPECT_EQ(draws, 1 + 1 + 1 + 3); // cursor, tile 0, tile 1, three re-draws
}

TEST(GameGrid, PriceLine)
{
    Money money(1, QLatin1Char('.'));
    Game g;
    EXPECT_EQ(GameGrid::priceLine(g, money, QString()), QString());
    g.CenaIgri = 50;
    EXPECT_EQ(GameGrid::priceLine(g, money, QStringLiteral(" руб")), QStringLiteral("50.00 руб"));
    g.CenaVrem = 100;
    g.VremIgr = 0; // a time price without time is not shown
    EXPECT_EQ(GameGrid::priceLine(g, money, QString()), QStringLiteral("50.00"));
    MessageTable table;
    setActiveMessageTable(&table);
    g.VremIgr = 600;
    EXPECT_EQ(GameGrid::priceLine(g, money, QStringLiteral(" руб")),
              QStringLiteral("100.00 руб / 600 секунд   или   50.00 руб"));
    g.CenaIgri = 0.009; // below 0.01 counts as no price
    EXPECT_EQ(GameGrid::priceLine(g, money, QString()), QStringLiteral("100.00 / 600 секунд"));
    setActiveMessageTable(nullptr);
}
