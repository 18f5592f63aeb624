#include "Lzss.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kHashSize = 4096;  // chain heads
constexpr uint32_t kMatchLenBits = 4; // M at every level
constexpr uint32_t kMaxChainLimit = 128;
constexpr uint32_t kMaxChainCap = kMaxChainLimit + 1;

// MinMatch, MaxMatch and Window as both sides derive them from W and M.
struct Derived
{
    uint32_t minMatch;
    uint32_t maxMatch;
    uint32_t window;
};

Derived derive(uint32_t w, uint32_t m)
{
    const uint32_t minMatch = std::max<uint32_t>(3, (w + m) / 9 + 1);
    return {minMatch, (1u << m) - 1 + minMatch, (1u << w) - 1 + minMatch};
}

inline uint64_t load64(const uint8_t *p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline uint32_t load32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void storeBe32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

/// Working state of one compression. The chains keep the node order of a linked list
/// (appended at the tail, oldest node overwritten in place when full) in flat arrays:
/// slot order is chain order, and a ring of slot numbers lists the slots by age.
/// Positions only grow, so the oldest node is also the one with the smallest position.
struct HS_LZSS_Compress::State
{
    uint32_t m_nDataStreamPos = 0;       // current input position
    const uint8_t *m_bData = nullptr;    // input bytes
    uint8_t *m_bCompressedData = nullptr; // output bytes
    uint32_t m_nDataSize = 0;            // input size
    uint32_t m_nCompressedSize = 0;      // bytes written so far
    uint32_t m_nWindowBits = 0;          // W
    uint32_t m_nWindowLen = 0;           // largest distance
    uint32_t m_nMatchLenBits = 0;        // M
    uint32_t m_nMatchLen = 0;            // MaxMatch
    uint32_t m_nMinMatchLen = 0;         // MinMatch
    uint32_t m_nHashChainLimit = 0;      // nodes walked before a chain counts as full

    // 64-bit bit writer; m_totalBits counts every bit written, flushed or pending.
    uint64_t m_acc = 0;
    uint32_t m_pending = 0;
    uint64_t m_totalBits = 0;
    uint32_t m_outPos = 0;

    // chains
    uint32_t m_cap = 0; // limit + 1 slots per chain
    std::unique_ptr<uint32_t[]> m_pos;  // [chain * cap + slot] position, chain order
    std::unique_ptr<uint32_t[]> m_key;  // first three bytes at that position
    std::unique_ptr<uint8_t[]> m_age;   // [chain * cap + k] slot numbers, oldest first (a ring)
    std::unique_ptr<uint16_t[]> m_count;
    std::unique_ptr<uint8_t[]> m_ageStart;

    void SetLevel(int level);
    void WriteBits(uint32_t value, uint32_t count);
    void flushAll();
    uint32_t flushedBytes() const;
    void InitHashTable();
    int CompressData();
    uint32_t hashAt(uint32_t p) const;
    uint32_t keyAt(uint32_t p) const;
    void FindMatch(uint32_t p, uint32_t &distance, uint32_t &length);
    void PruneHashChain(uint32_t h, uint32_t lowest);
    void AddToHashChain(uint32_t p);
    void FreeHashTable();
    uint32_t matchLength(uint32_t q, uint32_t p, uint32_t limit) const;
};

void HS_LZSS_Compress::State::SetLevel(int level)
{
    switch (level) {
    case 1: m_nWindowBits = 13; m_nHashChainLimit = 8; break;
    case 2: m_nWindowBits = 13; m_nHashChainLimit = 16; break;
    case 3: m_nWindowBits = 14; m_nHashChainLimit = 32; break;
    case 4: m_nWindowBits = 14; m_nHashChainLimit = 128; break;
    default: m_nWindowBits = 10; m_nHashChainLimit = 2; break;
    }
    m_nMatchLenBits = kMatchLenBits;
    const Derived d = derive(m_nWindowBits, m_nMatchLenBits);
    m_nMinMatchLen = d.minMatch;
    m_nMatchLen = d.maxMatch;
    m_nWindowLen = d.window;
}

void HS_LZSS_Compress::State::WriteBits(uint32_t value, uint32_t count)
{
    // count is at most 28 here, so up to 59 bits are ever pending
    m_acc = (m_acc << count) | (value & ((uint64_t(1) << count) - 1));
    m_pending += count;
    m_totalBits += count;
    if (m_pending >= 32) {
        m_pending -= 32;
        storeBe32(m_bCompressedData + m_outPos, uint32_t(m_acc >> m_pending));
        m_outPos += 4;
    }
}

// Bytes the 32-bit accumulator of the original writer has put out by now: it writes
// 16 bits whenever 32 are pending.
uint32_t HS_LZSS_Compress::State::flushedBytes() const
{
    return m_totalBits < 32 ? 0 : uint32_t(2 * ((m_totalBits - 16) >> 4));
}

// The final flush: the pending bits padded with zeros to the byte count the original
// writer reaches (its last four bytes hold 16..31 pending bits).
void HS_LZSS_Compress::State::flushAll()
{
    const uint32_t total = uint32_t(2 * (m_totalBits >> 4) + 2);
    const uint32_t pad = total * 8 - uint32_t(m_totalBits); // 1..16 bits
    const uint32_t bytes = (m_pending + pad) / 8;          // at most 6
    const uint64_t bits = (m_acc & ((uint64_t(1) << m_pending) - 1)) << pad;
    for (uint32_t k = 0; k < bytes; ++k)
        m_bCompressedData[m_outPos++] = uint8_t(bits >> (8 * (bytes - 1 - k)));
    m_pending = 0;
    m_nCompressedSize = total;
}

void HS_LZSS_Compress::State::InitHashTable()
{
    m_cap = m_nHashChainLimit + 1;
    m_pos = std::make_unique_for_overwrite<uint32_t[]>(size_t(kHashSize) * m_cap);
    m_key = std::make_unique_for_overwrite<uint32_t[]>(size_t(kHashSize) * m_cap);
    m_age = std::make_unique_for_overwrite<uint8_t[]>(size_t(kHashSize) * m_cap);
    m_count = std::make_unique<uint16_t[]>(kHashSize);
    m_ageStart = std::make_unique<uint8_t[]>(kHashSize);
}

void HS_LZSS_Compress::State::FreeHashTable()
{
    m_pos.reset();
    m_key.reset();
    m_age.reset();
    m_count.reset();
    m_ageStart.reset();
}

uint32_t HS_LZSS_Compress::State::hashAt(uint32_t p) const
{
    // bytes past the end count as zero
    const uint32_t a = m_bData[p];
    const uint32_t b = p + 1 < m_nDataSize ? m_bData[p + 1] : 0;
    const uint32_t c = p + 2 < m_nDataSize ? m_bData[p + 2] : 0;
    return ((((a << 4) ^ b) << 4 ^ c) * 40543u >> 4) & (kHashSize - 1);
}

// The three bytes at p (zero past the end): a node can only give a match of at least
// MinMatch (3) when its key equals the key of the searched position.
uint32_t HS_LZSS_Compress::State::keyAt(uint32_t p) const
{
    if (p + 4 <= m_nDataSize)
        return load32(m_bData + p) & 0x00FFFFFFu;
    uint32_t k = 0;
    for (uint32_t t = 0; t < 3 && p + t < m_nDataSize; ++t)
        k |= uint32_t(m_bData[p + t]) << (8 * t);
    return k;
}

// Length of the common run at q and p, at most limit (limit <= p - q and <= size - p).
uint32_t HS_LZSS_Compress::State::matchLength(uint32_t q, uint32_t p, uint32_t limit) const
{
    const uint8_t *a = m_bData + q;
    const uint8_t *b = m_bData + p;
    uint32_t n = 0;
    while (n + 8 <= limit) {
        const uint64_t x = load64(a + n) ^ load64(b + n);
        if (x != 0)
            return n + uint32_t(std::countr_zero(x) >> 3);
        n += 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

void HS_LZSS_Compress::State::PruneHashChain(uint32_t h, uint32_t lowest)
{
    const uint32_t n = m_count[h];
    if (n == 0)
        return;
    uint32_t *pos = m_pos.get() + size_t(h) * m_cap;
    uint32_t *key = m_key.get() + size_t(h) * m_cap;
    uint8_t *age = m_age.get() + size_t(h) * m_cap;
    const uint32_t start = m_ageStart[h];
    if (pos[age[start]] >= lowest)
        return; // the oldest node is still inside the window
    // drop the too-old nodes wherever they are in the chain, keeping the order of the rest
    uint8_t newSlot[kMaxChainCap];
    uint32_t kept = 0;
    for (uint32_t s = 0; s < n; ++s) {
        if (pos[s] >= lowest) {
            pos[kept] = pos[s];
            key[kept] = key[s];
            newSlot[s] = uint8_t(kept++);
        }
    }
    // the dropped nodes are the oldest ones: a prefix of the age ring
    const uint32_t dropped = n - kept;
    uint8_t ring[kMaxChainCap];
    for (uint32_t k = 0; k < kept; ++k) {
        uint32_t idx = start + dropped + k;
        if (idx >= m_cap)
            idx -= m_cap;
        ring[k] = newSlot[age[idx]];
    }
    std::memcpy(age, ring, kept);
    m_ageStart[h] = 0;
    m_count[h] = uint16_t(kept);
}

void HS_LZSS_Compress::State::FindMatch(uint32_t p, uint32_t &distance, uint32_t &length)
{
    const uint32_t lowest = p < m_nWindowLen ? 0 : p - m_nWindowLen;
    const uint32_t h = hashAt(p);
    PruneHashChain(h, lowest);

    uint32_t best = m_nMinMatchLen - 1;
    uint32_t bestDistance = 0;
    const uint32_t n = m_count[h];
    const uint32_t *pos = m_pos.get() + size_t(h) * m_cap;
    const uint32_t *key = m_key.get() + size_t(h) * m_cap;
    const uint32_t room = std::min(m_nDataSize - p, m_nMatchLen);
    if (room > best) {
        const uint32_t want = keyAt(p);
        for (uint32_t s = 0; s < n; ++s) {
            if (key[s] != want)
                continue;
            const uint32_t q = pos[s];
            const uint32_t limit = std::min(room, p - q);
            if (limit <= best || m_bData[q + best] != m_bData[p + best])
                continue;
            const uint32_t len = matchLength(q, p, limit);
            if (len > best) {
                best = len;
                bestDistance = p - q;
                if (len >= m_nMatchLen)
                    break;
            }
        }
    }
    distance = bestDistance;
    length = best;
}

void HS_LZSS_Compress::State::AddToHashChain(uint32_t p)
{
    const uint32_t h = hashAt(p);
    const size_t base = size_t(h) * m_cap;
    const uint32_t n = m_count[h];
    if (n < m_cap) {
        m_pos[base + n] = p;
        m_key[base + n] = keyAt(p);
        uint32_t idx = m_ageStart[h] + n;
        if (idx >= m_cap)
            idx -= m_cap;
        m_age[base + idx] = uint8_t(n);
        m_count[h] = uint16_t(n + 1);
        return;
    }
    // full: the oldest node takes the new position without moving in the chain
    const uint32_t start = m_ageStart[h];
    const uint32_t slot = m_age[base + start];
    m_pos[base + slot] = p;
    m_key[base + slot] = keyAt(p);
    m_ageStart[h] = uint8_t(start + 1 == m_cap ? 0 : start + 1);
}

int HS_LZSS_Compress::State::CompressData()
{
    const uint32_t size = m_nDataSize;
    const uint32_t stopAt = size - 16;
    const uint32_t minMatch = m_nMinMatchLen;
    const uint32_t w = m_nWindowBits;
    const uint32_t m = m_nMatchLenBits;
    uint32_t i = 0;
    while (i < size) {
        if (flushedBytes() >= stopAt)
            return 1;
        uint32_t d1, l1, d2 = 0, l2 = 0;
        FindMatch(i, d1, l1);
        if (i + 1 < size)
            FindMatch(i + 1, d2, l2);
        uint32_t next;
        if (d1 == 0 && d2 == 0) {
            WriteBits(m_bData[i], 9); // flag 0 and the byte
            next = i + 1;
        } else if (l1 < l2) {
            WriteBits(m_bData[i], 9);
            WriteBits((1u << (w + m)) | ((d2 - minMatch) << m) | (l2 - minMatch), 1 + w + m);
            next = i + 1 + l2;
        } else {
            WriteBits((1u << (w + m)) | ((d1 - minMatch) << m) | (l1 - minMatch), 1 + w + m);
            next = i + l1;
        }
        for (uint32_t k = i; k < next; ++k)
            AddToHashChain(k);
        i = next;
        m_nDataStreamPos = i;
    }
    return 0;
}

HS_LZSS_Compress::HS_LZSS_Compress() : m_state(new State) {}

HS_LZSS_Compress::~HS_LZSS_Compress()
{
    delete m_state;
}

int HS_LZSS_Compress::Compress(const uint8_t *bData, uint8_t *bCompressedData, uint32_t nDataSize,
                               uint32_t &nCompressedSize, int nCompressionLevel)
{
    State &s = *m_state;
    s = State();
    nCompressedSize = 0;
    if (nDataSize < 32)
        return 1;
    s.m_bData = bData;
    s.m_bCompressedData = bCompressedData;
    s.m_nDataSize = nDataSize;
    s.SetLevel(nCompressionLevel);
    s.WriteBits('L', 8);
    s.WriteBits('Z', 8);
    s.WriteBits('S', 8);
    s.WriteBits('S', 8);
    s.WriteBits(nDataSize >> 16, 16);
    s.WriteBits(nDataSize & 0xFFFF, 16);
    s.WriteBits(s.m_nWindowBits, 8);
    s.WriteBits(s.m_nMatchLenBits, 8);
    s.InitHashTable();
    const int result = s.CompressData();
    if (result != 0) {
        s.FreeHashTable();
        return 1;
    }
    s.WriteBits(0, 16);
    s.flushAll();
    s.FreeHashTable();
    nCompressedSize = s.m_nCompressedSize;
    return 0;
}

// ---------------------------------------------------------------------------------------

namespace {

/// MSB-first reader over the stream, taken as whole 16-bit units as the original
/// reader loads them; reading past the last whole unit fails.
class BitReader
{
public:
    BitReader(const uint8_t *data, uint32_t size)
        : m_data(data), m_size(size & ~1u), m_endBit(uint64_t(size & ~1u) * 8)
    {
    }

    bool has(uint32_t count) const { return m_bit + count <= m_endBit; }

    // count <= 32; the caller checked has(count)
    uint32_t read(uint32_t count)
    {
        if (count == 0)
            return 0;
        const uint64_t byte = m_bit >> 3;
        uint64_t window;
        if (byte + 8 <= m_size) {
            window = __builtin_bswap64(load64(m_data + byte));
        } else {
            window = 0;
            for (uint32_t k = 0; k < 8; ++k)
                window = (window << 8) | (byte + k < m_size ? m_data[byte + k] : 0);
        }
        const uint32_t shift = uint32_t(m_bit & 7);
        m_bit += count;
        return uint32_t((window << shift) >> (64 - count));
    }

    uint64_t bitsLeft() const { return m_endBit - m_bit; }

private:
    const uint8_t *m_data;
    uint64_t m_size;
    uint64_t m_endBit;
    uint64_t m_bit = 0;
};

constexpr uint32_t kHeaderSize = 10;

bool sensibleParams(uint32_t w, uint32_t m)
{
    // the original reader takes at most 16 bits per read, so W and M above 16 cannot
    // have been read back by it
    return w >= 1 && w <= 16 && m >= 1 && m <= 16;
}

} // namespace

int HS_LZSS_Uncompress::GetUncompressedSize(const uint8_t *bCompressedData, uint32_t nCompressedSize,
                                            uint32_t &nUncompressedSize)
{
    nUncompressedSize = 0;
    if (bCompressedData == nullptr || nCompressedSize < 8)
        return -1;
    const uint8_t *p = bCompressedData + 4;
    nUncompressedSize = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    return 0;
}

int HS_LZSS_Uncompress::Uncompress(const uint8_t *bCompressedData, uint32_t nCompressedSize, uint8_t *bData,
                                   uint32_t nUncompressedSize)
{
    if (bCompressedData == nullptr || nCompressedSize < kHeaderSize)
        return -1;
    uint32_t declared = 0;
    GetUncompressedSize(bCompressedData, nCompressedSize, declared);
    if (declared != nUncompressedSize || (declared > 0 && bData == nullptr))
        return -1;
    BitReader in(bCompressedData, nCompressedSize);
    in.read(32); // signature, not checked
    in.read(32); // size, taken above
    const uint32_t w = in.read(8);
    const uint32_t m = in.read(8);
    if (!sensibleParams(w, m))
        return -1;
    const Derived d = derive(w, m);
    const uint32_t matchBits = w + m;
    const uint32_t size = nUncompressedSize;
    uint32_t out = 0;
    while (out < size) {
        if (!in.has(1))
            return -1;
        if (in.read(1) == 0) {
            if (!in.has(8))
                return -1;
            bData[out++] = uint8_t(in.read(8));
            continue;
        }
        if (!in.has(matchBits))
            return -1;
        const uint32_t code = in.read(matchBits);
        const uint32_t distance = (code >> m) + d.minMatch;
        const uint32_t length = (code & ((1u << m) - 1)) + d.minMatch;
        if (distance > out || length > size - out)
            return -1; // reaches before the start, or past the declared size
        uint8_t *dst = bData + out;
        const uint8_t *src = dst - distance;
        if (distance >= 8 && length <= 24 && size - out >= 24) {
            // three word copies; each reads only bytes already written
            std::memcpy(dst, src, 8);
            std::memcpy(dst + 8, src + 8, 8);
            std::memcpy(dst + 16, src + 16, 8);
        } else {
            for (uint32_t k = 0; k < length; ++k)
                dst[k] = src[k];
        }
        out += length;
    }
    return 0;
}

namespace lzss {

std::optional<QByteArray> compress(const QByteArray &plain, int level)
{
    const uint32_t size = uint32_t(plain.size());
    if (size < 32)
        return std::nullopt;
    QByteArray out(plain.size(), Qt::Uninitialized);
    uint32_t written = 0;
    HS_LZSS_Compress codec;
    if (codec.Compress(reinterpret_cast<const uint8_t *>(plain.constData()),
                       reinterpret_cast<uint8_t *>(out.data()), size, written, level) != 0)
        return std::nullopt;
    out.truncate(qsizetype(written));
    return out;
}

std::optional<QByteArray> decompress(const QByteArray &stream, uint32_t maxPlainSize)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(stream.constData());
    const uint32_t streamSize = uint32_t(std::min<qsizetype>(stream.size(), UINT32_MAX));
    if (streamSize < kHeaderSize)
        return std::nullopt;
    HS_LZSS_Uncompress codec;
    uint32_t size = 0;
    codec.GetUncompressedSize(bytes, streamSize, size);
    const uint32_t w = bytes[8];
    const uint32_t m = bytes[9];
    if (size > maxPlainSize || !sensibleParams(w, m))
        return std::nullopt;
    // no stream yields more bytes than its bits allow: refuse before allocating
    const Derived d = derive(w, m);
    const uint64_t tokenBits = uint64_t(streamSize & ~1u) * 8 - 80;
    const uint64_t most = std::max(tokenBits / 9, tokenBits / (1 + w + m) * d.maxMatch);
    if (size > most)
        return std::nullopt;
    QByteArray plain(qsizetype(size), Qt::Uninitialized);
    if (codec.Uncompress(bytes, streamSize, reinterpret_cast<uint8_t *>(plain.data()), size) != 0)
        return std::nullopt;
    return plain;
}

} // namespace lzss
