#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

/// LZSS compressor of the record files. The output is bit-exact with the hall's
/// existing files: a 10-byte header ("LZSS", big-endian plain size, W, M), then a
/// big-endian bit stream of literal and match tokens.
class HS_LZSS_Compress
{
public:
    HS_LZSS_Compress();
    ~HS_LZSS_Compress();
    HS_LZSS_Compress(const HS_LZSS_Compress &) = delete;
    HS_LZSS_Compress &operator=(const HS_LZSS_Compress &) = delete;

    // bCompressedData must hold at least nDataSize bytes. Returns 0 on success,
    // 1 when the data are not worth compressing (under 32 bytes, or the output
    // grows to within 16 bytes of the input).
    int Compress(const uint8_t *bData, uint8_t *bCompressedData, uint32_t nDataSize,
                 uint32_t &nCompressedSize, int nCompressionLevel);

private:
    struct State;
    State *m_state;
};

/// Decoder of the stream above. Every read is bounded by the input and every write
/// by the declared plain size; a damaged stream is reported, never followed.
class HS_LZSS_Uncompress
{
public:
    // Plain size from bytes 4..7 of the header. Returns 0, or -1 when fewer than 8
    // bytes are given.
    int GetUncompressedSize(const uint8_t *bCompressedData, uint32_t nCompressedSize,
                            uint32_t &nUncompressedSize);
    // Decodes into bData, which holds nUncompressedSize bytes (from the header).
    // Returns 0 on success, -1 when the stream is damaged or truncated.
    int Uncompress(const uint8_t *bCompressedData, uint32_t nCompressedSize, uint8_t *bData,
                   uint32_t nUncompressedSize);
};

namespace lzss {

constexpr int kRecordFileLevel = 4; // every record file is written at level 4

// Compresses a whole plain image; nullopt when the compressor reports result 1.
std::optional<QByteArray> compress(const QByteArray &plain, int level = kRecordFileLevel);

// Decodes a whole stream; nullopt when it is damaged or declares more than maxPlainSize.
std::optional<QByteArray> decompress(const QByteArray &stream, uint32_t maxPlainSize = 512u << 20);

} // namespace lzss
