#pragma once

#include <QSize>
#include <functional>

typedef struct _GstElement GstElement;

namespace media {

// FFmpeg's decoders that can decode at a half or a quarter of the coded size (lowres).
bool canDecodeSmaller(const char *factoryName);

// The lowres level (0 to 2) giving the smallest picture, coded size halved level
// times, still at least as large as target on both sides.
int lowresLevel(QSize coded, QSize target);

// For a decoder that can decode smaller: each time its input caps arrive, it is set
// to the smallest size at least as large as targetFor(coded size); an empty size
// leaves it as it is. Runs on the streaming thread. Other decoders are left alone.
void decodeNoLargerThan(GstElement *decoder, std::function<QSize(QSize coded)> targetFor);

} // namespace media
