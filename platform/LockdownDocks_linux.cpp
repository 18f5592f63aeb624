#include "platform/LockdownDocks.h"
#include "platform/XErrors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// Whether the window's _NET_WM_WINDOW_TYPE names the dock type.
bool isDock(Display *display, Window window, Atom typeAtom, Atom dockAtom)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, typeAtom, 0, 32, False, XA_ATOM, &actualType, &format, &count,
                           &remaining, &data) != Success ||
        !data)
        return false;
    bool dock = false;
    if (format == 32)
        for (unsigned long i = 0; i < count; ++i)
            dock = dock || reinterpret_cast<Atom *>(data)[i] == dockAtom;
    XFree(data);
    return dock;
}

// The top-level windows and, with a window manager, their clients inside its frames.
void collectDocks(Display *display, Window parent, int depth, Atom typeAtom, Atom dockAtom,
                  QList<unsigned long> &out)
{
    Window root = 0;
    Window parentOut = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes))
            continue;
        if (isDock(display, children[i], typeAtom, dockAtom)) {
            if (attributes.map_state == IsViewable)
                out.append(children[i]);
        } else if (depth < 2) {
            collectDocks(display, children[i], depth + 1, typeAtom, dockAtom, out);
        }
    }
    if (children)
        XFree(children);
}

} // namespace

LockdownDocks::~LockdownDocks()
{
    show();
}

int LockdownDocks::hide()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    xerrors::install(); // a dock may be gone by then
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dockAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    QList<unsigned long> docks;
    collectDocks(display, DefaultRootWindow(display), 0, typeAtom, dockAtom, docks);
    for (unsigned long window : docks)
        XUnmapWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    m_hidden.append(docks);
    return int(docks.size());
}

void LockdownDocks::show()
{
    if (m_hidden.isEmpty())
        return;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    xerrors::install(); // a dock may be gone by then
    for (unsigned long window : m_hidden)
        XMapWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    m_hidden.clear();
}

} // namespace platform
