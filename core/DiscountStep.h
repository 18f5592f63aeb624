#pragma once

#include <cstdint>

/// One step of the growing-discount ladder (record AListNarSkid), kept in the settings file.
struct DiscountStep
{
    int32_t ID = 0;     // always 0 (not stored)
    double Summa = 0;   // threshold: a whole amount of money
    uint8_t Skidka = 0; // discount percent 0..100 above the threshold
    uint8_t Izm = 0;    // 1 after add or edit (memory only)

    bool operator==(const DiscountStep &) const = default;
};
