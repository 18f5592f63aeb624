// The decoders of the "MediaPlayer" method's players: a decoder that can decode at a
// half or a quarter of the coded size (lowres) is set to the smallest size still at
// least as large as the panels, as the overlay method does for its own graphs. The
// players' pipelines are not reachable through QMediaPlayer, so new elements are
// watched through a GStreamer tracer hook; graphs built by playbin (the overlay
// method) are left alone.
#include "media/PlayerDecoders.h"

#include "media/GstInit.h"
#include "media/GstPtr.h"
#include "media/LowresDecoding.h"

#include <atomic>
#include <cstring>
#include <gst/gsttracer.h>

namespace media {

namespace {

std::atomic<int> s_panelWidth{0};
std::atomic<int> s_panelHeight{0};
std::atomic<FitVideo> s_fit{nullptr};

bool insidePlaybin(GstElement *element)
{
    for (GstObject *o = GST_OBJECT(element); o; o = GST_OBJECT_PARENT(o)) {
        if (!GST_IS_ELEMENT(o))
            continue;
        GstElementFactory *factory = gst_element_get_factory(GST_ELEMENT(o));
        const gchar *name = factory ? GST_OBJECT_NAME(factory) : nullptr;
        if (name && (!std::strcmp(name, "playbin") || !std::strcmp(name, "playbin3")))
            return true;
    }
    return false;
}

void elementNew(GObject *, GstClockTime, GstElement *element)
{
    GstElementFactory *factory = gst_element_get_factory(element);
    if (factory && !std::strcmp(GST_OBJECT_NAME(factory), "qtvideosink")) {
        // A frame that comes late is still shown (and no decoder skips frames to catch
        // up): with many panels the players fall behind together instead of some of
        // them showing nothing at all.
        g_object_set(element, "qos", FALSE, "max-lateness", gint64(-1), nullptr);
        return;
    }
    decodeNoLargerThan(element, [element](QSize coded) {
        // Asked once the decoder sits in its graph: playbin's graphs keep full size.
        const FitVideo fit = s_fit.load();
        if (!fit || insidePlaybin(element))
            return QSize();
        return fit(QSize(s_panelWidth.load(), s_panelHeight.load()), coded).size();
    });
}

GType watcherType()
{
    static const GType type =
        g_type_register_static_simple(GST_TYPE_TRACER, "KioskPlayerDecoderWatch", sizeof(GstTracerClass),
                                      nullptr, sizeof(GstTracer), nullptr, GTypeFlags(0));
    return type;
}

} // namespace

void tunePlayerDecoders(FitVideo fit)
{
    s_fit.store(fit);
    static const bool installed = [] {
        if (!ensureGstreamer())
            return false;
        // The hook list keeps its own reference: the watcher lives as long as GStreamer.
        auto watcher =
            GstPtr<GstTracer>::adoptFloating(static_cast<GstTracer *>(g_object_new(watcherType(), nullptr)));
        gst_tracing_register_hook(watcher.get(), "element-new", G_CALLBACK(&elementNew));
        return true;
    }();
    (void)installed;
}

void notePlayerPanelSize(QSize size)
{
    // Asked for just before a player opens its file: the panels of a window have one size.
    s_panelWidth.store(size.width());
    s_panelHeight.store(size.height());
}

} // namespace media
