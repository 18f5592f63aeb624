#include "app/HallMedia.h"

#include "core/Settings.h"
#include "games/Catalogue.h"
#include "games/GameSession.h"
#include "media/BackgroundMusic.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

namespace {
constexpr int kMinIdleSeconds = 30;
constexpr int kMaxIdleSeconds = 600;

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

HallMedia::HallMedia(SettingsData &settings, GameSession &session, const Catalogue &catalogue,
                     QString dataFolder, QObject *parent)
    : QObject(parent), m_settings(settings), m_session(session), m_catalogue(catalogue),
      m_dataFolder(std::move(dataFolder)), m_music(std::make_unique<BackgroundMusic>()), m_now(&monotonicMs)
{
    m_idleTimer.setObjectName(QStringLiteral("Timer_ZapReklVideo"));
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(idleDelayMs());
    connect(&m_idleTimer, &QTimer::timeout, this, &HallMedia::Timer_ZapReklVideoTimer);
    // A music folder that disappeared while the music played switches the music off.
    connect(m_music.get(), &BackgroundMusic::folderGone, this, &HallMedia::musicUnavailable);
    // The music yields to the game and comes back after it, with the idle count.
    connect(&m_session, &GameSession::playStarting, this, [this] { m_music->stop(); });
    connect(&m_session, &GameSession::playFinished, this, [this] {
        if (!m_inGameWindow)
            return;
        startMusic();
        restartIdleCount();
    });
}

HallMedia::~HallMedia() = default;

bool HallMedia::advertisingOn() const
{
    return m_settings.Check_ZapReklVideo && !m_advertisingOffForRun;
}

bool HallMedia::musicOn() const
{
    return m_settings.Check_IspFonMuzk && !m_musicOffForRun;
}

int HallMedia::idleDelayMs() const
{
    return std::clamp<int>(m_settings.Spin_ZapReklVideoI, kMinIdleSeconds, kMaxIdleSeconds) * 1000;
}

QString HallMedia::advertisingFolder() const
{
    return m_settings.Edit_ZapReklVideoS.isEmpty() ? m_dataFolder : m_settings.Edit_ZapReklVideoS;
}

QString HallMedia::musicFolder() const
{
    return m_settings.Edit_PapFonMuzk.isEmpty() ? m_dataFolder : m_settings.Edit_PapFonMuzk;
}

bool HallMedia::gameRuns() const
{
    return m_session.playStart() != 0 || m_session.TimerZapuskIgr.isActive() ||
           !m_session.runningGameName().isEmpty();
}

void HallMedia::enterGameWindow()
{
    m_inGameWindow = true;
    startMusic();
    restartIdleCount();
}

void HallMedia::leaveGameWindow()
{
    m_inGameWindow = false;
    m_idleTimer.stop();
    m_music->stop();
}

void HallMedia::settingsApplied()
{
    // A folder that does not exist is cleared (the working folder is used then).
    if (!m_settings.Edit_PapFonMuzk.isEmpty() && !QFileInfo(m_settings.Edit_PapFonMuzk).isDir())
        m_settings.Edit_PapFonMuzk.clear();
    if (!m_settings.Edit_ZapReklVideoS.isEmpty() && !QFileInfo(m_settings.Edit_ZapReklVideoS).isDir())
        m_settings.Edit_ZapReklVideoS.clear();
    m_musicOffForRun = false;
    m_advertisingOffForRun = false;
    m_idleTimer.setInterval(idleDelayMs());
    if (m_inGameWindow)
        restartIdleCount();
}

void HallMedia::startMusic()
{
    m_music->stop();
    if (!musicOn())
        return;
    if (!m_music->start(musicFolder()))
        musicUnavailable();
}

void HallMedia::musicUnavailable()
{
    m_music->stop();
    m_musicOffForRun = true;
}

void HallMedia::restartIdleCount()
{
    m_idleTimer.stop();
    if (!m_inGameWindow || m_windowOpen || !advertisingOn())
        return;
    m_idleSince = m_now();
    m_idleTimer.start(idleDelayMs());
}

void HallMedia::visitorActive()
{
    restartIdleCount();
}

bool HallMedia::requestEnlargedVideo(int gameIndex)
{
    const QList<Game> &games = m_catalogue.games();
    if (gameIndex < 0 || gameIndex >= games.size() || !QFileInfo(games.at(gameIndex).PutVideo).isFile())
        return false;
    Q_EMIT enlargedVideoRequested(gameIndex);
    return true;
}

void HallMedia::Timer_ZapReklVideoTimer()
{
    if (!m_inGameWindow || m_windowOpen || !advertisingOn()) {
        m_idleTimer.stop();
        return;
    }
    const qint64 idle = m_now() - m_idleSince;
    if (idle < idleDelayMs()) { // woken early: wait for the rest
        m_idleTimer.start(int(idleDelayMs() - idle));
        return;
    }
    if (gameRuns()) { // never over a game; the end of the play restarts the count
        m_idleTimer.start(idleDelayMs());
        return;
    }
    m_idleTimer.stop();
    Q_EMIT advertisingDue();
}

void HallMedia::advertisingOpened()
{
    m_windowOpen = true;
    m_idleTimer.stop();
}

void HallMedia::advertisingClosed()
{
    m_windowOpen = false;
    restartIdleCount();
}

void HallMedia::advertisingHasNoVideos()
{
    m_advertisingOffForRun = true;
    m_idleTimer.stop();
}

void HallMedia::enlargedVideoOpened()
{
    m_windowOpen = true;
    m_idleTimer.stop();
}

void HallMedia::enlargedVideoClosed()
{
    m_windowOpen = false;
    restartIdleCount();
}
