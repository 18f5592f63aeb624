#pragma once

#include "core/CashDay.h"
#include "core/Order.h"

#include <QList>

/// The period of the order reports, shared by all of them, and the grouping chosen.
struct ReportPeriod
{
    enum Grouping : int
    {
        Days = 1,
        Weeks = 2,
        Months = 3,
        CashDays = 4,
        Hours = 5,
        Weekdays = 6,
        CashDayBox = 10
    };
    double start = 0; // day serials
    double end = 0;
    int grouping = Days;
    bool showAll = false; // CheckBox_PokVseComp
};

namespace reportperiod {

// The working day up to now: start at the start hour of today or of the day before.
ReportPeriod defaultPeriod(int startHour, int endHour, double now);
// Widens start and end to the opening and closing of the cash days they fall on.
void logicalDayPeriod(ReportPeriod &period, const QList<CashDay> &cashDays, bool serverMode, double now);
// Copies of the orders paid within [start, end], by payment time (local mode only).
QList<Order> collectOrders(const QList<Order> &history, double start, double end, bool serverMode);
// Deposits and withdrawals carry a negative staff ID; statistics leave them out.
inline bool isCashOperation(const Order &o)
{
    return o.ID_Adm < 0;
}

} // namespace reportperiod

namespace reportperiod {

// The period typed in the dialog: dates "dd.mm.yyyy", times "hh:nn" (blank = 0:00).
// A field that cannot be read gives yesterday's midnight for the start and
// tomorrow's midnight for the end.
void readDialogPeriod(ReportPeriod &period, const QString &dateS, const QString &timeS, const QString &datePO,
                      const QString &timePO, double now);

} // namespace reportperiod
