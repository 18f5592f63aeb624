#include "Lzss.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KIOSK_LZSS_AVX2 1
#endif

namespace {

constexpr uint32_t kHashSize = 4096;  // chain heads
constexpr uint32_t kMatchLenBits = 4; // M at every level
constexpr uint32_t kMaxChainLimit = 128;
constexpr uint32_t kMaxChainCap = kMaxChainLimit + 1;
constexpr uint32_t kSpareSlots = 16;           // slots beyond limit + 1 for dead nodes
constexpr uint32_t kDeadBeforeCompaction = 16; // dead slots a search tolerates
constexpr uint32_t kScalarWalkSlots = 16;      // chains this short are walked one slot at a time
constexpr uint32_t kTrackOrderCap = 33;        // chains this long or longer may go without an age ring
constexpr uint32_t kHashBlock = 1024;          // positions hashed at a time, ahead of the token loop
constexpr uint32_t kHashRing = 2 * kHashBlock; // hashes kept, by position modulo this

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

// Length of the common run of a and b, at most limit bytes (both readable that far).
inline uint32_t commonLength(const uint8_t *a, const uint8_t *b, uint32_t limit)
{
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

// The first 24 bytes at p as three words, for measuring nodes without a loop: every
// match is at most 18 bytes long (M is 4 at every level, MinMatch 3).
struct Ahead
{
    uint64_t w0, w1, w2;
};

constexpr uint32_t kAheadBytes = 24;

// Length of the common run of the bytes at a and the 24 bytes of ahead, at most limit
// (which is at most 24). a is readable for 24 bytes. No branch on the data.
inline uint32_t commonLength24(const uint8_t *a, const Ahead &ahead, uint32_t limit)
{
    const uint32_t c0 = uint32_t(std::countr_zero(load64(a) ^ ahead.w0)) >> 3;
    const uint32_t c1 = uint32_t(std::countr_zero(load64(a + 8) ^ ahead.w1)) >> 3;
    const uint32_t c2 = uint32_t(std::countr_zero(load64(a + 16) ^ ahead.w2)) >> 3;
    const uint32_t upper = c1 < 8 ? 8 + c1 : 16 + c2;
    const uint32_t n = c0 < 8 ? c0 : upper;
    return std::min(n, limit);
}

// One chain walk of the compressor: nodes in chain order, the first strictly longer
// match replaces the best, a match of maxMatch ends the walk.
struct Walk
{
    const uint8_t *data;
    const uint32_t *pos; // the chain's slots
    uint32_t end;        // slots in use
    uint32_t p;          // searched position
    uint32_t room;       // longest match that fits: min(size - p, maxMatch)
    uint32_t window;     // largest distance
    uint32_t maxMatch;
    uint32_t best;     // in: the floor; out: the best length
    uint32_t distance; // out: 0 when nothing beat the floor
    bool wide;         // 24 bytes from p are in the input
};

__attribute__((always_inline)) inline void walkScalar(Walk &w)
{
    const uint8_t *const d = w.data;
    const uint32_t *const pos = w.pos;
    const uint32_t end = w.end;
    const uint32_t p = w.p;
    const uint32_t window = w.window;
    const uint32_t room = w.room;
    uint32_t best = w.best;
    uint32_t distance = 0;
    const uint8_t *atBest = d + best; // byte best of a node at q is atBest[q]
    const Ahead ahead = w.wide ? Ahead{load64(d + p), load64(d + p + 8), load64(d + p + 16)} : Ahead{};
    uint8_t want = d[p + best];
    for (uint32_t s = 0; s < end; ++s) {
        const uint32_t q = pos[s];
        const uint32_t dist = p - q;
        // a dead slot, or a node this search removed, lies beyond the window; a node
        // that cannot beat best differs at byte best (a node nearer than best is cut
        // to its distance below)
        if (dist > window || atBest[q] != want)
            continue;
        const uint32_t len = w.wide ? commonLength24(d + q, ahead, std::min(room, dist))
                                    : commonLength(d + q, d + p, std::min(room, dist));
        if (len <= best)
            continue;
        best = len;
        distance = dist;
        if (best >= w.maxMatch || best >= room)
            break;
        atBest = d + best;
        want = d[p + best];
    }
    w.best = best;
    w.distance = distance;
}

#ifdef KIOSK_LZSS_AVX2
// The same walk, eight slots at a time: the window test and a filter on the four
// bytes ending at byte best (the first three while best is 2) through one gather; the
// nodes that pass are then measured one by one in chain order. A node that failed
// the filter of a smaller best cannot beat a larger one, so the rest of a group needs
// no new filtering after an improvement. Slots up to 7 past the end may be read (the
// slot array is padded) but are masked; every byte gathered lies before p + room.
__attribute__((target("avx2"))) void walkAvx2(Walk &w)
{
    const uint8_t *const d = w.data;
    const uint32_t *const pos = w.pos;
    const uint32_t end = w.end;
    const uint32_t p = w.p;
    const uint32_t room = w.room;
    const uint32_t lowest = p > w.window ? p - w.window : 0; // in the window: q >= lowest
    uint32_t best = w.best;
    uint32_t distance = 0;
    uint32_t at = 0, mask = 0, want = 0;
    auto aim = [&] {
        const uint32_t bytes = best >= 3 ? 4 : 3;
        at = best + 1 - bytes;
        mask = best >= 3 ? ~0u : 0xFFFFFFu;
        if (w.wide) {
            // one load; a fourth byte beyond the filter is masked off
            std::memcpy(&want, d + p + at, 4);
            return;
        }
        want = 0;
        for (uint32_t k = 0; k < bytes; ++k)
            want |= uint32_t(d[p + at + k]) << (8 * k);
    };
    aim();
    const Ahead ahead = w.wide ? Ahead{load64(d + p), load64(d + p + 8), load64(d + p + 16)} : Ahead{};
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i lowMinus1 = _mm256_set1_epi32(int(lowest) - 1);
    __m256i vwant = _mm256_set1_epi32(int(want));
    __m256i vmask = _mm256_set1_epi32(int(mask));
    __m256i vat = _mm256_set1_epi32(int(at));
    for (uint32_t s = 0; s < end; s += 8) {
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pos + s));
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(end - s)), iota);
        const __m256i live = _mm256_and_si256(valid, _mm256_cmpgt_epi32(q, lowMinus1));
        uint32_t hits = uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(live)));
        // at the floor of a first search the filter is the hashed triple itself, which
        // the nodes of a chain nearly all share: they are measured without it
        if (best >= 3) {
            const __m256i got = _mm256_mask_i32gather_epi32(
                _mm256_setzero_si256(), reinterpret_cast<const int *>(d), _mm256_add_epi32(q, vat), live, 1);
            const __m256i same = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_xor_si256(got, vwant), vmask),
                                                    _mm256_setzero_si256());
            hits &= uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(same)));
        }
        bool improved = false;
        while (hits != 0) {
            const uint32_t k = uint32_t(std::countr_zero(hits));
            hits &= hits - 1;
            const uint32_t dist = p - pos[s + k];
            const uint32_t len = w.wide ? commonLength24(d + (p - dist), ahead, std::min(room, dist))
                                        : commonLength(d + (p - dist), d + p, std::min(room, dist));
            if (len <= best)
                continue;
            best = len;
            distance = dist;
            if (best >= w.maxMatch || best >= room) {
                w.best = best;
                w.distance = distance;
                return;
            }
            improved = true;
        }
        if (improved) {
            aim();
            vwant = _mm256_set1_epi32(int(want));
            vmask = _mm256_set1_epi32(int(mask));
            vat = _mm256_set1_epi32(int(at));
        }
    }
    w.best = best;
    w.distance = distance;
}

// hashOf of every position from..to-1, eight at a time, into ring (by position modulo
// kHashRing); returns the first position not hashed. Reads up to 9 bytes past a
// position, so to + 9 must be within the input.
__attribute__((target("avx2"))) uint32_t hashAvx2(const uint8_t *d, uint32_t from, uint32_t to,
                                                  uint16_t *ring)
{
    const __m256i factor = _mm256_set1_epi32(40543);
    const __m256i keep = _mm256_set1_epi32(int(kHashSize - 1));
    uint32_t p = from;
    for (; p + 8 <= to; p += 8) {
        const __m256i a = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(d + p)));
        const __m256i b = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(d + p + 1)));
        const __m256i c = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(d + p + 2)));
        const __m256i key =
            _mm256_xor_si256(_mm256_xor_si256(_mm256_slli_epi32(a, 8), _mm256_slli_epi32(b, 4)), c);
        const __m256i h = _mm256_and_si256(_mm256_srli_epi32(_mm256_mullo_epi32(key, factor), 4), keep);
        // eight 16-bit hashes: pack within the lanes, then the two lanes' low halves together
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(h, h), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(ring + (p & (kHashRing - 1))),
                         _mm256_castsi256_si128(packed));
    }
    return p;
}

// How many of the first n positions (increasing) lie below lowest, eight at a time;
// up to 7 positions past n may be read (the slot array is padded).
__attribute__((target("avx2"))) uint32_t countBelowAvx2(const uint32_t *pos, uint32_t n, uint32_t lowest)
{
    const __m256i vlowest = _mm256_set1_epi32(int(lowest));
    uint32_t k = 0;
    for (;; k += 8) {
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pos + k));
        const uint32_t below =
            uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(vlowest, q))));
        const uint32_t run = uint32_t(std::countr_one(below));
        if (run < 8 || k + 8 >= n)
            return std::min(n, k + run);
    }
}

bool cpuHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

inline void storeBe32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

/// Working state of one compression. Each chain keeps the node order of the linked
/// list it stands for (appended at the tail, the oldest node overwritten in place when
/// full) in a flat array: slot order is chain order. A ring of slot numbers lists the
/// live nodes by age; positions only grow, so the oldest node is also the smallest
/// position and the nodes a prune removes are a prefix of that ring. Removed nodes stay
/// in their slots as dead ones (position below the chain's last lowest allowed
/// position), which walks skip, until 16 have gathered or the slots run out; then the
/// live ones are moved together, in order. With long chains (levels 3 and 4) a chain
/// that has not been full since it was empty has its slots in age order, the live
/// nodes last, and keeps no ring until it is full.
struct HS_LZSS_Compress::State
{
    uint32_t m_nDataStreamPos = 0;        // current input position
    const uint8_t *m_bData = nullptr;     // input bytes
    uint8_t *m_bCompressedData = nullptr; // output bytes
    uint32_t m_nDataSize = 0;             // input size
    uint32_t m_nCompressedSize = 0;       // bytes written so far
    uint32_t m_nWindowBits = 0;           // W
    uint32_t m_nWindowLen = 0;            // largest distance
    uint32_t m_nMatchLenBits = 0;         // M
    uint32_t m_nMatchLen = 0;             // MaxMatch
    uint32_t m_nMinMatchLen = 0;          // MinMatch
    uint32_t m_nHashChainLimit = 0;       // nodes walked before a chain counts as full

    // 64-bit bit writer; m_totalBits counts every bit written, flushed or pending.
    uint64_t m_acc = 0;
    uint32_t m_pending = 0;
    uint64_t m_totalBits = 0;
    uint32_t m_outPos = 0;
    bool m_avx2 = false; // the chain walk may use AVX2 gathers
    // chains not full since they were empty keep no age ring (levels 3 and 4, whose
    // long chains are seldom full)
    bool m_trackOrder = false;

    // chains
    uint32_t m_cap = 0;   // live nodes at most: limit + 1
    uint32_t m_slots = 0; // slots per chain, live and dead
    // four bytes: the heads of all chains take 16 KB of the first-level cache
    struct Head
    {
        uint8_t end;   // slots in use, live and dead
        uint8_t live;  // live nodes
        uint8_t start; // start of the age ring
        // the age ring is in use; without it slot order is age order, the live nodes
        // being the last slots in use (a chain not full since it was empty)
        uint8_t ring;
    };
    std::unique_ptr<uint32_t[]> m_pos; // [chain * m_slots + slot] position, chain order
    std::unique_ptr<uint8_t[]> m_age;  // [chain * m_cap + k] live slots, oldest first (a ring)
    std::unique_ptr<Head[]> m_head;

    void SetLevel(int level);
    void WriteBits(uint32_t value, uint32_t count);
    void flushAll();
    uint32_t flushedBytes() const;
    void InitHashTable();
    int CompressData();
    template <uint32_t Cap> int compressTokens();
    uint32_t hashAt(uint32_t p) const;
    // the hashes of the positions from about the current one to m_hashedTo
    uint16_t m_hashRing[kHashRing];
    uint32_t m_hashedTo = 0;
    void hashAhead();
    uint32_t hashOfPos(uint32_t p) const { return m_hashRing[p & (kHashRing - 1)]; }
    template <uint32_t Cap> void FindMatch(uint32_t p, uint32_t floor, uint32_t &distance, uint32_t &length);
    template <uint32_t Cap> void PruneHashChain(uint32_t h, uint32_t lowest);
    template <uint32_t Cap> void AddToHashChain(uint32_t from, uint32_t to);
    void compactChain(uint32_t h);
    void FreeHashTable();
};

void HS_LZSS_Compress::State::SetLevel(int level)
{
    switch (level) {
    case 1:
        m_nWindowBits = 13;
        m_nHashChainLimit = 8;
        break;
    case 2:
        m_nWindowBits = 13;
        m_nHashChainLimit = 16;
        break;
    case 3:
        m_nWindowBits = 14;
        m_nHashChainLimit = 32;
        break;
    case 4:
        m_nWindowBits = 14;
        m_nHashChainLimit = 128;
        break;
    default:
        m_nWindowBits = 10;
        m_nHashChainLimit = 2;
        break;
    }
    m_nMatchLenBits = kMatchLenBits;
    const Derived d = derive(m_nWindowBits, m_nMatchLenBits);
    m_nMinMatchLen = d.minMatch;
    m_nMatchLen = d.maxMatch;
    m_nWindowLen = d.window;
}

inline void HS_LZSS_Compress::State::WriteBits(uint32_t value, uint32_t count)
{
    // count is at most 19 here, so up to 50 bits are ever pending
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
inline uint32_t HS_LZSS_Compress::State::flushedBytes() const
{
    return m_totalBits < 32 ? 0 : uint32_t(2 * ((m_totalBits - 16) >> 4));
}

// The final flush: the pending bits padded with zeros to the byte count the original
// writer reaches (its last four bytes hold 16..31 pending bits).
void HS_LZSS_Compress::State::flushAll()
{
    const uint32_t total = uint32_t(2 * (m_totalBits >> 4) + 2);
    const uint32_t pad = total * 8 - uint32_t(m_totalBits); // 1..16 bits
    const uint32_t bytes = (m_pending + pad) / 8;           // at most 6
    const uint64_t bits = (m_acc & ((uint64_t(1) << m_pending) - 1)) << pad;
    for (uint32_t k = 0; k < bytes; ++k)
        m_bCompressedData[m_outPos++] = uint8_t(bits >> (8 * (bytes - 1 - k)));
    m_pending = 0;
    m_nCompressedSize = total;
}

void HS_LZSS_Compress::State::InitHashTable()
{
    m_cap = m_nHashChainLimit + 1;
    m_slots = m_cap + kSpareSlots;
    // 8 slots of padding: the AVX2 walk reads whole groups of 8 slots. Zeroed, so
    // that the slots it reads past a chain's end (and masks) are never uninitialised.
    m_pos = std::make_unique<uint32_t[]>(size_t(kHashSize) * m_slots + 8);
#ifdef KIOSK_LZSS_AVX2
    // positions and gather indexes are signed 32-bit lanes
    m_avx2 = m_nDataSize < 0x7FFF0000u && cpuHasAvx2();
#endif
    m_age = std::make_unique_for_overwrite<uint8_t[]>(size_t(kHashSize) * m_cap);
    m_head = std::make_unique<Head[]>(kHashSize);
    m_trackOrder = m_cap >= kTrackOrderCap;
}

void HS_LZSS_Compress::State::FreeHashTable()
{
    m_pos.reset();
    m_age.reset();
    m_head.reset();
}

inline uint32_t hashOf(uint32_t a, uint32_t b, uint32_t c)
{
    return ((((a << 4) ^ b) << 4 ^ c) * 40543u >> 4) & (kHashSize - 1);
}

inline uint32_t HS_LZSS_Compress::State::hashAt(uint32_t p) const
{
    // bytes past the end count as zero
    const uint8_t *d = m_bData + p;
    uint32_t a, b, c;
    if (p + 2 < m_nDataSize) {
        a = d[0];
        b = d[1];
        c = d[2];
    } else {
        a = d[0];
        b = p + 1 < m_nDataSize ? d[1] : 0;
        c = 0;
    }
    return hashOf(a, b, c);
}

// Hashes the next kHashBlock positions (those of the input) into the ring. The block
// starts at a multiple of 8 in the ring, so the eight-at-a-time stores never wrap.
void HS_LZSS_Compress::State::hashAhead()
{
    const uint32_t from = m_hashedTo;
    const uint32_t to = std::min(m_nDataSize, from + kHashBlock);
    uint32_t p = from;
#ifdef KIOSK_LZSS_AVX2
    if (m_avx2 && to > from && m_nDataSize - 10 >= from)
        p = hashAvx2(m_bData, from, std::min(to, m_nDataSize - 9), m_hashRing);
#endif
    for (; p < to; ++p)
        m_hashRing[p & (kHashRing - 1)] = uint16_t(hashAt(p));
    m_hashedTo = from + kHashBlock;
}

// Removes the nodes below the lowest allowed position: the oldest ones, a prefix of
// the age ring. Their slots become dead; the chain order of the others is unchanged.
template <uint32_t Cap> inline void HS_LZSS_Compress::State::PruneHashChain(uint32_t h, uint32_t lowest)
{
    const uint32_t cap = Cap != 0 ? Cap : m_cap;
    const bool trackOrder = Cap != 0 ? Cap >= kTrackOrderCap : m_trackOrder;
    const uint32_t slotCount = Cap != 0 ? Cap + kSpareSlots : m_slots;
    Head &head = m_head[h];
    uint32_t live = head.live;
    if (live == 0)
        return;
    const uint32_t *pos = m_pos.get() + size_t(h) * slotCount;
    if (trackOrder && head.ring == 0) {
        uint32_t oldest = head.end - live;
        if (pos[oldest] >= lowest)
            return;
#ifdef KIOSK_LZSS_AVX2
        if (m_avx2) {
            const uint32_t below = countBelowAvx2(pos + oldest, live, lowest);
            live -= below;
        } else
#endif
        {
            do {
                ++oldest;
                --live;
            } while (live > 0 && pos[oldest] < lowest);
        }
        head.live = uint8_t(live);
        if (live == 0)
            head.end = 0;
    } else {
        const uint8_t *age = m_age.get() + size_t(h) * cap;
        uint32_t start = head.start;
        if (pos[age[start]] >= lowest)
            return;
        do {
            start = start + 1 == cap ? 0 : start + 1;
            --live;
        } while (live > 0 && pos[age[start]] < lowest);
        head.live = uint8_t(live);
        if (live == 0) {
            head.end = 0;
            head.ring = 0;
            start = 0;
        }
        head.start = uint8_t(start);
    }
    // the walk that follows would step over every dead slot (a chain in age order
    // has them first, where the walk starts after them)
    if (head.end - live >= kDeadBeforeCompaction && !(trackOrder && head.ring == 0))
        compactChain(h);
}

// Inlined into the token loop, as are the adds and the walk of short chains: the
// calls cost a few per cent of a compression.
template <uint32_t Cap>
__attribute__((always_inline)) inline void
HS_LZSS_Compress::State::FindMatch(uint32_t p, uint32_t floor, uint32_t &distance, uint32_t &length)
{
    const uint32_t slotCount = Cap != 0 ? Cap + kSpareSlots : m_slots;
    const uint32_t lowest = p < m_nWindowLen ? 0 : p - m_nWindowLen;
    const uint32_t h = hashOfPos(p);
    PruneHashChain<Cap>(h, lowest);

    // a chain kept in age order has its dead slots first: the walk starts after them
    const Head &head = m_head[h];
    const bool trackOrder = Cap != 0 ? Cap >= kTrackOrderCap : m_trackOrder;
    const uint32_t dead = trackOrder && head.ring == 0 ? head.end - head.live : 0;
    Walk w{m_bData,
           m_pos.get() + size_t(h) * slotCount + dead,
           uint32_t(head.end - dead),
           p,
           std::min(m_nDataSize - p, m_nMatchLen),
           m_nWindowLen,
           m_nMatchLen,
           floor,
           0,
           m_nDataSize - p >= kAheadBytes && m_nMatchLen <= kAheadBytes};
    if (w.room > w.best && w.end > 0) {
#ifdef KIOSK_LZSS_AVX2
        if (m_avx2 && w.end > kScalarWalkSlots)
            walkAvx2(w);
        else
            walkScalar(w);
#else
        walkScalar(w);
#endif
    }
    distance = w.distance;
    length = w.best;
}

// Moves the live nodes to the front of the chain's slots, keeping their order. No
// branch on which slots are live (a dead one is copied and then overwritten), and
// everything read more than once is in locals: the byte-wide stores would otherwise
// make the head and the members be read again.
void HS_LZSS_Compress::State::compactChain(uint32_t h)
{
    uint32_t *pos = m_pos.get() + size_t(h) * m_slots;
    uint8_t *age = m_age.get() + size_t(h) * m_cap;
    Head &head = m_head[h];
    const uint32_t end = head.end;
    if (m_trackOrder && head.ring == 0) {
        // the live nodes are the last slots
        std::memmove(pos, pos + (end - head.live), sizeof(uint32_t) * head.live);
        head.end = head.live;
        return;
    }
    const uint32_t cap = m_cap;
    const uint32_t start = head.start;
    // every dead node lies below the lowest allowed position of its prune, which no
    // live node does: below the oldest live node (there is one: a chain without live
    // nodes has no slots in use)
    const uint32_t lowest = pos[age[start]];
    uint8_t newSlot[kMaxChainCap + kSpareSlots];
    uint32_t kept = 0;
    for (uint32_t s = 0; s < end; ++s) {
        const uint32_t q = pos[s];
        pos[kept] = q;
        newSlot[s] = uint8_t(kept);
        kept += q >= lowest ? 1 : 0;
    }
    // the ring in age order: from start to the end of the ring, then from 0
    uint8_t ring[kMaxChainCap];
    const uint32_t first = std::min(kept, cap - start);
    for (uint32_t k = 0; k < first; ++k)
        ring[k] = newSlot[age[start + k]];
    for (uint32_t k = first; k < kept; ++k)
        ring[k] = newSlot[age[k - first]];
    // a ring that lists the slots in order is no longer needed
    bool inOrder = true;
    for (uint32_t k = 0; k < kept; ++k)
        inOrder &= ring[k] == k;
    if (inOrder && m_trackOrder)
        head.ring = 0;
    else
        std::memcpy(age, ring, kept);
    head.start = 0;
    head.end = uint8_t(kept);
}

// Adds every position from..to-1, in increasing order, to the chain of its hash. A
// chain takes new nodes at its tail up to limit + 1 nodes; a full chain has its oldest
// node overwritten in place. Everything the loop reads more than once is in locals: a
// store to the age ring (bytes) would otherwise make every member be read again.
// Cap (limit + 1) is a constant for the levels' own limits, so the chain sizes fold
// into the address arithmetic; 0 takes it from the state.
template <uint32_t Cap>
__attribute__((always_inline)) inline void HS_LZSS_Compress::State::AddToHashChain(uint32_t from, uint32_t to)
{
    uint32_t *const posBase = m_pos.get();
    uint8_t *const ageBase = m_age.get();
    Head *const heads = m_head.get();
    const uint32_t cap = Cap != 0 ? Cap : m_cap;
    const uint32_t slotCount = Cap != 0 ? Cap + kSpareSlots : m_slots;
    const bool trackOrder = Cap != 0 ? Cap >= kTrackOrderCap : m_trackOrder;
    const uint16_t *const ring = m_hashRing;
    uint32_t p = from;
    while (p < to) {
        const uint32_t h = ring[p & (kHashRing - 1)];
        Head &head = heads[h];
        uint32_t *pos = posBase + size_t(h) * slotCount;
        uint8_t *age = ageBase + size_t(h) * cap;
        const uint32_t live = head.live;
        uint32_t start = head.start;
        if (live == cap) {
            if (trackOrder && head.ring == 0) {
                // the ring from here on: the live slots, oldest first
                const uint32_t first = head.end - cap;
                for (uint32_t k = 0; k < cap; ++k)
                    age[k] = uint8_t(first + k);
                head.ring = 1;
                start = 0;
            }
            // a full chain takes the following positions of the same chain (a run of
            // one byte) with its ring start in a register
            do {
                pos[age[start]] = p;
                start = start + 1 == cap ? 0 : start + 1;
                ++p;
            } while (p < to && ring[p & (kHashRing - 1)] == h);
            head.start = uint8_t(start);
            continue;
        }
        if (head.end == slotCount)
            compactChain(h); // moves the ring to start 0
        const uint32_t slot = head.end;
        pos[slot] = p;
        if (!trackOrder || head.ring != 0) {
            uint32_t idx = head.start + live;
            if (idx >= cap)
                idx -= cap;
            age[idx] = uint8_t(slot);
        }
        head.end = uint8_t(slot + 1);
        head.live = uint8_t(live + 1);
        ++p;
    }
}

// The token loop with the chain size as a constant for the levels' own limits.
int HS_LZSS_Compress::State::CompressData()
{
    switch (m_cap) {
    case 129:
        return compressTokens<129>();
    case 33:
        return compressTokens<33>();
    case 17:
        return compressTokens<17>();
    case 9:
        return compressTokens<9>();
    case 3:
        return compressTokens<3>();
    default:
        return compressTokens<0>();
    }
}

template <uint32_t Cap> int HS_LZSS_Compress::State::compressTokens()
{
    const uint32_t size = m_nDataSize;
    const uint32_t stopAt = size - 16;
    const uint32_t minMatch = m_nMinMatchLen;
    const uint32_t noMatch = minMatch - 1;
    const uint32_t w = m_nWindowBits;
    const uint32_t m = m_nMatchLenBits;
    // after a lone literal the next step repeats the search at i + 1, which found no
    // match: adding i can only have replaced the chain's oldest node, and i itself
    // cannot match at i + 1 (distance 1), so its "no match" stands
    uint32_t knownMissAt = UINT32_MAX;
    uint32_t i = 0;
    while (i < size) {
        if (flushedBytes() >= stopAt)
            return 1;
        // a token reaches at most 20 positions on: the adds, the two searches and the
        // prefetches for the next token
        if (i + 24 > m_hashedTo)
            hashAhead();
        uint32_t d1, l1, d2 = 0, l2 = 0;
        if (i == knownMissAt) {
            // the prune it would do was done by the search it repeats
            d1 = 0;
            l1 = noMatch;
        } else {
            FindMatch<Cap>(i, noMatch, d1, l1);
        }
        if (i + 1 < size) {
            if (l1 >= m_nMatchLen) {
                // nothing beats a longest match; only the prune of that search is kept
                const uint32_t p = i + 1;
                PruneHashChain<Cap>(hashOfPos(p), p < m_nWindowLen ? 0 : p - m_nWindowLen);
                l2 = noMatch;
            } else {
                FindMatch<Cap>(i + 1, l1, d2, l2);
            }
        }
        uint32_t next;
        if (d1 == 0 && d2 == 0) {
            WriteBits(m_bData[i], 9); // flag 0 and the byte
            next = i + 1;
            knownMissAt = i + 1;
        } else if (d2 != 0) {
            // only a match longer than l1 is reported at i + 1
            WriteBits(m_bData[i], 9);
            WriteBits((1u << (w + m)) | ((d2 - minMatch) << m) | (l2 - minMatch), 1 + w + m);
            next = i + 1 + l2;
        } else {
            WriteBits((1u << (w + m)) | ((d1 - minMatch) << m) | (l1 - minMatch), 1 + w + m);
            next = i + l1;
        }
        if (next + 1 < size) {
            // the chains of the next two searches, while this token's positions are added
            const uint32_t slotCount = Cap != 0 ? Cap + kSpareSlots : m_slots;
            const uint32_t cap = Cap != 0 ? Cap : m_cap;
            for (uint32_t p = next; p < next + 2; ++p) {
                const uint32_t h = hashOfPos(p);
                const Head &head = m_head[h];
                const uint32_t *pos = m_pos.get() + size_t(h) * slotCount;
                __builtin_prefetch(pos);
                __builtin_prefetch(pos + 16);
                __builtin_prefetch(m_age.get() + size_t(h) * cap + head.start);
            }
        }
        AddToHashChain<Cap>(i, next);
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
