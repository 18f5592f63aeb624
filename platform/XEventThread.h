#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

struct _XDisplay;
union _XEvent;

namespace platform {

/// An X connection of its own read on a thread of its own, for the lockdown's watchers
/// and the global hot keys: the set-up runs on the thread before start() returns, then every
/// event goes to the event handler and each batch is followed by the after-events
/// handler, until stop(); the tear-down runs on the thread before the connection closes.
class XEventThread
{
public:
    struct Handlers
    {
        std::function<bool(_XDisplay *)> setUp; // false: give up (start() returns false)
        std::function<void(_XDisplay *, _XEvent &)> event;
        std::function<void(_XDisplay *)> afterEvents;
        std::function<void(_XDisplay *)> tearDown;
    };

    XEventThread() = default;
    ~XEventThread() { stop(); }
    XEventThread(const XEventThread &) = delete;
    XEventThread &operator=(const XEventThread &) = delete;

    // False without the X display (empty name: $DISPLAY) or when the set-up gives up.
    bool start(Handlers handlers, const std::string &displayName = {});
    void stop();
    bool running() const { return m_thread.joinable(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

} // namespace platform
