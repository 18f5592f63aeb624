#pragma once

namespace media {

// Initialises GStreamer once for the program (any thread); false when it cannot start.
bool ensureGstreamer();

} // namespace media
