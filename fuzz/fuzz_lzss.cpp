// Arbitrary bytes as a stream for the decoder (it must stay inside its buffers), and
// the same bytes compressed at a level taken from the first byte must come back unchanged
// and be, byte for byte, what the straightforward reference compressor writes.
#include "LzssReference.h"
#include "storage/Lzss.h"

#include <cstdlib>
#include <cstring>
#include <vector>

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
    std::vector<uint8_t> reference;
    const int referenceResult = lzssref::compress(reinterpret_cast<const uint8_t *>(plain.constData()),
                                                  uint32_t(plain.size()), level, reference);
    if ((referenceResult == 0) != stream.has_value())
        std::abort();
    if (!stream)
        return 0;
    if (QByteArray(reinterpret_cast<const char *>(reference.data()), qsizetype(reference.size())) != *stream)
        std::abort();
    if (stream->size() >= plain.size() || stream->size() % 2 != 0)
        std::abort();
    const auto back = lzss::decompress(*stream);
    if (!back || *back != plain)
        std::abort();
    return 0;
}
