#include "games/GameSession.h"

#include "cashdesk/OrderQuestions.h"
#include "cashdesk/Orders.h"
#include "core/EventLog.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/TextClean.h"
#include "games/Catalogue.h"
#include "platform/GameLaunch.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTileStartMs = 500;
constexpr int kTestStartMs = 100;
constexpr int kHotKeyHoldMs = 15000;
constexpr int kWatchMs = 1000;
constexpr double kCent = 0.01;
constexpr std::chrono::milliseconds kKillCheck{100}; // after SIGKILL: until the process is gone
constexpr int kKillRounds = 50;
constexpr int kNoteEveryTicks = 5;   // the played time of a paid play is noted every 5 s
constexpr int kShortNameLength = 15; // the kernel keeps this much of a program's name
// The message table has no line saying that Windows games need Wine: until it has
// one, the warning is the bad-game-file line with the game's file under it.
constexpr int kMsgBadGameFile = 1303; // "Путь к файлу игры неверен"

QString withoutDirectToRift(const QString &name)
{
    QString s = name;
    s.replace(QStringLiteral("_DirectToRift.exe"), QStringLiteral(".exe"), Qt::CaseInsensitive);
    return s;
}

QString fileNameOf(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// The name rule: the program's file name, its short name (a script's or a link's file
// name, cut by the kernel) or the file name its command line starts with.
bool hasName(const platform::ProcessEntry &p, const QString &name)
{
    if (p.name == name || p.shortName == name)
        return true;
    if (name.size() > kShortNameLength && p.shortName == name.left(kShortNameLength))
        return true;
    return !p.arguments.isEmpty() && fileNameOf(p.arguments.first()) == name;
}

// Whether the process runs the program at `canonicalPath`: as its executable, as a
// script the kernel started through its interpreter (the short name is then the
// script's), or as a Windows program (Wine keeps the program's path in argv[0]).
bool runsProgram(const platform::ProcessEntry &p, const QString &canonicalPath)
{
    if (!p.exePath.isEmpty() && p.exePath == canonicalPath)
        return true;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, p.arguments.size()); ++i) {
        const QString &argument = p.arguments[i];
        if (!argument.startsWith(QLatin1Char('/')) ||
            p.shortName != QFileInfo(argument).fileName().left(kShortNameLength))
            continue;
        const QString target = QFileInfo(argument).canonicalFilePath();
        if (target == canonicalPath || (target.isEmpty() && argument == canonicalPath))
            return true;
    }
    return false;
}

// The program file a catalogue game runs, resolved; empty for documents.
QString programPathOf(const Game &game)
{
    const QString path = cleanText(game.PutEXE);
    switch (gameFileKind(path)) {
    case GameFileKind::Program:
    case GameFileKind::WindowsProgram:
        return QFileInfo(path).canonicalFilePath();
    case GameFileKind::DesktopEntry:
        if (const std::optional<platform::LaunchCommand> command = platform::desktopEntryCommand(path)) {
            const QString program = command->program.contains(QLatin1Char('/'))
                                        ? command->program
                                        : QStandardPaths::findExecutable(command->program);
            return program.isEmpty() ? QString() : QFileInfo(program).canonicalFilePath();
        }
        return QString();
    case GameFileKind::Document:
        break;
    }
    return QString();
}

QList<platform::ProcessId> idsOf(const QList<platform::ProcessEntry> &processes)
{
    QList<platform::ProcessId> ids;
    for (const platform::ProcessEntry &p : processes)
        ids.append(platform::ProcessId{p.pid, p.startTime});
    return ids;
}

} // namespace

GameSession::GameSession(Catalogue &catalogue, Orders &orders, OrderQuestions &questions,
                         const ProgramClock &clock, EventLog &log, Prompter &prompter, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_orders(orders), m_questions(questions), m_clock(clock),
      m_log(log), m_prompter(prompter)
{
    TimerProvZapIgra.setInterval(kWatchMs);
    m_quitGraceTimer.setSingleShot(true);
    connect(&TimerZapuskIgr, &QTimer::timeout, this, &GameSession::startDelayTick);
    connect(&TimerZakrIgr, &QTimer::timeout, this, &GameSession::closeTimerTick);
    connect(&TimerProvZapIgra, &QTimer::timeout, this, &GameSession::watcherTick);
    connect(&Timer_NeZapIgr, &QTimer::timeout, this, &GameSession::hotKeyBlockTick);
    connect(&m_quitGraceTimer, &QTimer::timeout, this, &GameSession::quitGraceTick);
}

GameSession::~GameSession()
{
    // The program is closing: no grace period is left to wait for.
    const QList<platform::ProcessEntry> processes =
        m_stoppedPlays.isEmpty() ? QList<platform::ProcessEntry>() : platform::runningProcesses();
    for (platform::ProcessTree &tree : m_stoppedPlays) {
        for (const platform::ProcessId &p : idsOf(tree.update(processes))) {
            platform::killGroup(p);
            platform::kill(p);
        }
    }
    for (const platform::ProcessId &p : std::as_const(m_quitting))
        platform::kill(p);
    platform::reapExitedChildren();
}

// The row may have moved (sorting) or changed (editing) since the launch: the game is
// the row added at the same moment with the same name or program, else the same name.
Game *GameSession::catalogueEntry()
{
    if (!m_game)
        return nullptr;
    QList<Game> &games = m_catalogue.games();
    const auto sameName = [this](const Game &g) {
        return g.Name.compare(m_game->Name, Qt::CaseInsensitive) == 0;
    };
    for (Game &g : games) {
        if (g.DT_Dob == m_game->DT_Dob && (sameName(g) || g.PutEXE == m_game->PutEXE))
            return &g;
    }
    const auto named = std::find_if(games.begin(), games.end(), sameName);
    return named != games.end() ? &*named : nullptr;
}

bool GameSession::selectGame(qsizetype index)
{
    const QList<Game> &games = m_catalogue.games();
    if (index < 0 || index >= games.size())
        return false;
    m_game = games[index];
    return true;
}

bool GameSession::pointAt(qsizetype index)
{
    // While a play is being paid for or runs, its game stays the current one.
    if (m_playStart != 0 || m_playPrice != 0 || TimerZapuskIgr.isActive())
        return false;
    return selectGame(index);
}

// A missing program file refuses silently; a Windows game without Wine says why.
bool GameSession::refusedToStart(const Game &game) const
{
    if (isLaunchable(game.PutEXE) && !QFile::exists(cleanText(game.PutEXE)))
        return true;
    if (gameFileKind(game.PutEXE) == GameFileKind::WindowsProgram &&
        platform::windowsProgramLoader().isEmpty()) {
        m_prompter.ShowWarning(Msg(kMsgBadGameFile) + QLatin1Char('\n') + cleanText(game.PutEXE));
        return true;
    }
    return false;
}

bool GameSession::choosePriceForCurrentGame()
{
    if (!m_game)
        return false;
    const std::optional<OrderQuestions::PriceChoice> choice = m_questions.askPrice(*m_game);
    if (!choice)
        return false; // the play price keeps -1
    m_playPrice = choice->price;
    m_priceKind = choice->kind;
    return true;
}

bool GameSession::choosePrice(const Game &g)
{
    m_playPrice = 0;
    if (g.VremIgr > 0 && g.CenaIgri <= kCent) {
        m_priceKind = 0;
        m_playPrice = g.CenaVrem;
    } else {
        m_priceKind = 1;
        m_playPrice = g.CenaIgri;
    }
    if (g.VremIgr > 0 && g.CenaVrem >= kCent && g.CenaIgri >= kCent) {
        m_priceKind = -1;
        m_playPrice = -1;
        choosePriceForCurrentGame();
        if (m_playPrice < 0) {
            m_playPrice = 0;
            return false;
        }
    }
    return true;
}

// Steps 3 to 6 of a launch: price, payment before the play, statistics, start delay.
bool GameSession::payAndCount()
{
    if (!choosePrice(*m_game))
        return false;
    m_orderMade = false;
    double charged = 0;
    if (m_orders.settings().paymentMoment == OrderSettings::PaymentMoment::BeforePlay && m_playPrice >= 0) {
        const bool something = m_playPrice > 0;
        if (!playMayStart(m_orders.payForPlay(m_playPrice, *m_game, 0))) {
            m_playPrice = 0;
            return false;
        }
        m_orderMade = something;
        charged = m_playPrice;
        m_orders.saveHistory();
    }
    m_resumed = false;
    journalPaidPlay();
    if (Game *entry = catalogueEntry()) {
        entry->Oplach += charged;
        entry->DT_PosIgr = m_clock.currentTime();
        ++entry->KolZap;
        m_game = *entry;
    }
    m_catalogue.save();
    TimerZapuskIgr.setInterval(m_game->VremZad > 0 ? m_game->VremZad * 1000 : kTileStartMs);
    TimerZapuskIgr.start();
    return true;
}

bool GameSession::launchFromTile(qsizetype index)
{
    if (m_passwordCheck && !m_passwordCheck())
        return false;
    if (!selectGame(index) || refusedToStart(*m_game))
        return false;
    return payAndCount();
}

bool GameSession::launchByHotKey(int key)
{
    if (!m_gameWindowMode || Timer_NeZapIgr.isActive())
        return false;
    const QList<Game> &games = m_catalogue.games();
    const auto found = std::find_if(games.cbegin(), games.cend(),
                                    [key](const Game &g) { return g.Ispolz && g.GorKlv == key; });
    if (found == games.cend() || (isLaunchable(found->PutEXE) && !QFile::exists(cleanText(found->PutEXE))))
        return false;
    if (m_passwordCheck && !m_passwordCheck())
        return false;
    if (!selectGame(found - games.cbegin()) || refusedToStart(*m_game) || !payAndCount())
        return false;
    Timer_NeZapIgr.setInterval(TimerZapuskIgr.interval() + kHotKeyHoldMs);
    Timer_NeZapIgr.start();
    return true;
}

bool GameSession::testStart(qsizetype row)
{
    if (!selectGame(row) || refusedToStart(*m_game))
        return false;
    m_priceKind = m_game->VremIgr < 1 ? 1 : 0;
    m_orderMade = false;
    m_prompter.ClickSound();
    TimerZapuskIgr.setInterval(m_game->VremZad >= 1 ? m_game->VremZad * 1000 : kTestStartMs);
    TimerZapuskIgr.start();
    return true;
}

void GameSession::startDelayTick()
{
    TimerZapuskIgr.stop();
    if (!m_game)
        return;
    if (const Game *entry = catalogueEntry())
        m_game = *entry; // edits made during the start delay count
    const Game &g = *m_game;
    Q_EMIT playStarting(g);
    // A continued play runs for the time it has left, whatever the game's time is now.
    const int32_t paidSeconds =
        m_resumed ? (m_paidPlay ? m_paidPlay->paidSeconds : 0) : (m_priceKind == 0 ? g.VremIgr : 0);
    const int32_t limit =
        m_resumed && paidSeconds > 0 ? std::max(1, paidSeconds - m_paidPlay->playedSeconds) : paidSeconds;
    if (limit > 0) {
        TimerZakrIgr.setInterval(limit * 1000);
        TimerZakrIgr.start();
    } else {
        TimerZakrIgr.stop();
    }
    TimerProvZapIgra.start();
    Q_EMIT videosPause();
    m_log.logEvent(ActionCode::PlayStarted, LogObject::None, 0, QStringLiteral(" - ") + g.Name);
    Q_EMIT stayOnTop(false);
    m_playStart = m_clock.currentTime();
    if (m_paidPlay) {
        m_paidPlay->startedAt = m_playStart;
        m_playJournal.note(m_playStart, m_paidPlay->playedSeconds);
    }
    m_watchTicks = 0;
    startGameProcess(g); // a failure shows at the next watch
}

bool GameSession::startGameProcess(const Game &game)
{
    const QString path = cleanText(game.PutEXE);
    const QFileInfo file(path);
    m_runningName = file.fileName();
    m_matchByName = true;
    std::optional<platform::LaunchCommand> command;
    int pid = 0;
    switch (gameFileKind(path)) {
    case GameFileKind::Program:
        command = platform::LaunchCommand{file.absoluteFilePath(), {}, file.absolutePath()};
        break;
    case GameFileKind::DesktopEntry:
        command = platform::desktopEntryCommand(path);
        if (command)
            m_runningName = fileNameOf(command->program);
        break;
    case GameFileKind::WindowsProgram:
        command = platform::windowsProgramCommand(path);
        break;
    case GameFileKind::Document:
        m_runningName = game.PutEXE;
        m_matchByName = false;
        pid = platform::openWithDesktop(path);
        break;
    }
    if (command)
        pid = platform::startProcess(*command);
    m_playProcesses.start(pid);
    return pid > 0;
}

bool GameSession::playStillRuns(const QList<platform::ProcessEntry> &processes)
{
    if (!m_playProcesses.update(processes).isEmpty())
        return true;
    if (!m_matchByName)
        return false;
    const QString alternative = withoutDirectToRift(m_runningName);
    return std::any_of(processes.cbegin(), processes.cend(), [&](const platform::ProcessEntry &p) {
        return hasName(p, m_runningName) || hasName(p, alternative);
    });
}

void GameSession::watcherTick()
{
    if (m_runningName.isEmpty())
        return;
    if (m_paidPlay && m_playStart > 0 && ++m_watchTicks % kNoteEveryTicks == 0)
        m_playJournal.note(m_playStart, secondsPlayed(m_clock.currentTime()));
    if (playStillRuns(platform::runningProcesses()))
        return;
    TimerProvZapIgra.stop();
    TimerZakrIgr.stop();
    m_runningName.clear();
    m_playProcesses.clear();
    Q_EMIT videosResume();
    if (const Game *entry = catalogueEntry())
        m_game = *entry; // renamed during the play: logged under its name now
    if (m_game)
        m_log.logEvent(ActionCode::PlayEnded, LogObject::None, 0, QStringLiteral(" - ") + m_game->Name);
    finishPlay();
}

void GameSession::closeTimerTick()
{
    stopGames(true);
}

void GameSession::hotKeyBlockTick()
{
    Timer_NeZapIgr.stop();
}

void GameSession::startQuitGrace()
{
    m_killRounds = 0;
    m_quitGraceTimer.start(m_quitGrace);
}

bool GameSession::stopProcesses(const QList<platform::ProcessId> &processes)
{
    bool any = false;
    for (const platform::ProcessId &p : processes) {
        if (m_quitting.contains(p) || !platform::askToQuit(p))
            continue;
        m_quitting.append(p);
        any = true;
    }
    if (any)
        startQuitGrace();
    return any;
}

// The play's processes are asked to quit group by group: a child a launcher forks while
// the process list is read is not in the list, but it is in its parent's group and the
// request reaches it there. Each process is asked once; one the group request missed is
// asked on its own.
bool GameSession::stopPlayProcesses(const QList<platform::ProcessEntry> &members)
{
    QSet<int> groupsAsked;
    bool any = false;
    for (const platform::ProcessEntry &p : members) {
        const platform::ProcessId id{p.pid, p.startTime};
        if (m_quitting.contains(id))
            continue;
        bool asked = groupsAsked.contains(p.group);
        if (!asked) {
            const int group = platform::askGroupToQuit(id); // the group it is in now
            groupsAsked.insert(group);
            asked = group != 0;
        }
        if (asked || platform::askToQuit(id)) {
            m_quitting.append(id);
            any = true;
        }
    }
    if (any)
        startQuitGrace();
    return any;
}

void GameSession::quitGraceTick()
{
    platform::reapExitedChildren();
    // What the stopped plays started after the request to quit is killed with them, and
    // so is the whole group of each of their processes. A catalogue program found by its
    // path may share a group with programs that are not the hall's: it is killed alone.
    QList<platform::ProcessId> playProcesses;
    if (!m_stoppedPlays.isEmpty()) {
        const QList<platform::ProcessEntry> processes = platform::runningProcesses();
        for (platform::ProcessTree &tree : m_stoppedPlays)
            playProcesses += idsOf(tree.update(processes));
        m_stoppedPlays.removeIf([](const platform::ProcessTree &tree) { return tree.isEmpty(); });
    }
    for (const platform::ProcessId &p : std::as_const(playProcesses)) {
        if (!m_quitting.contains(p))
            m_quitting.append(p);
    }
    m_quitting.removeIf([](const platform::ProcessId &p) { return !platform::isRunning(p); });
    for (const platform::ProcessId &p : std::as_const(m_quitting)) {
        if (playProcesses.contains(p))
            platform::killGroup(p);
        platform::kill(p);
    }
    if (!m_quitting.isEmpty() && ++m_killRounds < kKillRounds) {
        m_quitGraceTimer.start(kKillCheck); // collect them once they are gone
    } else {
        m_quitting.clear();
        m_stoppedPlays.clear();
    }
}

void GameSession::stopGames(bool full)
{
    const QList<platform::ProcessEntry> processes = platform::runningProcesses();
    bool anyStopped = false;
    const auto stopped = [this, &anyStopped](const QString &logName) {
        anyStopped = true;
        m_runningName.clear();
        Q_EMIT videosResume();
        m_log.logEvent(ActionCode::PlayEnded, LogObject::None, 0, QStringLiteral(" - ") + logName);
    };
    if (full && !m_runningName.isEmpty()) {
        const QString name = m_runningName;
        if (stopPlayProcesses(m_playProcesses.update(processes))) {
            m_stoppedPlays.append(m_playProcesses);
            stopped(name);
        }
    }
    // Programs are matched by their whole path: an unrelated program that only shares
    // a file name with a game is left alone.
    for (const Game &g : m_catalogue.games()) {
        const QString program = programPathOf(g);
        if (program.isEmpty())
            continue;
        QList<platform::ProcessId> running;
        for (const platform::ProcessEntry &p : processes) {
            if (runsProgram(p, program))
                running.append(platform::ProcessId{p.pid, p.startTime});
        }
        if (stopProcesses(running))
            stopped(g.Name);
    }
    Q_EMIT stayOnTop(true);
    if (anyStopped) {
        TimerZakrIgr.stop();
        TimerProvZapIgra.stop();
        m_playProcesses.clear();
        finishPlay();
    }
    Q_EMIT activateMainWindow();
}

void GameSession::finishPlay()
{
    const double end = m_clock.currentTime();
    Q_EMIT stayOnTop(true);
    if (m_game && m_orders.settings().paymentMoment == OrderSettings::PaymentMoment::AfterPlay) {
        // The game paid for is the game played, wherever its row is now; a game
        // deleted during the play is still paid for.
        Game *entry = catalogueEntry();
        const bool something = m_playPrice > 0;
        if (playMayStart(m_orders.payForPlay(m_playPrice, entry ? *entry : *m_game, m_playStart))) {
            if (entry)
                entry->Oplach += m_playPrice;
            m_game->Oplach += m_playPrice;
            m_orderMade = something;
        }
    }
    // Without a start time (stopped before the game started) there is no played time. A
    // play paid before it started knows its order: the time goes there even when other
    // orders were made meanwhile.
    if (m_playPrice >= kCent && m_orderMade && m_playStart > 0) {
        if (m_paidPlay)
            m_orders.setPlayedTime(m_paidPlay->invoice, m_paidPlay->paidAt, secondsPlayed(end));
        else
            m_orders.recordPlayedTime(end, m_playStart);
    }
    if (m_paidPlay)
        m_playJournal.end();
    m_paidPlay.reset();
    m_resumed = false;
    m_playPrice = 0;
    m_playStart = 0;
    m_orderMade = false;
    m_catalogue.save();
    Q_EMIT playFinished();
    Q_EMIT activateMainWindow();
}

// ---- the paid play across a crash -------------------------------------------------

void GameSession::journalPaidPlay()
{
    m_paidPlay.reset();
    const QList<Order> &orders = m_orders.history().orders;
    if (!m_orderMade || !m_game || orders.isEmpty())
        return;
    PaidPlay play;
    play.gameName = m_game->Name;
    play.gameProgram = m_game->PutEXE;
    play.invoice = orders.constLast().NChet;
    play.paidAt = orders.constLast().DT_Opl;
    play.paidSeconds = m_priceKind == 0 && m_game->VremIgr > 0 ? m_game->VremIgr : 0;
    play.priceKind = m_priceKind;
    play.price = m_playPrice;
    m_paidPlay = play;
    m_playJournal.begin(play);
}

int32_t GameSession::secondsPlayed(double end) const
{
    const int32_t earlier = m_paidPlay ? m_paidPlay->playedSeconds : 0;
    if (m_playStart <= 0 || end <= m_playStart)
        return earlier;
    // A millisecond of tolerance: times are fractions of a day, and a whole second of
    // play must not come out as 59.99999 seconds.
    const double now = std::trunc((end - m_playStart) * 86400.0 + 0.001);
    return int32_t(std::min(double(earlier) + now, double(std::numeric_limits<int32_t>::max())));
}

void GameSession::openPlayJournal(const QString &path)
{
    if (!m_playJournal.open(path)) {
        qWarning("the play journal %s cannot be opened", qUtf8Printable(path));
        return;
    }
    if (m_playJournal.recovered().ending == journal::Ending::Damaged)
        qWarning("the play journal is damaged: %s", qUtf8Printable(m_playJournal.recovered().problem));
    m_interrupted = m_playJournal.leftOpen();
    if (!m_interrupted)
        return;
    m_log.logEvent(ActionCode::PlayInterrupted, LogObject::Orders, 0,
                   QStringLiteral(" - %1 - %2").arg(m_interrupted->gameName).arg(m_interrupted->invoice));
    Q_EMIT interruptedPlayChanged();
}

int32_t GameSession::interruptedSecondsLeft() const
{
    if (!m_interrupted)
        return 0;
    if (m_interrupted->paidSeconds <= 0)
        return -1;
    return std::max(0, m_interrupted->paidSeconds - m_interrupted->playedSeconds);
}

bool GameSession::resumeInterruptedPlay()
{
    if (!m_interrupted || m_playStart != 0 || m_playPrice != 0 || TimerZapuskIgr.isActive() ||
        !m_runningName.isEmpty() || interruptedSecondsLeft() == 0)
        return false;
    PaidPlay play = *m_interrupted;
    // The game of that name in the catalogue now, else the program the play ran.
    const QList<Game> &games = m_catalogue.games();
    const auto named = std::find_if(games.cbegin(), games.cend(), [&play](const Game &g) {
        return g.Name.compare(play.gameName, Qt::CaseInsensitive) == 0;
    });
    Game game;
    if (named != games.cend()) {
        game = *named;
    } else {
        game.Name = play.gameName;
        game.PutEXE = play.gameProgram;
    }
    if (refusedToStart(game))
        return false;
    m_game = game;
    m_priceKind = play.priceKind;
    m_playPrice = play.price;
    m_orderMade = true;
    m_resumed = true;
    play.startedAt = 0;
    m_paidPlay = play;
    m_playJournal.begin(play); // a second crash finds it again
    m_interrupted.reset();
    m_log.logEvent(ActionCode::PlayResumed, LogObject::Orders, 0,
                   QStringLiteral(" - %1 - %2").arg(play.gameName).arg(play.invoice));
    Q_EMIT interruptedPlayChanged();
    TimerZapuskIgr.setInterval(m_game->VremZad > 0 ? m_game->VremZad * 1000 : kTileStartMs);
    TimerZapuskIgr.start();
    return true;
}

void GameSession::dismissInterruptedPlay()
{
    if (!m_interrupted)
        return;
    const PaidPlay play = *m_interrupted;
    m_interrupted.reset();
    if (play.price >= kCent && play.playedSeconds > 0)
        m_orders.setPlayedTime(play.invoice, play.paidAt, play.playedSeconds);
    if (!m_paidPlay)
        m_playJournal.end(); // a play begun since has replaced it there already
    m_log.logEvent(ActionCode::PlayDismissed, LogObject::Orders, 0,
                   QStringLiteral(" - %1 - %2").arg(play.gameName).arg(play.invoice));
    Q_EMIT interruptedPlayChanged();
}
