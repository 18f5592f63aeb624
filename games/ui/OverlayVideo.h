#pragma once

#include "games/ui/TileVideo.h"

#include <atomic>

typedef struct _GstElement GstElement;

/// The "DirectShow" video method: one GStreamer playbin per slot drawing into a
/// native child window of the panel (GstVideoOverlay). The window takes the fitted
/// rectangle; a sink that scales in hardware is used when the display offers Xv,
/// otherwise ximagesink behind one convert-and-scale step with caps of the window's
/// size (tiles decode at a half or a quarter of the size when the decoder can). Looped by
/// polling the position against the duration (pollLoop, once a second).
class OverlayVideo : public TileVideo
{
    Q_OBJECT
public:
    explicit OverlayVideo(int slot, QWidget *parent = nullptr);
    ~OverlayVideo() override;

    void play(const QString &file) override;
    void release() override;
    void pause() override;
    void resume() override;
    void refit() override;
    void pollLoop() override;
    bool hasPlayer() const override { return m_pipeline != nullptr; }
    QSize nativeSize() const override;
    qint64 framesShown() const override { return m_frames.load(); }
    qint64 framesDropped() const override;

    static bool hardwareScaling(); // the display offers Xv (checked once)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fail(int step);
    void reportStart(); // startFinished for the current play(), from any thread
    void onCaps(int width, int height, int parN, int parD); // streaming thread
    void placeWindow();
    void applyCaps(QSize size);

    QWidget *m_window = nullptr;     // the native video window inside the panel
    GstElement *m_pipeline = nullptr; // playbin
    GstElement *m_capsFilter = nullptr; // caps of the window size (ximagesink only)
    GstElement *m_sink = nullptr;
    std::atomic<int> m_videoWidth{0};  // display size of the video
    std::atomic<int> m_videoHeight{0};
    std::atomic<int> m_codedWidth{0};  // the size the decoder was given; 0 when no lowres decoder
    std::atomic<int> m_codedHeight{0};
    std::atomic<int> m_panelWidth{0};
    std::atomic<int> m_panelHeight{0};
    std::atomic<qint64> m_frames{0};
    std::atomic<bool> m_ended{false};   // end of stream seen on the bus
    std::atomic<bool> m_errored{false}; // an error seen on the bus
    std::atomic<int> m_generation{0};   // counts play() calls
    std::atomic<bool> m_startReported{false};
    QSize m_capsSize;
    bool m_reportedError = false;

    friend struct OverlayProbes;
};
