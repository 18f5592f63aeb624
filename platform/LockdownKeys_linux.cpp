#include "platform/LockdownConsoleKeys.h"
#include "platform/LockdownKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <future>
#include <mutex>
#include <poll.h>

namespace platform {

namespace {

// The error handler is the process's one for every Xlib connection: this one records
// the calling thread's last error and hands the error on to the handler it replaced
// (the global hot keys keep their own record the same way), unless that is Xlib's
// default handler, which would end the process on a refused grab.
thread_local int t_lastError = 0;
XErrorHandler g_previousHandler = nullptr;

int recordError(Display *display, XErrorEvent *event)
{
    t_lastError = event->error_code;
    return g_previousHandler ? g_previousHandler(display, event) : 0;
}

void installErrorHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const XErrorHandler current = XSetErrorHandler(nullptr); // Xlib's default in place
        const XErrorHandler xlibDefault = XSetErrorHandler(current);
        g_previousHandler = current == xlibDefault ? nullptr : current;
        XSetErrorHandler(recordError);
    });
}

// Caps Lock and Num Lock must not let a combination through.
constexpr unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

struct Combination
{
    KeySym key;
    unsigned int modifiers; // AnyModifier: the key with or without others
};

// Alt+Space opens a window manager's window menu.
constexpr Combination kSwallowed[] = {
    {XK_Super_L, AnyModifier}, {XK_Super_R, AnyModifier}, {XK_Tab, Mod1Mask}, {XK_space, Mod1Mask},
    {XK_Escape, Mod1Mask},     {XK_Escape, ControlMask},  {XK_F4, Mod1Mask},
};

QString combinationName(const Combination &c)
{
    QString name;
    if (c.modifiers != AnyModifier && (c.modifiers & ControlMask))
        name += QLatin1String("Ctrl+");
    if (c.modifiers != AnyModifier && (c.modifiers & Mod1Mask))
        name += QLatin1String("Alt+");
    return name + QLatin1String(XKeysymToString(c.key));
}

bool grab(Display *display, Window root, const Combination &c)
{
    const KeyCode code = XKeysymToKeycode(display, c.key);
    if (code == 0)
        return false;
    t_lastError = 0;
    if (c.modifiers == AnyModifier) {
        XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    } else {
        for (unsigned int locks : kLockVariants)
            XGrabKey(display, code, c.modifiers | locks, root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    return t_lastError == 0;
}

} // namespace

LockdownKeys::LockdownKeys(QObject *parent) : QObject(parent) {}

LockdownKeys::~LockdownKeys()
{
    stop();
}

bool LockdownKeys::start()
{
    stop();
    m_stop = false;
    m_failedGrabs = 0;
    installErrorHandler();
    std::promise<bool> grabbed;
    std::future<bool> result = grabbed.get_future();
    m_thread = std::thread([this, p = std::move(grabbed)]() mutable {
        Display *display = XOpenDisplay(nullptr);
        if (!display) {
            p.set_value(false);
            return;
        }
        const Window root = DefaultRootWindow(display);
        for (const Combination &c : kSwallowed) {
            if (grab(display, root, c))
                continue;
            ++m_failedGrabs;
            const QString name = combinationName(c);
            qWarning("Kiosk lockdown: %s is held by another program and still reaches it", qPrintable(name));
            QMetaObject::invokeMethod(
                this, [this, name] { Q_EMIT grabRefused(name); }, Qt::QueuedConnection);
        }
        // The console-switch and server-stop keys, also after another program loads a
        // new keyboard map.
        LockdownConsoleKeys console;
        int xkbEvents = -1;
        {
            int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
            if (XkbQueryExtension(display, &opcode, &xkbEvents, &error, &major, &minor))
                XkbSelectEvents(display, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                                XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
            else
                xkbEvents = -1;
        }
        m_consoleKeysOff = console.switchOff(display);
        p.set_value(true); // the grabs and the keyboard map are in place before start() returns
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        while (!m_stop) {
            bool mapChanged = false;
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (xkbEvents >= 0 && event.type == xkbEvents) {
                    const int kind = reinterpret_cast<XkbAnyEvent *>(&event)->xkb_type;
                    mapChanged = mapChanged || kind == XkbMapNotify || kind == XkbNewKeyboardNotify;
                }
                if (event.type != KeyPress)
                    continue;
                const unsigned long sym = XLookupKeysym(&event.xkey, 0);
                QMetaObject::invokeMethod(
                    this, [this, sym] { Q_EMIT swallowed(sym); }, Qt::QueuedConnection);
            }
            if (mapChanged)
                console.switchOff(display); // nothing to do after the map it sent itself
            ::poll(&fd, 1, 200);            // wakes for events, or to see the stop flag
        }
        console.restore(display);
        XUngrabKey(display, AnyKey, AnyModifier, root); // this connection's grabs only
        XCloseDisplay(display);
    });
    if (!result.get()) {
        m_thread.join();
        return false;
    }
    return true;
}

void LockdownKeys::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
