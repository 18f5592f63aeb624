#pragma once

#include "games/ui/TileVideo.h"

class QMediaPlayer;
class QVideoWidget;

/// The "MediaPlayer" video method: a QMediaPlayer (MediaPlayerMPn) showing on a
/// QVideoWidget that takes the fitted rectangle of the panel; looped on end of media.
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
    qint64 framesShown() const override { return m_frames; }

    QMediaPlayer *player() const { return m_player; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchVideoWindows();

    QMediaPlayer *m_player = nullptr;
    QVideoWidget *m_video = nullptr;
    QSize m_nativeSize;
    qint64 m_frames = 0;
};
