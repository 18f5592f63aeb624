#include "platform/LockdownConsoleKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <cstring>

namespace platform {

namespace {

constexpr unsigned int kMapParts = XkbKeyTypesMask | XkbKeySymsMask | XkbKeyActionsMask;

bool haveXkb(Display *display)
{
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    return XkbQueryExtension(display, &opcode, &event, &error, &major, &minor);
}

// Calls visit(keycode, index, action) for every key action of the core keyboard's map;
// when one returns true the map is sent back to the server.
template <typename Visit> int forEachAction(Display *display, Visit visit)
{
    if (!haveXkb(display))
        return -1;
    XkbDescPtr xkb = XkbGetMap(display, kMapParts, XkbUseCoreKbd);
    if (!xkb || !xkb->map || !xkb->server) {
        if (xkb)
            XkbFreeKeyboard(xkb, 0, True);
        return -1;
    }
    int touched = 0;
    for (int key = xkb->min_key_code; key <= xkb->max_key_code; ++key) {
        if (!XkbKeyHasActions(xkb, key))
            continue;
        XkbAction *actions = XkbKeyActionsPtr(xkb, key);
        bool keyTouched = false;
        for (int i = 0; i < XkbKeyNumActions(xkb, key); ++i)
            if (visit(key, i, actions[i])) {
                ++touched;
                keyTouched = true;
            }
        if (!keyTouched)
            continue;
        // One key at a time: the server refuses the whole map's actions at once
        // (BadValue) where it takes each key's.
        XkbMapChangesRec changes;
        std::memset(&changes, 0, sizeof changes);
        changes.changed = XkbKeyActionsMask;
        changes.first_key_act = static_cast<unsigned char>(key);
        changes.num_key_acts = 1;
        XkbChangeMap(display, xkb, &changes);
    }
    if (touched > 0)
        XSync(display, False);
    XkbFreeKeyboard(xkb, 0, True);
    return touched;
}

} // namespace

bool LockdownConsoleKeys::isServerAction(unsigned char actionType)
{
    return actionType == XkbSA_SwitchScreen || actionType == XkbSA_Terminate ||
           actionType == XkbSA_XFree86Private;
}

int LockdownConsoleKeys::countServerActions(Display *display)
{
    if (!haveXkb(display))
        return -1;
    int count = 0;
    forEachAction(display, [&count](int, int, const XkbAction &action) {
        if (isServerAction(action.type))
            ++count;
        return false;
    });
    return count;
}

int LockdownConsoleKeys::switchOff(Display *display)
{
    return forEachAction(display, [this](int key, int index, XkbAction &action) {
        if (!isServerAction(action.type))
            return false;
        const auto *bytes = reinterpret_cast<const unsigned char *>(&action);
        // A map loaded in between replaces what the first switch-off took: the first
        // one is what the keyboard had before the lockdown.
        m_taken.try_emplace({key, index}, bytes, bytes + sizeof(XkbAction));
        std::memset(&action, 0, sizeof(XkbAction)); // XkbSA_NoAction
        return true;
    });
}

int LockdownConsoleKeys::restore(Display *display)
{
    if (m_taken.empty())
        return 0;
    const int restored = forEachAction(display, [this](int key, int index, XkbAction &action) {
        const auto taken = m_taken.find({key, index});
        if (taken == m_taken.end() || action.type != XkbSA_NoAction)
            return false;
        std::memcpy(&action, taken->second.data(), sizeof(XkbAction));
        return true;
    });
    m_taken.clear();
    return restored;
}

} // namespace platform
