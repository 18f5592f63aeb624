#include "reports/ReportPeriod.h"

#include "ReportTestUtil.h"
#include "reports/ReportRows.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

constexpr double kSecond = 1.0 / 86400;

Order order(double when, double final, int adm = 1, const QString &card = QString())
{
    Order o;
    o.DT_Opl = when;
    o.StoimItg = final;
    o.Stoim = final;
    o.ID_Adm = adm;
    o.Kod = card;
    OrderLine g;
    g.NameIgri = QStringLiteral("Гонки");
    g.Stoim = final;
    o.PLKIgri.append(g);
    return o;
}

double round2(double x)
{
    return std::round(x * 100) / 100;
}

} // namespace

TEST(ReportPeriodDefault, StartsAtTheWorkingDaysStartHour)
{
    struct Case
    {
        int s, e, hour, minute;
        int startDayOffset; // 0 today, -1 yesterday
    };
    const Case cases[] = {
        {10, 23, 9, 0, -1},
        {10, 23, 10, 0, 0},
        {10, 23, 23, 30, 0},
        {10, 2, 1, 0, -1},
        {10, 2, 3, 0, -1},
        {10, 2, 11, 0, 0},
        {10, 2, 10, 0, -1}, // across midnight: today only once the
                            // hour has passed
        {0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const double now = serial(2024, 3, 5, c.hour, c.minute);
        const ReportPeriod p = reportperiod::defaultPeriod(c.s, c.e, now);
        EXPECT_NEAR(p.start, serial(2024, 3, 5 + c.startDayOffset, c.s), kSecond)
            << c.s << ".." << c.e << " at " << c.hour;
        EXPECT_DOUBLE_EQ(p.end, now);
    }
}

TEST(ReportPeriodLogicalDay, WidensToTheCashDaysAndCutsToMidnight)
{
    CashDay d1;
    d1.KasDen = int(serial(2024, 3, 4));
    d1.VremNach = serial(2024, 3, 3, 22, 15);
    d1.VremZkr = serial(2024, 3, 4, 23, 40);
    CashDay d2;
    d2.KasDen = int(serial(2024, 3, 5));
    d2.VremNach = d1.VremZkr;
    d2.VremZkr = serial(2024, 3, 6, 1, 5);
    const double now = serial(2024, 3, 7, 12);

    ReportPeriod p{serial(2024, 3, 4, 12), serial(2024, 3, 5, 8), 10, false};
    reportperiod::logicalDayPeriod(p, {d1, d2}, false, now);
    EXPECT_DOUBLE_EQ(p.start, serial(2024, 3, 3)); // opening 3 March 22:15, cut to midnight
    EXPECT_NEAR(p.end, d2.VremZkr, kSecond);

    ReportPeriod server{serial(2024, 3, 4, 12), serial(2024, 3, 5, 8), 10, false};
    reportperiod::logicalDayPeriod(server, {d1, d2}, true, now);
    EXPECT_DOUBLE_EQ(server.start, serial(2024, 3, 4));
    EXPECT_NEAR(server.end, serial(2024, 3, 5, 8), kSecond);

    ReportPeriod empty{0, 0, 10, false};
    reportperiod::logicalDayPeriod(empty, {}, false, now);
    EXPECT_DOUBLE_EQ(empty.start, serial(2024, 3, 6));
    EXPECT_DOUBLE_EQ(empty.end, now);

    ReportPeriod reversed{serial(2024, 3, 6), serial(2024, 3, 2), 10, false};
    reportperiod::logicalDayPeriod(reversed, {}, false, now);
    EXPECT_DOUBLE_EQ(reversed.start, serial(2024, 3, 6));
    EXPECT_DOUBLE_EQ(reversed.end, now);
}

TEST(ReportPeriodCollect, KeepsThePeriodSortedAndNothingInServerMode)
{
    const QList<Order> history = {order(serial(2024, 3, 5, 12), 1), order(serial(2024, 3, 5, 10), 2),
                                  order(serial(2024, 3, 4, 23), 3),
                                  order(serial(2024, 3, 5, 20), 4, opl::kDeposit)};
    const auto got = reportperiod::collectOrders(history, serial(2024, 3, 5), serial(2024, 3, 5, 20), false);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].StoimItg, 2);
    EXPECT_EQ(got[1].StoimItg, 1);
    EXPECT_EQ(got[2].ID_Adm, opl::kDeposit); // the deposit stays in the list
    EXPECT_TRUE(reportperiod::collectOrders(history, 0, 1e9, true).isEmpty());
}

TEST(ReportRowsLastHours, ThirtySevenSlotsFromTheNextFullHour)
{
    const double now = serial(2024, 3, 5, 14, 20);
    const QList<Order> orders = {
        order(serial(2024, 3, 5, 14, 0), 10),
        order(serial(2024, 3, 5, 14, 19), 5.555),
        order(serial(2024, 3, 5, 13, 59, 59), 7),
        order(serial(2024, 3, 4, 2, 0), 1),
        order(serial(2024, 3, 4, 1, 59), 100), // before the last slot
        order(serial(2024, 3, 5, 14, 10), 1000, opl::kWithdrawal),
    };
    const auto rows = reportrows::lastHours(orders, now, round2);
    ASSERT_EQ(rows.rows.size(), 37);
    EXPECT_EQ(rows.rows[0].Dat, QStringLiteral("05.03  14:00"));
    EXPECT_EQ(rows.rows[0].Kol, 2);
    EXPECT_DOUBLE_EQ(rows.rows[0].Stoim, 15.56);
    EXPECT_EQ(rows.rows[1].Dat, QStringLiteral("05.03  13:00"));
    EXPECT_EQ(rows.rows[1].Kol, 1);
    EXPECT_EQ(rows.rows[36].Dat, QStringLiteral("04.03  02:00")); // 36 hours before the first
    EXPECT_EQ(rows.rows[36].Kol, 1);
    EXPECT_DOUBLE_EQ(rows.total, round2(10 + 5.555 + 7 + 1));
    // at 23:20 the first slot runs to midnight
    EXPECT_EQ(reportrows::lastHours({}, serial(2024, 3, 5, 23, 20), round2).rows[0].Dat,
              QStringLiteral("05.03  23:00"));
}

TEST(ReportRowsVisitors, GroupingsAndCaptions)
{
    ReportPeriod p{serial(2024, 2, 26, 9, 30), serial(2024, 3, 12, 18), ReportPeriod::Days, false};
    const QList<Order> orders = {
        order(serial(2024, 2, 26, 10), 10),
        order(serial(2024, 2, 26, 22), 20), // Monday
        order(serial(2024, 3, 1, 10), 30),  // Friday
        order(serial(2024, 3, 1, 11), 999, opl::kDeposit),
        order(serial(2024, 3, 11, 10), 40), // Monday
    };
    auto rows = reportrows::visitors(orders, p, true, {}, round2);
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_TRUE(rows.rows[0].Dat.startsWith(QStringLiteral("26.02.2024 10:00:00 (")))
        << rows.rows[0].Dat.toStdString();
    EXPECT_TRUE(rows.rows[1].Dat.startsWith(QStringLiteral("01.03.2024 (")));
    EXPECT_EQ(rows.rows[0].Kol, 2);
    EXPECT_DOUBLE_EQ(rows.rows[0].Stoim, 30);
    EXPECT_DOUBLE_EQ(rows.total, 100);
    EXPECT_TRUE(reportrows::visitors(orders, p, false, {}, round2)
                    .rows[0]
                    .Dat.startsWith(QStringLiteral("26.02.2024 (")));

    p.grouping = ReportPeriod::Weeks;
    rows = reportrows::visitors(orders, p, true, {}, round2);
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0].Dat, QStringLiteral("26.02.2024 09:30:00 - 03.03.2024"));
    EXPECT_EQ(rows.rows[0].Kol, 3);
    EXPECT_EQ(rows.rows[1].Dat, QStringLiteral("11.03.2024 - 12.03.2024 18:00:00"));

    p.grouping = ReportPeriod::Months;
    rows = reportrows::visitors(orders, p, true, {}, round2);
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0].Dat, QStringLiteral("26.02.2024 09:30:00 - 29.02.2024"));
    EXPECT_EQ(rows.rows[1].Dat, QStringLiteral("01.03.2024 - 12.03.2024 18:00:00"));
    EXPECT_EQ(rows.rows[1].Kol, 2);

    p.grouping = ReportPeriod::Hours;
    rows = reportrows::visitors(orders, p, true, {}, round2);
    ASSERT_EQ(rows.rows.size(), 24);
    EXPECT_EQ(rows.rows[10].Dat, QStringLiteral("10"));
    EXPECT_EQ(rows.rows[10].Kol, 3);
    EXPECT_EQ(rows.rows[11].Kol, 0); // the deposit at 11:00 is not a visitor
    EXPECT_EQ(rows.rows[22].Kol, 1);

    p.grouping = ReportPeriod::Weekdays;
    rows = reportrows::visitors(orders, p, true, {}, round2);
    ASSERT_EQ(rows.rows.size(), 7);
    EXPECT_EQ(rows.rows[0].Kol, 3); // Monday
    EXPECT_EQ(rows.rows[4].Kol, 1); // Friday
    EXPECT_DOUBLE_EQ(rows.rows[0].Stoim, 70);

    CashDay in, out;
    in.KasDen = int(serial(2024, 3, 1));
    in.Chekov = 5;
    in.Summa = 123.4;
    out.KasDen = int(serial(2024, 3, 20));
    p.grouping = ReportPeriod::CashDays;
    rows = reportrows::visitors(orders, p, true, {in, out}, round2);
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].Dat, QStringLiteral("01.03.2024"));
    EXPECT_EQ(rows.rows[0].Kol, 5);
    EXPECT_DOUBLE_EQ(rows.total, 123.4);
}

TEST(ReportRowsGames, DiscountedAmountsPerGameSortedByName)
{
    Order a = order(serial(2024, 3, 5, 10), 90);
    a.Skidka = 10;
    a.PLKIgri[0].NameIgri = QStringLiteral("tetris");
    a.PLKIgri[0].Stoim = 33.33;
    OrderLine b;
    b.NameIgri = QStringLiteral("Asteroids");
    b.Kol = 2;
    b.Stoim = 10;
    a.PLKIgri.append(b);
    Order c = order(serial(2024, 3, 5, 11), 15);
    c.PLKIgri[0].NameIgri = QStringLiteral("tetris");
    c.PLKIgri[0].Stoim = 15;
    const auto rows = reportrows::byGames({a, c}, round2);
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0].Dat, QStringLiteral("Asteroids"));
    EXPECT_DOUBLE_EQ(rows.rows[0].KolTU, 2);
    EXPECT_DOUBLE_EQ(rows.rows[0].Stoim, 18);
    EXPECT_EQ(rows.rows[1].Dat, QStringLiteral("tetris"));
    EXPECT_DOUBLE_EQ(rows.rows[1].Stoim, round2(30.0 + 15)); // 33.33 − 3.333 = 29.997 → 30.00
    EXPECT_DOUBLE_EQ(rows.quantity, 4);
    EXPECT_DOUBLE_EQ(rows.total, 105);
    const auto close = reportrows::closeOfCash({a, c}, round2);
    ASSERT_EQ(close.rows.size(), 2);
    EXPECT_EQ(close.rows[0].Dat, QStringLiteral("tetris")); // 2 and 2: the first seen stays first
}

TEST(ReportRows, DepositsAndWithdrawalsChangeNoStatistic)
{
    const QList<Order> sales = {order(serial(2024, 3, 5, 10), 10, 1, QStringLiteral("0001")),
                                order(serial(2024, 3, 5, 12), 20)};
    QList<Order> withCash = sales;
    withCash.insert(1, order(serial(2024, 3, 5, 11), 500, opl::kDeposit, QStringLiteral("0002")));
    withCash.append(order(serial(2024, 3, 5, 13), -300, opl::kWithdrawal, QStringLiteral("0003")));
    const double now = serial(2024, 3, 5, 14);
    auto same = [](const reportrows::Rows &a, const reportrows::Rows &b, const char *what) {
        ASSERT_EQ(a.rows.size(), b.rows.size()) << what;
        for (int i = 0; i < a.rows.size(); ++i) {
            EXPECT_EQ(a.rows[i].Dat, b.rows[i].Dat) << what;
            EXPECT_EQ(a.rows[i].Kol, b.rows[i].Kol) << what;
            EXPECT_DOUBLE_EQ(a.rows[i].KolTU, b.rows[i].KolTU) << what;
            EXPECT_DOUBLE_EQ(a.rows[i].Stoim, b.rows[i].Stoim) << what;
        }
        EXPECT_DOUBLE_EQ(a.total, b.total) << what;
        EXPECT_DOUBLE_EQ(a.quantity, b.quantity) << what;
    };
    for (int g : {1, 2, 3, 5, 6}) {
        const ReportPeriod p{serial(2024, 3, 5), now, g, false};
        same(reportrows::visitors(sales, p, true, {}, round2),
             reportrows::visitors(withCash, p, true, {}, round2), "visitors");
    }
    same(reportrows::lastHours(sales, now, round2), reportrows::lastHours(withCash, now, round2), "hours");
    same(reportrows::byGames(sales, round2), reportrows::byGames(withCash, round2), "games");
    same(reportrows::byCards(sales, round2), reportrows::byCards(withCash, round2), "cards");
    same(reportrows::closeOfCash(sales, round2), reportrows::closeOfCash(withCash, round2), "close of cash");
    EXPECT_EQ(reportrows::byCards(sales, round2).rows.value(0).Dat,
              QStringLiteral("05.03.2024 10:00:00   № 0001"));
}
