#pragma once

#include "core/ProgramClock.h"

/// The computer's own clock.
class LocalClock : public ProgramClock
{
public:
    double currentTime() const override;
};
