#include "media/RecorderFrameClock.h"

#include <QtGlobal>

RecorderFrameClock::RecorderFrameClock(int frameMs) : m_frameMs(frameMs)
{
    Q_ASSERT(frameMs > 0);
}

std::optional<int64_t> RecorderFrameClock::place(int64_t elapsedMs)
{
    int64_t frame = elapsedMs / m_frameMs;
    const int64_t twiceRest = 2 * (elapsedMs % m_frameMs);
    if (twiceRest > m_frameMs || (twiceRest == m_frameMs && frame % 2 == 1))
        ++frame;
    ++m_computed;
    if (frame <= m_previous)
        return std::nullopt;
    m_skipped += frame - m_previous - 1;
    m_previous = frame;
    ++m_written;
    return frame;
}
