#pragma once

#include "media/GstPtr.h"

#include <QSize>
#include <functional>
#include <optional>

namespace media {

/// The size of raw or coded video as its caps give it.
struct VideoCaps
{
    QSize size;             // in pixels as they are stored
    int pixelAspectNum = 1; // pixel-aspect-ratio
    int pixelAspectDen = 1;
    QSize displaySize() const; // the width corrected by the pixel aspect ratio
};

// The size in the first structure of the caps; nothing when it carries none.
std::optional<VideoCaps> videoCapsOf(const GstCaps *caps);

// Calls handler (on the streaming thread) with the video size of every caps event
// that passes the pad downstream; the handler lives as long as the probe.
void addCapsProbe(GstPad *pad, std::function<void(GstPad *pad, const VideoCaps &caps)> handler);

} // namespace media
