#include "games/ui/PlayerVideo.h"

#include "games/GameGrid.h"

#include <QEvent>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

PlayerVideo::PlayerVideo(int slot, QWidget *parent)
    : TileVideo(slot, parent)
{
    setObjectName(QStringLiteral("PanelMP%1").arg(slot));
    m_video = new QVideoWidget(this);
    m_video->setAspectRatioMode(Qt::IgnoreAspectRatio); // the widget itself takes the fitted rectangle
    m_video->setGeometry(rect());
    m_video->installEventFilter(this);
    connect(m_video->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!frame.isValid())
            return;
        if (++m_frames == 1)
            Q_EMIT startFinished(this->slot());
        if (frame.size() != m_nativeSize) {
            m_nativeSize = frame.size();
            refit();
        }
    });
}

PlayerVideo::~PlayerVideo()
{
    release();
}

void PlayerVideo::play(const QString &file)
{
    m_file = file;
    m_frames = 0;
    m_nativeSize = QSize();
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_player->setObjectName(QStringLiteral("MediaPlayerMP%1").arg(slot()));
        m_player->setVideoOutput(m_video);
        // The backend loops by itself (no new start of the video surface at each end);
        // the end-of-media restart below stays for a backend that does not.
        m_player->setLoops(QMediaPlayer::Infinite);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) { // the loop: from the start again
                m_player->setPosition(0);
                m_player->play();
            } else if (status == QMediaPlayer::InvalidMedia && m_frames == 0) {
                Q_EMIT startFinished(slot()); // nothing to wait for
            }
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError && m_frames == 0)
                Q_EMIT startFinished(slot());
        });
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(file));
    refit();
    m_player->play();
    watchVideoWindows();
}

void PlayerVideo::release()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player->setSource(QUrl());
}

void PlayerVideo::pause()
{
    if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->stop();
}

void PlayerVideo::resume()
{
    if (m_player && !m_player->source().isEmpty())
        m_player->play();
}

void PlayerVideo::refit()
{
    if (m_video)
        m_video->setGeometry(m_nativeSize.isEmpty() ? rect() : GameGrid::fitVideo(size(), m_nativeSize));
}

void PlayerVideo::watchVideoWindows()
{
    // The video widget may draw through an embedded window of its own; its clicks
    // are taken from there.
    for (QWindow *w : m_video->findChildren<QWindow *>())
        w->installEventFilter(this);
    for (QWidget *w : m_video->findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool PlayerVideo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress)
                Q_EMIT clicked(slot());
            else
                Q_EMIT doubleClicked(slot());
            return true;
        }
    }
    return TileVideo::eventFilter(watched, event);
}
