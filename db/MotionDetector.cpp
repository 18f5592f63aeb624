#include "db/MotionDetector.h"

#include <cstdint>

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
        // Branch-free so the compiler can vectorise the row.
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pa[x], q = pb[x];
            const unsigned dr = absDiff((p >> 16) & 0xFF, (q >> 16) & 0xFF);
            const unsigned dg = absDiff((p >> 8) & 0xFF, (q >> 8) & 0xFF);
            const unsigned db = absDiff(p & 0xFF, q & 0xFF);
            row += unsigned(dr > kComponentDelta) & unsigned(dg > kComponentDelta) & unsigned(db > kComponentDelta);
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
