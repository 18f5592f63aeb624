#include "platform/GlobalKeyChords.h"
#include "platform/XErrors.h"

#include <X11/Xlib.h>

namespace platform {

GlobalKeyChords::GlobalKeyChords(QObject *parent) : QObject(parent) {}

GlobalKeyChords::~GlobalKeyChords()
{
    stop();
}

bool GlobalKeyChords::start(const QList<unsigned long> &keysyms, const QString &displayName)
{
    XEventThread::Handlers handlers;
    handlers.setUp = [keysyms](Display *display) {
        xerrors::install();
        xerrors::clear();
        const Window root = DefaultRootWindow(display);
        for (unsigned long sym : keysyms) {
            const KeyCode code = XKeysymToKeycode(display, KeySym(sym));
            if (code != 0)
                XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
        }
        XSync(display, False); // the grabs are in place before start() returns
        return xerrors::last() == 0;
    };
    handlers.event = [this, keysyms](Display *, XEvent &event) {
        if (event.type != KeyPress)
            return;
        const unsigned long sym = XLookupKeysym(&event.xkey, 0);
        const bool shift = (event.xkey.state & ShiftMask) != 0;
        if (sym != 0 && keysyms.contains(sym))
            QMetaObject::invokeMethod(
                this, [this, sym, shift] { Q_EMIT pressed(sym, shift); }, Qt::QueuedConnection);
    };
    return m_events.start(std::move(handlers), displayName.toLocal8Bit().toStdString());
}

void GlobalKeyChords::stop()
{
    m_events.stop();
}

} // namespace platform
