// Arbitrary bytes as a stream for the decoder (it must stay inside its buffers), and
// the same bytes compressed at a level taken from the first byte must come back unchanged.
#include "storage/Lzss.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // as a stream: any outcome but a crash is fine; the declared size is kept small
    if (auto plain = lzss::decompress(input, 1u << 20))
        (void)plain->size();

    // as a plain image: level from the first byte (5 = "any other")
    if (size < 1)
        return 0;
    const int level = data[0] % 6;
    const QByteArray plain = input.mid(1);
    const auto stream = lzss::compress(plain, level);
    if (!stream)
        return 0;
    if (stream->size() >= plain.size() || stream->size() % 2 != 0)
        std::abort();
    const auto back = lzss::decompress(*stream);
    if (!back || *back != plain)
        std::abort();
    return 0;
}
