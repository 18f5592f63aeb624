#include "games/GameSession.h"

#include "app/Messages.h"
#include "app/Prompter.h"
#include "cashdesk/OrderQuestions.h"
#include "cashdesk/Orders.h"
#include "db/EventLog.h"
#include "db/ProgramClock.h"
#include "games/Catalogue.h"
#include "games/TextClean.h"
#include "platform/Process.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

constexpr int kLogStarted = 104;  // message 1309
constexpr int kLogStopped = 105;  // message 1310
constexpr int kMsgStarted = 1309; // "Запущена Игра"
constexpr int kMsgStopped = 1310; // "Игра остановлена"
constexpr int kTileStartMs = 500;
constexpr int kTestStartMs = 100;
constexpr int kHotKeyHoldMs = 15000;
constexpr int kWatchMs = 1000;
constexpr qsizetype kSnapshotMinimum = 10; // a start snapshot this small is not trusted
constexpr double kCent = 0.01;

QString withoutDirectToRift(const QString &name)
{
    QString s = name;
    s.replace(QStringLiteral("_DirectToRift.exe"), QStringLiteral(".exe"), Qt::CaseInsensitive);
    return s;
}

} // namespace

GameSession::GameSession(Catalogue &catalogue, Orders &orders, OrderQuestions &questions,
                         const ProgramClock &clock, EventLog &log, Prompter &prompter, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_orders(orders), m_questions(questions), m_clock(clock),
      m_log(log), m_prompter(prompter)
{
    TimerProvZapIgra.setInterval(kWatchMs);
    connect(&TimerZapuskIgr, &QTimer::timeout, this, &GameSession::startDelayTick);
    connect(&TimerZakrIgr, &QTimer::timeout, this, &GameSession::closeTimerTick);
    connect(&TimerProvZapIgra, &QTimer::timeout, this, &GameSession::watcherTick);
    connect(&Timer_NeZapIgr, &QTimer::timeout, this, &GameSession::hotKeyBlockTick);
}

AListIgri *GameSession::game()
{
    QList<AListIgri> &games = m_catalogue.games();
    return (m_current >= 0 && m_current < games.size()) ? &games[m_current] : nullptr;
}

bool GameSession::gameFileMissing(const AListIgri &game) const
{
    return isLaunchable(game.PutEXE) && !QFile::exists(cleanText(game.PutEXE));
}

bool GameSession::VyborStoimosti()
{
    AListIgri *g = game();
    if (!g)
        return false;
    const std::optional<OrderQuestions::PriceChoice> choice = m_questions.askPrice(*g);
    if (!choice)
        return false; // the play price keeps -1
    m_playPrice = choice->price;
    m_priceKind = choice->kind;
    return true;
}

bool GameSession::choosePrice(AListIgri &g)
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
        VyborStoimosti();
        if (m_playPrice < 0) {
            m_playPrice = 0;
            return false;
        }
    }
    return true;
}

// Steps 3 to 6 of a launch: price, payment before the play, statistics, start delay.
bool GameSession::payAndCount(AListIgri &g)
{
    if (!choosePrice(g))
        return false;
    m_orderMade = false;
    if (m_orders.settings().paymentMoment == OrderSettings::PaymentMoment::BeforePlay && m_playPrice >= 0) {
        const bool something = m_playPrice > 0;
        if (!m_orders.OplataIgri(m_playPrice, g, 0)) {
            m_playPrice = 0;
            return false;
        }
        m_orderMade = something;
        g.Oplach += m_playPrice;
        m_orders.ZapisIstr();
    }
    g.DT_PosIgr = m_clock.TekVremya();
    ++g.KolZap;
    m_catalogue.save();
    TimerZapuskIgr.setInterval(g.VremZad > 0 ? g.VremZad * 1000 : kTileStartMs);
    TimerZapuskIgr.start();
    return true;
}

bool GameSession::launchFromTile(qsizetype index)
{
    if (m_passwordCheck && !m_passwordCheck())
        return false;
    if (index < 0 || index >= m_catalogue.games().size())
        return false;
    m_current = index;
    AListIgri &g = *game();
    if (gameFileMissing(g))
        return false;
    return payAndCount(g);
}

bool GameSession::launchByHotKey(int key)
{
    if (!m_gameWindowMode || Timer_NeZapIgr.isActive())
        return false;
    const QList<AListIgri> &games = m_catalogue.games();
    const auto found = std::find_if(games.cbegin(), games.cend(),
                                    [key](const AListIgri &g) { return g.Ispolz && g.GorKlv == key; });
    if (found == games.cend() || gameFileMissing(*found))
        return false;
    if (m_passwordCheck && !m_passwordCheck())
        return false;
    m_current = found - games.cbegin();
    if (!payAndCount(*game()))
        return false;
    Timer_NeZapIgr.setInterval(TimerZapuskIgr.interval() + kHotKeyHoldMs);
    Timer_NeZapIgr.start();
    return true;
}

bool GameSession::testStart(qsizetype row)
{
    if (row < 0 || row >= m_catalogue.games().size())
        return false;
    m_current = row;
    const AListIgri &g = *game();
    if (gameFileMissing(g))
        return false;
    m_priceKind = g.VremIgr < 1 ? 1 : 0;
    m_orderMade = false;
    m_prompter.ClickSound();
    TimerZapuskIgr.setInterval(g.VremZad >= 1 ? g.VremZad * 1000 : kTestStartMs);
    TimerZapuskIgr.start();
    return true;
}

QStringList GameSession::takeSnapshot()
{
    QStringList names;
    for (const platform::ProcessEntry &p : platform::runningProcesses())
        names.append(p.name);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.toUpper() < b.toUpper();
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void GameSession::startDelayTick()
{
    TimerZapuskIgr.stop();
    AListIgri *g = game();
    if (!g)
        return;
    emit playStarting(*g);
    if (m_priceKind == 0 && g->VremIgr > 0) {
        TimerZakrIgr.setInterval(g->VremIgr * 1000);
        TimerZakrIgr.start();
    } else {
        TimerZakrIgr.stop();
    }
    TimerProvZapIgra.start();
    emit videosPause();
    m_log.ZapisLog(kLogStarted, 0, 0, g->Name);
    m_startSnapshot = takeSnapshot();
    emit stayOnTop(false);
    m_playStart = m_clock.TekVremya();

    const QString path = cleanText(g->PutEXE);
    if (isLaunchable(g->PutEXE)) {
        const QFileInfo file(path);
        m_runningName = file.fileName();
        platform::startProgram(file.absoluteFilePath(), file.absolutePath()); // failures show at the next watch
    } else {
        m_runningName = g->PutEXE;
        platform::openWithDesktop(path);
    }
}

void GameSession::watcherTick()
{
    if (m_runningName.isEmpty())
        return;
    bool ended = false;
    if (isLaunchable(m_runningName)) {
        const QString alternative = withoutDirectToRift(m_runningName);
        const QList<platform::ProcessEntry> running = platform::runningProcesses();
        ended = std::none_of(running.cbegin(), running.cend(), [&](const platform::ProcessEntry &p) {
            return p.name == m_runningName || p.name == alternative;
        });
    } else if (m_startSnapshot.size() > kSnapshotMinimum) {
        const QSet<QString> before(m_startSnapshot.cbegin(), m_startSnapshot.cend());
        const QStringList now = takeSnapshot();
        ended = std::all_of(now.cbegin(), now.cend(), [&](const QString &n) { return before.contains(n); });
    } else {
        ended = true;
    }
    if (!ended)
        return;
    TimerProvZapIgra.stop();
    TimerZakrIgr.stop();
    m_runningName.clear();
    emit videosResume();
    if (const AListIgri *g = game())
        m_log.ZapisLog(kLogStopped, 0, 0, g->Name);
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

bool GameSession::terminateByName(const QString &name, const QString &logName, bool descendantsOnly)
{
    bool last = false;
    bool any = false;
    for (const platform::ProcessEntry &p : platform::runningProcesses()) {
        if (p.name.compare(name, Qt::CaseInsensitive) != 0 && p.exePath.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (descendantsOnly && !platform::isDescendant(p.pid))
            continue;
        any = true;
        last = platform::terminateProcess(p.pid, m_quitGrace);
    }
    if (any && last && !logName.isEmpty()) {
        m_runningName.clear();
        emit videosResume();
        m_log.ZapisLog(kLogStopped, 0, 0, logName);
    }
    return any && last;
}

void GameSession::stopGames(bool full)
{
    bool anyStopped = false;
    if (full && m_startSnapshot.size() > kSnapshotMinimum) {
        // Processes started after the play began. Only the kiosk's own descendants are
        // touched: on a shared desktop a name-only rule would end unrelated programs.
        const QSet<QString> before(m_startSnapshot.cbegin(), m_startSnapshot.cend());
        for (const QString &name : takeSnapshot()) {
            if (!before.contains(name))
                anyStopped = terminateByName(name, name, true) || anyStopped;
        }
    }
    for (const AListIgri &g : m_catalogue.games()) {
        if (isLaunchable(g.PutEXE))
            anyStopped = terminateByName(QFileInfo(cleanText(g.PutEXE)).fileName(), g.Name) || anyStopped;
    }
    emit stayOnTop(true);
    if (anyStopped) {
        TimerZakrIgr.stop();
        TimerProvZapIgra.stop();
        finishPlay();
    }
    emit activateMainWindow();
}

void GameSession::finishPlay()
{
    const double end = m_clock.TekVremya();
    emit stayOnTop(true);
    AListIgri *g = game();
    if (g && m_orders.settings().paymentMoment == OrderSettings::PaymentMoment::AfterPlay) {
        const bool something = m_playPrice > 0;
        if (m_orders.OplataIgri(m_playPrice, *g, m_playStart)) {
            g->Oplach += m_playPrice;
            m_orderMade = something;
        }
    }
    if (m_playPrice >= kCent && m_orderMade)
        m_orders.VremyaIgri(end, m_playStart);
    m_playPrice = 0;
    m_playStart = 0;
    m_orderMade = false;
    m_catalogue.save();
    emit playFinished();
    emit activateMainWindow();
}
