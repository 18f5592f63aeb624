#include "media/OverlayPipeline.h"

#include "media/GstBusWatch.h"
#include "media/GstCapsProbe.h"
#include "media/GstInit.h"
#include "media/GstPtr.h"
#include "media/LowresDecoding.h"
#include "platform/BackgroundThread.h"

#include <QFile>
#include <atomic>
#include <gst/app/gstappsink.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>
#include <mutex>

using media::GstPtr;

struct OverlayPipeline::Graph
{
    ~Graph()
    {
        if (pipeline)
            gst_element_set_state(pipeline.get(), GST_STATE_NULL); // joins the streaming threads
        bus.stop();
    }

    QRect fitted(QSize video) const
    {
        const QSize panel(panelWidth.load(), panelHeight.load());
        return fit ? fit(panel, video) : QRect(QPoint(0, 0), panel);
    }
    void onCaps(const media::VideoCaps &caps);
    void applyPictureSize(QSize size);

    // Declared first, so it is released last: the elements below live inside it.
    GstPtr<GstElement> pipeline; // playbin
    GstPtr<GstElement> sink;
    GstPtr<GstElement> capsFilter; // caps of the window size (ximagesink only)
    media::GstBusWatch bus;
    Events events;
    QRect (*fit)(QSize panel, QSize video) = nullptr;
    std::atomic<int> videoWidth{0}; // display size of the video
    std::atomic<int> videoHeight{0};
    std::atomic<int> codedWidth{0}; // the size the decoder was given; 0 when no lowres decoder
    std::atomic<int> codedHeight{0};
    std::atomic<int> panelWidth{0};
    std::atomic<int> panelHeight{0};
    std::atomic<qint64> frames{0};
    std::atomic<bool> ended{false};   // end of stream seen on the bus
    std::atomic<bool> errored{false}; // an error seen on the bus
    bool drawn = false;               // appsink: the panel draws the frames
    GstPtr<GstSample> latest;         // drawn: the frame drawn last (main thread)
};

namespace {

GstPadProbeReturn countFrame(GstPad *, GstPadProbeInfo *, gpointer data)
{
    auto *graph = static_cast<OverlayPipeline::Graph *>(data);
    if (++graph->frames == 1 && graph->events.firstFrame)
        graph->events.firstFrame();
    if (graph->events.frameArrived)
        graph->events.frameArrived();
    return GST_PAD_PROBE_OK;
}

// Tiles decode no more than their window shows: the coded size is noted and the
// decoder set to the smallest size that still fills the fitted window.
void elementSetup(GstElement *, GstElement *element, gpointer data)
{
    auto *graph = static_cast<OverlayPipeline::Graph *>(data);
    // One decoding thread per tile: a tile's small picture needs no more, and with many
    // tiles the decoders' own thread pools (one thread per core each) spend the
    // processor on switching between hundreds of threads.
    if (GstElementFactory *factory = gst_element_get_factory(element);
        factory && g_str_has_prefix(GST_OBJECT_NAME(factory), "avdec_") &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads"))
        g_object_set(element, "max-threads", 1, nullptr);
    media::decodeNoLargerThan(element, [graph](QSize coded) {
        graph->codedWidth = coded.width();
        graph->codedHeight = coded.height();
        return graph->fitted(coded).size();
    });
}

bool haveConvertScale()
{
    static const bool present =
        GstPtr<GstElementFactory>(gst_element_factory_find("videoconvertscale")).get() != nullptr;
    return present;
}

} // namespace

void OverlayPipeline::Graph::onCaps(const media::VideoCaps &caps)
{
    // Runs in the streaming thread before the caps reach the scaler, so the first
    // frame is already scaled to the fitted window. A decoder working at a fraction of
    // the coded size (lowres) gives smaller frames: the video's own size is the coded one.
    QSize stored = caps.size;
    if (codedWidth > 0 && codedHeight > 0)
        stored = QSize(codedWidth.load(), codedHeight.load());
    const media::VideoCaps video{stored, caps.pixelAspectNum, caps.pixelAspectDen};
    const QSize display = video.displaySize();
    videoWidth = display.width();
    videoHeight = display.height();
    const QRect picture = fitted(display);
    applyPictureSize(picture.size());
    if (events.videoSizeKnown)
        events.videoSizeKnown(display, picture);
}

void OverlayPipeline::Graph::applyPictureSize(QSize size)
{
    if (!capsFilter || size.isEmpty())
        return;
    const GstPtr<GstCaps> caps(gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, size.width(), "height",
                                                   G_TYPE_INT, size.height(), "pixel-aspect-ratio",
                                                   GST_TYPE_FRACTION, 1, 1, nullptr));
    if (drawn) // the picture as Qt draws it fastest
        gst_caps_set_simple(caps.get(), "format", G_TYPE_STRING, "BGRx", nullptr);
    g_object_set(capsFilter.get(), "caps", caps.get(), nullptr);
}

OverlayPipeline::OverlayPipeline() = default;

OverlayPipeline::~OverlayPipeline() = default;

bool OverlayPipeline::hardwareScaling()
{
    static const bool offered = [] {
        if (!media::ensureGstreamer())
            return false;
        const auto xv = GstPtr<GstElement>::adoptFloating(gst_element_factory_make("xvimagesink", nullptr));
        if (!xv)
            return false;
        const bool ok = gst_element_set_state(xv.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
        gst_element_set_state(xv.get(), GST_STATE_NULL);
        return ok;
    }();
    return offered;
}

OverlayPipeline::Start OverlayPipeline::start(const Options &options, Events events)
{
    stop();
    if (!media::ensureGstreamer())
        return Start::NoPlaybin;
    auto graph = std::make_unique<Graph>();
    graph->events = std::move(events);
    graph->fit = options.fit;
    graph->panelWidth = options.panelSize.width();
    graph->panelHeight = options.panelSize.height();
    graph->pipeline = GstPtr<GstElement>::adoptFloating(gst_element_factory_make("playbin", nullptr));
    if (!graph->pipeline)
        return Start::NoPlaybin;

    const bool drawn = options.drawnByPanel;
    graph->drawn = drawn;
    const bool xv = !drawn && hardwareScaling();
    // Without Xv the picture is scaled in software to the window's size before the sink.
    // Scaling first and converting the few pixels left is far cheaper than converting
    // the whole frame to the sink's format and scaling that: videoconvertscale does both
    // in one pass; where it is missing, videoscale works before videoconvert.
    const QSize caps = options.panelSize.expandedTo(QSize(1, 1));
    const QByteArray description =
        xv ? QByteArrayLiteral("videoconvert ! xvimagesink name=s force-aspect-ratio=false")
           : QStringLiteral("%1 ! capsfilter name=c caps=video/x-raw,width=%2,height=%3,"
                            "pixel-aspect-ratio=1/1%4 ! %5")
                 .arg(haveConvertScale() ? QStringLiteral("videoconvertscale")
                                         : QStringLiteral("videoscale ! videoconvert"))
                 .arg(caps.width())
                 .arg(caps.height())
                 .arg(drawn ? QStringLiteral(",format=BGRx") : QString())
                 .arg(drawn
                          ? QStringLiteral("appsink name=s max-buffers=1 drop=true enable-last-sample=false")
                          : QStringLiteral("ximagesink name=s"))
                 .toLatin1();
    auto bin = GstPtr<GstElement>::adoptFloating(
        gst_parse_bin_from_description(description.constData(), TRUE, nullptr));
    if (!bin)
        return Start::NoVideoSink;
    graph->sink.reset(gst_bin_get_by_name(GST_BIN(bin.get()), "s"));
    if (!xv)
        graph->capsFilter.reset(gst_bin_get_by_name(GST_BIN(bin.get()), "c"));
    if (!graph->sink)
        return Start::NoVideoSink;
    if (!drawn)
        g_object_set(graph->sink.get(), "handle-events", FALSE, nullptr); // clicks go to the panel
    // A busy machine makes many frames somewhat late; showing them beats the sink's
    // default of dropping all but one a second past 20 ms. The decoder still hears
    // of the lateness (QoS) and skips frames to catch up.
    g_object_set(graph->sink.get(), "max-lateness", gint64(250 * GST_MSECOND), "qos", TRUE, nullptr);
    if (!drawn)
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(graph->sink.get()), guintptr(options.window));

    Graph *g = graph.get(); // outlives the streaming threads: stop() joins them first
    const GstPtr<GstPad> input(gst_element_get_static_pad(bin.get(), "sink"));
    media::addCapsProbe(input.get(), [g](GstPad *, const media::VideoCaps &video) { g->onCaps(video); });
    const GstPtr<GstPad> shown(gst_element_get_static_pad(graph->sink.get(), "sink"));
    gst_pad_add_probe(shown.get(), GST_PAD_PROBE_TYPE_BUFFER, &countFrame, g, nullptr);
    // Only where the picture is scaled in software anyway.
    if (!xv && options.decodeAtWindowSize)
        g_signal_connect(graph->pipeline.get(), "element-setup", G_CALLBACK(&elementSetup), g);

    graph->bus.watch(graph->pipeline.get(), [g](GstMessage *message) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_STREAM_STATUS && g->drawn) {
            // A new streaming thread says so from itself: in a large grid the tiles'
            // threads run only when the user-interface thread, which paints them and
            // answers the visitor, leaves the processor free.
            GstStreamStatusType type;
            GstElement *owner = nullptr;
            gst_message_parse_stream_status(message, &type, &owner);
            if (type == GST_STREAM_STATUS_TYPE_ENTER)
                platform::yieldToForeground();
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
            g->ended = true;
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            g->errored = true;
            if (g->events.error)
                g->events.error();
        }
    });

    const GstPtr<gchar> uri(gst_filename_to_uri(QFile::encodeName(options.file).constData(), nullptr));
    // playbin takes a reference of its own to the sink bin
    g_object_set(graph->pipeline.get(), "uri", uri.get(), "video-sink", bin.get(), "volume", 1.0, nullptr);

    m_graph = std::move(graph);
    if (gst_element_set_state(m_graph->pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        stop();
        return Start::DoesNotPlay;
    }
    return Start::Playing;
}

void OverlayPipeline::stop()
{
    m_graph.reset();
}

bool OverlayPipeline::isRunning() const
{
    return m_graph != nullptr;
}

void OverlayPipeline::pause()
{
    if (m_graph)
        gst_element_set_state(m_graph->pipeline.get(), GST_STATE_PAUSED);
}

void OverlayPipeline::resume()
{
    if (m_graph)
        gst_element_set_state(m_graph->pipeline.get(), GST_STATE_PLAYING);
}

void OverlayPipeline::setPanelSize(QSize size)
{
    if (!m_graph)
        return;
    m_graph->panelWidth = size.width();
    m_graph->panelHeight = size.height();
}

void OverlayPipeline::setPictureSize(QSize size)
{
    if (m_graph)
        m_graph->applyPictureSize(size);
}

bool OverlayPipeline::drawLatestFrame(const std::function<void(const QImage &frame)> &draw)
{
    if (!m_graph || !m_graph->drawn || !m_graph->sink)
        return false;
    if (GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(m_graph->sink.get()), 0))
        m_graph->latest.reset(sample);
    GstSample *sample = m_graph->latest.get();
    if (!sample)
        return false;
    GstVideoInfo info;
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    if (!buffer || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return false;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return false;
    const QImage image(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                       GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                       GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32);
    draw(image);
    gst_video_frame_unmap(&frame);
    return true;
}

void OverlayPipeline::expose()
{
    if (m_graph && m_graph->sink && !m_graph->drawn)
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(m_graph->sink.get()));
}

bool OverlayPipeline::reachedEnd(bool &errored)
{
    errored = false;
    if (!m_graph)
        return false;
    GstElement *pipeline = m_graph->pipeline.get();
    bool ended = m_graph->ended.exchange(false);
    errored = m_graph->errored.exchange(false);
    gint64 position = -1;
    gint64 duration = -1;
    if (!ended && gst_element_query_position(pipeline, GST_FORMAT_TIME, &position) &&
        gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
        ended = position >= duration;
    return ended;
}

bool OverlayPipeline::loopIfEnded()
{
    if (!m_graph)
        return false;
    GstElement *pipeline = m_graph->pipeline.get();
    bool errored = false;
    const bool ended = reachedEnd(errored);
    if (ended)
        gst_element_seek_simple(pipeline, GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
    return errored;
}

QSize OverlayPipeline::videoSize() const
{
    return m_graph ? QSize(m_graph->videoWidth.load(), m_graph->videoHeight.load()) : QSize();
}

qint64 OverlayPipeline::framesShown() const
{
    return m_graph ? m_graph->frames.load() : 0;
}

qint64 OverlayPipeline::framesDropped() const
{
    if (!m_graph || !m_graph->sink)
        return 0;
    GstStructure *stats = nullptr;
    g_object_get(m_graph->sink.get(), "stats", &stats, nullptr);
    const GstPtr<GstStructure> owned(stats);
    guint64 dropped = 0;
    if (owned)
        gst_structure_get_uint64(owned.get(), "dropped", &dropped);
    return qint64(dropped);
}
