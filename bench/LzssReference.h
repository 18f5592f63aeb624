#pragma once

#include <cstdint>
#include <vector>

namespace lzssref {

/// A plain rendering of the record-file compressor: heap chain nodes walked one by
/// one, a 32-bit bit accumulator. Slow on purpose; it is the baseline the fast
/// compressor is measured and checked against. Returns 0 (out holds the stream) or 1.
int compress(const uint8_t *data, uint32_t size, int level, std::vector<uint8_t> &out);

} // namespace lzssref
