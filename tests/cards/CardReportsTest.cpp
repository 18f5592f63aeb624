// The two card reports: the holder's paid orders of a period and the list of holders.
#include "reports/CardReports.h"

#include "ReportTestUtil.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "reports/ReportRenderer.h"

#include <gtest/gtest.h>

namespace {

using reporttest::findAll;
using reporttest::serial;

QStringList texts(const PreparedReport &r, const QString &name)
{
    QStringList out;
    for (const PlacedItem *it : findAll(r, name))
        out.append(it->text);
    return out;
}

Order paid(double when, const QString &code, int32_t clientId, double amount)
{
    Order o;
    o.DT_Opl = when;
    o.Kod = code;
    o.IDKL = clientId;
    o.StoimItg = amount;
    return o;
}

TEST(CardReportsTest, HolderReportListsTheOrdersOfItsCodeOrIdWithinThePeriod)
{
    CardHolder holder;
    holder.Kod = QStringLiteral("123456");
    holder.ID = 17;
    Order cashOperation = paid(serial(2026, 3, 10, 11), QStringLiteral("123456"), 0, 500);
    cashOperation.ID_Adm = -1;
    const QList<Order> orders = {
        paid(serial(2026, 3, 10, 10), QStringLiteral("123456"), 0, 70),
        paid(serial(2026, 3, 10, 12), QStringLiteral("999999"), 17, 30.5), // the same client by its ID
        paid(serial(2026, 3, 10, 13), QStringLiteral("999999"), 0, 40),    // another card
        paid(serial(2026, 3, 12, 10), QStringLiteral("123456"), 0, 90),    // after the period
        cashOperation,
    };
    const ReportFormat format = ReportFormat::plain();
    auto report = cardreports::holderReport(holder, orders, serial(2026, 3, 10), serial(2026, 3, 11),
                                            ReportSettings{}, format, serial(2026, 3, 11, 9));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->name(), Msg(msg::HolderReport) + QStringLiteral(" № 123456"));
    EXPECT_EQ(report->variable(QStringLiteral("aa")), QStringLiteral("100.50"));
    const PreparedReport prepared = ReportRenderer::prepare(*report);
    EXPECT_EQ(texts(prepared, QStringLiteral("DNaim")),
              (QStringList{QStringLiteral("10.03.2026 10:00:00"), QStringLiteral("10.03.2026 12:00:00")}));
    EXPECT_EQ(texts(prepared, QStringLiteral("DKol")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1")}));

    // No orders in the period, or no code: nothing to show.
    EXPECT_FALSE(cardreports::holderReport(holder, orders, serial(2026, 4, 1), serial(2026, 4, 2),
                                           ReportSettings{}, format, serial(2026, 4, 2)));
    holder.Kod.clear();
    EXPECT_FALSE(cardreports::holderReport(holder, orders, serial(2026, 3, 10), serial(2026, 3, 11),
                                           ReportSettings{}, format, serial(2026, 3, 11)));
}

TEST(CardReportsTest, ListReportHasEveryHolderWithAveragesAndSums)
{
    EXPECT_FALSE(cardreports::listReport({}, ReportSettings{}, ReportFormat::plain(), serial(2026, 3, 10)));
    QList<CardHolder> holders(2);
    holders[0].FIO = QStringLiteral("Анна");
    holders[0].Kod = QStringLiteral("1111");
    holders[0].Skidka = 5;
    holders[0].Avans = 100;
    holders[0].DR = int32_t(serial(1990, 5, 4));
    holders[1].FIO = QStringLiteral("Борис");
    holders[1].Kod = QStringLiteral("2222");
    holders[1].Skidka = 10;
    holders[1].SmSkid = 12.5;
    holders[1].UtogSm = 300;
    holders[1].DR = 10000; // not set
    auto report =
        cardreports::listReport(holders, ReportSettings{}, ReportFormat::plain(), serial(2026, 3, 10, 9));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->name(), Msg(msg::CardList));
    EXPECT_EQ(report->variable(QStringLiteral("Sum_Skidka")), QStringLiteral("7.50"));
    EXPECT_EQ(report->variable(QStringLiteral("Sum_Avans")), QStringLiteral("100.00"));
    EXPECT_EQ(report->variable(QStringLiteral("Sum_SmSkid")), QStringLiteral("12.50"));
    EXPECT_EQ(report->variable(QStringLiteral("Sum_UtogSm")), QStringLiteral("300.00"));
    EXPECT_EQ(report->variable(QStringLiteral("DatZ")), QStringLiteral("10.03.2026  09:00:00"));
    const PreparedReport prepared = ReportRenderer::prepare(*report);
    EXPECT_EQ(texts(prepared, QStringLiteral("DFIO")),
              (QStringList{QStringLiteral("Анна"), QStringLiteral("Борис")}));
    EXPECT_EQ(texts(prepared, QStringLiteral("DDR")), (QStringList{QStringLiteral("04.05.1990"), QString()}));
    EXPECT_EQ(texts(prepared, QStringLiteral("TotalSkidka")), QStringList{QStringLiteral("7.50")});
}

} // namespace
