#include "platform/KeepAbove.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <future>
#include <mutex>
#include <poll.h>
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

// A window looked at may be gone by then (BadWindow: a manager that ended, a window
// closed meanwhile), which Xlib's default error handler makes fatal: while that one is
// the process's handler, errors are ignored instead (the handler is process-wide; a
// handler installed by Qt or the lockdown stays).
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

void makeErrorsNonFatal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const XErrorHandler current = XSetErrorHandler(nullptr);
        const XErrorHandler xlibDefault = XSetErrorHandler(current);
        if (current == xlibDefault)
            XSetErrorHandler(ignoreErrors);
    });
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
    makeErrorsNonFatal();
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
    m_stop = false;
    makeErrorsNonFatal();
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    m_thread = std::thread([this, window, p = std::move(opened)]() mutable {
        Display *display = XOpenDisplay(nullptr);
        if (!display) {
            p.set_value(false);
            return;
        }
        const Window root = DefaultRootWindow(display);
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        XSelectInput(display, root, SubstructureNotifyMask);
        raiseOurs(display, root, window, pidAtom);
        XSync(display, False);
        p.set_value(true);
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        while (!m_stop) {
            bool stackChanged = false;
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                stackChanged = stackChanged || event.type == MapNotify || event.type == ConfigureNotify ||
                               event.type == CirculateNotify;
            }
            if (stackChanged)
                raiseOurs(display, root, window, pidAtom);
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

void KeepAbove::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
