#pragma once

#include <QDateTime>

// Date-times in the files and the database are days since 30 December 1899 with the
// time of day as the fraction.
namespace datetime {
double fromQDateTime(const QDateTime &dt);
QDateTime toQDateTime(double serial);
} // namespace datetime
