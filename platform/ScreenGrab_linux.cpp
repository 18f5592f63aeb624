#include "platform/ScreenGrab.h"
#include "platform/XErrors.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>
#include <algorithm>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace platform {

struct ScreenGrab::Connection
{
    Display *display = nullptr;
    Window root = 0;
    XImage *image = nullptr;
    XShmSegmentInfo shm{};
    bool useShm = false;
    bool hasXFixes = false;
    int width = 0;
    int height = 0;
};

ScreenGrab::ScreenGrab() = default;

ScreenGrab::~ScreenGrab()
{
    close();
}

bool ScreenGrab::open(const QString &displayName)
{
    close();
    xerrors::install(); // a failed grab must only fail the grab
    const QByteArray name = displayName.toLocal8Bit();
    Display *display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return false;
    auto x = std::make_unique<Connection>();
    x->display = display;
    const int screen = DefaultScreen(display);
    x->root = RootWindow(display, screen);
    x->width = DisplayWidth(display, screen);
    x->height = DisplayHeight(display, screen);
    Visual *visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    if (depth != 24 && depth != 32) { // the encoders take 32-bit pixels only
        XCloseDisplay(display);
        return false;
    }
    int eventBase = 0;
    int errorBase = 0;
    x->hasXFixes = XFixesQueryExtension(display, &eventBase, &errorBase);

    if (XShmQueryExtension(display)) {
        x->image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &x->shm,
                                   unsigned(x->width), unsigned(x->height));
        if (x->image) {
            x->shm.shmid =
                shmget(IPC_PRIVATE, size_t(x->image->bytes_per_line) * size_t(x->height), IPC_CREAT | 0600);
            if (x->shm.shmid >= 0) {
                x->shm.shmaddr = x->image->data = static_cast<char *>(shmat(x->shm.shmid, nullptr, 0));
                x->shm.readOnly = False;
                xerrors::clear();
                const bool attached =
                    x->shm.shmaddr != reinterpret_cast<char *>(-1) && XShmAttach(display, &x->shm);
                XSync(display, False);
                // Marked for removal now, so a crash cannot leave the segment behind.
                shmctl(x->shm.shmid, IPC_RMID, nullptr);
                x->useShm = attached && xerrors::last() == 0;
                if (!x->useShm) {
                    if (x->shm.shmaddr != reinterpret_cast<char *>(-1))
                        shmdt(x->shm.shmaddr);
                    x->image->data = nullptr;
                    XDestroyImage(x->image);
                    x->image = nullptr;
                }
            } else {
                XDestroyImage(x->image);
                x->image = nullptr;
            }
        }
    }
    m_x = std::move(x);
    return true;
}

void ScreenGrab::close()
{
    if (!m_x)
        return;
    if (m_x->image) {
        if (m_x->useShm) {
            XShmDetach(m_x->display, &m_x->shm);
            XSync(m_x->display, False);
            shmdt(m_x->shm.shmaddr);
            m_x->image->data = nullptr;
        }
        XDestroyImage(m_x->image);
    }
    XCloseDisplay(m_x->display);
    m_x.reset();
}

bool ScreenGrab::isOpen() const
{
    return m_x != nullptr;
}

int ScreenGrab::width() const
{
    return m_x ? m_x->width : 0;
}

int ScreenGrab::height() const
{
    return m_x ? m_x->height : 0;
}

uint8_t *ScreenGrab::pixels()
{
    return m_x && m_x->image ? reinterpret_cast<uint8_t *>(m_x->image->data) : nullptr;
}

int ScreenGrab::bytesPerLine() const
{
    return m_x && m_x->image ? m_x->image->bytes_per_line : 0;
}

bool ScreenGrab::grab(bool drawCursor)
{
    if (!m_x)
        return false;
    Connection &x = *m_x;
    xerrors::clear();
    if (x.useShm) {
        if (!XShmGetImage(x.display, x.root, x.image, 0, 0, AllPlanes))
            return false;
    } else {
        XImage *fresh =
            XGetImage(x.display, x.root, 0, 0, unsigned(x.width), unsigned(x.height), AllPlanes, ZPixmap);
        if (!fresh)
            return false;
        if (x.image)
            XDestroyImage(x.image);
        x.image = fresh;
    }
    if (x.image->bits_per_pixel != 32)
        return false;
    if (!drawCursor || !x.hasXFixes)
        return xerrors::last() == 0;

    XFixesCursorImage *cursor = XFixesGetCursorImage(x.display);
    if (!cursor)
        return xerrors::last() == 0;
    // Blend the premultiplied ARGB pointer at its position less its hot spot.
    const int left = cursor->x - cursor->xhot;
    const int top = cursor->y - cursor->yhot;
    for (int cy = 0; cy < cursor->height; ++cy) {
        const int y = top + cy;
        if (y < 0 || y >= x.height)
            continue;
        auto *line =
            reinterpret_cast<uint32_t *>(x.image->data + size_t(y) * size_t(x.image->bytes_per_line));
        for (int cx = 0; cx < cursor->width; ++cx) {
            const int px = left + cx;
            if (px < 0 || px >= x.width)
                continue;
            const auto argb = uint32_t(cursor->pixels[cy * cursor->width + cx]);
            const uint32_t alpha = argb >> 24;
            if (alpha == 0)
                continue;
            const uint32_t under = line[px];
            uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t src = (argb >> shift) & 0xff;
                const uint32_t dst = (under >> shift) & 0xff;
                out |= std::min<uint32_t>(255, src + dst * (255 - alpha) / 255) << shift;
            }
            line[px] = out;
        }
    }
    XFree(cursor);
    return xerrors::last() == 0;
}

} // namespace platform
