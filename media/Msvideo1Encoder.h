#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The recorder's own Microsoft Video-1 encoder (16-bit mode, RGB555), fast enough to
/// film a whole screen at 10 frames a second on a fraction of a core. The picture is
/// cut into 4 × 4 blocks, coded from the bottom line of blocks up: a block equal to the
/// one of the previous picture is skipped; any other one becomes one colour, two
/// colours with a 16-bit mask, or four 2 × 2 quarters of two colours each, whichever is
/// the first within the error the quality allows. Two colours are split by brightness
/// (above or below the middle of the darkest and brightest pixel), each the mean of its
/// pixels. A key frame codes every block.
class Msvideo1Encoder
{
public:
    struct Frame
    {
        size_t size = 0;  // bytes written to the output
        bool key = false; // codes every block
    };

    // quality 0..10000 (10000: the smallest error), a key frame every keyFrameEvery
    // frames (1 or less: every frame).
    Msvideo1Encoder(int width, int height, int quality, int keyFrameEvery);

    // The format codes only whole blocks.
    static bool acceptsSize(int width, int height);
    // The most bytes one frame of this size takes.
    static size_t maxFrameSize(int width, int height);

    // Codes a picture of 32-bit pixels (blue lowest, top line first) into out, which
    // holds at least maxFrameSize() bytes.
    Frame encode(const uint8_t *pixels, int bytesPerLine, uint8_t *out);

    // The 5-bit level nearest to an 8-bit one, as decoders widen it back.
    static int to5Bits(int value8);
    // A 5-bit level widened to 8 bits as decoders do it.
    static int to8Bits(int value5) { return (value5 << 3) | (value5 >> 2); }

private:
    struct Pixel;
    uint8_t *codeBlock(const uint8_t *topLeft, int bytesPerLine, uint8_t *out) const;

    int m_width;
    int m_height;
    int m_blockErrorLimit; // sum of squared 8-bit errors over a block's 48 values
    int m_keyFrameEvery;
    int64_t m_frames = 0;
    std::vector<uint8_t> m_previous; // the last picture coded, 4 bytes a pixel
};
