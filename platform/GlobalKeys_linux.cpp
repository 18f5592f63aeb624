#include "platform/GlobalKeys.h"
#include "platform/XErrors.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// The modifiers a grab must also cover, so Caps Lock or Num Lock do not hide the key.
constexpr unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool grab(Display *display, Window root, unsigned long key)
{
    const bool withControl = key & GlobalKeys::kControl;
    const KeyCode code = XKeysymToKeycode(display, KeySym(key & ~GlobalKeys::kControl));
    if (code == 0)
        return false;
    platform::xerrors::clear();
    if (withControl) {
        for (unsigned int locks : kLockVariants)
            XGrabKey(display, code, ControlMask | locks, root, False, GrabModeAsync, GrabModeAsync);
    } else {
        XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    return platform::xerrors::last() == 0;
}

} // namespace

GlobalKeys::GlobalKeys(QObject *parent) : QObject(parent) {}

GlobalKeys::~GlobalKeys()
{
    stop();
}

bool GlobalKeys::start(const QList<unsigned long> &keys)
{
    platform::XEventThread::Handlers handlers;
    handlers.setUp = [this, keys](Display *display) {
        platform::xerrors::install();
        const Window root = DefaultRootWindow(display);
        for (unsigned long key : keys)
            if (!grab(display, root, key))
                QMetaObject::invokeMethod(
                    this, [this, key] { Q_EMIT grabFailed(key); }, Qt::QueuedConnection);
        return true;
    };
    handlers.event = [this, keys](Display *, XEvent &event) {
        if (event.type != KeyPress)
            return;
        const unsigned long sym = XLookupKeysym(&event.xkey, 0);
        const unsigned long withControl = (event.xkey.state & ControlMask) ? (sym | kControl) : sym;
        const unsigned long key = keys.contains(withControl) ? withControl : sym;
        if (sym != 0 && keys.contains(key))
            QMetaObject::invokeMethod(
                this, [this, key] { Q_EMIT pressed(key); }, Qt::QueuedConnection);
    };
    return m_events.start(std::move(handlers));
}

void GlobalKeys::stop()
{
    m_events.stop();
}
