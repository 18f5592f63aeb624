#include "games/ui/OverlayVideo.h"

#include "games/GameGrid.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPalette>

#include <algorithm>
#include <cstring>

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

namespace {

// The error texts of the graph steps (shown only when warnings are on).
constexpr const char *kStepTexts[] = {
    "Не удается создать граф",            // no playbin
    "Не удается получить IVideoWindow",   // no video sink
    "Не удается прорендерить файл: ",     // the file does not play (followed by its name)
};
enum Step { kNoGraph = 0, kNoWindow = 1, kNoRender = 2 };

void ensureGst()
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

} // namespace

struct OverlayProbes
{
    static GstPadProbeReturn caps(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
            return GST_PAD_PROBE_OK;
        GstCaps *caps = nullptr;
        gst_event_parse_caps(event, &caps);
        const GstStructure *s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
        int w = 0, h = 0, parN = 1, parD = 1;
        if (s && gst_structure_get_int(s, "width", &w) && gst_structure_get_int(s, "height", &h)) {
            gst_structure_get_fraction(s, "pixel-aspect-ratio", &parN, &parD);
            static_cast<OverlayVideo *>(data)->onCaps(w, h, parN, parD);
        }
        return GST_PAD_PROBE_OK;
    }
    static GstBusSyncReply bus(GstBus *, GstMessage *msg, gpointer data)
    {
        auto *video = static_cast<OverlayVideo *>(data);
        if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS) {
            video->m_ended = true;
        } else if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
            video->m_errored = true;
            video->reportStart(); // a start that failed is through, too
        }
        return GST_BUS_DROP; // nothing else is wanted; the bus must not collect messages
    }
    // The caps a decoder receives carry the coded size: for a decoder that can decode
    // at a half or a quarter of it (lowres), the smallest size still at least as large
    // as the window is chosen before the decoder opens.
    static GstPadProbeReturn decoderCaps(GstPad *pad, GstPadProbeInfo *info, gpointer data)
    {
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
            return GST_PAD_PROBE_OK;
        GstCaps *caps = nullptr;
        gst_event_parse_caps(event, &caps);
        const GstStructure *st = caps ? gst_caps_get_structure(caps, 0) : nullptr;
        int w = 0, h = 0;
        if (!st || !gst_structure_get_int(st, "width", &w) || !gst_structure_get_int(st, "height", &h) || w <= 0
            || h <= 0)
            return GST_PAD_PROBE_OK;
        auto *video = static_cast<OverlayVideo *>(data);
        video->m_codedWidth = w;
        video->m_codedHeight = h;
        const QRect fit = GameGrid::fitVideo(QSize(video->m_panelWidth.load(), video->m_panelHeight.load()), QSize(w, h));
        int level = 0;
        while (level < 2 && fit.width() > 0 && (w >> (level + 1)) >= fit.width() && (h >> (level + 1)) >= fit.height())
            ++level;
        GstElement *decoder = gst_pad_get_parent_element(pad);
        if (decoder) {
            g_object_set(decoder, "lowres", level, nullptr);
            gst_object_unref(decoder);
        }
        return GST_PAD_PROBE_OK;
    }
    static void elementSetup(GstElement *, GstElement *element, gpointer data)
    {
        static const char *const kLowres[] = {"avdec_mpeg4", "avdec_h263", "avdec_mpeg2video", "avdec_mpeg1video",
                                              "avdec_msmpeg4", "avdec_msmpeg4v2", "avdec_msmpeg4v3", "avdec_wmv1",
                                              "avdec_wmv2", "avdec_mjpeg"};
        GstElementFactory *factory = gst_element_get_factory(element);
        const gchar *name = factory ? GST_OBJECT_NAME(factory) : nullptr;
        if (!name || std::none_of(std::begin(kLowres), std::end(kLowres), [name](const char *n) { return !strcmp(n, name); }))
            return;
        GstPad *pad = gst_element_get_static_pad(element, "sink");
        if (pad) {
            gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &OverlayProbes::decoderCaps, data, nullptr);
            gst_object_unref(pad);
        }
    }
    static GstPadProbeReturn buffer(GstPad *, GstPadProbeInfo *, gpointer data)
    {
        auto *video = static_cast<OverlayVideo *>(data);
        if (++video->m_frames == 1)
            video->reportStart();
        return GST_PAD_PROBE_OK;
    }
};

OverlayVideo::OverlayVideo(int slot, QWidget *parent)
    : TileVideo(slot, parent)
{
    setObjectName(QStringLiteral("PanelDS%1").arg(slot));
    ensureGst();
    m_window = new QWidget(this);
    m_window->setAttribute(Qt::WA_NativeWindow);
    m_window->setAttribute(Qt::WA_NoSystemBackground);
    m_window->setAttribute(Qt::WA_OpaquePaintEvent);
    m_window->setAutoFillBackground(true);
    QPalette p = m_window->palette();
    p.setColor(QPalette::Window, Qt::black);
    m_window->setPalette(p);
    m_window->installEventFilter(this);
    m_window->setGeometry(rect());
}

OverlayVideo::~OverlayVideo()
{
    release();
}

bool OverlayVideo::hardwareScaling()
{
    static const bool offered = [] {
        ensureGst();
        GstElement *xv = gst_element_factory_make("xvimagesink", nullptr);
        if (!xv)
            return false;
        const bool ok = gst_element_set_state(xv, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
        gst_element_set_state(xv, GST_STATE_NULL);
        gst_object_unref(xv);
        return ok;
    }();
    return offered;
}

void OverlayVideo::reportStart()
{
    // Any thread; once per play(), and never for an earlier play().
    const int generation = m_generation.load();
    if (m_startReported.exchange(true))
        return;
    QMetaObject::invokeMethod(this, [this, generation] {
        if (generation == m_generation.load())
            Q_EMIT startFinished(slot());
    }, Qt::QueuedConnection);
}

void OverlayVideo::fail(int step)
{
    reportStart();
    QString text = QString::fromUtf8(kStepTexts[step]);
    if (step == kNoRender)
        text += QFileInfo(m_file).fileName();
    Q_EMIT failed(text);
}

void OverlayVideo::play(const QString &file)
{
    release();
    ++m_generation;
    m_startReported = false;
    m_file = file;
    m_frames = 0;
    m_reportedError = false;
    m_ended = false;
    m_errored = false;
    m_videoWidth = 0;
    m_videoHeight = 0;
    m_codedWidth = 0;
    m_codedHeight = 0;
    m_panelWidth = width();
    m_panelHeight = height();
    m_window->setGeometry(rect());
    m_capsSize = size().expandedTo(QSize(1, 1));

    m_pipeline = gst_element_factory_make("playbin", nullptr);
    if (!m_pipeline)
        return fail(kNoGraph);
    gst_object_ref_sink(m_pipeline);

    GError *error = nullptr;
    const bool xv = hardwareScaling();
    // Without Xv the picture is scaled in software to the window's size before the sink.
    // Scaling first and converting the few pixels left is far cheaper than converting
    // the whole frame to the sink's format and scaling that: videoconvertscale does both
    // in one pass; where it is missing, videoscale works before videoconvert.
    static const bool oneStep = [] {
        GstElementFactory *f = gst_element_factory_find("videoconvertscale");
        if (f)
            gst_object_unref(f);
        return f != nullptr;
    }();
    const QByteArray description = xv
        ? QByteArrayLiteral("videoconvert ! xvimagesink name=s force-aspect-ratio=false")
        : QStringLiteral("%1 ! capsfilter name=c caps=video/x-raw,width=%2,height=%3,"
                         "pixel-aspect-ratio=1/1 ! ximagesink name=s")
              .arg(oneStep ? QStringLiteral("videoconvertscale") : QStringLiteral("videoscale ! videoconvert"))
              .arg(m_capsSize.width())
              .arg(m_capsSize.height())
              .toLatin1();
    GstElement *bin = gst_parse_bin_from_description(description.constData(), TRUE, &error);
    if (error)
        g_error_free(error);
    if (!bin) {
        release();
        return fail(kNoWindow);
    }
    m_sink = gst_bin_get_by_name(GST_BIN(bin), "s");
    m_capsFilter = xv ? nullptr : gst_bin_get_by_name(GST_BIN(bin), "c");
    g_object_set(m_sink, "handle-events", FALSE, nullptr); // clicks go to the panel
    // A busy machine makes many frames somewhat late; showing them beats the sink's
    // default of dropping all but one a second past 20 ms. The decoder still hears
    // of the lateness (QoS) and skips frames to catch up.
    g_object_set(m_sink, "max-lateness", gint64(250 * GST_MSECOND), "qos", TRUE, nullptr);
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(m_sink), guintptr(m_window->winId()));

    GstPad *input = gst_element_get_static_pad(bin, "sink");
    gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &OverlayProbes::caps, this, nullptr);
    gst_object_unref(input);
    GstPad *shown = gst_element_get_static_pad(m_sink, "sink");
    gst_pad_add_probe(shown, GST_PAD_PROBE_TYPE_BUFFER, &OverlayProbes::buffer, this, nullptr);
    gst_object_unref(shown);

    // Tiles decode no more than their window shows (the enlarged and advertising
    // videos keep full size); only where the picture is scaled in software anyway.
    if (!xv && slot() < GameGrid::kTileSlots)
        g_signal_connect(m_pipeline, "element-setup", G_CALLBACK(&OverlayProbes::elementSetup), this);

    GstBus *bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, &OverlayProbes::bus, this, nullptr);
    gst_object_unref(bus);

    gchar *uri = gst_filename_to_uri(QFile::encodeName(file).constData(), nullptr);
    g_object_set(m_pipeline, "uri", uri, "video-sink", bin, "volume", 1.0, nullptr);
    g_free(uri);

    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        release();
        m_reportedError = true;
        fail(kNoRender);
    }
}

void OverlayVideo::release()
{
    if (m_pipeline) {
        gst_element_set_state(m_pipeline, GST_STATE_NULL); // joins the streaming threads
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
    }
    if (m_sink) {
        gst_object_unref(m_sink);
        m_sink = nullptr;
    }
    if (m_capsFilter) {
        gst_object_unref(m_capsFilter);
        m_capsFilter = nullptr;
    }
}

void OverlayVideo::pause()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

void OverlayVideo::resume()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

QSize OverlayVideo::nativeSize() const
{
    return {m_videoWidth.load(), m_videoHeight.load()};
}

qint64 OverlayVideo::framesDropped() const
{
    if (!m_sink)
        return 0;
    GstStructure *stats = nullptr;
    g_object_get(m_sink, "stats", &stats, nullptr);
    guint64 dropped = 0;
    if (stats) {
        gst_structure_get_uint64(stats, "dropped", &dropped);
        gst_structure_free(stats);
    }
    return qint64(dropped);
}

void OverlayVideo::onCaps(int width, int height, int parN, int parD)
{
    // Runs in the streaming thread before the caps reach the scaler, so the first
    // frame is already scaled to the fitted window.
    // A decoder working at a fraction of the coded size (lowres) gives smaller frames:
    // the video's own size is the coded one.
    if (m_codedWidth > 0 && m_codedHeight > 0) {
        width = m_codedWidth;
        height = m_codedHeight;
    }
    const int displayWidth = parD > 0 ? int(qint64(width) * parN / parD) : width;
    m_videoWidth = displayWidth;
    m_videoHeight = height;
    const QRect fit = GameGrid::fitVideo(QSize(m_panelWidth.load(), m_panelHeight.load()),
                                         QSize(displayWidth, height));
    if (m_capsFilter && fit.width() > 0 && fit.height() > 0) {
        GstCaps *caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, fit.width(), "height", G_TYPE_INT,
                                            fit.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
        g_object_set(m_capsFilter, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
    QMetaObject::invokeMethod(this, [this, fit] {
        m_capsSize = fit.size();
        placeWindow();
    }, Qt::QueuedConnection);
}

void OverlayVideo::applyCaps(QSize size)
{
    if (!m_capsFilter || size.isEmpty() || size == m_capsSize)
        return;
    m_capsSize = size;
    GstCaps *caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, size.width(), "height", G_TYPE_INT,
                                        size.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(m_capsFilter, "caps", caps, nullptr);
    gst_caps_unref(caps);
}

void OverlayVideo::placeWindow()
{
    const QSize video = nativeSize();
    const QRect fit = video.isEmpty() ? rect() : GameGrid::fitVideo(size(), video);
    m_window->setGeometry(fit);
    applyCaps(fit.size());
    if (m_sink)
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(m_sink));
}

void OverlayVideo::refit()
{
    m_panelWidth = width();
    m_panelHeight = height();
    if (m_window)
        placeWindow();
}

void OverlayVideo::pollLoop()
{
    if (!m_pipeline)
        return;
    bool ended = m_ended.exchange(false);
    if (m_errored.exchange(false) && !m_reportedError) {
        m_reportedError = true;
        fail(kNoRender);
    }
    gint64 position = -1;
    gint64 duration = -1;
    if (!ended && gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &position)
        && gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
        ended = position >= duration;
    if (ended)
        gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
}

bool OverlayVideo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint && m_sink) {
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(m_sink));
        return true;
    }
    return TileVideo::eventFilter(watched, event);
}
