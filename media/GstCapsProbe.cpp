#include "media/GstCapsProbe.h"

namespace media {

namespace {

using CapsHandler = std::function<void(GstPad *, const VideoCaps &)>;

GstPadProbeReturn onEvent(GstPad *pad, GstPadProbeInfo *info, gpointer data)
{
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    if (!event || GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps *caps = nullptr; // owned by the event
    gst_event_parse_caps(event, &caps);
    if (const std::optional<VideoCaps> video = videoCapsOf(caps))
        (*static_cast<CapsHandler *>(data))(pad, *video);
    return GST_PAD_PROBE_OK;
}

void deleteHandler(gpointer data)
{
    delete static_cast<CapsHandler *>(data);
}

} // namespace

QSize VideoCaps::displaySize() const
{
    if (pixelAspectDen <= 0 || pixelAspectNum <= 0)
        return size;
    return {int(qint64(size.width()) * pixelAspectNum / pixelAspectDen), size.height()};
}

std::optional<VideoCaps> videoCapsOf(const GstCaps *caps)
{
    const GstStructure *s = caps && gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
    int width = 0;
    int height = 0;
    if (!s || !gst_structure_get_int(s, "width", &width) || !gst_structure_get_int(s, "height", &height) ||
        width <= 0 || height <= 0)
        return std::nullopt;
    VideoCaps video;
    video.size = QSize(width, height);
    if (!gst_structure_get_fraction(s, "pixel-aspect-ratio", &video.pixelAspectNum, &video.pixelAspectDen)) {
        video.pixelAspectNum = 1;
        video.pixelAspectDen = 1;
    }
    return video;
}

void addCapsProbe(GstPad *pad, std::function<void(GstPad *pad, const VideoCaps &caps)> handler)
{
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &onEvent, new CapsHandler(std::move(handler)),
                      &deleteHandler);
}

} // namespace media
