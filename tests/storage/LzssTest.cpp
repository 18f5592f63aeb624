#include "storage/Lzss.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

QByteArray bytesOf(const std::vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

QByteArray workedExampleInput()
{
    return QByteArray("X") + QByteArray(40, 'A');
}

} // namespace

TEST(Lzss, WorkedExampleIsBitExact)
{
    const std::vector<uint8_t> expected = {0x4C, 0x5A, 0x53, 0x53, 0x00, 0x00, 0x00, 0x29, 0x0E, 0x04,
                                           0x2C, 0x10, 0x48, 0x24, 0x18, 0x00, 0x00, 0x41, 0x80, 0x08,
                                           0x84, 0x18, 0x01, 0x99, 0x00, 0x6D, 0xC0, 0x00, 0x00, 0x00};
    const auto stream = lzss::compress(workedExampleInput(), 4);
    ASSERT_TRUE(stream.has_value());
    EXPECT_EQ(stream->toHex(' '), bytesOf(expected).toHex(' '));
    const auto plain = lzss::decompress(*stream);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, workedExampleInput());
}

#include "LzssReference.h"

TEST(Lzss, QuickMatchesReference)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        const uint32_t size = 32 + rng() % 60000;
        const int alphabet = 1 + int(rng() % 6);
        QByteArray in(qsizetype(size), Qt::Uninitialized);
        for (auto &c : in)
            c = char('a' + rng() % alphabet);
        for (int level : {0, 1, 2, 3, 4}) {
            std::vector<uint8_t> ref;
            const int r = lzssref::compress(reinterpret_cast<const uint8_t *>(in.constData()), size, level, ref);
            const auto fast = lzss::compress(in, level);
            ASSERT_EQ(r == 0, fast.has_value());
            if (fast) {
                ASSERT_EQ(*fast, bytesOf(ref)) << "round " << round << " level " << level;
                ASSERT_EQ(*lzss::decompress(*fast), in);
            }
        }
    }
}
