#pragma once

#include <cstdint>

/// Something that reads a card's serial into the reader buffer of 64 UTF-16 code units
/// (already filled with spaces): the card-reader library's UL_Request, or a PC/SC
/// reader. Called off the UI thread, one call at a time.
class SerialSource
{
public:
    virtual ~SerialSource() = default;
    // 0: a card was read and its serial is in buffer; anything else: no card.
    virtual int32_t request(char16_t *buffer) = 0;
};
