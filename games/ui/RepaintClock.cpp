#include "games/ui/RepaintClock.h"

#include "games/ui/TileVideo.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
constexpr int kFastestRepaintMs = 33; // every panel at most this often
constexpr int kSlowestRepaintMs = 250;
constexpr int kPanelsAtFullRate = 25; // more panels slow the clock in proportion
constexpr int kPaintShare = 3;        // painting takes at most about a third of the main thread
} // namespace

RepaintClock *RepaintClock::instance()
{
    if (!s_clock)
        s_clock = new RepaintClock(QCoreApplication::instance());
    return s_clock;
}

RepaintClock::RepaintClock(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RepaintClock::tick);
}

void RepaintClock::add(TileVideo *v, bool cheap)
{
    if (!m_videos.contains(v))
        m_videos.append(v);
    if (cheap && !m_cheap.contains(v))
        m_cheap.append(v);
    adjust();
}

void RepaintClock::remove(TileVideo *v)
{
    m_videos.removeAll(v);
    m_cheap.removeAll(v);
    adjust();
}

int RepaintClock::baseInterval() const
{
    // What the painting really costs still slows the clock down (adjust).
    const int n = int(m_videos.size() - m_cheap.size());
    return n <= kPanelsAtFullRate ? kFastestRepaintMs : kFastestRepaintMs * n / kPanelsAtFullRate;
}

void RepaintClock::adjust()
{
    if (m_videos.isEmpty()) {
        m_timer.stop();
        return;
    }
    const double costMs = m_costNs / 1e6;
    const int interval =
        std::clamp(std::max(baseInterval(), int(costMs * kPaintShare)), kFastestRepaintMs, kSlowestRepaintMs);
    if (m_timer.interval() != interval || !m_timer.isActive())
        m_timer.start(interval);
}

void RepaintClock::tick()
{
    // The cost of the round painted since the last tick, smoothed.
    if (m_roundNs > 0)
        m_costNs = m_costNs <= 0 ? double(m_roundNs) : 0.8 * m_costNs + 0.2 * double(m_roundNs);
    m_roundNs = 0;
    for (TileVideo *v : std::as_const(m_videos))
        v->repaintIfNew();
    adjust();
}
