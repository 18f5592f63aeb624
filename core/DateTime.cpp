#include "core/DateTime.h"

#include <cmath>

namespace datetime {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMaxSerial = 3.0e6; // about the year 10,000 either way
} // namespace

double fromQDateTime(const QDateTime &dt)
{
    const QDateTime local = dt.toLocalTime();
    const double days = double(kEpoch.daysTo(local.date()));
    const double ms = double(local.time().msecsSinceStartOfDay());
    return days + ms / 86400000.0;
}

QDateTime toQDateTime(double serial)
{
    // A damaged file may hold any bit pattern: NaN, infinities and dates beyond what
    // the conversions below can hold give an invalid date instead of undefined integers.
    if (!std::isfinite(serial) || std::fabs(serial) > kMaxSerial)
        return QDateTime();
    double whole = std::floor(serial);
    qint64 ms = qint64(std::llround((serial - whole) * 86400000.0));
    if (ms >= 86400000) {
        whole += 1;
        ms -= 86400000;
    }
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace datetime
