#include "storage/Lzss.h"

#include "LzssReference.h"
#include "storage/PlainImage.h"

#include <QString>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

const uint8_t *bytesOf(const QByteArray &a)
{
    return reinterpret_cast<const uint8_t *>(a.constData());
}

QByteArray fromVector(const std::vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

QByteArray referenceStream(const QByteArray &in, int level, int &result)
{
    std::vector<uint8_t> out;
    result = lzssref::compress(bytesOf(in), uint32_t(in.size()), level, out);
    return fromVector(out);
}

// Record-like plain image: orders with Russian names in counted UTF-16 strings.
QByteArray recordImage(int orders, uint32_t seed)
{
    std::mt19937 rng(seed);
    const QStringList names = {"Иванов И. И.", "Смирнова О.", "Кузнецов А. П.", "", "Попова Е.", "Орлов В."};
    const QStringList games = {"Гонки на выживание", "Футбол 2024", "Аэрохоккей", "Тир",
                               "Квест «Побег из замка»"};
    plain::Writer w;
    w.tag();
    w.dbl(1234.5);
    w.int32(orders - 1);
    for (int k = 0; k < orders; ++k) {
        w.int32(k + 1);
        w.text(rng() % 4 == 0 ? QString::number(7700000000ull + rng() % 500) : QString(), 29);
        w.text(names.at(int(rng() % uint32_t(names.size()))), 149);
        w.dbl(45200.0 + k * 0.013);
        w.dbl(double(50 * (1 + rng() % 10)));
        w.byte(uint8_t(rng() % 3 * 5));
        w.text(games.at(int(rng() % uint32_t(games.size()))), 149);
        w.int32(int(5 * (1 + rng() % 6)));
    }
    w.trailer();
    return w.take();
}

QByteArray randomBytes(uint32_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    QByteArray a(qsizetype(size), Qt::Uninitialized);
    for (auto &c : a)
        c = char(rng());
    return a;
}

// Text over a small alphabet: many real matches and hash collisions.
QByteArray smallAlphabet(uint32_t size, int letters, uint32_t seed)
{
    std::mt19937 rng(seed);
    QByteArray a(qsizetype(size), Qt::Uninitialized);
    for (auto &c : a)
        c = char('a' + rng() % uint32_t(letters));
    return a;
}

// A short pattern repeated with rare changes: full chains whose oldest node keeps
// being overwritten in place, and long runs of zeros as in string fillers.
QByteArray repetitive(uint32_t size, uint32_t period, uint32_t seed)
{
    std::mt19937 rng(seed);
    QByteArray pattern(qsizetype(period), Qt::Uninitialized);
    for (auto &c : pattern)
        c = char(rng() % 4 == 0 ? 0 : 'A' + rng() % 3);
    QByteArray a(qsizetype(size), Qt::Uninitialized);
    for (uint32_t k = 0; k < size; ++k) {
        if (rng() % 500 == 0)
            pattern[qsizetype(rng() % period)] = char(rng());
        a[qsizetype(k)] = (k / 4096) % 3 == 1 ? '\0' : pattern[qsizetype(k % period)];
    }
    return a;
}

// Runs of one byte (a few values, zero most often) of 1 to 300 bytes: full chains
// that take many positions in a row, and matches that end inside a run.
QByteArray byteRuns(uint32_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    QByteArray a;
    while (uint32_t(a.size()) < size) {
        const char byte = rng() % 2 == 0 ? '\0' : char("AB\x04"[rng() % 3]);
        a.append(qsizetype(1 + rng() % 300), byte);
    }
    a.truncate(qsizetype(size));
    return a;
}

constexpr int kAllLevels[] = {1, 2, 3, 4, 0}; // 0 stands for "any other"

QByteArray workedExampleInput()
{
    return QByteArray("X") + QByteArray(40, 'A');
}

} // namespace

TEST(Lzss, WorkedExampleIsBitExact)
{
    const QByteArray expected =
        QByteArray::fromHex("4C5A5353000000290E042C10482418000041800884180199006DC0000000");
    const auto stream = lzss::compress(workedExampleInput(), 4);
    ASSERT_TRUE(stream.has_value());
    EXPECT_EQ(stream->toHex(), expected.toHex());
    int result = -1;
    EXPECT_EQ(referenceStream(workedExampleInput(), 4, result).toHex(), expected.toHex());
    EXPECT_EQ(result, 0);
    const auto plain = lzss::decompress(expected);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, workedExampleInput());
}

// Streams of the reference compressor, kept as fixed bytes so a change of either
// compressor shows. Level 0 selects the fastest setting (W = 10).
TEST(Lzss, FixedStreamsPerLevel)
{
    plain::Writer w;
    w.tag();
    w.text(QStringLiteral("Иванов И. И."), 149);
    w.int32(42);
    w.dbl(45200.5);
    w.text(QStringLiteral("Гонки на выживание"), 149);
    w.int32(10);
    w.text(QStringLiteral("Гонки на выживание"), 149);
    w.trailer();
    const QByteArray record = w.take();
    QByteArray periodic;
    for (int k = 0; k < 300; ++k)
        periodic.append(char("kiosk-hall"[k % 10] + (k % 97 == 0 ? 1 : 0)));

    struct Case
    {
        const QByteArray *input;
        int level;
        const char *hex;
    };
    const Case cases[] = {
        {&record, 0,
         "4c5a5353000000e40a0403014642e188dcc230000600832020c0083d020fa0280820580b80100cc00008000008022008022"
         "0080230000002a8064000004024e620120001386a03d020e8083887203d88a020000c8084b020da06845331c0106a048584"
         "00802200802200802200802200802200802200054020897f12fe25f802008802008802008802008cda40000000"},
        {&record, 1,
         "4c5a5353000000e40d0403014642e188dcc230000600832020c0083d020fa005010401602e0040066000040000008011001"
         "003b8aa005408049cc40240002701a80f4083a020e203901ec08a020000c8084b020da00d0814cc70041a81202e400400aa"
         "00801de00660540101025fc097f025f80200778019a0da40000000"},
        {&record, 2,
         "4c5a5353000000e40d0403014642e188dcc230000600832020c0083d020fa005010401602e0040066000040000008011200"
         "b815400c8100939880480004e03501e81074041c407203d8114040001901096041b401a102998e0083502407b6008033200"
         "430540161025fc097f025f80200ee000020da400000000"},
        {&record, 3,
         "4c5a5353000000e40e0403014642e188dcc230000600832020c0083d020fa002808200580b801000cc00008000000800890"
         "02e055005d0201273100900009c03501e81074041c403901ec0450100006404258106d0034202998e00835024048f801fe0"
         "a803a1012fe025fc04bf8093e000040da400000000"},
        {&record, 4,
         "4c5a5353000000e40e0403014642e188dcc230000600832020c0083d020fa002808200580b801000cc00008000000800890"
         "02e055005d0201273100900009c03501e81074041c403901ec0450100006404258106d0034202998e00835024048f80b5e0"
         "a80da1012fe025fc04bf814de000040da400000000"},
        {&periodic, 0,
         "4c5a53530000012c0a04361a4de73358b4d061361b0d701de08fc1bf823f06fe0d898a0dfc25f837f06fe0dfc1b33641bf8"
         "4bf047e0dfc1bf83666a80ea00000"},
        {&periodic, 1,
         "4c5a53530000012c0d04361a4de73358b4d061361b0d7003bc023f00dfc05ff021fc0ae262815fe061f806fe02ff810fe05"
         "733640aff030fc037f017fc087f02b99aa00750000000"},
        {&periodic, 2,
         "4c5a53530000012c0d04361a4de73358b4d061361b0d7003bc023f00dfc05ff021fc0ae262815fe06bf81ffe093f8277e00"
         "73364163f012fc073f017fc087f03099aa07550000000"},
        {&periodic, 4,
         "4c5a53530000012c0e04361a4de73358b4d061361b0d7001de008fc01bf805ff010fe02b898a02bfc06bf80fff024fe04ef"
         "c0b133640bbf819ff038fe076fc101f822a66a823ea000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.input->size() << " bytes");
        const auto stream = lzss::compress(*c.input, c.level);
        ASSERT_TRUE(stream.has_value());
        EXPECT_EQ(stream->toHex(), QByteArray(c.hex));
        EXPECT_EQ(lzss::decompress(*stream), *c.input);
    }
}

TEST(Lzss, RoundTripsAtEveryLevel)
{
    const QByteArray text = QByteArray("Игровой зал: касса, оплата, возврат. ").repeated(40) +
                            "The hall keeps its records in compressed files.";
    const QByteArray inputs[] = {text, repetitive(50000, 37, 1), recordImage(300, 2), recordImage(8000, 3)};
    ASSERT_GE(inputs[3].size(), 1000000); // a realistic 1 MB image
    for (const QByteArray &in : inputs) {
        for (int level : kAllLevels) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << in.size() << " bytes");
            const auto stream = lzss::compress(in, level);
            ASSERT_TRUE(stream.has_value());
            EXPECT_LT(stream->size(), in.size() / 2);
            EXPECT_EQ(lzss::decompress(*stream), in);
        }
    }
}

// The header carries W and M; the reader takes them from there.
TEST(Lzss, HeaderCarriesTheLevelsParameters)
{
    const QByteArray in = recordImage(200, 4);
    const struct
    {
        int level;
        uint8_t windowBits;
    } cases[] = {{1, 13}, {2, 13}, {3, 14}, {4, 14}, {0, 10}, {5, 10}, {-3, 10}, {99, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        const auto stream = lzss::compress(in, c.level);
        ASSERT_TRUE(stream.has_value());
        EXPECT_EQ(stream->left(4), QByteArray("LZSS"));
        EXPECT_EQ(qFromBigEndian<uint32_t>(stream->constData() + 4), uint32_t(in.size()));
        EXPECT_EQ(uint8_t(stream->at(8)), c.windowBits);
        EXPECT_EQ(stream->at(9), 4);
        EXPECT_EQ(stream->size() % 2, 0);
        EXPECT_EQ(lzss::decompress(*stream), in);
    }
}

TEST(Lzss, NotWorthCompressing)
{
    HS_LZSS_Compress codec;
    const QByteArray cases[] = {QByteArray(31, 'A'), randomBytes(100000, 5), randomBytes(32, 6),
                                QByteArray(32, '\0')};
    for (const QByteArray &in : cases) {
        SCOPED_TRACE(in.size());
        // the output area is exactly as large as the input; guard bytes after it
        std::vector<uint8_t> out(size_t(in.size()) + 64, 0xEE);
        uint32_t written = 12345;
        EXPECT_EQ(codec.Compress(bytesOf(in), out.data(), uint32_t(in.size()), written, 4), 1);
        for (size_t k = size_t(in.size()); k < out.size(); ++k)
            ASSERT_EQ(out[k], 0xEE) << "written past the output area at " << k;
        EXPECT_FALSE(lzss::compress(in, 4).has_value());
    }
    // 32 bytes that compress well enough are accepted
    const QByteArray small = QByteArray("0123456789abcdef").repeated(4);
    std::vector<uint8_t> out(size_t(small.size()) + 64, 0xEE);
    uint32_t written = 0;
    EXPECT_EQ(codec.Compress(bytesOf(small), out.data(), uint32_t(small.size()), written, 4), 0);
    EXPECT_LE(written, uint32_t(small.size()) - 16 + 10);
    EXPECT_EQ(out[size_t(small.size())], 0xEE);
}

// The fast compressor must write exactly the reference's bytes, and fail exactly when
// it fails: inputs longer than the window (pruning), full chains (cap and in-place
// overwrite), hash collisions, and inputs that turn incompressible part-way.
TEST(Lzss, FastCompressorMatchesReference)
{
    std::mt19937 rng(17);
    std::vector<QByteArray> inputs;
    for (int k = 0; k < 6; ++k)
        inputs.push_back(smallAlphabet(32 + rng() % 40000, 1 + int(rng() % 8), rng()));
    inputs.push_back(smallAlphabet(70000, 16, 7)); // 4096 triples over 4096 chains
    for (uint32_t period : {1u, 2u, 3u, 7u, 18u, 19u, 64u, 300u})
        inputs.push_back(repetitive(20000 + rng() % 30000, period, rng()));
    inputs.push_back(recordImage(120, 8));
    inputs.push_back(recordImage(700, 9));      // about 170 KB
    inputs.push_back(QByteArray(100000, '\0')); // one full chain taking every position
    inputs.push_back(byteRuns(120000, 18));     // runs of one byte, across the blocks of hashes
    inputs.push_back(randomBytes(3000, 10) + QByteArray(3000, 'x'));
    inputs.push_back(QByteArray(3000, 'x') + randomBytes(3000, 11));
    // a compressible head and a random tail: the output ends up on either side of
    // "within 16 bytes of the input", which is checked before every token
    for (uint32_t size = 32; size < 400; size += 7) {
        for (uint32_t head = size / 4; head < size; head += 3)
            inputs.push_back(QByteArray(qsizetype(head), 'z') + randomBytes(size - head, size * 1000 + head));
    }
    int refused = 0;
    for (const QByteArray &in : inputs) {
        for (int level : kAllLevels) {
            int result = -1;
            const QByteArray expected = referenceStream(in, level, result);
            const auto fast = lzss::compress(in, level);
            ASSERT_EQ(fast.has_value(), result == 0) << "level " << level << ", " << in.size() << " bytes";
            if (!fast) {
                ++refused;
                continue;
            }
            ASSERT_EQ(*fast, expected) << "level " << level << ", " << in.size() << " bytes";
            ASSERT_EQ(lzss::decompress(*fast), in);
        }
    }
    EXPECT_GT(refused, 100); // both outcomes were exercised
}

TEST(Lzss, TruncatedStreamsFailOrDecodeCorrectly)
{
    const QByteArray in = recordImage(40, 12);
    const QByteArray stream = *lzss::compress(in, 4);
    for (qsizetype len = 0; len < stream.size(); ++len) {
        const auto plain = lzss::decompress(stream.left(len));
        // the end padding is never read, so the last few bytes may go missing
        if (plain) {
            EXPECT_EQ(*plain, in) << len;
        }
        if (len < stream.size() - 6) {
            EXPECT_FALSE(plain.has_value()) << len;
        }
    }
}

TEST(Lzss, DamagedStreamsAreRefused)
{
    const QByteArray good = *lzss::compress(workedExampleInput(), 4);
    auto patched = [&good](int offset, QByteArray bytes) {
        QByteArray s = good;
        s.replace(offset, bytes.size(), bytes);
        return s;
    };
    const struct
    {
        const char *what;
        QByteArray stream;
        uint32_t limit;
    } cases[] = {
        {"declared size above the limit", good, 40},
        {"declared size far beyond what the stream can hold", patched(4, QByteArray::fromHex("00100000")),
         512u << 20},
        {"window bits 0", patched(8, QByteArray::fromHex("00")), 512u << 20},
        {"window bits 17", patched(8, QByteArray::fromHex("11")), 512u << 20},
        {"window bits 255", patched(8, QByteArray::fromHex("FF")), 512u << 20},
        {"match bits 0", patched(9, QByteArray::fromHex("00")), 512u << 20},
        {"match bits 200", patched(9, QByteArray::fromHex("C8")), 512u << 20},
        // first token a match of distance 3 at output 0
        {"distance before the start", patched(10, QByteArray::fromHex("8000")), 512u << 20},
        {"header only", good.left(10), 512u << 20},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(lzss::decompress(c.stream, c.limit).has_value()) << c.what;

    HS_LZSS_Uncompress codec;
    uint32_t size = 7;
    EXPECT_EQ(codec.GetUncompressedSize(bytesOf(good), 7, size), -1);
    EXPECT_EQ(codec.GetUncompressedSize(bytesOf(good), uint32_t(good.size()), size), 0);
    EXPECT_EQ(size, 41u);
    // a match running past the declared size
    std::vector<uint8_t> out(40);
    QByteArray shorter = patched(4, QByteArray::fromHex("00000028"));
    EXPECT_EQ(codec.Uncompress(bytesOf(shorter), uint32_t(shorter.size()), out.data(), 40), -1);
}

// Flipped bits anywhere: the decoder must stay inside its buffers (the sanitizer
// builds and the fuzzer check that) and report the declared size or nothing.
TEST(Lzss, CorruptedStreamsNeverOverrun)
{
    const QByteArray in = recordImage(60, 13);
    const QByteArray stream = *lzss::compress(in, 4);
    std::mt19937 rng(14);
    for (int round = 0; round < 2000; ++round) {
        QByteArray s = stream;
        for (int flips = 1 + int(rng() % 3); flips > 0; --flips)
            s[qsizetype(rng() % uint32_t(s.size()))] ^= char(1u << (rng() % 8));
        const auto plain = lzss::decompress(s);
        if (plain) {
            EXPECT_EQ(uint32_t(plain->size()), qFromBigEndian<uint32_t>(s.constData() + 4));
        }
    }
}
