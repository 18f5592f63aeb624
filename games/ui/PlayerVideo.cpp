#include "games/ui/PlayerVideo.h"

#include "games/GameGrid.h"
#include "games/ui/RepaintClock.h"
#include "media/PlayerDecoders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <algorithm>
#include <vector>

namespace {

struct YuvTables
{
    int y[256], rv[256], gu[256], gv[256], bu[256];
    YuvTables(bool bt709, bool fullRange)
    {
        // 8.8 fixed point; video range unless the frame says full range
        const double ky = fullRange ? 1.0 : 255.0 / 219.0, kc = fullRange ? 1.0 : 255.0 / 224.0;
        const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114, kg = 1.0 - kr - kb;
        for (int i = 0; i < 256; ++i) {
            const double yy = (fullRange ? i : i - 16) * ky, c = (i - 128) * kc;
            y[i] = int(yy * 256 + 128);
            rv[i] = int(2 * (1 - kr) * c * 256);
            bu[i] = int(2 * (1 - kb) * c * 256);
            gu[i] = int(-2 * (1 - kb) * kb / kg * c * 256);
            gv[i] = int(-2 * (1 - kr) * kr / kg * c * 256);
        }
    }
};

inline uint clamp8(int v)
{
    v >>= 8;
    return uint(v < 0 ? 0 : v > 255 ? 255 : v);
}

/// The frame as an RGB picture of the given size (nearest sample: the picture is a
/// preview, mostly smaller than the video). 4:2:0 frames are converted here, straight
/// at the wanted size; other formats through QVideoFrame::toImage.
QImage pictureOf(const QVideoFrame &source, QSize size)
{
    QVideoFrame frame(source);
    const QVideoFrameFormat::PixelFormat pf = frame.pixelFormat();
    const bool yuv420 = pf == QVideoFrameFormat::Format_YUV420P || pf == QVideoFrameFormat::Format_YV12 ||
                        pf == QVideoFrameFormat::Format_NV12 || pf == QVideoFrameFormat::Format_NV21;
    if (!yuv420) {
        const QImage image = frame.toImage();
        return image.isNull() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    const int sw = frame.width(), sh = frame.height();
    const int dw = size.width(), dh = size.height();
    QImage image(size, QImage::Format_RGB32);
    const uchar *yPlane = frame.bits(0);
    const int yStride = frame.bytesPerLine(0);
    const uchar *uPlane = nullptr, *vPlane = nullptr;
    int uStride = 0, vStride = 0, cStep = 1;
    switch (pf) {
    case QVideoFrameFormat::Format_YUV420P:
        uPlane = frame.bits(1), uStride = frame.bytesPerLine(1);
        vPlane = frame.bits(2), vStride = frame.bytesPerLine(2);
        break;
    case QVideoFrameFormat::Format_YV12:
        vPlane = frame.bits(1), vStride = frame.bytesPerLine(1);
        uPlane = frame.bits(2), uStride = frame.bytesPerLine(2);
        break;
    case QVideoFrameFormat::Format_NV12:
        uPlane = frame.bits(1), vPlane = uPlane + 1, uStride = vStride = frame.bytesPerLine(1), cStep = 2;
        break;
    default: // NV21
        vPlane = frame.bits(1), uPlane = vPlane + 1, uStride = vStride = frame.bytesPerLine(1), cStep = 2;
        break;
    }
    if (!yPlane || !uPlane || !vPlane || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) {
        frame.unmap();
        return {};
    }
    const QVideoFrameFormat format = frame.surfaceFormat();
    const bool bt709 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709;
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    static const YuvTables tables601(false, false), tables709(true, false), tables601f(false, true),
        tables709f(true, true);
    const YuvTables &t = bt709 ? (full ? tables709f : tables709) : (full ? tables601f : tables601);
    std::vector<int> xs(static_cast<size_t>(dw)), xc(static_cast<size_t>(dw));
    for (int i = 0; i < dw; ++i) {
        xs[size_t(i)] = std::min(sw - 1, int((2LL * i + 1) * sw / (2LL * dw)));
        xc[size_t(i)] = (xs[size_t(i)] / 2) * cStep;
    }
    for (int j = 0; j < dh; ++j) {
        const int sy = std::min(sh - 1, int((2LL * j + 1) * sh / (2LL * dh)));
        const uchar *yRow = yPlane + qsizetype(sy) * yStride;
        const uchar *uRow = uPlane + qsizetype(sy / 2) * uStride;
        const uchar *vRow = vPlane + qsizetype(sy / 2) * vStride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(j));
        for (int i = 0; i < dw; ++i) {
            const int c = t.y[yRow[xs[size_t(i)]]];
            const int u = uRow[xc[size_t(i)]], v = vRow[xc[size_t(i)]];
            out[i] = 0xff000000u | clamp8(c + t.rv[v]) << 16 | clamp8(c + t.gu[u] + t.gv[v]) << 8 |
                     clamp8(c + t.bu[u]);
        }
    }
    frame.unmap();
    return image;
}

} // namespace

PlayerVideo::PlayerVideo(int slot, QWidget *parent) : TileVideo(slot, parent)
{
    setObjectName(QStringLiteral("PanelMP%1").arg(slot));
    // The panel paints all of itself: black around the picture.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_sink = new QVideoSink(this);
    // Called on the thread the player delivers on: only keeps the frame and counts it.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &PlayerVideo::onFrame, Qt::DirectConnection);
    RepaintClock::instance()->add(this);
    // Decoders that can decode smaller do so at about the panel's size.
    media::tunePlayerDecoders(&GameGrid::fitVideo);
}

PlayerVideo::~PlayerVideo()
{
    if (RepaintClock *clock = RepaintClock::existing())
        clock->remove(this);
    // The player goes first: no frame is delivered after it.
    delete m_player;
    m_player = nullptr;
    m_sink->disconnect(this);
}

void PlayerVideo::onFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    const qint64 generation = m_generation.load();
    QSize reportSize;
    {
        QMutexLocker lock(&m_frameLock);
        m_latest = frame;
        if (frame.size() != m_latestSize) {
            m_latestSize = frame.size();
            reportSize = frame.size();
        }
    }
    m_newFrame.store(true);
    const qint64 n = ++m_frames;
    if (n == 1 || reportSize.isValid()) {
        const QSize size = frame.size();
        QMetaObject::invokeMethod(
            this,
            [this, size, generation, first = n == 1] {
                if (size != m_nativeSize && generation == m_generation.load()) {
                    m_nativeSize = size;
                    refit();
                }
                if (first && generation == m_generation.load())
                    Q_EMIT startFinished(slot());
            },
            Qt::QueuedConnection);
    }
}

void PlayerVideo::play(const QString &file)
{
    m_file = file;
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_player->setObjectName(QStringLiteral("MediaPlayerMP%1").arg(slot()));
        m_player->setVideoSink(m_sink);
        // The backend loops by itself (no new start of the video surface at each end);
        // the end-of-media restart below stays for a backend that does not.
        m_player->setLoops(QMediaPlayer::Infinite);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && !looping()) {
                Q_EMIT ended(slot());
            } else if (status == QMediaPlayer::EndOfMedia) { // the loop: from the start again
                m_player->setPosition(0);
                m_player->play();
            } else if (status == QMediaPlayer::InvalidMedia && m_frames.load() == 0) {
                Q_EMIT startFinished(slot()); // nothing to wait for
            }
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError && m_frames.load() == 0)
                Q_EMIT startFinished(slot());
        });
    }
    m_player->stop();
    m_player->setLoops(looping() ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    ++m_generation;
    m_frames.store(0);
    m_nativeSize = QSize();
    {
        QMutexLocker lock(&m_frameLock);
        m_latest = QVideoFrame();
        m_latestSize = QSize();
    }
    m_newFrame.store(false);
    m_picture = QImage();
    update();
    media::notePlayerPanelSize(size());
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
}

void PlayerVideo::release()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player->setSource(QUrl());
    {
        QMutexLocker lock(&m_frameLock);
        m_latest = QVideoFrame();
    }
    m_newFrame.store(false);
    m_picture = QImage();
    update();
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
    m_picture = QImage(); // made again at the new size from the latest frame
    m_newFrame.store(true);
    update();
}

QRect PlayerVideo::videoRect() const
{
    return m_nativeSize.isEmpty() ? rect() : GameGrid::fitVideo(size(), m_nativeSize);
}

bool PlayerVideo::repaintIfNew()
{
    if (!m_newFrame.load() || !isVisible())
        return false;
    update(videoRect());
    return true;
}

void PlayerVideo::paintEvent(QPaintEvent *event)
{
    QElapsedTimer cost;
    cost.start();
    const QRect target = videoRect();
    if (m_newFrame.exchange(false) || m_picture.isNull()) {
        QVideoFrame frame;
        {
            QMutexLocker lock(&m_frameLock);
            frame = m_latest;
        }
        if (frame.isValid() && !target.isEmpty()) {
            // Never larger than the video: a larger panel scales the picture when drawing.
            const QSize size(std::min(target.width(), frame.width()),
                             std::min(target.height(), frame.height()));
            m_picture = pictureOf(frame, size);
        }
    }
    QPainter p(this);
    const QRegion around = QRegion(event->rect()) - (m_picture.isNull() ? QRegion() : QRegion(target));
    for (const QRect &r : around)
        p.fillRect(r, Qt::black);
    if (!m_picture.isNull())
        p.drawImage(target, m_picture);
    if (RepaintClock *clock = RepaintClock::existing())
        clock->addPaintCost(cost.nsecsElapsed());
}
