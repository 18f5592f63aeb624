#pragma once

#include <cstdint>
#include <optional>

/// Places captured frames in the file by elapsed time, so a slow machine writes fewer
/// frames instead of drifting: frame number = elapsed ÷ milliseconds per frame,
/// rounded to nearest with halves to even. Frames jumped over are counted as skipped.
class RecorderFrameClock
{
public:
    explicit RecorderFrameClock(int frameMs);

    // The frame number to write this capture at, or nothing when that position
    // already holds a frame.
    std::optional<int64_t> place(int64_t elapsedMs);

    int64_t computed() const { return m_computed; }
    int64_t written() const { return m_written; }
    int64_t skipped() const { return m_skipped; }

private:
    int64_t m_frameMs;
    int64_t m_previous = -1;
    int64_t m_computed = 0;
    int64_t m_written = 0;
    int64_t m_skipped = 0;
};
