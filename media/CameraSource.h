#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

/// A camera for the photo log: a video device found by GStreamer's device monitor,
/// or a pipeline the operator names in the installation settings.
struct CameraInfo
{
    QString name;        // the name stored in the settings
    QString pipeline;    // GStreamer source part, without the sink
    QString displayName; // the name as shown: no user or password of a URL
};

/// Captures frames through a GStreamer pipeline ending in an appsink.
class CameraSource
{
public:
    CameraSource();
    ~CameraSource();
    CameraSource(const CameraSource &) = delete;
    CameraSource &operator=(const CameraSource &) = delete;

    // The video input devices in the order the system lists them, then the pipelines
    // the operator named (name and source part, from the installation settings). A
    // stored camera name never becomes a pipeline by itself.
    static QList<CameraInfo> cameras(const QList<CameraInfo> &operatorPipelines = {});
    // Index of the stored camera name in the list, -1 when none matches.
    static int indexOf(const QList<CameraInfo> &cameras, const QString &storedCamera);

    bool open(const QString &sourcePipeline); // starts playing; false on a bad pipeline
    void close();
    bool isOpen() const;
    // The newest frame, waiting up to timeoutMs for one; null when none came.
    QImage grab(int timeoutMs = 1000);
    QImage lastFrame() const { return m_last; }
    QString lastError() const { return m_error; } // without passwords

private:
    struct Pipeline;
    std::unique_ptr<Pipeline> m_pipeline;
    QImage m_last;
    QString m_error;
};
