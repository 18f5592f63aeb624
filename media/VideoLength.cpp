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

namespace {

GstPtr<GstDiscovererInfo> discover(const QString &path, std::chrono::seconds timeout)
{
    if (!media::ensureGstreamer())
        return {};
    const GstPtr<gchar> uri(gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr));
    if (!uri)
        return {};
    const GstPtr<GstDiscoverer> discoverer(
        gst_discoverer_new(GstClockTime(std::chrono::nanoseconds(timeout).count()), nullptr));
    if (!discoverer)
        return {};
    GstPtr<GstDiscovererInfo> info(gst_discoverer_discover_uri(discoverer.get(), uri.get(), nullptr));
    if (!info || gst_discoverer_info_get_result(info.get()) != GST_DISCOVERER_OK)
        return {};
    return info;
}

} // namespace

QSize videoDisplaySize(const QString &path, std::chrono::seconds timeout)
{
    const GstPtr<GstDiscovererInfo> info = discover(path, timeout);
    if (!info)
        return {};
    GList *streams = gst_discoverer_info_get_video_streams(info.get());
    QSize size;
    if (streams) {
        auto *video = GST_DISCOVERER_VIDEO_INFO(streams->data);
        const int width = int(gst_discoverer_video_info_get_width(video));
        const int height = int(gst_discoverer_video_info_get_height(video));
        const unsigned num = gst_discoverer_video_info_get_par_num(video);
        const unsigned den = gst_discoverer_video_info_get_par_denom(video);
        size = QSize(num > 0 && den > 0 ? int(qint64(width) * num / den) : width, height);
    }
    gst_discoverer_stream_info_list_free(streams);
    return size;
}

int videoLengthSeconds(const QString &path, std::chrono::seconds timeout)
{
    const GstPtr<GstDiscovererInfo> info = discover(path, timeout);
    if (!info)
        return 0;
    const GstClockTime duration = gst_discoverer_info_get_duration(info.get());
    return GST_CLOCK_TIME_IS_VALID(duration) ? int(duration / GST_SECOND) : 0;
}
