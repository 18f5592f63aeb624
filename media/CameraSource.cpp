// GStreamer first: its headers use identifiers that Qt's keywords would break
// (the target is built with QT_NO_KEYWORDS as well).
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "db/CameraSource.h"

namespace {

void ensureGst()
{
    static const bool ready = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    (void)ready;
}

QString devicePipeline(GstDevice *device)
{
    GstStructure *props = gst_device_get_properties(device);
    QString pipeline;
    if (props) {
        const gchar *path = gst_structure_get_string(props, "device.path");
        const gchar *api = gst_structure_get_string(props, "device.api");
        if (path && (!api || g_str_equal(api, "v4l2")))
            pipeline = QStringLiteral("v4l2src device=%1").arg(QString::fromUtf8(path));
        gst_structure_free(props);
    }
    return pipeline;
}

} // namespace

CameraSource::CameraSource()
{
    ensureGst();
}

CameraSource::~CameraSource()
{
    close();
}

QList<CameraInfo> CameraSource::cameras(const QString &storedCamera)
{
    ensureGst();
    QList<CameraInfo> list;
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    if (gst_device_monitor_start(monitor)) {
        GList *devices = gst_device_monitor_get_devices(monitor);
        for (GList *d = devices; d; d = d->next) {
            auto *device = GST_DEVICE(d->data);
            gchar *name = gst_device_get_display_name(device);
            const QString pipeline = devicePipeline(device);
            if (!pipeline.isEmpty())
                list.append({QString::fromUtf8(name), pipeline});
            g_free(name);
        }
        g_list_free_full(devices, gst_object_unref);
        gst_device_monitor_stop(monitor);
    }
    gst_object_unref(monitor);
    if (storedCamera.startsWith(kPipelinePrefix))
        list.append({storedCamera, storedCamera.mid(kPipelinePrefix.size())});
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

bool CameraSource::open(const QString &sourcePipeline)
{
    close();
    const QString description = sourcePipeline +
        QStringLiteral(" ! videoconvert ! video/x-raw,format=BGRx ! "
                       "appsink name=kiosk_sink max-buffers=2 drop=true sync=false");
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (error) {
        m_error = QString::fromUtf8(error->message);
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "kiosk_sink");
    if (!sink || gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        m_error = QStringLiteral("pipeline does not play");
        if (sink)
            gst_object_unref(sink);
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return false;
    }
    m_pipeline = pipeline;
    m_sink = sink;
    return true;
}

void CameraSource::close()
{
    if (!m_pipeline)
        return;
    gst_element_set_state(GST_ELEMENT(m_pipeline), GST_STATE_NULL);
    gst_object_unref(GST_OBJECT(m_sink));
    gst_object_unref(GST_OBJECT(m_pipeline));
    m_pipeline = nullptr;
    m_sink = nullptr;
}

QImage CameraSource::grab(int timeoutMs)
{
    if (!m_sink)
        return QImage();
    auto *sink = GST_APP_SINK(m_sink);
    // Take the newest queued frame; wait only when none is queued.
    GstSample *sample = gst_app_sink_try_pull_sample(sink, GST_MSECOND * timeoutMs);
    while (sample) {
        GstSample *newer = gst_app_sink_try_pull_sample(sink, 0);
        if (!newer)
            break;
        gst_sample_unref(sample);
        sample = newer;
    }
    if (!sample)
        return QImage();
    GstVideoInfo info;
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    QImage frame;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && buffer &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        frame = QImage(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                       GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32)
                    .copy();
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    if (!frame.isNull())
        m_last = frame;
    return frame;
}
