#pragma once

#include "core/DateTime.h"

/// The program clock: the local clock, or the database server's time in server mode.
/// Date-times are days since 30 December 1899 with the time of day as the fraction.
class ProgramClock
{
public:
    virtual ~ProgramClock() = default;
    virtual double currentTime() const = 0; // current program time (TekVremya)
};

/// A clock that tests set by hand.
class ManualClock : public ProgramClock
{
public:
    explicit ManualClock(double now = 0) : m_now(now) {}
    double currentTime() const override { return m_now; }
    void set(double now) { m_now = now; }
    void advanceSeconds(double s) { m_now += s / 86400.0; }

private:
    double m_now;
};
