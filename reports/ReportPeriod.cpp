#include "reports/ReportPeriod.h"

#include "core/DateTime.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace reportperiod {

ReportPeriod defaultPeriod(int startHour, int endHour, double now)
{
    const double today = std::floor(now);
    const double startToday = today + startHour / 24.0;
    ReportPeriod p;
    // a working day across midnight starts today only once its start hour has passed
    const bool startsToday = startHour <= endHour ? now >= startToday : now > startToday;
    p.start = startsToday ? startToday : startToday - 1;
    p.end = now;
    return p;
}

void logicalDayPeriod(ReportPeriod &p, const QList<CashDay> &cashDays, bool serverMode, double now)
{
    if (!serverMode) {
        for (const CashDay &d : cashDays) {
            if (d.KasDen == int(std::floor(p.start)))
                p.start = d.VremNach;
            if (d.KasDen == int(std::floor(p.end))) {
                p.end = d.VremZkr;
                break;
            }
        }
    }
    if (p.start < 1)
        p.start = now - 1;
    if (p.end < 1)
        p.end = now;
    if (p.start >= p.end) {
        p.start = now - 1;
        p.end = now;
    }
    p.start = std::floor(p.start);
}

QList<Order> collectOrders(const QList<Order> &history, double start, double end, bool serverMode)
{
    QList<Order> out;
    if (serverMode)
        return out; // reading orders from the shared database is not done
    for (const Order &o : history)
        if (o.DT_Opl >= start && o.DT_Opl <= end)
            out.append(o);
    std::stable_sort(out.begin(), out.end(),
                     [](const Order &a, const Order &b) { return a.DT_Opl < b.DT_Opl; });
    return out;
}

namespace {

bool readMoment(const QString &dateText, const QString &timeText, double &out)
{
    const QDate d = QDate::fromString(dateText.trimmed(), QStringLiteral("dd.MM.yyyy"));
    QString t = timeText;
    t.replace(QLatin1Char(' '), QLatin1Char('0')); // blanks in the masked field are zeros
    t = t.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("00:00");
    QTime time = QTime::fromString(t, QStringLiteral("hh:mm"));
    if (!time.isValid())
        time = QTime::fromString(t, QStringLiteral("h:mm"));
    if (!time.isValid())
        time = QTime::fromString(t, QStringLiteral("hh:mm:ss"));
    if (!d.isValid() || !time.isValid())
        return false;
    out = datetime::fromQDateTime(QDateTime(d, time));
    return true;
}

} // namespace

void readDialogPeriod(ReportPeriod &period, const QString &dateS, const QString &timeS, const QString &datePO,
                      const QString &timePO, double now)
{
    if (!readMoment(dateS, timeS, period.start))
        period.start = std::floor(now) - 1;
    if (!readMoment(datePO, timePO, period.end))
        period.end = std::floor(now) + 1;
}

} // namespace reportperiod
