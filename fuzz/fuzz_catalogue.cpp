// Arbitrary bytes into the catalogue reader. The first byte chooses the input: even,
// the rest is a plain image; odd, it is a whole Igri.v17 stream for the codec first.
// Whatever is read must be written and read back to the same image.
#include "games/CatalogueFile.h"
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

    CatalogueImage image;
    if (!parseCatalogueImage(plainImage, image))
        return 0;
    const QByteArray built = buildCatalogueImage(image);
    CatalogueImage again;
    if (!parseCatalogueImage(built, again) || again.games.size() != image.games.size())
        std::abort();
    if (buildCatalogueImage(again) != built)
        std::abort();
    return 0;
}
