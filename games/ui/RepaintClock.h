#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class TileVideo;

/// The one clock that repaints every video panel that draws its own frames (the media
/// player's, and the overlay's in large grids) when a new frame came. Its interval grows
/// with the number of panels and with what the last rounds of painting cost.
class RepaintClock : public QObject
{
public:
    static RepaintClock *instance();
    static RepaintClock *existing() { return s_clock; }

    // cheap: the panel draws frames that come at its picture's size (no conversion), so
    // it does not slow the clock down the way converting panels do.
    void add(TileVideo *v, bool cheap = false);
    void remove(TileVideo *v);
    void addPaintCost(qint64 ns) { m_roundNs += ns; }

private:
    explicit RepaintClock(QObject *parent);
    int baseInterval() const;
    void adjust();
    void tick();

    static inline QPointer<RepaintClock> s_clock;
    QTimer m_timer;
    QList<TileVideo *> m_videos;
    QList<TileVideo *> m_cheap;
    qint64 m_roundNs = 0;
    double m_costNs = 0;
};
