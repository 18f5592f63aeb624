/* A card-reader library whose reader never has a card (or fails). */
#include <stdint.h>

int32_t UL_Request(uint8_t mode, uint16_t *snr)
{
    (void)mode;
    snr[0] = 0xFFFF; /* garbage in the buffer must not count */
    return -1;
}
