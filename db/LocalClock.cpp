#include "db/LocalClock.h"

double LocalClock::TekVremya() const
{
    return datetime::fromQDateTime(QDateTime::currentDateTime());
}
