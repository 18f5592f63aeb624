#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

/// The GStreamer side of one looping preview drawn into a native window: a playbin
/// whose video goes (without Xv) through one convert-and-scale step with caps of the
/// fitted window size into ximagesink, or into xvimagesink where the display scales.
/// In large grids the frames come into the program instead (appsink) and the panel
/// draws them.
/// Decoders that can decode smaller work at about the window's size when asked.
/// Stopping (or destroying) joins the streaming threads and frees every object.
class OverlayPipeline
{
public:
    enum class Start
    {
        Playing,
        NoPlaybin,
        NoVideoSink,
        DoesNotPlay
    };

    struct Options
    {
        QString file;
        quintptr window = 0;             // the native window to draw into
        QSize panelSize;                 // the area the picture is fitted into
        bool decodeAtWindowSize = false; // tiles: decoders work at the window's size
        // Large grids: no native window and no X connection per tile; the frames come at
        // the picture's size into the program and the panel draws the latest itself.
        bool drawnByPanel = false;
        QRect (*fit)(QSize panel, QSize video) = nullptr; // the picture rectangle in the panel
    };
    // Called on streaming threads; keep them short and thread-safe.
    struct Events
    {
        std::function<void(QSize videoSize, QRect fitted)> videoSizeKnown; // before the first frame is scaled
        std::function<void()> firstFrame;
        std::function<void()> frameArrived; // every frame (drawn by the panel: ask for a repaint)
        std::function<void()> error;
    };

    OverlayPipeline();
    ~OverlayPipeline();
    OverlayPipeline(const OverlayPipeline &) = delete;
    OverlayPipeline &operator=(const OverlayPipeline &) = delete;

    Start start(const Options &options, Events events); // stops what played before
    void stop();
    bool isRunning() const;

    void pause();
    void resume();
    void setPanelSize(QSize size);
    void setPictureSize(QSize size); // the caps of the scaling step (ximagesink only)
    void expose();                   // draw the last frame again
    // Drawn by the panel: calls draw with the latest frame (at the picture's size); false
    // when there is none yet. Main thread.
    bool drawLatestFrame(const std::function<void(const QImage &frame)> &draw);
    // One loop check (once a second): back to the start when the end was reached.
    // True when an error was seen since the last check.
    bool loopIfEnded();
    // The same check for a video played once: true when the end was reached (the
    // picture stays on its last frame); errored tells of an error since the last check.
    bool reachedEnd(bool &errored);

    QSize videoSize() const; // display size of the video; empty until known
    qint64 framesShown() const;
    qint64 framesDropped() const;

    static bool hardwareScaling(); // the display offers Xv (checked once)

    struct Graph; // the GStreamer objects of one start (OverlayPipeline.cpp)

private:
    std::unique_ptr<Graph> m_graph;
};
