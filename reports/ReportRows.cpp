#include "reports/ReportRows.h"

#include "core/DateTime.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace reportrows {

namespace {

const QString kDate = QStringLiteral("dd.MM.yyyy");
const QString kDateTime = QStringLiteral("dd.MM.yyyy hh:mm:ss");

QDateTime at(double serial)
{
    return datetime::toQDateTime(serial);
}

double round2(const Rounding &round, double x)
{
    return round ? round(x) : x;
}

// Group key of an order's payment time: consecutive orders with one key form a row.
qint64 groupKey(int grouping, const QDate &d)
{
    switch (grouping) {
    case ReportPeriod::Weeks:
        return d.addDays(1 - d.dayOfWeek()).toJulianDay();
    case ReportPeriod::Months:
        return d.year() * 12 + d.month();
    default:
        return d.toJulianDay();
    }
}

QString groupCaption(int grouping, const QDate &d, bool first, bool last, const ReportPeriod &p,
                     double firstOrder, bool withDateTime)
{
    const QLocale loc;
    if (grouping == ReportPeriod::Weeks || grouping == ReportPeriod::Months) {
        QDate from =
            grouping == ReportPeriod::Weeks ? d.addDays(1 - d.dayOfWeek()) : QDate(d.year(), d.month(), 1);
        QDate to = grouping == ReportPeriod::Weeks ? from.addDays(6) : from.addMonths(1).addDays(-1);
        const QString a = first ? at(p.start).toString(kDateTime) : from.toString(kDate);
        const QString b = last ? at(p.end).toString(kDateTime) : to.toString(kDate);
        return a + QStringLiteral(" - ") + b;
    }
    const QString shown = first && withDateTime ? at(firstOrder).toString(kDateTime) : d.toString(kDate);
    return shown + QStringLiteral(" (") + loc.dayName(d.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(')');
}

} // namespace

Rows visitors(const QList<Order> &orders, const ReportPeriod &p, bool withDateTime,
              const QList<CashDay> &cashDays, const Rounding &round)
{
    Rows out;
    double total = 0;
    if (p.grouping == ReportPeriod::CashDays) {
        for (const CashDay &d : cashDays) {
            if (d.KasDen < std::floor(p.start) || d.KasDen > p.end)
                continue;
            out.rows.append({at(d.KasDen).toString(kDate), d.Chekov, 0, d.Summa});
            total += d.Summa;
        }
        out.total = round2(round, total);
        return out;
    }
    if (p.grouping == ReportPeriod::Hours || p.grouping == ReportPeriod::Weekdays) {
        const bool hours = p.grouping == ReportPeriod::Hours;
        QList<double> sums(hours ? 24 : 7, 0.0);
        for (int i = 0; i < sums.size(); ++i)
            out.rows.append({hours ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))
                                   : QLocale().dayName(i + 1, QLocale::LongFormat),
                             0, 0, 0});
        for (const Order &o : orders) {
            if (reportperiod::isCashOperation(o))
                continue;
            const QDateTime t = at(o.DT_Opl);
            const int i = hours ? t.time().hour() : t.date().dayOfWeek() - 1;
            ++out.rows[i].Kol;
            sums[i] += o.StoimItg;
            total += o.StoimItg;
        }
        for (int i = 0; i < sums.size(); ++i)
            out.rows[i].Stoim = round2(round, sums[i]);
        out.total = round2(round, total);
        return out;
    }
    // days, weeks, months: one row per run of orders with the same key
    QList<const Order *> sales;
    for (const Order &o : orders)
        if (!reportperiod::isCashOperation(o))
            sales.append(&o);
    int i = 0;
    while (i < sales.size()) {
        const QDate d = at(sales[i]->DT_Opl).date();
        const qint64 key = groupKey(p.grouping, d);
        int j = i;
        double sum = 0;
        while (j < sales.size() && groupKey(p.grouping, at(sales[j]->DT_Opl).date()) == key) {
            sum += sales[j]->StoimItg;
            ++j;
        }
        const bool first = out.rows.isEmpty();
        const bool last = j >= sales.size();
        out.rows.append({groupCaption(p.grouping, d, first, last, p, sales[i]->DT_Opl, withDateTime), j - i,
                         0, round2(round, sum)});
        total += sum;
        i = j;
    }
    out.total = round2(round, total);
    return out;
}

Rows lastHours(const QList<Order> &orders, double now, const Rounding &round)
{
    Rows out;
    // whole hours counted from the day serial's start avoid drift at the slot edges
    const QDateTime n = at(now);
    const QDateTime firstEnd = QDateTime(n.date(), QTime(n.time().hour(), 0)).addSecs(3600);
    double total = 0;
    for (int i = 0; i < kHourSlots; ++i) {
        const QDateTime from = firstEnd.addSecs(-3600LL * (i + 1));
        const double a = datetime::fromQDateTime(from);
        const double b = datetime::fromQDateTime(from.addSecs(3600));
        StatisticsRow row{from.toString(QStringLiteral("dd.MM  hh:mm")), 0, 0, 0};
        double sum = 0;
        for (const Order &o : orders) {
            if (reportperiod::isCashOperation(o) || o.DT_Opl < a || o.DT_Opl >= b)
                continue;
            ++row.Kol;
            sum += o.StoimItg;
        }
        row.Stoim = round2(round, sum);
        total += sum;
        out.rows.append(row);
    }
    out.total = round2(round, total);
    return out;
}

namespace {

// Per game name (exact match): quantities and the amounts after the order's discount.
void perGame(const QList<Order> &orders, const Rounding &round, Rows &out)
{
    double total = 0;
    for (const Order &o : orders) {
        if (reportperiod::isCashOperation(o))
            continue;
        total += o.StoimItg;
        for (const OrderLine &g : o.PLKIgri) {
            double amount = round2(round, g.Kol * g.Stoim);
            if (o.Skidka != 0)
                amount = round2(round, amount - amount / 100.0 * o.Skidka);
            auto it = std::find_if(out.rows.begin(), out.rows.end(),
                                   [&](const StatisticsRow &r) { return r.Dat == g.NameIgri; });
            if (it == out.rows.end()) {
                out.rows.append({g.NameIgri, 0, 0, 0});
                it = out.rows.end() - 1;
            }
            it->KolTU += g.Kol;
            it->Stoim = round2(round, it->Stoim + amount);
            out.quantity += g.Kol;
        }
    }
    out.total = round2(round, total);
}

} // namespace

Rows byGames(const QList<Order> &orders, const Rounding &round)
{
    Rows out;
    perGame(orders, round, out);
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const StatisticsRow &a, const StatisticsRow &b) {
        return a.Dat.compare(b.Dat, Qt::CaseInsensitive) < 0;
    });
    return out;
}

Rows closeOfCash(const QList<Order> &orders, const Rounding &round)
{
    Rows out;
    perGame(orders, round, out);
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const StatisticsRow &a, const StatisticsRow &b) { return a.KolTU > b.KolTU; });
    return out;
}

Rows byCards(const QList<Order> &orders, const Rounding &round)
{
    Rows out;
    double total = 0;
    for (const Order &o : orders) {
        if (reportperiod::isCashOperation(o) || o.Kod.isEmpty())
            continue;
        out.rows.append({at(o.DT_Opl).toString(kDateTime) + QStringLiteral("   № ") + o.Kod, 1, 0,
                         round2(round, o.StoimItg)});
        total += o.StoimItg;
    }
    out.total = round2(round, total);
    return out;
}

} // namespace reportrows
