#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class BackgroundMusic;
class Catalogue;
class GameSession;
struct SettingsData;

/// The media around the game window: the background music, the idle count that opens
/// the advertising video (Timer_ZapReklVideo) and the requests for the enlarged video.
/// The windows themselves are widgets; they report back when they open and close.
/// A music or advertising folder found without files switches its feature off for the
/// rest of the run (until the settings are applied again), without changing the
/// stored settings.
class HallMedia : public QObject
{
    Q_OBJECT
public:
    HallMedia(SettingsData &settings, GameSession &session, const Catalogue &catalogue, QString dataFolder,
              QObject *parent = nullptr);
    ~HallMedia() override;

    // The monotonic clock (milliseconds) the idle count reads; tests drive it.
    void setIdleClock(std::function<qint64()> now) { m_now = std::move(now); }

    // ---- the operating modes
    void enterGameWindow(); // music from its folder, the idle count from now
    void leaveGameWindow(); // cash desk, settings, the stop order: music and idle count off
    bool inGameWindow() const { return m_inGameWindow; }
    // Applied settings: the idle delay, missing folders cleared, switched-off features
    // tried again.
    void settingsApplied();

    // ---- what the visitor does
    void visitorActive(); // paging, a tile click, the end of a play: the idle count restarts
    // The enlarged video of a game: asked for (enlargedVideoRequested) when its preview
    // file exists. False when it does not.
    bool requestEnlargedVideo(int gameIndex);

    // ---- the windows report
    void advertisingOpened();
    void advertisingClosed();
    void advertisingHasNoVideos(); // switched off for the run
    void enlargedVideoOpened();
    void enlargedVideoClosed();

    // Timer_ZapReklVideo's tick: asks for the advertising when the delay has passed since
    // the last activity, the game window is shown and no game runs or is about to start.
    void Timer_ZapReklVideoTimer();

    bool advertisingOn() const;
    bool musicOn() const;
    int idleDelayMs() const;
    QString advertisingFolder() const; // the folder field; empty: the working folder
    QString musicFolder() const;
    QTimer &idleTimer() { return m_idleTimer; }
    BackgroundMusic &music() { return *m_music; }
    bool gameRuns() const;

Q_SIGNALS:
    void advertisingDue();                  // open the advertising window
    void enlargedVideoRequested(int index); // open the enlarged video of this game

private:
    void startMusic();
    void restartIdleCount();
    void musicUnavailable();

    SettingsData &m_settings;
    GameSession &m_session;
    const Catalogue &m_catalogue;
    QString m_dataFolder;
    std::unique_ptr<BackgroundMusic> m_music;
    QTimer m_idleTimer; // Timer_ZapReklVideo
    std::function<qint64()> m_now;
    qint64 m_idleSince = 0;
    bool m_inGameWindow = false;
    bool m_windowOpen = false; // the advertising or the enlarged video is shown
    bool m_musicOffForRun = false;
    bool m_advertisingOffForRun = false;
};
