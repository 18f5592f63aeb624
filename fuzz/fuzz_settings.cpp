// Arbitrary bytes into the settings reader. The first byte chooses the input: even,
// the rest is a plain image; odd, it is a whole Posl.v17 stream for the codec first.
// A failed parse must leave the target as it was; settings that read must be written
// and read back to the same image.
#include "storage/Lzss.h"
#include "storage/SettingsFile.h"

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

    SettingsData s;
    s.skinIndex = -12345;
    const QSize screen(1280, 1024);
    if (!parseSettingsImage(plainImage, s, screen)) {
        if (!(s.skinIndex == -12345 && s.clients.isEmpty() && s.administrators.isEmpty()))
            std::abort();
        return 0;
    }
    // Writing changes the program's copy (cuts, font heights); the image built from it
    // must read back to settings that build the same image.
    const QByteArray built = buildSettingsImage(s);
    SettingsData again;
    if (!parseSettingsImage(built, again, screen) || again.clients.size() != s.clients.size() ||
        again.administrators.size() != s.administrators.size() || again.ladder.size() != s.ladder.size())
        std::abort();
    if (buildSettingsImage(again) != built)
        std::abort();
    return 0;
}
