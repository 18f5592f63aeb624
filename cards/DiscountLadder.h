#pragma once

#include "core/DiscountStep.h"

#include <QList>
#include <cstdint>

namespace discount {

// The growing discount: walks the ladder in list order and takes the percent of the
// last step whose threshold is strictly below `paidSum` (the holder's Summa); keeps
// `currentPercent` when no step is below it.
uint8_t ladderPercent(const QList<DiscountStep> &ladder, double paidSum, uint8_t currentPercent);

} // namespace discount
