#include "platform/GlobalKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <poll.h>

#include <future>

GlobalKeys::GlobalKeys(QObject *parent) : QObject(parent) {}

GlobalKeys::~GlobalKeys()
{
    stop();
}

bool GlobalKeys::start(const QList<unsigned long> &keysyms)
{
    stop();
    m_stop = false;
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    m_thread = std::thread([this, keysyms, p = std::move(opened)]() mutable {
        Display *display = XOpenDisplay(nullptr);
        p.set_value(display != nullptr);
        if (!display)
            return;
        const Window root = DefaultRootWindow(display);
        for (unsigned long sym : keysyms) {
            const KeyCode code = XKeysymToKeycode(display, KeySym(sym));
            if (code != 0)
                XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
        }
        XFlush(display);
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        while (!m_stop) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                const unsigned long sym = event.type == KeyPress ? XLookupKeysym(&event.xkey, 0) : 0;
                if (sym != 0 && keysyms.contains(sym)) {
                    QMetaObject::invokeMethod(this, [this, sym] { Q_EMIT pressed(sym); }, Qt::QueuedConnection);
                }
            }
            ::poll(&fd, 1, 200); // wakes for events, or to see the stop flag
        }
        XCloseDisplay(display);
    });
    if (!result.get()) {
        m_thread.join();
        return false;
    }
    return true;
}

void GlobalKeys::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}
