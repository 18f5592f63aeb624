#include "platform/KeepAbove.h"
#include "platform/XErrors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The window a property of type WINDOW names (0 when it has none).
Window windowProperty(Display *display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            named = *reinterpret_cast<Window *>(data);
        XFree(data);
    }
    return named;
}

long processId(Display *display, Window window, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long *>(data);
        XFree(data);
    }
    return pid;
}

bool viewable(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Raises the window and this process's other viewable windows above the rest, unless
// the top viewable window already is one of them.
void raiseOurs(Display *display, Window root, Window ours, Atom pidAtom)
{
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return;
    const long self = long(::getpid());
    std::vector<Window> stack;      // bottom to top
    std::vector<Window> ownWindows; // the process's windows, bottom to top
    for (unsigned int i = 0; i < count; ++i) {
        if (!viewable(display, children[i]))
            continue;
        stack.push_back(children[i]);
        if (children[i] != ours && processId(display, children[i], pidAtom) == self)
            ownWindows.push_back(children[i]);
    }
    if (children)
        XFree(children);
    if (stack.empty())
        return;
    const Window top = stack.back();
    if (top == ours || processId(display, top, pidAtom) == self)
        return;
    XRaiseWindow(display, ours);
    for (Window w : ownWindows)
        XRaiseWindow(display, w);
    XFlush(display);
}

} // namespace

bool windowManagerRuns()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    xerrors::install(); // a window looked at may be gone by then (BadWindow)
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window named = windowProperty(display, DefaultRootWindow(display), check);
    const bool runs = named != 0 && windowProperty(display, named, check) == named;
    XCloseDisplay(display);
    return runs;
}

KeepAbove::KeepAbove(QObject *parent) : QObject(parent) {}

KeepAbove::~KeepAbove()
{
    stop();
}

bool KeepAbove::start(unsigned long window)
{
    stop();
    xerrors::install(); // a window looked at may be gone by then (BadWindow)
    auto stackChanged = std::make_shared<bool>(false);
    XEventThread::Handlers handlers;
    handlers.setUp = [window](Display *display) {
        const Window root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask);
        raiseOurs(display, root, window, XInternAtom(display, "_NET_WM_PID", False));
        XSync(display, False);
        return true;
    };
    handlers.event = [stackChanged](Display *, XEvent &event) {
        *stackChanged = *stackChanged || event.type == MapNotify || event.type == ConfigureNotify ||
                        event.type == CirculateNotify;
    };
    handlers.afterEvents = [window, stackChanged](Display *display) {
        if (*stackChanged)
            raiseOurs(display, DefaultRootWindow(display), window,
                      XInternAtom(display, "_NET_WM_PID", False));
        *stackChanged = false;
    };
    return m_connection.start(std::move(handlers));
}

void KeepAbove::stop()
{
    m_connection.stop();
}

} // namespace platform
