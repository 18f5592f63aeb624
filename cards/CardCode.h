#pragma once

#include <QString>
#include <cstddef>

namespace cardcode {

inline constexpr std::size_t kSerialUnits = 64;    // the reader's buffer, in UTF-16 code units
inline constexpr std::size_t kSerialCodeUnits = 7; // units that make the card code
inline constexpr int kMinimumDigits = 4;           // a stored card code has at least this many digits

// The card code of a reader's serial (KodIzSerial): the first seven code units as
// upper-case hexadecimal of at least two digits each, every letter A..Z replaced by
// its distance from A, digits only.
QString fromSerial(const char16_t *buffer, std::size_t units = kSerialUnits);

} // namespace cardcode
