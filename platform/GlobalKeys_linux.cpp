#include "platform/GlobalKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <future>
#include <mutex>
#include <poll.h>

namespace {

// Xlib's default error handler ends the process; a grab that another program holds
// (the desktop's own shortcut) must only leave that key out. The handler is the same
// for every Xlib connection of the process: it records the last error of the calling
// thread, and each grab is synchronised and checked.
thread_local int t_lastError = 0;

int recordError(Display *, XErrorEvent *event)
{
    t_lastError = event->error_code;
    return 0;
}

void installErrorHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(recordError); });
}

// The modifiers a grab must also cover, so Caps Lock or Num Lock do not hide the key.
constexpr unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool grab(Display *display, Window root, unsigned long key)
{
    const bool withControl = key & GlobalKeys::kControl;
    const KeyCode code = XKeysymToKeycode(display, KeySym(key & ~GlobalKeys::kControl));
    if (code == 0)
        return false;
    t_lastError = 0;
    if (withControl) {
        for (unsigned int locks : kLockVariants)
            XGrabKey(display, code, ControlMask | locks, root, False, GrabModeAsync, GrabModeAsync);
    } else {
        XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    return t_lastError == 0;
}

} // namespace

GlobalKeys::GlobalKeys(QObject *parent) : QObject(parent) {}

GlobalKeys::~GlobalKeys()
{
    stop();
}

bool GlobalKeys::start(const QList<unsigned long> &keys)
{
    stop();
    m_stop = false;
    installErrorHandler();
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    m_thread = std::thread([this, keys, p = std::move(opened)]() mutable {
        Display *display = XOpenDisplay(nullptr);
        p.set_value(display != nullptr);
        if (!display)
            return;
        const Window root = DefaultRootWindow(display);
        for (unsigned long key : keys)
            if (!grab(display, root, key))
                QMetaObject::invokeMethod(
                    this, [this, key] { Q_EMIT grabFailed(key); }, Qt::QueuedConnection);
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        while (!m_stop) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != KeyPress)
                    continue;
                const unsigned long sym = XLookupKeysym(&event.xkey, 0);
                const unsigned long withControl = (event.xkey.state & ControlMask) ? (sym | kControl) : sym;
                const unsigned long key = keys.contains(withControl) ? withControl : sym;
                if (sym != 0 && keys.contains(key))
                    QMetaObject::invokeMethod(
                        this, [this, key] { Q_EMIT pressed(key); }, Qt::QueuedConnection);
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
