#pragma once

#include "games/ui/TileVideo.h"

#include <QImage>
#include <QMutex>
#include <QVideoFrame>
#include <atomic>

class QMediaPlayer;
class QVideoSink;

/// The "MediaPlayer" video method: a QMediaPlayer (MediaPlayerMPn) feeding a QVideoSink;
/// the panel keeps only the latest frame and draws it itself, in the fitted rectangle,
/// when the shared repaint clock of all such panels ticks (at most every 33 ms, less
/// often when many panels play), so decoding never waits on painting. Looped on end
/// of media. The players' GStreamer elements are tuned as they are made
/// (PlayerDecoders.cpp): decoders decode at about the panel's size where they can, and
/// late frames are shown rather than dropped, so with many panels all of them keep
/// moving, more slowly.
class PlayerVideo : public TileVideo
{
    Q_OBJECT
public:
    explicit PlayerVideo(int slot, QWidget *parent = nullptr);
    ~PlayerVideo() override;

    void play(const QString &file) override;
    void release() override;
    void pause() override;
    void resume() override;
    void refit() override;
    bool hasPlayer() const override { return m_player != nullptr; }
    QSize nativeSize() const override { return m_nativeSize; }
    // Frames the player delivered to the panel since the last play(); the panel draws
    // the latest of them at each tick of the repaint clock.
    qint64 framesShown() const override { return m_frames.load(); }

    QMediaPlayer *player() const { return m_player; }

    // Asks for a repaint when a frame came since the last one; true when it did.
    bool repaintIfNew() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFrame(const QVideoFrame &frame); // on the thread the sink reports on
    QRect videoRect() const;

    QMediaPlayer *m_player = nullptr;
    QVideoSink *m_sink = nullptr;
    QSize m_nativeSize;
    std::atomic<qint64> m_frames{0};
    std::atomic<qint64> m_generation{0}; // play() count: late reports of an earlier play() are ignored
    std::atomic<bool> m_newFrame{false};

    mutable QMutex m_frameLock;
    QVideoFrame m_latest; // under m_frameLock
    QSize m_latestSize;   // under m_frameLock: the size last reported to the main thread

    QImage m_picture; // the latest frame converted at the panel's size, drawn on expose
};
