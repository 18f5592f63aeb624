#include "platform/ThreadPriority.h"

#include <algorithm>
#include <array>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

bool setCurrentThreadPriority(int level)
{
    // Nice values per level; on Linux nice applies to the one thread named by its id.
    static constexpr std::array<int, 7> kNice = {19, 10, 5, 0, -5, -10, -15};
    const int nice = kNice[size_t(std::clamp(level, 0, 6))];
    const auto tid = id_t(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, tid, nice) == 0;
}

} // namespace platform
