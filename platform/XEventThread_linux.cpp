#include "platform/XEventThread.h"

#include <X11/Xlib.h>
#include <future>
#include <poll.h>

namespace platform {

bool XEventThread::start(Handlers handlers, const std::string &displayName)
{
    stop();
    m_stop = false;
    std::promise<bool> setUp;
    std::future<bool> result = setUp.get_future();
    m_thread = std::thread([this, h = std::move(handlers), displayName, p = std::move(setUp)]() mutable {
        Display *display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
        if (!display) {
            p.set_value(false);
            return;
        }
        if (h.setUp && !h.setUp(display)) {
            XCloseDisplay(display);
            p.set_value(false);
            return;
        }
        p.set_value(true);
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        while (!m_stop) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (h.event)
                    h.event(display, event);
            }
            if (h.afterEvents)
                h.afterEvents(display);
            ::poll(&fd, 1, 200); // wakes for events, or to see the stop flag
        }
        if (h.tearDown)
            h.tearDown(display);
        XCloseDisplay(display);
    });
    if (!result.get()) {
        m_thread.join();
        return false;
    }
    return true;
}

void XEventThread::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
