#include "platform/GlobalKeyChords.h"

#include <X11/Xlib.h>
#include <atomic>
#include <future>
#include <poll.h>

namespace platform {

namespace {

std::atomic<int> g_grabError{0};

// Xlib's default handler ends the process; a key another client holds must only
// make start() fail.
int rememberGrabError(Display *, XErrorEvent *event)
{
    g_grabError = event->error_code;
    return 0;
}

} // namespace

GlobalKeyChords::GlobalKeyChords(QObject *parent) : QObject(parent) {}

GlobalKeyChords::~GlobalKeyChords()
{
    stop();
}

bool GlobalKeyChords::start(const QList<unsigned long> &keysyms, const QString &displayName)
{
    stop();
    m_stop = false;
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    const QByteArray name = displayName.toLocal8Bit();
    m_thread = std::thread([this, keysyms, name, p = std::move(opened)]() mutable {
        Display *display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
        if (!display) {
            p.set_value(false);
            return;
        }
        XSetErrorHandler(rememberGrabError);
        g_grabError = 0;
        const Window root = DefaultRootWindow(display);
        for (unsigned long sym : keysyms) {
            const KeyCode code = XKeysymToKeycode(display, KeySym(sym));
            if (code != 0)
                XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
        }
        XSync(display, False); // the grabs are in place before start() returns
        if (g_grabError != 0) {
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
                if (event.type != KeyPress)
                    continue;
                const unsigned long sym = XLookupKeysym(&event.xkey, 0);
                const bool shift = (event.xkey.state & ShiftMask) != 0;
                if (sym != 0 && keysyms.contains(sym)) {
                    QMetaObject::invokeMethod(
                        this, [this, sym, shift] { Q_EMIT pressed(sym, shift); }, Qt::QueuedConnection);
                }
            }
            ::poll(&fd, 1, 100); // wakes for events, or to see the stop flag
        }
        XCloseDisplay(display);
    });
    if (!result.get()) {
        m_thread.join();
        return false;
    }
    return true;
}

void GlobalKeyChords::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
