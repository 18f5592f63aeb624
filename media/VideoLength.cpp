#include "media/VideoLength.h"

#include "media/GstInit.h"
#include "media/GstPtr.h"

#include <QFile>
#include <gst/pbutils/pbutils.h>

namespace media {
template <> struct GstRelease<GstDiscoverer>
{
    static void release(GstDiscoverer *p) { g_object_unref(p); }
};
template <> struct GstRelease<GstDiscovererInfo>
{
    static void release(GstDiscovererInfo *p) { gst_discoverer_info_unref(p); }
};
} // namespace media

using media::GstPtr;

int videoLengthSeconds(const QString &path, std::chrono::seconds timeout)
{
    if (!media::ensureGstreamer())
        return 0;
    const GstPtr<gchar> uri(gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr));
    if (!uri)
        return 0;
    const GstPtr<GstDiscoverer> discoverer(
        gst_discoverer_new(GstClockTime(std::chrono::nanoseconds(timeout).count()), nullptr));
    if (!discoverer)
        return 0;
    const GstPtr<GstDiscovererInfo> info(gst_discoverer_discover_uri(discoverer.get(), uri.get(), nullptr));
    if (!info || gst_discoverer_info_get_result(info.get()) != GST_DISCOVERER_OK)
        return 0;
    const GstClockTime duration = gst_discoverer_info_get_duration(info.get());
    return GST_CLOCK_TIME_IS_VALID(duration) ? int(duration / GST_SECOND) : 0;
}
