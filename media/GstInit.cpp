#include "media/GstInit.h"

#include <gst/gst.h>

namespace media {

bool ensureGstreamer()
{
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    return ready;
}

} // namespace media
