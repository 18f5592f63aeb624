#include "media/BackgroundMusic.h"

#include "media/GstBusWatch.h"
#include "media/GstInit.h"
#include "media/GstPtr.h"
#include "media/RandomFile.h"

#include <QFile>
#include <QMetaObject>

using media::GstPtr;

namespace {
constexpr const char *kTrackMask = "*.mp3";
constexpr int kPlayAudioOnly = 0x2; // playbin's flag "audio": no video or subtitle chain (cover pictures)
} // namespace

struct BackgroundMusic::Player
{
    ~Player()
    {
        if (pipeline)
            gst_element_set_state(pipeline.get(), GST_STATE_NULL); // joins the streaming threads
        bus.stop();
    }
    GstPtr<GstElement> pipeline; // playbin
    media::GstBusWatch bus;
};

BackgroundMusic::BackgroundMusic(QObject *parent) : QObject(parent) {}

BackgroundMusic::~BackgroundMusic() = default;

bool BackgroundMusic::start(const QString &folder)
{
    stop();
    m_folder = folder;
    const QString track = media::pickRandomFile(folder, QLatin1String(kTrackMask));
    if (track.isEmpty())
        return false;
    playFile(track);
    return true;
}

void BackgroundMusic::stop()
{
    ++m_generation;
    m_player.reset();
    m_track.clear();
}

bool BackgroundMusic::isPlaying() const
{
    return m_player != nullptr;
}

qint64 BackgroundMusic::positionMs() const
{
    gint64 position = -1;
    if (!m_player || !gst_element_query_position(m_player->pipeline.get(), GST_FORMAT_TIME, &position))
        return -1;
    return position / GST_MSECOND;
}

void BackgroundMusic::playFile(const QString &file)
{
    m_player.reset();
    const int generation = ++m_generation;
    if (!media::ensureGstreamer()) {
        Q_EMIT failed(file);
        return;
    }
    auto player = std::make_unique<Player>();
    player->pipeline = GstPtr<GstElement>::adoptFloating(gst_element_factory_make("playbin", nullptr));
    if (!player->pipeline) {
        Q_EMIT failed(file);
        return;
    }
    const GstPtr<gchar> uri(gst_filename_to_uri(QFile::encodeName(file).constData(), nullptr));
    g_object_set(player->pipeline.get(), "uri", uri.get(), "flags", kPlayAudioOnly, nullptr);
    // Bus messages come on streaming threads: the end and errors are handled on this
    // object's thread. The player dies (joining those threads) before this object does,
    // and a queued call dies with its object.
    player->bus.watch(player->pipeline.get(), [this, generation](GstMessage *message) {
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        if (type != GST_MESSAGE_EOS && type != GST_MESSAGE_ERROR)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, type] {
                if (type == GST_MESSAGE_EOS)
                    onEnd(generation);
                else
                    onError(generation);
            },
            Qt::QueuedConnection);
    });
    m_player = std::move(player);
    m_track = file;
    if (gst_element_set_state(m_player->pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        onError(generation);
        return;
    }
    ++m_started;
    Q_EMIT trackStarted(file);
}

void BackgroundMusic::onEnd(int generation)
{
    if (generation != m_generation)
        return;
    const QString next = media::pickRandomFile(m_folder, QLatin1String(kTrackMask));
    if (next.isEmpty()) {
        stop();
        Q_EMIT folderGone();
        return;
    }
    playFile(next);
}

void BackgroundMusic::onError(int generation)
{
    if (generation != m_generation)
        return;
    const QString file = m_track;
    stop();
    Q_EMIT failed(file);
}
