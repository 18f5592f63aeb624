#pragma once

namespace platform {

/// The calling thread's scheduling priority on the scale of the recorder's setting:
/// 0 idle, 1 lowest, 2 lower, 3 normal, 4 higher, 5 highest, 6 time-critical.
/// Returns false when the system refuses (raising it needs the right to do so).
bool setCurrentThreadPriority(int level);

} // namespace platform
