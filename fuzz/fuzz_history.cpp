// Arbitrary bytes into the order history reader. The first byte chooses the input:
// even, the rest is a plain image; odd, it is a whole Istr.v17 stream for the codec
// first. A history that reads must be written and read back to the same image; one
// that does not must leave the target as it was.
#include "cashdesk/HistoryFile.h"
#include "storage/Lzss.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QByteArray plainImage = input;
    if (data[0] & 1) {
        auto decoded = lzss::decompress(input, 1u << 20);
        if (!decoded)
            return 0;
        plainImage = std::move(*decoded);
    }

    History h;
    h.invoiceCounter = -12345;
    if (!parseHistoryImage(plainImage, h)) {
        if (h.invoiceCounter != -12345 || !h.orders.isEmpty() || !h.cashDays.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray built = buildHistoryImage(h);
    History again;
    if (!parseHistoryImage(built, again) || again.orders.size() != h.orders.size() ||
        again.cashDays.size() != h.cashDays.size())
        std::abort();
    if (buildHistoryImage(again) != built)
        std::abort();
    return 0;
}
