#pragma once

#include "media/GstPtr.h"

#include <functional>

namespace media {

/// Sees every message of a pipeline's bus on the thread that posts it, then drops it,
/// so the bus never collects messages (each holds a reference to the element that
/// posted it). The handler is taken away when the watch dies; set the pipeline to
/// NULL first, so no message is on its way.
class GstBusWatch
{
public:
    using Handler = std::function<void(GstMessage *message)>;

    GstBusWatch() = default;
    GstBusWatch(GstElement *pipeline, Handler handler);
    ~GstBusWatch();
    GstBusWatch(const GstBusWatch &) = delete;
    GstBusWatch &operator=(const GstBusWatch &) = delete;

    // Watches the pipeline's bus from now on, instead of what was watched before.
    void watch(GstElement *pipeline, Handler handler);
    bool isWatching() const { return static_cast<bool>(m_bus); }
    void stop();

private:
    GstPtr<GstBus> m_bus;
};

} // namespace media
