#pragma once

#include <QObject>
#include <QString>
#include <memory>

/// The hall's background music (the player MediaPlayerFM): a random "*.mp3" of the
/// music folder played through GStreamer to the default sound output; at the end of a
/// track the next random one follows (the same may come again). The player's events
/// come from GStreamer's threads and are handled on the thread that owns this object.
class BackgroundMusic : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundMusic(QObject *parent = nullptr);
    ~BackgroundMusic() override;

    // Stops what plays and starts a random track of the folder (empty: the working
    // folder). False, and nothing plays, when the folder holds no track.
    bool start(const QString &folder);
    void stop();
    bool isPlaying() const;
    QString currentTrack() const { return m_track; }
    int tracksStarted() const { return m_started; } // since the program started
    qint64 positionMs() const;                      // of the current track; -1 when unknown

Q_SIGNALS:
    void trackStarted(const QString &file);
    // The next track was due but the folder holds none any more (it disappeared).
    void folderGone();
    void failed(const QString &file); // the track could not be played; the music stops

private:
    void playFile(const QString &file);
    void onEnd(int generation);
    void onError(int generation);

    struct Player;
    std::unique_ptr<Player> m_player;
    QString m_folder;
    QString m_track;
    int m_generation = 0; // counts playFile() calls: late events of an earlier track are ignored
    int m_started = 0;
};
