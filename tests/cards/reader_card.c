/* A card-reader library that always finds the card 04 A1 3F 00 12 80 FF. */
#include <stdint.h>

int32_t UL_Request(uint8_t mode, uint16_t *snr)
{
    static const uint16_t serial[] = {0x04, 0xA1, 0x3F, 0x00, 0x12, 0x80, 0xFF};
    if (mode != 0 || snr[0] != 32 || snr[63] != 32)
        return 7; /* the buffer must come filled with spaces */
    for (int i = 0; i < 7; ++i)
        snr[i] = serial[i];
    return 0;
}
