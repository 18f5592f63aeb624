/* A card-reader library whose call blocks for two seconds, then finds a card;
   counts the calls so the test sees that no second call starts while one runs. */
#include <stdint.h>
#include <unistd.h>

static int g_calls;

int32_t UL_Request(uint8_t mode, uint16_t *snr)
{
    (void)mode;
    __atomic_add_fetch(&g_calls, 1, __ATOMIC_SEQ_CST);
    usleep(2000 * 1000);
    for (int i = 0; i < 7; ++i)
        snr[i] = (uint16_t)(0x10 + i);
    return 0;
}

int reader_calls(void)
{
    return __atomic_load_n(&g_calls, __ATOMIC_SEQ_CST);
}
