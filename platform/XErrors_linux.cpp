#include "platform/XErrors.h"

#include <X11/Xlib.h>
#include <mutex>

namespace platform::xerrors {

namespace {

thread_local int t_lastError = 0;

int remember(Display *, XErrorEvent *event)
{
    t_lastError = event->error_code;
    return 0;
}

} // namespace

void install()
{
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(remember); });
}

void clear()
{
    t_lastError = 0;
}

int last()
{
    return t_lastError;
}

} // namespace platform::xerrors
