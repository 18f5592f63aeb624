#pragma once

#include <QImage>
#include <QList>
#include <QString>

/// A camera for the photo log: a video device found by GStreamer's device monitor,
/// or a pipeline the operator names.
struct CameraInfo {
    QString name;     // friendly name shown in the camera list (stored in the settings)
    QString pipeline; // GStreamer source part, without the sink
};

/// Captures frames through a GStreamer pipeline ending in an appsink.
class CameraSource
{
public:
    // An operator names a pipeline by storing it as the camera with this prefix,
    // e.g. "gst:rtspsrc location=rtsp://cam/stream ! decodebin".
    static inline const QString kPipelinePrefix = QStringLiteral("gst:");

    CameraSource();
    ~CameraSource();
    CameraSource(const CameraSource &) = delete;
    CameraSource &operator=(const CameraSource &) = delete;

    // Video input devices in the order the system lists them, then the stored
    // setting when it names a pipeline.
    static QList<CameraInfo> cameras(const QString &storedCamera = QString());
    // Index of the stored camera name in the list, -1 when none matches.
    static int indexOf(const QList<CameraInfo> &cameras, const QString &storedCamera);

    bool open(const QString &sourcePipeline); // starts playing; false on a bad pipeline
    void close();
    bool isOpen() const { return m_pipeline != nullptr; }
    // The newest frame, waiting up to timeoutMs for one; null when none came.
    QImage grab(int timeoutMs = 1000);
    QImage lastFrame() const { return m_last; }
    QString lastError() const { return m_error; }

private:
    void *m_pipeline = nullptr; // GstElement*
    void *m_sink = nullptr;     // GstElement* (appsink)
    QImage m_last;
    QString m_error;
};
