// The recorder's own Microsoft Video-1 encoder, checked against FFmpeg's decoder of
// the format: flat areas exact, pictures close to their source at each quality, key
// frames where set, unchanged blocks skipped and shown as before; and the AVI files
// written with it read back by FFmpeg as Microsoft Video-1.
#include "media/Msvideo1Encoder.h"
#include "media/RecorderAviFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// A 32-bit picture (blue lowest), lines padded past the width to catch stride faults.
struct Picture
{
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    std::vector<uint8_t> bytes;

    Picture(int w, int h)
        : width(w), height(h), bytesPerLine(w * 4 + 36), bytes(size_t(bytesPerLine) * h, 0xee)
    {
    }
    uint8_t *at(int x, int y) { return bytes.data() + size_t(y) * bytesPerLine + size_t(x) * 4; }
    const uint8_t *at(int x, int y) const { return bytes.data() + size_t(y) * bytesPerLine + size_t(x) * 4; }
    void set(int x, int y, int r, int g, int b)
    {
        uint8_t *p = at(x, y);
        p[0] = uint8_t(b);
        p[1] = uint8_t(g);
        p[2] = uint8_t(r);
        p[3] = 0;
    }
    void fill(int x0, int y0, int w, int h, int r, int g, int b)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                set(x, y, r, g, b);
    }
};

// What a game screen shows: a shaded background, flat panels, thin lines, lettering
// and a photograph-like area with fine detail.
Picture screenLike(int width, int height, unsigned seed)
{
    Picture p(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.set(x, y, 40 + x * 120 / width, 30 + y * 150 / height, 90);
    for (int k = 0; k < 12; ++k) {
        const int w = 8 + int(random() % 60), h = 6 + int(random() % 40);
        const int x = int(random() % unsigned(width - w)), y = int(random() % unsigned(height - h));
        p.fill(x, y, w, h, int(random() % 256), int(random() % 256), int(random() % 256));
    }
    for (int x = 0; x < width; ++x) // a one-pixel line at an odd height
        p.set(x, height / 3 + 1, 250, 250, 250);
    for (int y = height / 2; y < height / 2 + 9; ++y) // "lettering": a dark on light pattern
        for (int x = 10; x < width / 2; ++x)
            if (((x / 2) ^ (y * 3)) % 5 == 0)
                p.set(x, y, 20, 20, 20);
    for (int y = height * 2 / 3; y < height; ++y) // photograph-like
        for (int x = width / 2; x < width; ++x) {
            const int wave = int(60 * std::sin(x * 0.21) * std::cos(y * 0.17));
            const int grain = int(random() % 13) - 6;
            p.set(x, y, std::clamp(128 + wave + grain, 0, 255), std::clamp(100 - wave / 2 + grain, 0, 255),
                  std::clamp(70 + wave / 3, 0, 255));
        }
    return p;
}

// FFmpeg's Microsoft Video-1 decoder in 16-bit mode, as players read the recordings.
class Decoder
{
public:
    Decoder(int width, int height)
    {
        m_context = avcodec_alloc_context3(avcodec_find_decoder(AV_CODEC_ID_MSVIDEO1));
        m_context->width = width;
        m_context->height = height;
        m_context->bits_per_coded_sample = 16;
        m_ok = avcodec_open2(m_context, nullptr, nullptr) == 0;
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
    }
    ~Decoder()
    {
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_context);
    }
    bool isOpen() const { return m_ok; }

    // The decoded picture as 8-bit r, g, b per pixel, top line first; empty on failure.
    std::vector<uint8_t> decode(const uint8_t *data, size_t size)
    {
        std::vector<uint8_t> rgb;
        av_new_packet(m_packet, int(size));
        std::memcpy(m_packet->data, data, size);
        const bool sent = avcodec_send_packet(m_context, m_packet) == 0;
        av_packet_unref(m_packet);
        if (!sent || avcodec_receive_frame(m_context, m_frame) != 0)
            return rgb;
        EXPECT_EQ(m_frame->format, AV_PIX_FMT_RGB555);
        rgb.reserve(size_t(m_frame->width) * size_t(m_frame->height) * 3);
        for (int y = 0; y < m_frame->height; ++y) {
            const auto *line =
                reinterpret_cast<const uint16_t *>(m_frame->data[0] + y * m_frame->linesize[0]);
            for (int x = 0; x < m_frame->width; ++x) {
                rgb.push_back(uint8_t(Msvideo1Encoder::to8Bits((line[x] >> 10) & 31)));
                rgb.push_back(uint8_t(Msvideo1Encoder::to8Bits((line[x] >> 5) & 31)));
                rgb.push_back(uint8_t(Msvideo1Encoder::to8Bits(line[x] & 31)));
            }
        }
        av_frame_unref(m_frame);
        return rgb;
    }

private:
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    bool m_ok = false;
};

struct Coded
{
    std::vector<uint8_t> bytes;
    bool key = false;
};

Coded encode(Msvideo1Encoder &encoder, const Picture &picture)
{
    Coded coded;
    coded.bytes.resize(Msvideo1Encoder::maxFrameSize(picture.width, picture.height));
    const Msvideo1Encoder::Frame frame =
        encoder.encode(picture.bytes.data(), picture.bytesPerLine, coded.bytes.data());
    EXPECT_LE(frame.size, coded.bytes.size());
    coded.bytes.resize(frame.size);
    coded.key = frame.key;
    return coded;
}

double psnr(const Picture &source, const std::vector<uint8_t> &decoded)
{
    if (decoded.size() != size_t(source.width) * size_t(source.height) * 3)
        return 0;
    double sum = 0;
    size_t i = 0;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const uint8_t *p = source.at(x, y);
            for (int c : {2, 1, 0}) {
                const double d = double(p[c]) - double(decoded[i++]);
                sum += d * d;
            }
        }
    const double mse = sum / double(decoded.size());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// The decoded pixels of a rectangle, for comparing parts of two pictures.
std::vector<uint8_t> crop(const std::vector<uint8_t> &rgb, int width, int x0, int y0, int w, int h)
{
    std::vector<uint8_t> part;
    for (int y = y0; y < y0 + h; ++y)
        part.insert(part.end(), rgb.begin() + (size_t(y) * width + x0) * 3,
                    rgb.begin() + (size_t(y) * width + x0 + w) * 3);
    return part;
}

} // namespace

TEST(RecorderMsvideo1, CodesWholeBlocksOnly)
{
    struct Case
    {
        int width, height;
        bool accepted;
    };
    for (const Case &c : {Case{1920, 1080, true}, Case{88, 72, true}, Case{4, 4, true},
                          Case{1366, 768, false}, Case{1280, 1022, false}, Case{0, 480, false}}) {
        EXPECT_EQ(Msvideo1Encoder::acceptsSize(c.width, c.height), c.accepted) << c.width << "x" << c.height;
    }
}

// Flat areas come back exactly, at any quality, in every colour the format holds -
// also red level 1, whose one-colour code would read as a skip code.
TEST(RecorderMsvideo1, FlatAreasDecodeExactly)
{
    struct Colour
    {
        int r, g, b;
    };
    const auto level = [](int l) { return Msvideo1Encoder::to8Bits(l); };
    const Colour colours[] = {{0, 0, 0},
                              {255, 255, 255},
                              {level(1), 0, 0},
                              {level(1), level(31), level(7)},
                              {level(16), level(16), level(16)},
                              {level(31), 0, level(30)},
                              {0, level(1), 0}};
    for (int quality : {10000, 9000, 0}) {
        SCOPED_TRACE(quality);
        Picture picture(8 * 4 * int(std::size(colours)), 24);
        for (size_t k = 0; k < std::size(colours); ++k)
            picture.fill(int(k) * 32, 0, 32, 24, colours[k].r, colours[k].g, colours[k].b);
        Msvideo1Encoder encoder(picture.width, picture.height, quality, 8);
        Decoder decoder(picture.width, picture.height);
        ASSERT_TRUE(decoder.isOpen());
        const Coded coded = encode(encoder, picture);
        EXPECT_DOUBLE_EQ(psnr(picture, decoder.decode(coded.bytes.data(), coded.bytes.size())), 99.0);
    }
}

// A screen-like picture stays close to its source; a lower quality gives a smaller
// frame and a larger error, never an unreadable one.
TEST(RecorderMsvideo1, PictureFollowsTheQualitySetting)
{
    struct Case
    {
        int quality;
        double leastPsnr;
    };
    const Case cases[] = {{10000, 36.0}, {9000, 32.0}, {5000, 27.0}, {0, 22.0}};
    const Picture picture = screenLike(320, 240, 7);
    double previousPsnr = 100;
    size_t previousSize = SIZE_MAX;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quality);
        Msvideo1Encoder encoder(picture.width, picture.height, c.quality, 8);
        Decoder decoder(picture.width, picture.height);
        const Coded coded = encode(encoder, picture);
        const double quality = psnr(picture, decoder.decode(coded.bytes.data(), coded.bytes.size()));
        EXPECT_GE(quality, c.leastPsnr);
        EXPECT_LE(quality, previousPsnr + 0.01);
        EXPECT_LE(coded.bytes.size(), previousSize);
        EXPECT_TRUE(coded.key);
        previousPsnr = quality;
        previousSize = coded.bytes.size();
    }
}

// Key frames come every n frames and decode on their own to the same picture as the
// whole run of frames; the frames between them are smaller. A frame whose every block
// changed is a key frame too.
TEST(RecorderMsvideo1, KeyFramesAsSet)
{
    struct Case
    {
        int keyFrameEvery;
        bool wholePictureChanges;
        std::vector<bool> keys;
    };
    const Case cases[] = {
        {3, false, {true, false, false, true, false, false, true, false}},
        {8, false, {true, false, false, false, false, false, false, false}},
        {1, false, {true, true, true, true, true, true, true, true}},
        {0, false, {true, true, true, true, true, true, true, true}},
        {100, true, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyFrameEvery);
        Picture picture = screenLike(160, 120, 3);
        Msvideo1Encoder encoder(picture.width, picture.height, 9000, c.keyFrameEvery);
        Decoder run(picture.width, picture.height);
        size_t keySize = 0;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            picture.fill(10 + int(i) * 9, 20, 7, 7, 250, 40, 40); // a small thing moving
            if (c.wholePictureChanges)                            // every pixel's blue a step up or down
                for (int y = 0; y < picture.height; ++y)
                    for (int x = 0; x < picture.width; ++x)
                        picture.at(x, y)[0] ^= 1;
            const Coded coded = encode(encoder, picture);
            EXPECT_EQ(coded.key, c.keys[i]) << "frame " << i;
            const std::vector<uint8_t> shown = run.decode(coded.bytes.data(), coded.bytes.size());
            EXPECT_GT(psnr(picture, shown), 30.0) << "frame " << i;
            if (coded.key) {
                Decoder alone(picture.width, picture.height);
                EXPECT_EQ(alone.decode(coded.bytes.data(), coded.bytes.size()), shown) << "frame " << i;
                keySize = coded.bytes.size();
            } else if (!c.wholePictureChanges) {
                EXPECT_LT(coded.bytes.size() * 10, keySize) << "frame " << i;
            }
        }
    }
}

// Blocks equal to the previous picture's are skipped (runs longer than one skip code
// holds included) and show the previous picture; the changed ones show the new one.
TEST(RecorderMsvideo1, UnchangedBlocksShowThePreviousPicture)
{
    const Picture first = screenLike(640, 128, 11); // 5120 blocks: several skip codes
    Picture second = first;
    second.fill(301, 57, 10, 6, 0, 200, 255); // 4 × 3 blocks touched
    Msvideo1Encoder encoder(first.width, first.height, 9000, 100);
    Decoder decoder(first.width, first.height);
    const Coded one = encode(encoder, first);
    const std::vector<uint8_t> shownFirst = decoder.decode(one.bytes.data(), one.bytes.size());
    const Coded two = encode(encoder, second);
    const std::vector<uint8_t> shownSecond = decoder.decode(two.bytes.data(), two.bytes.size());
    EXPECT_FALSE(two.key);
    EXPECT_LE(two.bytes.size(), size_t(12 * 18 + 8 * 2 + 2));

    // The second picture coded on its own: the same blocks, so the same pixels.
    Msvideo1Encoder alone(first.width, first.height, 9000, 1);
    Decoder aloneDecoder(first.width, first.height);
    const Coded whole = encode(alone, second);
    EXPECT_EQ(shownSecond, aloneDecoder.decode(whole.bytes.data(), whole.bytes.size()));
    EXPECT_EQ(crop(shownSecond, first.width, 0, 0, 640, 56), crop(shownFirst, first.width, 0, 0, 640, 56));
    EXPECT_NE(crop(shownSecond, first.width, 300, 56, 12, 8), crop(shownFirst, first.width, 300, 56, 12, 8));

    // The same picture again: nothing but skip codes and the end mark.
    const Coded three = encode(encoder, second);
    EXPECT_EQ(three.bytes.size(), size_t(6 * 2 + 2)); // 5120 blocks = 5 × 1023 + 5
    EXPECT_EQ(decoder.decode(three.bytes.data(), three.bytes.size()), shownSecond);
}

// A run of skipped blocks within one line of blocks longer than one skip code holds.
TEST(RecorderMsvideo1, LongSkipRunWithinALineOfBlocks)
{
    Picture first(4400, 8); // 1100 blocks a line
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            first.set(x, y, x % 256, (x / 3 + y * 20) % 256, x % 7 == 0 ? 255 : 0);
    Picture second = first;
    second.set(4398, 1, 255, 0, 255); // the last block coded: the top line's last
    Msvideo1Encoder encoder(first.width, first.height, 9000, 100);
    Decoder decoder(first.width, first.height);
    const Coded one = encode(encoder, first);
    decoder.decode(one.bytes.data(), one.bytes.size());
    const Coded two = encode(encoder, second);
    EXPECT_FALSE(two.key);
    Msvideo1Encoder alone(first.width, first.height, 9000, 1);
    Decoder aloneDecoder(first.width, first.height);
    const Coded whole = encode(alone, second);
    EXPECT_EQ(decoder.decode(two.bytes.data(), two.bytes.size()),
              aloneDecoder.decode(whole.bytes.data(), whole.bytes.size()));
}

// The AVI file: Microsoft Video-1 with 16 bits a pixel under the code FFmpeg's own
// encoder gets, key frames indexed as set, frames at their numbers, pictures intact.
TEST(RecorderMsvideo1, AviFileReadsBackAsMicrosoftVideo1)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("film.avi"));
    const int width = 320, height = 240;
    RecorderAviFile file;
    ASSERT_EQ(file.open(path, {QStringLiteral("msvideo1"), width, height, 10, 9000, 4}, std::nullopt),
              RecorderAviFile::Status::Ok);
    std::vector<Picture> pictures;
    const std::vector<int64_t> numbers = {0, 1, 2, 5, 6, 7, 8, 9}; // 3 and 4 jumped over
    for (size_t i = 0; i < numbers.size(); ++i) {
        Picture picture = screenLike(width, height, 5);
        picture.fill(20 + int(i) * 30, 100, 25, 25, 255, 255, 0);
        ASSERT_EQ(file.writeFrame(picture.bytes.data(), picture.bytesPerLine, numbers[i]),
                  RecorderAviFile::Status::Ok);
        pictures.push_back(std::move(picture));
    }
    ASSERT_EQ(file.finish(), RecorderAviFile::Status::Ok);

    AVFormatContext *format = nullptr;
    const QByteArray name = path.toLocal8Bit();
    ASSERT_EQ(avformat_open_input(&format, name.constData(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    ASSERT_EQ(format->nb_streams, 1u);
    const AVCodecParameters *par = format->streams[0]->codecpar;
    EXPECT_EQ(par->codec_id, AV_CODEC_ID_MSVIDEO1);
    EXPECT_EQ(par->bits_per_coded_sample, 16);
    const AVCodecTag *const riffTags[] = {avformat_get_riff_video_tags(), nullptr};
    EXPECT_EQ(par->codec_tag, av_codec_get_tag(riffTags, AV_CODEC_ID_MSVIDEO1));
    const char tag[5] = {char(par->codec_tag), char(par->codec_tag >> 8), char(par->codec_tag >> 16),
                         char(par->codec_tag >> 24), 0};
    EXPECT_TRUE(QByteArray(tag) == "MSVC" || QByteArray(tag) == "CRAM") << tag;

    Decoder decoder(width, height);
    AVPacket *packet = av_packet_alloc();
    size_t next = 0;
    std::vector<int64_t> keys;
    while (av_read_frame(format, packet) == 0) {
        if (packet->size > 0) { // positions jumped over are empty chunks
            EXPECT_LT(next, numbers.size());
            if (next < numbers.size()) {
                EXPECT_EQ(packet->pts, numbers[next]);
                if (packet->flags & AV_PKT_FLAG_KEY)
                    keys.push_back(packet->pts);
                EXPECT_GT(psnr(pictures[next], decoder.decode(packet->data, size_t(packet->size))), 30.0)
                    << "frame " << numbers[next];
            }
            ++next;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    EXPECT_EQ(next, numbers.size());
    EXPECT_EQ(keys, (std::vector<int64_t>{0, 6})); // the 1st and 5th frame coded
}
