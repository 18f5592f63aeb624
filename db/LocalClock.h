#pragma once

#include "db/ProgramClock.h"

/// The computer's own clock.
class LocalClock : public ProgramClock
{
public:
    double TekVremya() const override;
};
