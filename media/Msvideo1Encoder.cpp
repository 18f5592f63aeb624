#include "media/Msvideo1Encoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A skip code carries 1..1023 blocks: 0x8400 + count.
constexpr int SkipCode = 0x8400;
constexpr int MostSkips = 0x3ff;
// Eight-colour blocks mark their first colour with the top bit.
constexpr int EightColours = 0x8000;

const std::array<uint8_t, 256> &levels5()
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int v = 0; v < 256; ++v) {
            int best = 0;
            for (int c = 1; c < 32; ++c) {
                if (std::abs(Msvideo1Encoder::to8Bits(c) - v) < std::abs(Msvideo1Encoder::to8Bits(best) - v))
                    best = c;
            }
            t[size_t(v)] = uint8_t(best);
        }
        return t;
    }();
    return table;
}

uint8_t *put16(uint8_t *out, int value)
{
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    return out + 2;
}

uint8_t *putSkips(uint8_t *out, int count)
{
    return count > 0 ? put16(out, SkipCode | count) : out;
}

// A group of a block's pixels and the sums that give its mean and its error.
struct Sums
{
    int n = 0;
    int r = 0, g = 0, b = 0;
    int rr = 0, gg = 0, bb = 0;

    void add(int red, int green, int blue)
    {
        ++n;
        r += red;
        g += green;
        b += blue;
        rr += red * red;
        gg += green * green;
        bb += blue * blue;
    }
    // Sum of the squared distances to the mean.
    int error() const
    {
        if (n == 0)
            return 0;
        return (n * (rr + gg + bb) - r * r - g * g - b * b) / n;
    }
    int rgb555() const
    {
        if (n == 0)
            return 0;
        const int half = n / 2;
        const auto &to5 = levels5();
        return (to5[size_t((r + half) / n)] << 10) | (to5[size_t((g + half) / n)] << 5) |
               to5[size_t((b + half) / n)];
    }
};

} // namespace

struct Msvideo1Encoder::Pixel
{
    int r, g, b, luma;
};

Msvideo1Encoder::Msvideo1Encoder(int width, int height, int quality, int keyFrameEvery)
    : m_width(width), m_height(height), m_keyFrameEvery(keyFrameEvery)
{
    // Quality 10000 allows no error beyond the colour depth's; each 1000 less allows
    // a mean squared error of about 33 per colour value (a spread of ±6 of 255).
    const int perPixel = (10000 - std::clamp(quality, 0, 10000)) / 10;
    m_blockErrorLimit = 16 * perPixel;
    levels5();
}

bool Msvideo1Encoder::acceptsSize(int width, int height)
{
    return width > 0 && height > 0 && width % 4 == 0 && height % 4 == 0;
}

size_t Msvideo1Encoder::maxFrameSize(int width, int height)
{
    const size_t blocks = size_t(width / 4) * size_t(height / 4);
    return blocks * 18 + 2;
}

int Msvideo1Encoder::to5Bits(int value8)
{
    return levels5()[size_t(std::clamp(value8, 0, 255))];
}

Msvideo1Encoder::Frame Msvideo1Encoder::encode(const uint8_t *pixels, int bytesPerLine, uint8_t *out)
{
    const size_t lineBytes = size_t(m_width) * 4;
    bool key = m_previous.empty() || m_keyFrameEvery <= 1 || m_frames % m_keyFrameEvery == 0;
    if (m_previous.empty())
        m_previous.resize(lineBytes * size_t(m_height));
    const int blocksWide = m_width / 4;
    uint8_t *const start = out;
    int skips = 0;
    bool skipped = false;

    for (int blockY = m_height / 4 - 1; blockY >= 0; --blockY) {
        const uint8_t *top = pixels + size_t(blockY) * 4 * size_t(bytesPerLine);
        uint8_t *previousTop = m_previous.data() + size_t(blockY) * 4 * lineBytes;
        if (!key) {
            bool sameLines = true;
            for (int line = 0; line < 4 && sameLines; ++line)
                sameLines = std::memcmp(top + size_t(line) * size_t(bytesPerLine),
                                        previousTop + size_t(line) * lineBytes, lineBytes) == 0;
            if (sameLines) { // a whole line of blocks as before
                skipped = true;
                for (int left = blocksWide; left > 0;) {
                    const int take = std::min(left, MostSkips - skips);
                    skips += take;
                    left -= take;
                    if (skips == MostSkips) {
                        out = putSkips(out, skips);
                        skips = 0;
                    }
                }
                continue;
            }
        }
        for (int blockX = 0; blockX < blocksWide; ++blockX) {
            const uint8_t *block = top + size_t(blockX) * 16;
            uint8_t *previousBlock = previousTop + size_t(blockX) * 16;
            if (!key) {
                bool same = true;
                for (int line = 0; line < 4 && same; ++line)
                    same = std::memcmp(block + size_t(line) * size_t(bytesPerLine),
                                       previousBlock + size_t(line) * lineBytes, 16) == 0;
                if (same) {
                    skipped = true;
                    if (++skips == MostSkips) {
                        out = putSkips(out, skips);
                        skips = 0;
                    }
                    continue;
                }
            }
            out = putSkips(out, skips);
            skips = 0;
            out = codeBlock(block, bytesPerLine, out);
            for (int line = 0; line < 4; ++line)
                std::memcpy(previousBlock + size_t(line) * lineBytes,
                            block + size_t(line) * size_t(bytesPerLine), 16);
        }
    }
    out = putSkips(out, skips);
    out = put16(out, 0); // end of the picture
    ++m_frames;
    return Frame{size_t(out - start), key || !skipped};
}

uint8_t *Msvideo1Encoder::codeBlock(const uint8_t *topLeft, int bytesPerLine, uint8_t *out) const
{
    // Pixels in the order of the mask's bits: the bottom line first, left to right.
    Pixel p[16];
    Sums all;
    for (int j = 0; j < 4; ++j) {
        const uint8_t *line = topLeft + size_t(3 - j) * size_t(bytesPerLine);
        for (int i = 0; i < 4; ++i) {
            Pixel &q = p[j * 4 + i];
            q.b = line[i * 4];
            q.g = line[i * 4 + 1];
            q.r = line[i * 4 + 2];
            q.luma = 2 * q.r + 5 * q.g + q.b;
            all.add(q.r, q.g, q.b);
        }
    }

    if (all.error() <= m_blockErrorLimit) {
        const int colour = all.rgb555();
        if ((colour >> 10) != 1) // red level 1 would read as a skip code
            return put16(out, colour | 0x8000);
        out = put16(out, 0); // two equal colours instead
        out = put16(out, colour);
        return put16(out, colour);
    }

    // Splits the pixels listed in `members` at the middle brightness: bit set for the
    // bright ones, the bright colour first.
    const auto split = [&p](const int *members, int count, Sums &bright, Sums &dark) {
        int lowest = p[members[0]].luma;
        int highest = lowest;
        for (int k = 1; k < count; ++k) {
            lowest = std::min(lowest, p[members[k]].luma);
            highest = std::max(highest, p[members[k]].luma);
        }
        const int middle = (lowest + highest) / 2;
        int mask = 0;
        for (int k = 0; k < count; ++k) {
            const Pixel &q = p[members[k]];
            if (q.luma > middle) {
                bright.add(q.r, q.g, q.b);
                mask |= 1 << members[k];
            } else {
                dark.add(q.r, q.g, q.b);
            }
        }
        return mask;
    };

    static constexpr int everyPixel[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    Sums bright, dark;
    int mask = split(everyPixel, 16, bright, dark);
    if (bright.error() + dark.error() <= m_blockErrorLimit) {
        int first = bright.n ? bright.rgb555() : dark.rgb555();
        int second = dark.rgb555();
        if (mask & 0x8000) { // the last pixel must take the second colour
            std::swap(first, second);
            mask ^= 0xffff;
        }
        out = put16(out, mask);
        out = put16(out, first);
        return put16(out, second);
    }

    // Four quarters: bottom left, bottom right, top left, top right.
    static constexpr int quarters[4][4] = {{0, 1, 4, 5}, {2, 3, 6, 7}, {8, 9, 12, 13}, {10, 11, 14, 15}};
    int colours[8];
    mask = 0;
    for (int k = 0; k < 4; ++k) {
        Sums lighter, darker;
        int bits = split(quarters[k], 4, lighter, darker);
        int first = lighter.n ? lighter.rgb555() : darker.rgb555();
        int second = darker.rgb555();
        if (k == 3 && (bits & 0x8000)) {
            std::swap(first, second);
            bits ^= 0xcc00;
        }
        colours[2 * k] = first;
        colours[2 * k + 1] = second;
        mask |= bits;
    }
    out = put16(out, mask);
    out = put16(out, colours[0] | EightColours);
    for (int k = 1; k < 8; ++k)
        out = put16(out, colours[k]);
    return out;
}
