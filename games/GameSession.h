#pragma once

#include "games/AListIgri.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

class Catalogue;
class EventLog;
class OrderQuestions;
class Orders;
class ProgramClock;
class Prompter;

/// One play at a time: price choice, payment before or after the play, the start
/// delay, the game's process, the watcher, the paid-time close timer and the stop
/// command. Timer ticks are plain methods; the timers only call them.
class GameSession : public QObject
{
    Q_OBJECT
public:
    GameSession(Catalogue &catalogue, Orders &orders, OrderQuestions &questions,
                const ProgramClock &clock, EventLog &log, Prompter &prompter, QObject *parent = nullptr);

    // The game-start password (CheckBox_ParolZapIgr): set while the option is on; a
    // launch goes on only when it returns true. Empty = no password.
    void setPasswordCheck(std::function<bool()> check) { m_passwordCheck = std::move(check); }
    void setGameWindowMode(bool on) { m_gameWindowMode = on; } // hot keys work only there
    void setQuitGrace(std::chrono::milliseconds grace) { m_quitGrace = grace; }

    // launches
    bool launchFromTile(qsizetype index);   // double click on a tile: the game at catalogue index
    bool launchByHotKey(int key);           // Action_F1 .. Action_F12: key 1..12
    bool testStart(qsizetype row);          // Button_ZapIgru on the games page
    bool VyborStoimosti();                  // price choice TAForm17 for the current game

    // timer ticks
    void startDelayTick();   // TimerZapuskIgr: starts the game
    void closeTimerTick();   // TimerZakrIgr: the paid time is over
    void watcherTick();      // TimerProvZapIgra: ends the play when the game is gone
    void hotKeyBlockTick();  // Timer_NeZapIgr: hot keys work again

    // The stop command: full for Delete and the close timer; catalogue programs only
    // when the main window closes or the power-off timer fires.
    void stopGames(bool full);
    // Terminates every process named `name`; with `logName` given and success, the
    // play's name is cleared and event 105 logged. True when the last attempt worked.
    bool terminateByName(const QString &name, const QString &logName, bool descendantsOnly = false);

    // play state
    qsizetype currentGame() const { return m_current; }
    double playPrice() const { return m_playPrice; }      // 0 between plays, -1 while choosing
    int8_t priceKind() const { return m_priceKind; }      // 0 time, 1 game, -1 to choose
    double playStart() const { return m_playStart; }      // 0 between plays
    QString runningGameName() const { return m_runningName; }
    const QStringList &startSnapshot() const { return m_startSnapshot; }

    // the timers of the main window used here
    QTimer TimerZapuskIgr;   // start delay, single tick
    QTimer TimerZakrIgr;     // close timer: the paid play time
    QTimer TimerProvZapIgra; // watcher, every second
    QTimer Timer_NeZapIgr;   // holds back hot-key launches

signals:
    void playStarting(const AListIgri &game); // stop the music, start mail, start recording
    void videosPause();
    void videosResume();
    void stayOnTop(bool on);                  // the main window's stay-on-top style
    void playFinished();                      // stop recording, music and advertising again
    void activateMainWindow();                // Timer_ActivGlForm

private:
    AListIgri *game();
    bool choosePrice(AListIgri &game);
    bool payAndCount(AListIgri &game);
    bool gameFileMissing(const AListIgri &game) const;
    void finishPlay();
    void endPlay();
    static QStringList takeSnapshot();

    Catalogue &m_catalogue;
    Orders &m_orders;
    OrderQuestions &m_questions;
    const ProgramClock &m_clock;
    EventLog &m_log;
    Prompter &m_prompter;
    std::function<bool()> m_passwordCheck;
    bool m_gameWindowMode = false;
    std::chrono::milliseconds m_quitGrace{1500};

    qsizetype m_current = -1;
    double m_playPrice = 0;
    int8_t m_priceKind = 0;
    double m_playStart = 0;
    bool m_orderMade = false; // an order was made for this play
    QString m_runningName;
    QStringList m_startSnapshot;
};
