#pragma once

#include "reports/ReportPeriod.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

/// One row of a statistics report (record AListDiagr).
struct StatisticsRow
{
    QString Dat;      // row caption
    int32_t Kol = 0;  // count
    double KolTU = 0; // quantity
    double Stoim = 0; // money
};

/// The rows of the report bars, built from the orders of a period. Every builder
/// skips deposits and withdrawals.
namespace reportrows {

using Rounding = std::function<double(double)>; // roundAmount

struct Rows
{
    QList<StatisticsRow> rows;
    double total = 0;    // "aa"
    double quantity = 0; // "kl"
};

// "Посетители по": withDateTime shows the first order's time in the first day row
// (the dialog was used).
Rows visitors(const QList<Order> &orders, const ReportPeriod &period, bool withDateTime,
              const QList<CashDay> &cashDays, const Rounding &round);
// The 37 hourly slots ending at the next full hour after now, newest first.
Rows lastHours(const QList<Order> &orders, double now, const Rounding &round);
Rows byGames(const QList<Order> &orders, const Rounding &round);
Rows byCards(const QList<Order> &orders, const Rounding &round);
// Per game name over the period, the largest quantity first.
Rows closeOfCash(const QList<Order> &orders, const Rounding &round);

inline constexpr int kHourSlots = 37;

} // namespace reportrows
