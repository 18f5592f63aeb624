#pragma once

#include "reports/ReportPeriod.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

struct AListDiagr { // one row of a statistics report
    QString Dat;        // row caption
    int32_t Kol = 0;    // count
    double KolTU = 0;   // quantity
    double Stoim = 0;   // money
};

/// The rows of the report bars, built from the orders of a period. Every builder
/// skips deposits and withdrawals.
namespace reportrows {

using Rounding = std::function<double(double)>; // OkrugSumm

struct Rows {
    QList<AListDiagr> rows;
    double total = 0;    // "aa"
    double quantity = 0; // "kl"
};

// "Посетители по": withDateTime shows the first order's time in the first day row
// (the dialog was used).
Rows visitors(const QList<AListOplIIgri> &orders, const ReportPeriod &period, bool withDateTime,
              const QList<AListZDen> &cashDays, const Rounding &round);
// The 37 hourly slots ending at the next full hour after now, newest first.
Rows lastHours(const QList<AListOplIIgri> &orders, double now, const Rounding &round);
Rows byGames(const QList<AListOplIIgri> &orders, const Rounding &round);
Rows byCards(const QList<AListOplIIgri> &orders, const Rounding &round);
// Per game name over the period, the largest quantity first.
Rows closeOfCash(const QList<AListOplIIgri> &orders, const Rounding &round);

inline constexpr int kHourSlots = 37;

} // namespace reportrows
