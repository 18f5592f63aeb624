#include "media/CameraSource.h"

#include "media/CameraDisplayName.h"
#include "media/GstInit.h"
#include "media/GstPtr.h"

#include <QRegularExpression>
#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

using media::GstPtr;

struct CameraSource::Pipeline
{
    ~Pipeline()
    {
        if (pipeline)
            gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    }
    GstPtr<GstElement> pipeline; // declared first: released after the sink inside it
    GstPtr<GstElement> sink;     // appsink
};

namespace {

// A device path as the monitor reports it; anything else would be read as pipeline syntax.
bool plainDevicePath(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral(R"(^/dev/[A-Za-z0-9_./-]+$)"));
    return plain.match(path).hasMatch();
}

QString devicePipeline(GstDevice *device)
{
    const GstPtr<GstStructure> props(gst_device_get_properties(device));
    if (!props)
        return {};
    const gchar *path = gst_structure_get_string(props.get(), "device.path");
    const gchar *api = gst_structure_get_string(props.get(), "device.api");
    const QString devicePath = QString::fromUtf8(path);
    if (!path || (api && !g_str_equal(api, "v4l2")) || !plainDevicePath(devicePath))
        return {};
    return QStringLiteral("v4l2src device=%1").arg(devicePath);
}

} // namespace

CameraSource::CameraSource()
{
    media::ensureGstreamer();
}

CameraSource::~CameraSource()
{
    close();
}

QList<CameraInfo> CameraSource::cameras(const QList<CameraInfo> &operatorPipelines)
{
    QList<CameraInfo> list;
    if (media::ensureGstreamer()) {
        const auto monitor = GstPtr<GstDeviceMonitor>::adoptFloating(gst_device_monitor_new());
        gst_device_monitor_add_filter(monitor.get(), "Video/Source", nullptr);
        if (gst_device_monitor_start(monitor.get())) {
            const GstPtr<GList> devices(gst_device_monitor_get_devices(monitor.get()));
            for (GList *d = devices.get(); d; d = d->next) {
                auto *device = GST_DEVICE(d->data);
                const GstPtr<gchar> name(gst_device_get_display_name(device));
                const QString pipeline = devicePipeline(device);
                const QString text = QString::fromUtf8(name.get());
                if (!pipeline.isEmpty())
                    list.append({text, pipeline, cameraDisplayName(text)});
            }
            gst_device_monitor_stop(monitor.get());
        }
    }
    for (CameraInfo camera : operatorPipelines) {
        camera.displayName = cameraDisplayName(camera.name);
        list.append(camera);
    }
    return list;
}

int CameraSource::indexOf(const QList<CameraInfo> &cameras, const QString &storedCamera)
{
    for (int i = 0; i < cameras.size(); ++i) {
        if (cameras.at(i).name == storedCamera)
            return i;
    }
    return -1;
}

bool CameraSource::isOpen() const
{
    return m_pipeline != nullptr;
}

bool CameraSource::open(const QString &sourcePipeline)
{
    close();
    if (!media::ensureGstreamer()) {
        m_error = QStringLiteral("GStreamer does not start");
        return false;
    }
    const QString description =
        sourcePipeline + QStringLiteral(" ! videoconvert ! video/x-raw,format=BGRx ! "
                                        "appsink name=kiosk_sink max-buffers=2 drop=true sync=false");
    GstPtr<GError> error;
    auto pipeline = std::make_unique<Pipeline>();
    pipeline->pipeline =
        GstPtr<GstElement>::adoptFloating(gst_parse_launch(description.toUtf8().constData(), error.out()));
    if (error || !pipeline->pipeline) {
        m_error =
            cameraDisplayName(error ? QString::fromUtf8(error->message) : QStringLiteral("no pipeline"));
        return false;
    }
    if (GST_IS_BIN(pipeline->pipeline.get()))
        pipeline->sink.reset(gst_bin_get_by_name(GST_BIN(pipeline->pipeline.get()), "kiosk_sink"));
    if (!pipeline->sink ||
        gst_element_set_state(pipeline->pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        m_error = QStringLiteral("pipeline does not play");
        return false;
    }
    m_pipeline = std::move(pipeline);
    return true;
}

void CameraSource::close()
{
    m_pipeline.reset();
}

QImage CameraSource::grab(int timeoutMs)
{
    if (!m_pipeline)
        return QImage();
    auto *sink = GST_APP_SINK(m_pipeline->sink.get());
    // Take the newest queued frame; wait only when none is queued.
    GstPtr<GstSample> sample(gst_app_sink_try_pull_sample(sink, GST_MSECOND * timeoutMs));
    while (sample) {
        GstPtr<GstSample> newer(gst_app_sink_try_pull_sample(sink, 0));
        if (!newer)
            break;
        sample = std::move(newer);
    }
    if (!sample)
        return QImage();
    GstVideoInfo info;
    GstBuffer *buffer = gst_sample_get_buffer(sample.get()); // owned by the sample
    GstMapInfo map;
    QImage frame;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample.get())) && buffer &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        frame = QImage(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                       GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32)
                    .copy();
        gst_buffer_unmap(buffer, &map);
    }
    if (!frame.isNull())
        m_last = frame;
    return frame;
}
