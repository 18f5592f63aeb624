#include "core/LocalClock.h"

double LocalClock::currentTime() const
{
    return datetime::fromQDateTime(QDateTime::currentDateTime());
}
