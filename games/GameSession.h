#pragma once

#include "core/Game.h"
#include "games/PlayJournal.h"
#include "platform/Process.h"
#include "platform/ProcessTree.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class Catalogue;
class EventLog;
class OrderQuestions;
class Orders;
class ProgramClock;
class Prompter;

/// One play at a time: price choice, payment before or after the play, the start
/// delay, the game's processes, the watcher, the paid-time close timer and the stop
/// command. Timer ticks are plain methods; the timers only call them.
///
/// The play is known by what the kiosk started: the started process and all its
/// descendants (the kiosk is their subreaper, see platform::becomeChildSubreaper).
/// A process with the game program's name counts too.
class GameSession : public QObject
{
    Q_OBJECT
public:
    GameSession(Catalogue &catalogue, Orders &orders, OrderQuestions &questions, const ProgramClock &clock,
                EventLog &log, Prompter &prompter, QObject *parent = nullptr);
    ~GameSession() override; // kills what still waits for its grace period to end

    // The game-start password (CheckBox_ParolZapIgr): set while the option is on; a
    // launch goes on only when it returns true. Empty = no password.
    void setPasswordCheck(std::function<bool()> check) { m_passwordCheck = std::move(check); }
    void setGameWindowMode(bool on) { m_gameWindowMode = on; } // hot keys work only there
    // How long a stopped game may take to quit before it is killed.
    void setQuitGrace(std::chrono::milliseconds grace) { m_quitGrace = grace; }

    // launches; the index is the game's row in the catalogue at the moment of the call
    bool launchFromTile(qsizetype index); // double click on a tile
    bool launchByHotKey(int key);         // Action_F1 .. Action_F12: key 1..12
    bool testStart(qsizetype row);        // Button_ZapIgru on the games page
    bool choosePriceForCurrentGame();     // price choice PriceChoiceDialog for the current game
    // A single click on a tile names its game the current one (not while a play is
    // being paid for or runs). False when nothing changed.
    bool pointAt(qsizetype index);

    // timer ticks
    void startDelayTick();  // TimerZapuskIgr: starts the game
    void closeTimerTick();  // TimerZakrIgr: the paid time is over
    void watcherTick();     // TimerProvZapIgra: ends the play when the game is gone
    void hotKeyBlockTick(); // Timer_NeZapIgr: hot keys work again

    // The stop command: full for Delete and the close timer (the play's processes, then
    // the catalogue's programs); catalogue programs only when the main window closes or
    // the power-off timer fires. Asks to quit at once; what still runs after the quit
    // grace is killed by a timer.
    void stopGames(bool full);

    // A paid play survives a crash: it is kept in the play journal at `path` from its
    // payment to its end. A play the last run left open is offered here until it is
    // continued or dismissed (logged as interrupted when the journal is opened).
    void openPlayJournal(const QString &path);
    const std::optional<PaidPlay> &interruptedPlay() const { return m_interrupted; }
    // Seconds the interrupted play has left; -1 for a play not limited in time.
    int32_t interruptedSecondsLeft() const;
    // The visitor plays the rest of the interrupted play: its game starts after the start
    // delay for the time left, on the order already paid. False when no such play is
    // waiting, another play is on, no time is left or the game cannot be started.
    bool resumeInterruptedPlay();
    // The operator settles the interrupted play otherwise: its played time goes into its
    // order and it is no longer offered.
    void dismissInterruptedPlay();

    // play state
    // The game of the play (a copy taken at the launch, kept up to date from the
    // catalogue while the game is still in it); nothing before the first launch.
    const Game *currentGame() const { return m_game ? &*m_game : nullptr; }
    double playPrice() const { return m_playPrice; } // 0 between plays, -1 while choosing
    int8_t priceKind() const { return m_priceKind; } // 0 time, 1 game, -1 to choose
    double playStart() const { return m_playStart; } // 0 between plays
    QString runningGameName() const { return m_runningName; }
    bool isStopping() const { return !m_quitting.isEmpty(); } // processes within their quit grace

    // the timers of the main window used here
    QTimer TimerZapuskIgr;   // start delay, single tick
    QTimer TimerZakrIgr;     // close timer: the paid play time
    QTimer TimerProvZapIgra; // watcher, every second
    QTimer Timer_NeZapIgr;   // holds back hot-key launches

Q_SIGNALS:
    void playStarting(const Game &game); // stop the music, start mail, start recording
    void videosPause();
    void videosResume();
    void stayOnTop(bool on);       // the main window's stay-on-top style
    void playFinished();           // stop recording, music and advertising again
    void interruptedPlayChanged(); // found at start, continued or dismissed
    void activateMainWindow();     // Timer_ActivGlForm

private:
    Game *catalogueEntry(); // the current game's row in the catalogue now, if it is still there
    bool selectGame(qsizetype index);
    bool choosePrice(const Game &game);
    bool payAndCount();
    bool refusedToStart(const Game &game) const;
    bool startGameProcess(const Game &game);
    bool playStillRuns(const QList<platform::ProcessEntry> &processes);
    bool stopProcesses(const QList<platform::ProcessId> &processes);
    bool stopPlayProcesses(const QList<platform::ProcessEntry> &members);
    void startQuitGrace();
    void quitGraceTick();
    void finishPlay();
    void journalPaidPlay();
    int32_t secondsPlayed(double end) const; // by the paid play up to `end`, earlier runs included

    Catalogue &m_catalogue;
    Orders &m_orders;
    OrderQuestions &m_questions;
    const ProgramClock &m_clock;
    EventLog &m_log;
    Prompter &m_prompter;
    std::function<bool()> m_passwordCheck;
    bool m_gameWindowMode = false;
    std::chrono::milliseconds m_quitGrace{3000};

    std::optional<Game> m_game;
    double m_playPrice = 0;
    int8_t m_priceKind = 0;
    double m_playStart = 0;
    bool m_orderMade = false;   // an order was made for this play
    QString m_runningName;      // program file name, or the whole path of a document
    bool m_matchByName = false; // processes with the running name count as the play
    platform::ProcessTree m_playProcesses;

    PlayJournal m_playJournal;
    std::optional<PaidPlay> m_paidPlay;    // the play paid before it started, while it lasts
    std::optional<PaidPlay> m_interrupted; // left open by the last run, offered to continue
    bool m_resumed = false;                // the current play continues an interrupted one
    int m_watchTicks = 0;                  // the played time is noted every few ticks

    QList<platform::ProcessId> m_quitting;       // asked to quit, killed when the grace is over
    QList<platform::ProcessTree> m_stoppedPlays; // what they start meanwhile is killed too
    QTimer m_quitGraceTimer;
    int m_killRounds = 0;
};
