#pragma once

#include "games/GameGrid.h"
#include "games/ui/EnlargedVideoWindow.h"
#include "games/ui/GameTile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <array>

class Catalogue;
class Money;
class Prompter;
class QPushButton;
class QSplitter;
class TileArea;
struct SettingsData;

/// The game window page (the content of TabSheet_Ad_Of): the tile area Panel3 with
/// its background picture, the splitter SplitterExH2 and the control line
/// ButtonLabel_ItogSrok with the paging buttons. Tiles are built lazily in slots
/// 0..99 and play their game's preview in a loop with the method of the settings.
/// Clicks on a tile are reported by game index; the enlarged video and the launch
/// belong to their owners.
class GameWindow : public QWidget
{
    Q_OBJECT
public:
    GameWindow(Catalogue &catalogue, SettingsData &settings, const Money &money, Prompter &prompter,
               QString workingFolder, QWidget *parent = nullptr);
    ~GameWindow() override;

    // Entering the game window: recount the games in use, lay out, build the first
    // page, start TimerDS with the overlay method and the paging timer when on.
    // Videos start once the window is shown.
    void enterGameWindow();
    void relayout();                  // main window resize, control panel rolled, splitter moved
    void pageForward(bool automatic); // Button_DVVpered, Timer_AutoLisIgr
    void pageBack();                  // Button_DVNazad
    void stopAllVideos();             // leaving the game window
    void pauseAllVideos();            // a game starts
    void resumeAllVideos();           // the game ended
    void setGameRunning(bool running) { m_gameRunning = running; } // no paging while a game runs
    bool gameRunning() const { return m_gameRunning; }

    // timer ticks, callable directly
    void TimerDSTimer();          // overlay looping, once a second
    void Timer_AutoLisIgrTimer(); // automatic paging
    void resetControlLine();      // double click on the control line: height 50

    // handlers of the paging buttons
    void Button_DVVperedClick();
    void Button_DVNazadClick();

    // What the enlarged video of a game shows: its preview, the tiles' captions and look,
    // its NEW and HIT marks, the video method.
    EnlargedVideoWindow::Content enlargedVideoContent(int gameIndex) const;

    const GameGrid &grid() const { return m_grid; }
    GameTile *tile(int slot) const { return m_tiles.at(slot); }
    int gameInSlot(int slot) const { return m_grid.slotGame(slot); } // -1 = none
    VideoMethod method() const;
    TileArea *tileArea() const { return m_area; } // Panel3: Edit_VvodDK belongs here
    QWidget *controlLine() const { return m_line; }
    QSplitter *splitter() const { return m_splitter; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *forwardButton() const { return m_forward; }
    QTimer &timerDS() { return m_timerDS; }
    QTimer &timerAutoPaging() { return m_timerPaging; }
    void setVideoStartDelay(int ms) { m_startDelayMs = ms; }
    // Videos start a few at a time: at most inFlight are between play() and their
    // first frame, launches are gapMs apart, and a start that shows nothing within
    // timeoutMs frees its place (and is tried once more at the end of the queue).
    // Zero or less for inFlight: the method's default.
    void setVideoStartPace(int inFlight, int gapMs, int timeoutMs);
    // A video that has shown no new frame for stallMs (a player whose video surface
    // could not start, a loop that did not come back) is started again. 0: never.
    void setVideoStallRestart(int stallMs) { m_stallMs = stallMs; }
    int videosRestarted() const { return m_restarts; }
    int videosWaitingToStart() const { return int(m_startQueue.size() + m_starting.size()); }

Q_SIGNALS:
    void tileClicked(int gameIndex);       // show the enlarged video of this game
    void tileDoubleClicked(int gameIndex); // launch request for this game
    void pagingButtonPressed();            // restart the advertising idle count
    void settingsChanged();                // the control line height was stored
    void videoFailed(const QString &text); // also shown in the warning box when warnings are on
    void videoStarting(int slot);          // play() of the slot's video is being called
    void videoStarted(int slot);           // its first frame was shown, or its start failed

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GameTile *ensureTile(int slot);
    void fillTile(int slot, int gameIndex, bool build);
    void startVideo(int slot);
    void startPendingVideos();
    void queueStart(int slot);
    void dropStart(int slot);
    void pumpStarts();
    void pumpStartsOnce();
    void onStartFinished(int slot);
    void watchStalls();
    void refill(const QList<int> &refilled);
    void loadBackground();
    void loadMarks();
    std::pair<QPixmap, QPixmap> marksOf(const Game &game) const; // NEW and HIT icons; null: hidden
    TileLook look() const;
    void splitterMoved();
    void applyControlLine();
    void onVideoClicked(int slot);
    void onVideoDoubleClicked(int slot);
    void onVideoFailed(const QString &text);

    Catalogue &m_catalogue;
    SettingsData &m_settings;
    const Money &m_money;
    Prompter &m_prompter;
    QString m_workingFolder;
    GameGrid m_grid;
    std::array<GameTile *, GameGrid::kTileSlots> m_tiles{};
    TileArea *m_area = nullptr;       // Panel3 + Image_Panel3
    QSplitter *m_splitter = nullptr;  // SplitterExH2
    QWidget *m_line = nullptr;        // ButtonLabel_ItogSrok
    QPushButton *m_back = nullptr;    // Button_DVNazad
    QPushButton *m_forward = nullptr; // Button_DVVpered
    QTimer m_timerDS;                 // TimerDS
    QTimer m_timerPaging;             // Timer_AutoLisIgr
    QTimer m_clickTimer;              // waits out the double-click time after a click
    int m_clickedSlot = -1;
    QPixmap m_newIcon;
    QPixmap m_hitIcon;
    QSet<int> m_pending; // slots whose video waits for the window to be shown
    bool m_videosMayStart = false;
    bool m_shownOnce = false;
    bool m_gameRunning = false;
    bool m_inLayout = false;
    int m_startDelayMs = 300;

    // the staggered start (pumpStarts)
    QList<int> m_startQueue;       // slots waiting for their play(), in order
    QHash<int, qint64> m_starting; // slots between play() and their first frame -> launch time
    QSet<int> m_retried;           // slots already given their second try
    QTimer m_startTimer;           // the gap between launches and the start timeouts
    QElapsedTimer m_startClock;
    qint64 m_lastLaunch = -1;
    bool m_startsHeld = false;
    bool m_inPump = false;
    bool m_pumpAgain = false; // paused: nothing new starts
    int m_startInFlight = 0;  // 0: the method's default
    int m_startGapMs = 25;
    int m_startTimeoutMs = 4000;
    // the stall watch (watchStalls)
    struct Progress
    {
        qint64 frames = -1;
        qint64 since = 0;
    };
    QHash<int, Progress> m_progress; // slot -> frames last seen and when they last changed
    QTimer m_stallTimer;
    int m_stallMs = 5000;
    int m_restarts = 0;
};
