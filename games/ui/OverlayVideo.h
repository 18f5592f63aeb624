#pragma once

#include "games/ui/TileVideo.h"

#include <atomic>
#include <memory>

class OverlayPipeline;

/// The "DirectShow" video method: one GStreamer playbin per slot drawing into a
/// native child window of the panel (GstVideoOverlay, media/OverlayPipeline). The
/// window takes the fitted rectangle; a sink that scales in hardware is used when the
/// display offers Xv, otherwise ximagesink behind one convert-and-scale step with caps
/// of the window's size (tiles decode at a half or a quarter of the size when the
/// decoder can). Looped by polling the position against the duration (pollLoop, once
/// a second).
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
    bool hasPlayer() const override;
    QSize nativeSize() const override;
    qint64 framesShown() const override;
    qint64 framesDropped() const override;

    static bool hardwareScaling(); // the display offers Xv (checked once)
    // Large grids: the panel draws the frames itself (no native window per tile); takes
    // effect at the next play().
    void setDrawnByPanel(bool on) { m_drawnWanted = on; }
    bool drawnByPanel() const { return m_drawn; }
    bool repaintIfNew() override;
    qint64 framesPainted() const { return m_framesPainted; } // drawn: pictures painted since play()

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fail(int step);
    void reportStart(); // startFinished for the current play(), from any thread
    void placeWindow();
    void applyCaps(QSize size);

    QWidget *m_window = nullptr; // the native video window inside the panel
    std::unique_ptr<OverlayPipeline> m_pipeline;
    std::atomic<int> m_generation{0}; // counts play() calls
    std::atomic<bool> m_startReported{false};
    QSize m_capsSize;
    bool m_reportedError = false;
    bool m_reportedEnd = false;
    bool m_drawnWanted = false;
    bool m_drawn = false;                // this play() is drawn by the panel
    std::atomic<bool> m_newFrame{false}; // drawn: a frame came since the last repaint
    QRect m_picture;                     // drawn: where the frame goes in the panel
    qint64 m_framesPainted = 0;
};
