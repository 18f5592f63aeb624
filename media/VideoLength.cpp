#include "VideoLength.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

namespace {

bool ensureGstreamer()
{
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    return ready;
}

} // namespace

int videoLengthSeconds(const QString &path, std::chrono::seconds timeout)
{
    if (!ensureGstreamer())
        return 0;
    GError *error = nullptr;
    gchar *uri = gst_filename_to_uri(path.toLocal8Bit().constData(), &error);
    if (!uri) {
        g_clear_error(&error);
        return 0;
    }
    GstDiscoverer *discoverer = gst_discoverer_new(
        GstClockTime(std::chrono::nanoseconds(timeout).count()), &error);
    if (!discoverer) {
        g_clear_error(&error);
        g_free(uri);
        return 0;
    }
    int seconds = 0;
    GstDiscovererInfo *info = gst_discoverer_discover_uri(discoverer, uri, &error);
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
        const GstClockTime duration = gst_discoverer_info_get_duration(info);
        if (GST_CLOCK_TIME_IS_VALID(duration))
            seconds = int(duration / GST_SECOND);
    }
    if (info)
        gst_discoverer_info_unref(info);
    g_clear_error(&error);
    g_object_unref(discoverer);
    g_free(uri);
    return seconds;
}
