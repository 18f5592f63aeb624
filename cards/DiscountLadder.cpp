#include "cards/DiscountLadder.h"

namespace discount {

uint8_t ladderPercent(const QList<DiscountStep> &ladder, double paidSum, uint8_t currentPercent)
{
    uint8_t percent = currentPercent;
    for (const DiscountStep &step : ladder) {
        if (step.Summa < paidSum)
            percent = step.Skidka;
    }
    return percent;
}

} // namespace discount
