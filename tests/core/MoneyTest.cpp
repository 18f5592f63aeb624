#include "core/Money.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase
{
    int mode;
    double amount;
    double value;
    const char *text; // with a comma as the decimal separator
};

// The rounding table with its boundary examples and the negative amounts.
const RoundCase kRoundCases[] = {
    {1, 2.675, 2.67, "2,67"}, // held as 2.67499..: cut before rounding
    {1, 1.125, 1.13, "1,13"},
    {1, 1.005, 1.00, "1,00"},
    {1, 3, 3, "3,00"},
    {1, 12.5, 12.5, "12,50"},
    {1, 0.004, 0, "0,00"},
    {1, 0.005, 0.01, "0,01"},
    {1, -1.999, -1.99, "-1,99"},
    {1, -2.675, -2.67, "-2,67"},
    {2, 1.25, 1.3, "1,3"},
    {2, 1.24, 1.2, "1,2"},
    {2, 0.15, 0.1, "0,1"},
    {2, 12.46, 12.5, "12,5"},
    {2, 3, 3, "3"},
    {2, -0.15, -0.1, "-0,1"},
    {3, 2.5, 3, "3"},
    {3, 2.4999, 2, "2"},
    {3, -2.5, -2, "-2"},
    {3, -2.9, -2, "-2"},
    {3, 15.5, 16, "16"},
    {4, 15, 20, "20"},
    {4, 14.9, 10, "10"},
    {4, -15, -10, "-10"},
    {5, 150, 200, "200"},
    {5, 149, 100, "100"},
    {6, 1500, 2000, "2000"},
    {6, 1499.99, 1000, "1000"},
    {3, 3e9, 0, "0"}, // beyond 32 bits: the computation fails
    {1, 1e300, 0, "0"},
    {7, 5, 0, "0"}, // no such mode
};

TEST(Money, RoundingTable)
{
    for (const RoundCase &c : kRoundCases) {
        const Money money(c.mode, QLatin1Char(','));
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " amount " << c.amount);
        EXPECT_EQ(money.amountText(c.amount), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(money.roundAmount(c.amount), c.value);
    }
}

TEST(Money, TextWithPointSeparator)
{
    const Money money(1, QLatin1Char('.'));
    EXPECT_EQ(money.amountText(3), QStringLiteral("3.00")); // ",00" would not read back
    EXPECT_EQ(money.amountText(1.5), QStringLiteral("1.50"));
    EXPECT_DOUBLE_EQ(money.roundAmount(20), 20);
    EXPECT_EQ(money.pointForm(20), QStringLiteral("20.00"));
}

TEST(Money, PointFormReplacesTheComma)
{
    const Money money(1, QLatin1Char(','));
    EXPECT_EQ(money.pointForm(30), QStringLiteral("30.00"));
    EXPECT_EQ(money.pointForm(0), QStringLiteral("0.00"));
}

TEST(Money, ReadingTypedAmounts)
{
    struct Case
    {
        QChar separator;
        const char *text;
        double value;
    };
    const Case cases[] = {
        {QLatin1Char(','), "12,5", 12.5},  {QLatin1Char(','), "12.5", 12.5}, // point accepted too
        {QLatin1Char('.'), "12,5", 12.5},                                    // comma accepted too
        {QLatin1Char('.'), "-7.25", 7.25},                                   // absolute value
        {QLatin1Char('.'), " 40 ", 40},    {QLatin1Char('.'), "", -1},
        {QLatin1Char('.'), "+", -1},       {QLatin1Char('.'), ".", -1},
        {QLatin1Char('.'), "abc", -1},     {QLatin1Char('.'), "1,000.5", -1}, // no group separators
        {QLatin1Char(','), "1.2.3", -1},   {QLatin1Char('.'), "inf", -1},
        {QLatin1Char('.'), "0x10", -1},
    };
    for (const Case &c : cases) {
        const Money money(1, c.separator);
        EXPECT_DOUBLE_EQ(money.parseAmount(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

} // namespace
