// The decoders of the "MediaPlayer" method's players: a decoder that can decode at a
// half or a quarter of the coded size (lowres) is set to the smallest size still at
// least as large as the panels, as the overlay method does for its own graphs. The
// players' pipelines are not reachable through QMediaPlayer, so new elements are
// watched through a GStreamer tracer hook; graphs built by playbin (the overlay
// method) are left alone.
#include "games/ui/PlayerVideo.h"

#include "games/GameGrid.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

#include <gst/gst.h>
#include <gst/gsttracer.h>

namespace {

std::atomic<int> s_panelWidth{0};
std::atomic<int> s_panelHeight{0};

bool lowresDecoder(const char *name)
{
    static const char *const kLowres[] = {"avdec_mpeg4", "avdec_h263", "avdec_mpeg2video", "avdec_mpeg1video",
                                          "avdec_msmpeg4", "avdec_msmpeg4v2", "avdec_msmpeg4v3", "avdec_wmv1",
                                          "avdec_wmv2", "avdec_mjpeg"};
    return name && std::any_of(std::begin(kLowres), std::end(kLowres), [name](const char *n) { return !strcmp(n, name); });
}

bool insidePlaybin(GstElement *element)
{
    for (GstObject *o = GST_OBJECT(element); o; o = GST_OBJECT_PARENT(o)) {
        if (!GST_IS_ELEMENT(o))
            continue;
        GstElementFactory *factory = gst_element_get_factory(GST_ELEMENT(o));
        const gchar *name = factory ? GST_OBJECT_NAME(factory) : nullptr;
        if (name && (!strcmp(name, "playbin") || !strcmp(name, "playbin3")))
            return true;
    }
    return false;
}

GstPadProbeReturn decoderCaps(GstPad *pad, GstPadProbeInfo *info, gpointer)
{
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps *caps = nullptr;
    gst_event_parse_caps(event, &caps);
    const GstStructure *st = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    int w = 0, h = 0;
    if (!st || !gst_structure_get_int(st, "width", &w) || !gst_structure_get_int(st, "height", &h) || w <= 0 || h <= 0)
        return GST_PAD_PROBE_OK;
    GstElement *decoder = gst_pad_get_parent_element(pad);
    if (!decoder)
        return GST_PAD_PROBE_OK;
    if (!insidePlaybin(decoder)) {
        const QRect fit = GameGrid::fitVideo(QSize(s_panelWidth.load(), s_panelHeight.load()), QSize(w, h));
        int level = 0;
        while (level < 2 && fit.width() > 0 && (w >> (level + 1)) >= fit.width() && (h >> (level + 1)) >= fit.height())
            ++level;
        g_object_set(decoder, "lowres", level, nullptr);
    }
    gst_object_unref(decoder);
    return GST_PAD_PROBE_OK;
}

void elementNew(GObject *, GstClockTime, GstElement *element)
{
    GstElementFactory *factory = gst_element_get_factory(element);
    if (factory && !strcmp(GST_OBJECT_NAME(factory), "qtvideosink")) {
        // A frame that comes late is still shown (and no decoder skips frames to catch
        // up): with many panels the players fall behind together instead of some of
        // them showing nothing at all.
        g_object_set(element, "qos", FALSE, "max-lateness", gint64(-1), nullptr);
        return;
    }
    if (!factory || !lowresDecoder(GST_OBJECT_NAME(factory)))
        return;
    GstPad *pad = gst_element_get_static_pad(element, "sink");
    if (pad) {
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &decoderCaps, nullptr, nullptr);
        gst_object_unref(pad);
    }
}

GType watcherType()
{
    static const GType type = g_type_register_static_simple(GST_TYPE_TRACER, "KioskPlayerDecoderWatch",
                                                            sizeof(GstTracerClass), nullptr, sizeof(GstTracer),
                                                            nullptr, GTypeFlags(0));
    return type;
}

} // namespace

void PlayerVideo::watchDecoders()
{
    static const bool installed = [] {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        // The hook list keeps its own reference: the watcher lives as long as GStreamer.
        auto *watcher = static_cast<GstTracer *>(g_object_new(watcherType(), nullptr));
        gst_object_ref_sink(watcher);
        gst_tracing_register_hook(watcher, "element-new", G_CALLBACK(&elementNew));
        gst_object_unref(watcher);
        return true;
    }();
    (void)installed;
}

void PlayerVideo::notePanelSize(QSize size)
{
    // Asked for just before a player opens its file: the panels of a window have one size.
    s_panelWidth.store(size.width());
    s_panelHeight.store(size.height());
}
