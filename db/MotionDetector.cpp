#include "db/MotionDetector.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace motion {

namespace {
QImage asRgb32(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
               ? image
               : image.convertToFormat(QImage::Format_RGB32);
}

inline unsigned absDiff(unsigned a, unsigned b)
{
    return a > b ? a - b : b - a;
}
} // namespace

qint64 changedPixels(const QImage &earlier, const QImage &later)
{
    const QImage a = asRgb32(earlier);
    const QImage b = asRgb32(later);
    const int w = qMin(a.width(), b.width());
    const int h = qMin(a.height(), b.height());
    qint64 changed = 0;
    for (int y = 0; y < h; ++y) {
        const auto *pa = reinterpret_cast<const std::uint32_t *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const std::uint32_t *>(b.constScanLine(y));
        unsigned row = 0;
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time: per-byte |a-b| > 20, the alpha byte forced on, a
        // pixel counts when its whole 32-bit lane is set.
        const __m128i delta = _mm_set1_epi8(char(kComponentDelta));
        const __m128i zero = _mm_setzero_si128();
        const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
        const __m128i ones = _mm_set1_epi32(-1);
        __m128i counts = _mm_setzero_si128();
        for (; x + 4 <= w; x += 4) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pa + x));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pb + x));
            const __m128i diff = _mm_or_si128(_mm_subs_epu8(va, vb), _mm_subs_epu8(vb, va));
            const __m128i over = _mm_xor_si128(_mm_cmpeq_epi8(_mm_subs_epu8(diff, delta), zero), ones);
            counts = _mm_sub_epi32(counts, _mm_cmpeq_epi32(_mm_or_si128(over, alpha), ones));
        }
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes), counts);
        row = lanes[0] + lanes[1] + lanes[2] + lanes[3];
#endif
        for (; x < w; ++x) {
            const std::uint32_t p = pa[x], q = pb[x];
            const unsigned dr = absDiff((p >> 16) & 0xFF, (q >> 16) & 0xFF);
            const unsigned dg = absDiff((p >> 8) & 0xFF, (q >> 8) & 0xFF);
            const unsigned db = absDiff(p & 0xFF, q & 0xFF);
            row += unsigned(dr > kComponentDelta) & unsigned(dg > kComponentDelta) &
                   unsigned(db > kComponentDelta);
        }
        changed += row;
    }
    return changed;
}

bool detected(const QImage &earlier, const QImage &later, int threshold)
{
    return changedPixels(earlier, later) > threshold;
}

} // namespace motion
