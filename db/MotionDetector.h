#pragma once

#include <QImage>

/// Motion between two frames: a pixel changed when its red, green and blue all
/// differ by more than 20; motion when more than `threshold` pixels changed.
namespace motion {
constexpr int kComponentDelta = 20;
// Compared over the area both frames cover.
qint64 changedPixels(const QImage &earlier, const QImage &later);
bool detected(const QImage &earlier, const QImage &later, int threshold);
} // namespace motion
