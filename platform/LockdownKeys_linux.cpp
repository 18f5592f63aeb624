#include "platform/LockdownConsoleKeys.h"
#include "platform/LockdownKeys.h"
#include "platform/XErrors.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <memory>

namespace platform {

namespace {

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
    xerrors::clear();
    if (c.modifiers == AnyModifier) {
        XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    } else {
        for (unsigned int locks : kLockVariants)
            XGrabKey(display, code, c.modifiers | locks, root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    return xerrors::last() == 0;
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
    m_failedGrabs = 0;
    xerrors::install();
    // What the thread's handlers share: the keyboard map's actions taken away, the
    // number of the keyboard extension's events, a map change seen in this batch.
    struct Watch
    {
        LockdownConsoleKeys console;
        int xkbEvents = -1;
        bool mapChanged = false;
    };
    auto watch = std::make_shared<Watch>();
    XEventThread::Handlers handlers;
    handlers.setUp = [this, watch](Display *display) {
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
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (XkbQueryExtension(display, &opcode, &watch->xkbEvents, &error, &major, &minor))
            XkbSelectEvents(display, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                            XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
        else
            watch->xkbEvents = -1;
        m_consoleKeysOff = watch->console.switchOff(display);
        return true; // the grabs and the keyboard map are in place before start() returns
    };
    handlers.event = [this, watch](Display *, XEvent &event) {
        if (watch->xkbEvents >= 0 && event.type == watch->xkbEvents) {
            const int kind = reinterpret_cast<XkbAnyEvent *>(&event)->xkb_type;
            watch->mapChanged = watch->mapChanged || kind == XkbMapNotify || kind == XkbNewKeyboardNotify;
        }
        if (event.type != KeyPress)
            return;
        const unsigned long sym = XLookupKeysym(&event.xkey, 0);
        QMetaObject::invokeMethod(
            this, [this, sym] { Q_EMIT swallowed(sym); }, Qt::QueuedConnection);
    };
    handlers.afterEvents = [watch](Display *display) {
        if (watch->mapChanged)
            watch->console.switchOff(display); // nothing to do after the map it sent itself
        watch->mapChanged = false;
    };
    handlers.tearDown = [watch](Display *display) {
        watch->console.restore(display);
        XUngrabKey(display, AnyKey, AnyModifier, DefaultRootWindow(display)); // this connection's grabs only
    };
    return m_connection.start(std::move(handlers));
}

void LockdownKeys::stop()
{
    m_connection.stop();
}

} // namespace platform
